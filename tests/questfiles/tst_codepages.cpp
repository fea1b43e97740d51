// The Windows code pages that quest documents come in, read from the documents in codepages/:
// the same text on every build, whether the platform decodes them (Windows) or ICU does.
// tools/windows/compare-tqd.sh prints the same documents with both builds of tqd.
#include "questfiles/RichTextDocument.h"
#include "questfiles/RichTextModel.h"
#include "questfiles/Rtf.h"

#include <QFileInfo>
#include <QTest>

using namespace questfiles;

namespace {

// Made absolute at start: on Windows a path without a drive letter follows the current drive.
const QString kFolder = QFileInfo(QStringLiteral(CODEPAGE_DOCUMENTS)).absoluteFilePath();

} // namespace

class CodePagesTest : public QObject {
    Q_OBJECT

private slots:
    void pages_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        const auto row = [](const char* file, const char16_t* text) {
            QTest::newRow(file) << QString::fromLatin1(file) << QString::fromUtf16(text);
        };
        row("cp1250.rtf", u"Zażółć gęślą jaźń, Čeština");
        row("cp1251.rtf", u"Привет, мир! Ёж и щука");
        row("cp1252.rtf", u"Café “quoted” — 5 €, naïve");
        row("cp1253.rtf", u"Καλημέρα κόσμε, Ώρα");
        row("cp1254.rtf", u"İstanbul, ağaç, şeker, Ğ");
        row("cp1255.rtf", u"שלום עולם ₪");
        row("cp1256.rtf", u"مرحبا بالعالم، پ");
        row("cp1257.rtf", u"Ąžuolas, ėglė, Šiauliai, Ų");
        row("cp874.rtf", u"สวัสดีชาวโลก ฿");
        row("cp932.rtf", u"日本語のテキスト、ｶﾀｶﾅ、ソ表");
        row("cp936.rtf", u"中文文本，简体字");
        row("cp949.rtf", u"한국어 텍스트, 가나다");
        row("cp950.rtf", u"中文繁體字，許功蓋");
        // A code page neither build knows reads as Windows-1252.
        row("cp99999.rtf", u"Déjà “vu” €");
    }

    void pages() {
        QFETCH(QString, file);
        QFETCH(QString, text);
        const QByteArray bytes = readDocumentBytes(kFolder + QLatin1Char('/') + file);
        QVERIFY(!bytes.isEmpty());
        const QString plain = rtfToPlainText(bytes);
        QCOMPARE(plain, text);
        // The document model reads the same text.
        QCOMPARE(readRtf(bytes).plainText(), plain);
    }
};

QTEST_GUILESS_MAIN(CodePagesTest)
#include "tst_codepages.moc"
