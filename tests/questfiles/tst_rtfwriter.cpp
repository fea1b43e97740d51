// The RTF writer: what it writes, that it always writes the same, and that the reader gives back
// the same document.
#include "questfiles/Rtf.h"
#include "tests/questfiles/TestDocuments.h"

#include <QTest>

#include <algorithm>

using namespace questfiles;

// Lets RichText be a QTest column type, for addColumn and QFETCH.
Q_DECLARE_METATYPE(questfiles::RichText)

namespace {

using testdocs::Run;

// One paragraph to build: its runs and its alignment.
struct Para {
    std::vector<Run> runs;
    Alignment alignment = Alignment::Left;
};

// Each run's look goes through addFormat, and the value it returns is what append stores with the
// run's text.
RichText paragraphs(std::initializer_list<Para> list) {
    RichText doc;
    for (const Para& p : list) {
        Paragraph& out = doc.paragraphs.emplace_back();
        out.alignment = p.alignment;
        for (const Run& r : p.runs)
            out.append(r.text, doc.addFormat(r.format));
    }
    return doc;
}

Para para(std::initializer_list<Run> runs, Alignment a = Alignment::Left) {
    return Para{runs, a};
}

Run run(const QString& text, CharFormat f = {}) {
    return Run{text, std::move(f)};
}

// Flag letters b, i, u and x set bold, italic, underline and strike-out, the same letters the
// expected descriptions use.
CharFormat fmt(const char* flags, QString family = {}, double size = 0,
               std::optional<quint32> color = {}) {
    CharFormat f;
    const QByteArray s(flags);
    f.bold = s.contains('b');
    f.italic = s.contains('i');
    f.underline = s.contains('u');
    f.strikeOut = s.contains('x');
    f.family = std::move(family);
    f.pointSize = size;
    f.color = color;
    return f;
}

} // namespace

class RtfWriterTest : public QObject {
    Q_OBJECT

private slots:
    void header();
    void onlyAscii();
    void deterministic();
    void tablesHoldWhatTheRunsUse();
    void roundTrip_data();
    void roundTrip();
    void sizesKeepHalfPoints();
    void nulOnlyParagraphStays();
    void formatNumbersDoNotMatter();
    void readBackAsTheReaderSeesIt_data();
    void readBackAsTheReaderSeesIt();
};

