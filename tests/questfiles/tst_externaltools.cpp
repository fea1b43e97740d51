// Real documents: RTF written by LibreOffice and pandoc reads as the text those tools export
// themselves, and what this system writes opens in them with the same text. Each test is skipped,
// saying why, when its tool is not installed.
#include "questfiles/Rtf.h"
#include "tests/questfiles/TestDocuments.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace questfiles;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Text as a tool exports it, compared line by line: no byte order mark, '\n' line ends, no
// trailing line breaks.
QString exported(const QByteArray& utf8) {
    QString s = QString::fromUtf8(utf8);
    if (s.startsWith(QChar(0xFEFF)))
        s.remove(0, 1);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    while (s.endsWith(QLatin1Char('\n')))
        s.chop(1);
    return s;
}

// For tools that lay out their plain text (wrapping, indenting, blank lines between paragraphs):
// the words in order.
QString words(QString s) {
    s.replace(QChar::LineSeparator, QLatin1Char(' '));
    return s.simplified();
}

// The format of the first span that holds `text` (and its paragraph's alignment), or nullptr.
const CharFormat* findFormat(const RichText& doc, const QString& text, Alignment* align = nullptr) {
    for (const Paragraph& p : doc.paragraphs)
        for (const Span& s : p.spans)
            if (p.textOf(s).contains(text)) {
                if (align)
                    *align = p.alignment;
                return &doc.format(s);
            }
    return nullptr;
}

const char kFormattedHtml[] = R"(<html><head><meta charset="utf-8"></head><body>
<h1>The Goblin Errand</h1>
<p style="text-align:center"><b>Bold</b> and <i>italic</i> and <u>underlined</u> and <s>struck</s> words.</p>
<p>Ask Gorvin in Windhowl for the key {the old one} at C:\Quests\Keys, then walk north.</p>
<p style="text-align:right"><font color="#ff0000" face="Courier New" size="5">Red courier</font></p>
<p>A line<br>break, and “quoted” ‘single’ text — with an en – dash.</p>
</body></html>
)";

const char kMultilingualHtml[] = R"(<html><head><meta charset="utf-8"></head><body>
<p>Prices: 5 € — naïve café Ærø Ελληνικά Привет мир</p>
<p>日本語のテキスト 中文文本 한국어 텍스트</p>
<p>Above the basic plane: 😀 𝄞 𠀀 end.</p>
</body></html>
)";

QByteArray longHtml() {
    QByteArray html = "<html><head><meta charset=\"utf-8\"></head><body>\n";
    for (int i = 0; i < 300; ++i)
        html += "<p>Step " + QByteArray::number(i) +
                ": speak to the <b>guard</b> at the <i>gate</i> of Lighthaven, café "
                "naïve — and bring back " +
                QByteArray::number(i * 7) + " goblin ears.</p>\n";
    return html + "</body></html>\n";
}

const char kPandocMarkdown[] = R"(# The Goblin Errand

Speak to **Gorvin** in *Windhowl* and bring back four goblin ears.

Prices: 5 € — “quoted” naïve café Ærø ΑΒΓ Привет 日本語 😀 end. Braces {like this} and a back\\slash.

1. Numbered one
2. Numbered two

> A quoted hint from the innkeeper.

[A link](http://example.com/x) in text, and `code`.
)";

} // namespace

class ExternalToolsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void libreOfficeDocuments();
    void libreOfficeReadsOurs();
    void pandocDocuments();
    void pandocReadsOurs();

private:
    // Runs LibreOffice without a screen, with a profile of its own in the scratch folder so that
    // other instances do not get in the way.
    void soffice(const QStringList& args);
    QByteArray run(const QString& program, const QStringList& args, const QByteArray& input = {});

    QTemporaryDir scratch_;
    QString soffice_;
    QString pandoc_;
};

void ExternalToolsTest::initTestCase() {
    QVERIFY(scratch_.isValid());
    soffice_ = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    pandoc_ = QStandardPaths::findExecutable(QStringLiteral("pandoc"));
}