void RtfWriterTest::header() {
    const QByteArray out = writeRtf(RichText::fromPlainText(QStringLiteral("x")));
    QVERIFY2(out.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"), out.constData());
    QVERIFY(out.contains("\\uc1"));
    QVERIFY(out.contains("{\\fonttbl"));
}

// Everything outside ASCII goes out as \uN with a fallback, so the file is ASCII whatever the
// text, and characters above U+FFFF as surrogate pairs.
void RtfWriterTest::onlyAscii() {
    const QByteArray out =
        writeRtf(RichText::fromPlainText(QString::fromUtf16(u"é€日本😀\u00A0x\x01")));
    for (const char c : out)
        QVERIFY2(static_cast<unsigned char>(c) < 0x80, out.constData());
    // Code units above 32767 are written as N-65536: the pair D83D, DE00 (55357 and 56832) for
    // U+1F600 becomes -10179 and -8704.
    QVERIFY2(out.contains("\\u233 ?\\u8364 ?\\u26085 ?\\u26412 ?\\u-10179 ?\\u-8704 ?"),
             out.constData());
}

void RtfWriterTest::deterministic() {
    const RichText a = testdocs::largeDocument(3, 50);
    const RichText b = testdocs::largeDocument(3, 50);
    // Two documents built from the same arguments must be written as the same bytes.
    QCOMPARE(writeRtf(a), writeRtf(b));
    QVERIFY(writeRtf(a) != writeRtf(testdocs::largeDocument(4, 50)));
}

void RtfWriterTest::tablesHoldWhatTheRunsUse() {
    const QByteArray plain = writeRtf(RichText::fromPlainText(QStringLiteral("x")));
    // A document that uses no colour gets no colour table.
    QVERIFY(!plain.contains("colortbl"));
    const QByteArray coloured = writeRtf(paragraphs(
        {para({run("a", fmt("", "Georgia", 0, 0x123456)), run("b", fmt("", "Courier New"))})}));
    QVERIFY(coloured.contains("Georgia;"));
    QVERIFY(coloured.contains("Courier New;"));
    // 0x123456 splits into red 0x12 = 18, green 0x34 = 52 and blue 0x56 = 86.
    QVERIFY(coloured.contains("\\red18\\green52\\blue86;"));
}

void RtfWriterTest::roundTrip_data() {
    QTest::addColumn<RichText>("doc");
    auto plain = [](const char16_t* s) { return RichText::fromPlainText(QString::fromUtf16(s)); };

    QTest::newRow("empty") << RichText{};
    QTest::newRow("the number 1") << plain(u"1");
    // A digit right after a control word would be read as its parameter unless the word is
    // delimited.
    QTest::newRow("digits after a control word") << plain(u"1\n2\n\t3");
    QTest::newRow("one empty paragraph") << paragraphs({para({})});
    QTest::newRow("empty last paragraph") << plain(u"a\n");
    QTest::newRow("empty paragraphs only") << plain(u"\n\n");
    QTest::newRow("blanks kept") << plain(u"  two  blanks  \n ");
    QTest::newRow("escaping") << plain(u"{braces} \\back\\slash\\ ;semicolon; ?question?");
    QTest::newRow("tabs and line breaks") << plain(u"a\tb\u2028c\t\u2028");
    QTest::newRow("non-ASCII") << plain(u"café naïve Ærø Привет 日本語 한국어 — “q” €");
    QTest::newRow("above U+FFFF") << plain(u"😀 𝄞 𠀀");
    QTest::newRow("control characters") << plain(u"a\x01"
                                                 u"b\x7f"
                                                 u"c\x1f");
    // Text that looks like a fallback or a hex escape must come back as text.
    QTest::newRow("fallback-looking text") << plain(u"é?é ?\\'e9");
    QTest::newRow("formatting") << paragraphs(
        {para({run("Bold", fmt("b")), run(" italic", fmt("i")), run(" under", fmt("u")),
               run(" struck", fmt("x")), run(" all", fmt("biux")), run(" none")})});
    QTest::newRow("fonts, sizes, colours")
        << paragraphs({para({run("G", fmt("", "Georgia", 14)), run("C", fmt("b", "Courier New")),
                             run("r", fmt("", {}, 9, 0xFF0000)), run("k", fmt("", {}, 0, 0)),
                             run("g", fmt("i", "Georgia", 0, 0x00FF00))}),
                       para({run("again", fmt("", "Courier New", 20, 0xFF0000))})});
    QTest::newRow("odd family names")
        << paragraphs({para({run("x", fmt("", QString::fromUtf16(u"Ünï; {Font}\\"))),
                             run("y", fmt("", QStringLiteral("MS Mincho")))})});
    QTest::newRow("separators in a family name")
        << paragraphs({para({run("x", fmt("", QString::fromUtf16(u"Line\u2028Par\u2029End")))})});
    QTest::newRow("alignment") << paragraphs(
        {para({run("l")}), para({run("c")}, Alignment::Center), para({run("r")}, Alignment::Right),
         para({run("j")}, Alignment::Justify), para({}, Alignment::Center),
         para({}, Alignment::Right)});
    QTest::newRow("formatted runs side by side") << paragraphs(
        {para({run("1", fmt("b")), run("2"), run("3", fmt("b")), run("4", fmt("", {}, 12))},
              Alignment::Right)});
    QTest::newRow("large") << testdocs::largeDocument(7, 300);
}

// Write, then read: the same paragraphs, runs, formats and text, through both reading paths.
void RtfWriterTest::roundTrip() {
    QFETCH(RichText, doc);
    const QByteArray bytes = writeRtf(doc);
    // Comparing the descriptions first gives a readable difference before the exact comparison of
    // the whole model.
    QCOMPARE(testdocs::describe(readRtf(bytes)), testdocs::describe(doc));
    QCOMPARE(testdocs::brokenPromise(readRtf(bytes)), QString());
    QVERIFY(readRtf(bytes) == doc);
    QCOMPARE(rtfToPlainText(bytes), doc.plainText());
}

void RtfWriterTest::sizesKeepHalfPoints() {
    const RichText doc =
        paragraphs({para({run("a", fmt("", {}, 8.25)), run("b", fmt("", {}, 0.1))})});
    // Per the expected string, 8.25 reads back as 8.5 and 0.1 as 0.5, so the small size is not
    // lost to 0.
    QCOMPARE(testdocs::describe(readRtf(writeRtf(doc))), QStringLiteral("L|a{s=8.5}b{s=0.5}"));
}

// RTF cannot carry NUL: a last paragraph of nothing else still reads back as a paragraph, empty.
void RtfWriterTest::nulOnlyParagraphStays() {
    // The explicit length 4 keeps both NULs: "a", a line break, then two NULs as the second
    // paragraph.
    const RichText doc = RichText::fromPlainText(QString::fromUtf16(u"a\n\0\0", 4));
    const QByteArray bytes = writeRtf(doc);
    QCOMPARE(readRtf(bytes).paragraphs.size(), std::size_t(2));
    QCOMPARE(rtfToPlainText(bytes), QStringLiteral("a\n"));
}

// The same document with its formats numbered otherwise, and a look in the table that no text
// uses: equal, and written as the same bytes (fonts and colours go by the text's first use).
void RtfWriterTest::formatNumbersDoNotMatter() {
    const RichText doc = paragraphs(
        {para({run("a", fmt("b", "Georgia")), run("b", fmt("", "Courier New", 0, 0xFF0000)),
               run("c"), run("d", fmt("i", "Georgia", 0, 0x00FF00))})});
    RichText renumbered = doc;
    // With N formats, reversing moves format k to N-1-k and the inserted look shifts it to N-k,
    // hence count - s.format below. With 3 formats, format 0 ends at 3.
    std::reverse(renumbered.formats.begin(), renumbered.formats.end());
    renumbered.formats.insert(renumbered.formats.begin(), fmt("x", "Unused", 30, 0x0000FF));
    const quint32 count = quint32(doc.formats.size());
    for (Span& s : renumbered.paragraphs[0].spans)
        s.format = count - s.format;
    QCOMPARE(testdocs::describe(renumbered), testdocs::describe(doc));
    QVERIFY(renumbered == doc);
    QCOMPARE(writeRtf(renumbered), writeRtf(doc));
    QVERIFY(!writeRtf(doc).contains("Unused"));

    // Pointing span 1 at the inserted look, which doc lacks, has to make the two unequal.
    renumbered.paragraphs[0].spans[1].format = 0;
    QVERIFY(!(renumbered == doc));
}

// What the reader never gives, written so that it reads back as what the reader would make of it:
// a raw line break in a run is a line break, a control character in a family name is left out.
void RtfWriterTest::readBackAsTheReaderSeesIt_data() {
    QTest::addColumn<RichText>("doc");
    QTest::addColumn<QString>("expected");
    // Each raw CR and LF, a CRLF included, reads back as its own U+2028, as the expected two
    // breaks in the bold run show.
    QTest::newRow("raw line breaks in runs")
        << paragraphs({para({run("a\nb\rc"), run("\r\n", fmt("b"))})})
        << QString::fromUtf16(u"L|a\u2028b\u2028c{}\u2028\u2028{b}");
    // The tab, \x01, LF, CR and \x7f are all dropped from the family name.
    QTest::newRow("control characters in a family name")
        << paragraphs({para({run("x", fmt("", QString::fromUtf16(u"\tTab\x01Name\n\r\x7f")))})})
        << QStringLiteral("L|x{f=TabName}");
}

void RtfWriterTest::readBackAsTheReaderSeesIt() {
    QFETCH(RichText, doc);
    QFETCH(QString, expected);
    const QByteArray bytes = writeRtf(doc);
    const RichText back = readRtf(bytes);
    QCOMPARE(testdocs::describe(back), expected);
    QCOMPARE(rtfToPlainText(bytes), back.plainText());
    // Writing the read-back model reproduces the bytes exactly.
    QCOMPARE(writeRtf(back), bytes); // what was written was already the reader's form
}

QTEST_GUILESS_MAIN(RtfWriterTest)
#include "tst_rtfwriter.moc"