void ExternalToolsTest::soffice(const QStringList& args) {
    QStringList all{QStringLiteral("-env:UserInstallation=file://") + scratch_.path() +
                        QStringLiteral("/profile"),
                    QStringLiteral("--headless"), QStringLiteral("--norestore")};
    run(soffice_, all + args);
}

QByteArray ExternalToolsTest::run(const QString& program, const QStringList& args,
                                  const QByteArray& input) {
    QProcess p;
    p.setWorkingDirectory(scratch_.path());
    p.start(program, args);
    if (!p.waitForStarted()) {
        QTest::qFail(qPrintable(program + QStringLiteral(": ") + p.errorString()), __FILE__,
                     __LINE__);
        return {};
    }
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        QTest::qFail(qPrintable(program + QStringLiteral(" failed: ") +
                                QString::fromLocal8Bit(p.readAllStandardError())),
                     __FILE__, __LINE__);
    return p.readAllStandardOutput();
}

// LibreOffice writes RTF from HTML; the reader gives exactly the text of LibreOffice's own plain
// text export of that RTF, and the formatting LibreOffice wrote.
void ExternalToolsTest::libreOfficeDocuments() {
    if (soffice_.isEmpty())
        QSKIP("LibreOffice (soffice) is not installed; tools/setup/install-deps.sh --ci installs it");
    const QString dir = scratch_.path() + QStringLiteral("/lo-in/");
    QVERIFY(QDir().mkpath(dir));
    const QStringList names{QStringLiteral("formatted"), QStringLiteral("multilingual"),
                            QStringLiteral("long")};
    QVERIFY(writeAll(dir + names[0] + QStringLiteral(".html"), kFormattedHtml));
    QVERIFY(writeAll(dir + names[1] + QStringLiteral(".html"), kMultilingualHtml));
    QVERIFY(writeAll(dir + names[2] + QStringLiteral(".html"), longHtml()));

    QStringList html;
    QStringList rtf;
    for (const QString& n : names) {
        html << dir + n + QStringLiteral(".html");
        rtf << dir + n + QStringLiteral(".rtf");
    }
    soffice(QStringList{QStringLiteral("--infilter=HTML (StarWriter)"),
                        QStringLiteral("--convert-to"), QStringLiteral("rtf"),
                        QStringLiteral("--outdir"), dir} +
            html);
    soffice(QStringList{QStringLiteral("--convert-to"), QStringLiteral("txt:Text (encoded):UTF8"),
                        QStringLiteral("--outdir"), dir + QStringLiteral("txt")} +
            rtf);

    for (const QString& n : names) {
        const QByteArray bytes = readAll(dir + n + QStringLiteral(".rtf"));
        QVERIFY2(bytes.startsWith("{\\rtf"), qPrintable(n));
        const QString expected =
            exported(readAll(dir + QStringLiteral("txt/") + n + QStringLiteral(".txt")));
        QVERIFY2(!expected.isEmpty(), qPrintable(n));
        QCOMPARE(rtfToPlainText(bytes), expected);
        QCOMPARE(readRtf(bytes).plainText(), expected);
    }

    const RichText doc = readRtf(readAll(dir + QStringLiteral("formatted.rtf")));
    Alignment align = Alignment::Left;
    const CharFormat* bold = findFormat(doc, QStringLiteral("Bold"), &align);
    QVERIFY(bold && bold->bold && !bold->italic);
    QCOMPARE(align, Alignment::Center);
    const CharFormat* italic = findFormat(doc, QStringLiteral("italic"));
    QVERIFY(italic && italic->italic && !italic->bold);
    const CharFormat* underlined = findFormat(doc, QStringLiteral("underlined"));
    QVERIFY(underlined && underlined->underline);
    const CharFormat* struck = findFormat(doc, QStringLiteral("struck"));
    QVERIFY(struck && struck->strikeOut);
    const CharFormat* red = findFormat(doc, QStringLiteral("Red courier"), &align);
    QVERIFY(red);
    QCOMPARE(red->family, QStringLiteral("Courier New"));
    QCOMPARE(red->color, std::optional<quint32>(0xFF0000));
    QCOMPARE(align, Alignment::Right);
}

// What the writer produces opens in LibreOffice with the same text, line for line.
void ExternalToolsTest::libreOfficeReadsOurs() {
    if (soffice_.isEmpty())
        QSKIP("LibreOffice (soffice) is not installed; tools/setup/install-deps.sh --ci installs it");
    const QString dir = scratch_.path() + QStringLiteral("/lo-ours/");
    QVERIFY(QDir().mkpath(dir));
    RichText doc = testdocs::largeDocument(3, 40);
    const quint32 plain = doc.addFormat(CharFormat());
    doc.paragraphs.emplace_back().append(
        QString::fromUtf16(u"tab\there, line\u2028break, {braces} \\back\\slash ?é"), plain);
    doc.paragraphs.push_back(Paragraph{});
    doc.paragraphs.emplace_back().append(QStringLiteral("1"), plain);
    QVERIFY(writeAll(dir + QStringLiteral("ours.rtf"), writeRtf(doc)));
    soffice({QStringLiteral("--convert-to"), QStringLiteral("txt:Text (encoded):UTF8"),
             QStringLiteral("--outdir"), dir, dir + QStringLiteral("ours.rtf")});
    QCOMPARE(exported(readAll(dir + QStringLiteral("ours.txt"))), doc.plainText());
}

// pandoc writes RTF from Markdown; the reader gives the words of pandoc's own plain text
// rendering of the same Markdown.
void ExternalToolsTest::pandocDocuments() {
    if (pandoc_.isEmpty())
        QSKIP("pandoc is not installed; tools/setup/install-deps.sh --ci installs it");
    const QStringList from{QStringLiteral("-f"), QStringLiteral("markdown")};
    const QByteArray rtf =
        run(pandoc_,
            from + QStringList{QStringLiteral("-s"), QStringLiteral("-t"), QStringLiteral("rtf")},
            kPandocMarkdown);
    const QByteArray plain = run(pandoc_,
                                 from + QStringList{QStringLiteral("-t"), QStringLiteral("plain"),
                                                    QStringLiteral("--wrap=none")},
                                 kPandocMarkdown);
    QVERIFY(rtf.startsWith("{\\rtf"));
    QCOMPARE(words(rtfToPlainText(rtf)), words(QString::fromUtf8(plain)));
    const RichText doc = readRtf(rtf);
    QCOMPARE(doc.plainText(), rtfToPlainText(rtf));
    const CharFormat* gorvin = findFormat(doc, QStringLiteral("Gorvin"));
    QVERIFY(gorvin && gorvin->bold);
    const CharFormat* link = findFormat(doc, QStringLiteral("A link"));
    QVERIFY(link && link->underline);
}

// What the writer produces opens in pandoc with the same words. This pandoc release does not
// join the two halves of a \uN surrogate pair, so the document stays within U+FFFF.
void ExternalToolsTest::pandocReadsOurs() {
    if (pandoc_.isEmpty())
        QSKIP("pandoc is not installed; tools/setup/install-deps.sh --ci installs it");
    RichText doc = RichText::fromPlainText(
        QString::fromUtf16(u"The Goblin Errand\nSpeak to Gorvin — café naïve Ærø Привет 日本語 €\n"
                           u"{braces} and \\back\\slash ?é? x\ttab\n1"));
    doc.paragraphs[0].alignment = Alignment::Center;
    CharFormat georgia;
    georgia.bold = true;
    georgia.family = QStringLiteral("Georgia");
    georgia.color = 0x336699;
    doc.paragraphs[1].spans[0].format = doc.addFormat(georgia);
    const QByteArray plain = run(pandoc_,
                                 {QStringLiteral("-f"), QStringLiteral("rtf"), QStringLiteral("-t"),
                                  QStringLiteral("plain"), QStringLiteral("--wrap=none")},
                                 writeRtf(doc));
    QCOMPARE(words(QString::fromUtf8(plain)), words(doc.plainText()));
}

QTEST_GUILESS_MAIN(ExternalToolsTest)
#include "tst_externaltools.moc"
