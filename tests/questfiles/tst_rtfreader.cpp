// The RTF reader: one row per construct it must understand, the formatting it keeps, text that
// is not RTF, and input that is broken on purpose.
#include "questfiles/Rtf.h"
#include "tests/questfiles/TestDocuments.h"

#include <QRandomGenerator>
#include <QTest>

using namespace questfiles;

namespace {

// Wraps a body in the smallest document header. The blank after \ansi is that control word's
// delimiter and is eaten, so the body's first byte is its first text: rtf("Hello") reads as
// "Hello".
QByteArray rtf(const char* body) {
    return QByteArray("{\\rtf1\\ansi ") + body + "}";
}

// A document with a font table of several charsets, for the code page rows.
QByteArray withFonts(const char* header, const char* body) {
    // The header goes right after \ansi with no blank, so it must be empty or start with a
    // backslash. Fonts f0 to f6 are the ones the code-page rows select with \fN, and \deff0 makes
    // f0 the font that \plain goes back to.
    return QByteArray("{\\rtf1\\ansi") + header +
           "\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman\\fcharset161 Greek;}"
           "{\\f2\\fnil\\fcharset128 MS Mincho;}{\\f3\\fnil\\fcharset134 SimSun;}"
           "{\\f4\\fnil\\fcharset129 Gulim;}{\\f5\\fnil\\fcharset136 MingLiU;}"
           "{\\f6\\fnil\\fcharset204 Cyrillic;}}" +
           body + "}";
}

// Expected strings with non-ASCII characters are built from UTF-16 literals here rather than from
// narrow char strings.
QString u16(const char16_t* s) {
    return QString::fromUtf16(s);
}

// Reads the input both ways and checks what must hold for any input: the model keeps its
// promises, and the plain-text path gives its text and knows whether it has character formatting.
// Returns the model.
RichText readBothWays(const QByteArray& input) {
    RichText doc = readRtf(input);
    // Seeded with the opposite of the model's answer, so the comparison below passes only if
    // rtfToPlainText really writes through the pointer; a call that left it untouched would fail.
    bool formatted = !doc.hasCharacterFormatting();
    const QString plain = rtfToPlainText(input, &formatted);
    // On failure QCOMPARE does a bare return, which needs a void function, so the checks sit in a
    // lambda and readBothWays can still return the model. Callers that loop must test
    // QTest::currentTestFailed() themselves.
    [&] {
        // Compared against an empty QString, so any text brokenPromise gives back fails the test
        // and shows in the message.
        QCOMPARE(testdocs::brokenPromise(doc), QString());
        // The two reading paths must give the same text for every input, well formed or not.
        QCOMPARE(doc.plainText(), plain);
        QCOMPARE(formatted, doc.hasCharacterFormatting());
    }();
    return doc;
}

} // namespace

// Each name_data slot builds a table of rows, and QtTest then runs the slot of the same name once
// per row, reading the columns with QFETCH.
class RtfReaderTest : public QObject {
    Q_OBJECT

private slots:
    void conformance_data();
    void conformance();
    void formatting_data();
    void formatting();
    void characterFormattingWithoutTheModel_data();
    void characterFormattingWithoutTheModel();
    void fontNamesFromTheFontTable();
    void notRtf_data();
    void notRtf();
    void plainTextParagraphs_data();
    void plainTextParagraphs();
    void badInput_data();
    void badInput();
    void randomBytes();
    void everyPrefixOfADocument();
};

void RtfReaderTest::conformance_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("expected");

    // Paragraphs and breaks.
    QTest::newRow("text") << rtf("Hello") << "Hello";
    // \par ends a paragraph, and plain text joins paragraphs with "\n".
    QTest::newRow("par") << rtf("one\\par two") << "one\ntwo";
    // The \par that ends the last paragraph opens no new empty one, so no "\n" follows; a second
    // \par does open one, as the next two rows show.
    QTest::newRow("last par ends the last paragraph") << rtf("one\\par") << "one";
    QTest::newRow("empty paragraphs") << rtf("a\\par\\par\\par b") << "a\n\n\nb";
    QTest::newRow("empty paragraph at the end") << rtf("a\\par\\par") << "a\n";
    QTest::newRow("line") << rtf("one\\line two") << "one\ntwo";
    // A backslash followed by a raw line break is a control symbol that counts as \par.
    QTest::newRow("backslash before a line break is par") << rtf("one\\\ntwo") << "one\ntwo";
    // Raw CR and LF in the body are not text, so "tw\no" joins into "two".
    QTest::newRow("raw line breaks are no text") << rtf("one\r\ntw\no") << "onetwo";
    QTest::newRow("tab") << rtf("a\\tab b") << "a\tb";
    QTest::newRow("raw tab") << rtf("a\tb") << "a\tb";
    // \cell gives a tab and \row a line break, so "b\cell\row" gives "b\t\n".
    QTest::newRow("cell and row") << rtf("a\\cell b\\cell\\row c") << "a\tb\t\nc";

    // Control words end at their delimiter.
    QTest::newRow("delimiting blank is eaten") << rtf("\\b bold\\b0  x") << "bold x";
    // A comma ends the control word and stays as text, while \b0 itself shows nothing.
    QTest::newRow("word ends at a non-letter") << rtf("\\b0,x") << ",x";
    // The 42 is the unknown word's parameter and the blank is its delimiter, so a and b join.
    QTest::newRow("unknown words are ignored") << rtf("a\\zzzunknown42 b") << "ab";

    // Control symbols and named characters.
    QTest::newRow("escaped braces and backslash") << rtf("\\{x\\}\\\\") << "{x}\\";
    QTest::newRow("non-breaking space") << rtf("a\\~b") << u16(u"a\u00A0b");
    QTest::newRow("optional hyphen") << rtf("a\\-b") << u16(u"a\u00ADb");
    QTest::newRow("non-breaking hyphen") << rtf("a\\_b") << u16(u"a\u2011b");
    QTest::newRow("dashes and bullet")
        << rtf("\\emdash\\endash\\bullet") << u16(u"\u2014\u2013\u2022");
    QTest::newRow("quotes") << rtf("\\lquote a\\rquote\\ldblquote b\\rdblquote")
                            << u16(u"\u2018a\u2019\u201Cb\u201D");

    // \uN and its fallback characters.
    QTest::newRow("u with fallback") << rtf("caf\\u233?s") << u16(u"cafés");
    QTest::newRow("u, blank, fallback") << rtf("caf\\u233 ?s") << u16(u"cafés");
    // A \'hh byte counts as one fallback character.
    QTest::newRow("u with hex fallback") << rtf("caf\\u233\\'e9s") << u16(u"cafés");
    QTest::newRow("uc0: no fallback") << rtf("\\uc0\\u233 s") << u16(u"és");
    QTest::newRow("uc2 counts hex bytes") << rtf("\\uc2\\u8364\\'80\\'80x") << u16(u"€x");
    // A whole control word counts as one fallback character and its blank is its own delimiter:
    // \tab is the first, ? the second.
    QTest::newRow("uc2 counts a control word") << rtf("\\uc2\\u8364\\tab ?x") << u16(u"€x");
    QTest::newRow("uc is scoped by its group") << rtf("{\\uc2 a}\\u233??") << u16(u"aé?");
    QTest::newRow("skipping ends at a group") << rtf("\\uc3\\u233{b}c") << u16(u"ébc");
    QTest::newRow("a run of u, uc changed inside it")
        << rtf("\\u1082?\\u1074?\\uc0\\u1077\\u1089 x") << u16(u"квесx");
    QTest::newRow("a run of u, a fallback cut short by a group")
        << rtf("\\uc2\\u233{b}\\u233??") << u16(u"ébé");
    QTest::newRow("a run of u ends at a word that begins with u")
        << rtf("\\u233?\\ul x\\u233?") << u16(u"éxé");
    // A negative N stands for N+65536: -223+65536 = 65313 = U+FF21.
    QTest::newRow("negative N") << rtf("\\u-223?") << u16(u"\uFF21");
    // -10179+65536 = 55357 (D83D) and -8704+65536 = 56832 (DE00) form one surrogate pair, U+1F600.
    QTest::newRow("surrogate pair") << rtf("\\u-10179?\\u-8704?!") << u16(u"😀!");
    // The same pair written with positive N.
    QTest::newRow("surrogate pair, positive N") << rtf("\\u55357?\\u56832?") << u16(u"😀");
    // A surrogate without its partner comes out as U+FFFD.
    QTest::newRow("lone high surrogate") << rtf("\\u-10179?x") << u16(u"\uFFFDx");
    QTest::newRow("lone low surrogate") << rtf("x\\u-8704?") << u16(u"x\uFFFD");
    // -32768 maps to 0x8000; 65535 and 32767 are taken as they stand.
    QTest::newRow("u limits") << rtf("\\u-32768?\\u65535?\\u32767?") << u16(u"\u8000\uFFFF\u7FFF");
    // N outside the 16-bit range gives U+FFFD, and the ? after it is still skipped as fallback.
    QTest::newRow("u out of range") << rtf("\\u99999?\\u-99999?") << u16(u"\uFFFD\uFFFD");
    QTest::newRow("u10 and u13 break the line")
        << rtf("a\\u10?b\\u13?c\\u13?\\u10?d\\u10?") << "a\nb\nc\n\nd\n";
    // The pending high surrogate comes out as U+FFFD before the line break.
    QTest::newRow("u10 after a lone high surrogate") << rtf("\\u-10179?\\u10?") << u16(u"\uFFFD\n");
    QTest::newRow("hidden u10") << rtf("a{\\v\\u10 }b") << "ab";
    // U+2028 reads as "\n" in plain text, while U+2029 stays as the character itself.
    QTest::newRow("u8232 is a line break, u8233 is not")
        << rtf("a\\u8232?b\\u8233?c") << u16(u"a\nb\u2029c");

    // \'hh in the code page of the font, else of the document, else 1252.
    QTest::newRow("hex, 1252 by default") << rtf("caf\\'e9 \\'80") << u16(u"café €");
    // Raw 8-bit bytes in the body go through the same code page as \'hh.
    QTest::newRow("raw 8-bit text, 1252") << rtf("caf\xe9") << u16(u"café");
    QTest::newRow("ansicpg") << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8}")
                             << u16(u"При");
    QTest::newRow("mac: Mac Roman") << QByteArray("{\\rtf1\\mac \\'8e\\'a5}") << u16(u"é•");
    QTest::newRow("pc: code page 437") << QByteArray("{\\rtf1\\pc \\'82\\'d5}") << u16(u"é╒");
    QTest::newRow("pca: code page 850") << QByteArray("{\\rtf1\\pca \\'82\\'d5}") << u16(u"éı");
    // \cpg belongs to the font entry, so the first \'cf, read before \f1, still uses 1252.
    QTest::newRow("cpg of a font")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\cpg1251 Cyr;}}\\'cf\\f1\\'cf}")
        << u16(u"ÏП");
    // A font's \fcharset decides the code page ahead of \ansicpg, so the same \'e9 reads
    // differently under \f0 and \f6.
    QTest::newRow("fcharset before ansicpg")
        << withFonts("\\ansicpg1251", "\\f1\\'e1\\'e2 \\f0\\'e9 \\f6\\'e9") << u16(u"αβ é й");
    // \plain goes back to the \deff0 font, as the last \'e1 shows.
    QTest::newRow("font is scoped by its group")
        << withFonts("", "{\\f1\\'e1}\\'e1\\f1\\'e1\\plain\\'e1") << u16(u"αáαá");
    QTest::newRow("932") << withFonts("", "\\f2\\'82\\'a0\\'83\\'41") << u16(u"あア");
    // Trail bytes given as hex are bytes only, never a backslash or a brace.
    QTest::newRow("932, trail bytes \\ and { as hex")
        << withFonts("", "\\f2\\'83\\'5c\\'83\\'7b") << u16(u"ソボ");
    // A raw byte after a lead byte given as hex is taken as its trail byte.
    QTest::newRow("932, raw trail byte") << withFonts("", "\\f2\\'83A") << u16(u"ア");
    QTest::newRow("932, raw double-byte text") << withFonts("", "\\f2 \x82\xa0") << u16(u"あ");
    // After a raw lead byte the next byte is its trail byte, whatever it is: no group, no word.
    QTest::newRow("932, raw trail bytes { and }")
        << withFonts("", "{\\f2 \x84\x7b\x84\x75\x84\x4d}") << u16(u"кеМ");
    // The brace after the second pair is a real group end, so x is read outside \f2 and the final
    // brace closes the document.
    QTest::newRow("932, raw trail bytes \\ and }")
        << withFonts("", "{\\f2 \x83\x5c\x83\x7d}x}") << u16(u"ソマx");
    // A lead byte cut off by \par becomes U+FFFD, and the \par still breaks the line.
    QTest::newRow("932, lead byte without trail")
        << withFonts("", "\\f2\\'82\\par x") << u16(u"\uFFFD\nx");
    // 33 pairs of hex bytes, 66 bytes in one run, must decode as 33 characters with no pair split
    // apart.
    QTest::newRow("932, a long run of hex bytes")
        << withFonts("", QByteArray("\\f2") + QByteArray("\\'82\\'a0").repeated(33))
        << QString(33, QChar(u'あ'));
    // The hidden \'e9 gives nothing and does not join the bytes on either side into one character.
    QTest::newRow("hex bytes around hidden ones") << rtf("\\'e9{\\v\\'e9}\\'e9") << u16(u"éé");
    QTest::newRow("936") << withFonts("", "\\f3\\'d6\\'d0\\'ce\\'c4") << u16(u"中文");
    QTest::newRow("949") << withFonts("", "\\f4\\'c7\\'d1") << u16(u"한");
    QTest::newRow("950") << withFonts("", "\\f5\\'a4\\'a4") << u16(u"中");
    QTest::newRow("double-byte ansicpg")
        << QByteArray("{\\rtf1\\ansi\\ansicpg936 \\'d6\\'d0}") << u16(u"中");
    QTest::newRow("uc2 skips a double-byte fallback")
        << withFonts("", "\\f2\\uc2\\u12354\\'82\\'a0x") << u16(u"あx");

    // Binary data and destinations that hold no text.
    QTest::newRow("bin") << rtf("a\\bin3 {}\\ b") << "a b";
    // Inside a skipped destination \bin2 still swallows "}}" as data, so the group ends at the
    // third brace.
    QTest::newRow("bin inside a skipped group") << rtf("a{\\*\\blob\\bin2 }}b}c") << "ac";
    QTest::newRow("fonttbl") << rtf("{\\fonttbl{\\f0 Arial;}}x") << "x";
    QTest::newRow("colortbl") << rtf("{\\colortbl;\\red1\\green2\\blue3;}x") << "x";
    QTest::newRow("stylesheet") << rtf("a{\\stylesheet{\\s0 Normal;}}b") << "ab";
    QTest::newRow("info") << rtf("a{\\info{\\title T}{\\author A}}b") << "ab";
    QTest::newRow("pict") << rtf("a{\\pict\\pngblip 89504e47}b") << "ab";
    QTest::newRow("object") << rtf("a{\\object\\objemb{\\*\\objdata 0102}}b") << "ab";
    QTest::newRow("header") << rtf("a{\\header H}b") << "ab";
    QTest::newRow("headerl") << rtf("a{\\headerl H}b") << "ab";
    QTest::newRow("footer") << rtf("a{\\footer F}b") << "ab";
    QTest::newRow("footerf") << rtf("a{\\footerf F}b") << "ab";
    // \* marks the destination as one to skip, and all of it goes, the escaped brace and the
    // nested group too.
    QTest::newRow("unknown starred destination") << rtf("a{\\*\\zzz x{y}\\}z}b") << "ab";
    // A field shows its result, and its instruction is dropped.
    QTest::newRow("field shows its result")
        << rtf("see {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt {\\ul the map}}}.")
        << "see the map.";
    QTest::newRow("field without star") << rtf("{\\field{\\fldinst PAGE}{\\fldrslt 7}}") << "7";
    // A shape's properties are never text, marked ignorable or not; its text box is.
    QTest::newRow("shape properties without star")
        << QByteArray("{\\rtf1 {\\shp{\\sp{\\sn fFilled}{\\sv 0}}}Hello\\par}") << "Hello";
    // Properties under \shpinst are dropped; the text under \shptxt is read.
    QTest::newRow("shape text box") << rtf("{\\shp{\\*\\shpinst{\\sp{\\sn fFilled}{\\sv 0}}}}"
                                           "{\\shp{\\sp{\\sn a}{\\sv b}}{\\shptxt In the box}}")
                                    << "In the box";
    // A bare \v turns hidden text on until \v0.
    QTest::newRow("hidden text") << rtf("a{\\v hidden}b\\v c\\v0 d") << "abd";
    QTest::newRow("plain ends hidden text") << rtf("\\v a\\plain b") << "b";
    QTest::newRow("upr takes the Unicode version") << rtf("{\\upr{ansi}{\\*\\ud{uni}}}") << "uni";
    // Bytes after the brace that closes the document are dropped.
    QTest::newRow("text after the document") << QByteArray("{\\rtf1 a}trailing") << "a";
    // A footnote shows its number where it is cited and its text after the paragraph.
    QTest::newRow("footnote as a word processor writes it")
        << rtf("See the cave{\\super\\chftn{\\*\\footnote\\pard\\plain{\\super\\chftn} Bring "
               "a torch.}}. Go east.\\par Then north.")
        << "See the cave[1]. Go east.\n[1] Bring a torch.\nThen north.";
    // Footnotes are numbered in order, \*\footnote included, and each paragraph's notes follow it.
    QTest::newRow("footnotes numbered in order, notes after each paragraph")
        << rtf("a{\\footnote x}b{\\footnote {\\b y}}\\par c{\\*\\footnote z}\\par")
        << "a[1]b[2]\n[1] x\n[2] y\nc[3]\n[3] z";
    // A \par inside a note breaks it into lines, and its last \par opens no empty line.
    QTest::newRow("footnote in the last paragraph")
        << rtf("a{\\footnote x\\par y\\par}") << "a[1]\n[1] x\ny";
    // An empty footnote still takes [1]. One in hidden text takes no number. A footnote nested in
    // another is dropped, so the outer note reads "no".
    QTest::newRow("empty footnote, footnote in hidden text, nested footnote")
        << rtf("a{\\footnote}{\\v b{\\footnote h}}c{\\footnote n{\\footnote m}o}")
        << "a[1]c[2]\n[1]\n[2] no";
    // A note still open at the end of input is written when the document ends, and its lone
    // surrogate becomes U+FFFD.
    QTest::newRow("unclosed footnote ends with the document")
        << QByteArray("{\\rtf1 a{\\footnote \\u55357?x") << u16(u"a[1]\n[1] \uFFFDx");
}

// Each construct gives the same text through the plain-text path and through the model.
void RtfReaderTest::conformance() {
    QFETCH(QByteArray, input);
    QFETCH(QString, expected);
    // Called without the pointer, so the formatting flag is optional.
    QCOMPARE(rtfToPlainText(input), expected);
    QCOMPARE(readBothWays(input).plainText(), expected);
}

void RtfReaderTest::formatting_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("expected");

    // Font 0 is the \deff0 default and f1 is Georgia. Colour 0 is the empty automatic entry, 1 is
    // 255,0,0 and 2 is 0,0,128, which the expected strings write as "80" with no leading zeros.
    const QByteArray tables = "\\deff0{\\fonttbl{\\f0 Arial;}{\\f1\\froman Georgia;}}"
                              "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}";
    // In the expected strings each paragraph is its alignment letter and "|" followed by runs,
    // each run being its text then its look in braces: b, i, u and x for the flags, f= family, s=
    // size in points, c= hex colour. Paragraphs are joined by " / ".
    QTest::newRow("bold is scoped by its group") << rtf("{\\b B}n") << "L|B{b}n{}";
    QTest::newRow("toggles") << rtf("\\b a\\b0\\i b\\i0\\ul c\\ulnone\\strike d\\strike0 e")
                             << "L|a{b}b{i}c{u}d{x}e{}";
    QTest::newRow("underline kinds")
        << rtf("\\uldb a\\ul0 b\\ulwave c\\ulnone d") << "L|a{u}b{}c{u}d{}";
    // \fs counts half-points, so \fs28 is 14 points; \plain resets font, size and colour.
    QTest::newRow("font, size, colour") << rtf(tables + "\\f1\\fs28\\cf1 x\\cf2 y\\plain z")
                                        << "L|x{f=Georgia s=14 c=ff0000}y{f=Georgia s=14 c=80}z{}";
    // The \deff0 font is written with no family, so \f0 looks the same as no font at all.
    QTest::newRow("default font has no family")
        << rtf(tables + "\\f0 a\\f1 b\\f0 c") << "L|a{}b{f=Georgia}c{}";
    QTest::newRow("colour 0 is automatic") << rtf(tables + "\\cf1 a\\cf0 b") << "L|a{c=ff0000}b{}";
    // \fs17 is 8.5 points.
    QTest::newRow("half-point sizes") << rtf("\\fs17 a") << "L|a{s=8.5}";
    // Adjacent runs with equal looks merge into one.
    QTest::newRow("equal formats merge") << rtf("{\\b a}{\\b b}") << "L|ab{b}";
    // \par keeps the alignment and only \pard resets it to left.
    QTest::newRow("alignment") << rtf("\\qc a\\par\\pard b\\par\\qr c\\par\\qj d")
                               << "C|a{} / L|b{} / R|c{} / J|d{}";
    QTest::newRow("alignment of the last paragraph") << rtf("\\qc x") << "C|x{}";
    // An alignment given before \par applies to the paragraph that \par ends.
    QTest::newRow("alignment at the paragraph's end")
        << rtf("a\\qr\\par b\\par\\pard c") << "R|a{} / R|b{} / L|c{}";
    // Two colour entries with the same RGB are one colour, so a, b, c, d and e join into one run.
    QTest::newRow("colour numbers of one colour join across a run")
        << rtf("{\\colortbl;\\red255\\green0\\blue0;\\red255\\green0\\blue0;}"
               "\\cf1 ab\\cf2 cd\\cf1 e\\cf0 f\\cf2 g")
        << "L|abcde{c=ff0000}f{}g{c=ff0000}";
    // Looks that covered only control bytes leave no run, so the middle paragraph is empty.
    QTest::newRow("a look that showed nothing leaves no run")
        << rtf("a\\b\\'01\\i\\'02\\b0 b\\i0\\par\\b\\'03\\par c") << "L|a{}b{i} / L| / L|c{b}";
    QTest::newRow("empty paragraphs keep alignment") << rtf("\\qc\\par\\pard\\par") << "C| / L|";
    // \line stays inside the paragraph as U+2028.
    QTest::newRow("line break inside a paragraph") << rtf("a\\line b") << u16(u"L|a\u2028b{}");
    QTest::newRow("u10 and u13 are line breaks, not raw characters")
        << rtf("a\\u10?b{\\b\\u13?}") << u16(u"L|a\u2028b{}\u2028{b}");
    // In a font name U+2028 is kept, while the tab, the control byte and the line feed are
    // dropped.
    QTest::newRow("font name: line separator kept, control characters dropped")
        << rtf("{\\fonttbl{\\f1 A\\u8232?B\\u9?C\\'01\\u10?;}}\\f1 x") << u16(u"L|x{f=A\u2028BC}");
    QTest::newRow("hidden text has no run") << rtf("a{\\v\\b h}b") << "L|ab{}";
    // The marker takes the citing run's bold. The note is a left-aligned paragraph of plain text,
    // despite \qc and \i.
    QTest::newRow("footnote: marker in the citing run, note a plain paragraph after it")
        << rtf("\\qc{\\b a{\\footnote\\i x}}b") << "C|a[1]{b}b{} / L|[1] x{}";
    QTest::newRow("empty document") << rtf("") << "";
}

void RtfReaderTest::formatting() {
    QFETCH(QByteArray, input);
    QFETCH(QString, expected);
    QCOMPARE(testdocs::describe(readBothWays(input)), expected);
}

// The plain-text path says whether any text it gives is bold, italic, underlined or struck out,
// so that a viewer can do without the model; colours, fonts and sizes do not count.
void RtfReaderTest::characterFormattingWithoutTheModel_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("formatted");
    QTest::newRow("plain") << rtf("a\\par b") << false;
    QTest::newRow("bold") << rtf("a {\\b b}") << true;
    QTest::newRow("italic at the end") << rtf("a\\par\\i b") << true;
    QTest::newRow("underline") << rtf("\\ul u") << true;
    QTest::newRow("strike-out") << rtf("\\strike x\\strike0") << true;
    QTest::newRow("colour, font and size") << rtf("{\\colortbl;\\red1\\green2\\blue3;}"
                                                  "{\\fonttbl{\\f1 Georgia;}}\\cf1\\f1\\fs40 x")
                                           << false;
    // Each look covers nothing that shows: an empty group, a control byte, a paragraph end.
    QTest::newRow("bold that shows nothing") << rtf("a{\\b}{\\i\\'01}{\\ul\\par}b") << false;
    QTest::newRow("bold hidden text") << rtf("a{\\b\\v hidden}") << false;
    QTest::newRow("turned off before the text") << rtf("\\b\\b0 x\\ul\\ulnone y") << false;
    // Bold inside the note's text does not count; the marker is cited in plain text.
    QTest::newRow("bold text in a footnote") << rtf("a{\\footnote\\b note}") << false;
    QTest::newRow("a footnote cited in bold") << rtf("{\\b a{\\footnote note}}") << true;
    // \b0 inside the note does not reach the marker, which takes the look of the text that cites
    // it.
    QTest::newRow("a footnote's marker alone in bold") << rtf("{\\b{\\footnote\\b0 n}}") << true;
    // The note is written after a paragraph that ended in bold, and the expected value counts it.
    QTest::newRow("a note after a paragraph ended in bold")
        << rtf("a{\\footnote n}\\b\\par") << true;
    // The lone surrogate's U+FFFD is written only after the bold group has closed, so it is not
    // bold.
    QTest::newRow("a lone surrogate flushed after its bold group")
        << rtf("{\\b\\u-10179?}") << false;
    QTest::newRow("not RTF") << QByteArray("bold") << false;
}

void RtfReaderTest::characterFormattingWithoutTheModel() {
    QFETCH(QByteArray, input);
    QFETCH(bool, formatted);
    // Seeded with the opposite of the expected value, as in readBothWays, so a call that never
    // writes the flag fails.
    bool seen = !formatted;
    rtfToPlainText(input, &seen);
    QCOMPARE(seen, formatted);
    QCOMPARE(readBothWays(input).hasCharacterFormatting(), formatted);
}

void RtfReaderTest::fontNamesFromTheFontTable() {
    // Names in the font's own code page, in \uN, with a subgroup that is no part of the name,
    // and a table whose entries are not in groups.
    const QByteArray input =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset128"
        "{\\*\\panose 02020609040205080304}\\'82\\'6c\\'82\\'72 Mincho;}"
        "{\\f2 Caf\\u233?;}}{\\f1 a}{\\f2 b}{\\fonttbl\\f3 Plain One;\\f4 Two;}{\\f4 c}}";
    QCOMPARE(testdocs::describe(readRtf(input)), u16(u"L|a{f=ＭＳ Mincho}b{f=Café}c{f=Two}"));
}

void RtfReaderTest::notRtf_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("expected");
    // Input without the RTF signature is read as text, here valid UTF-8.
    QTest::newRow("UTF-8") << QByteArray("na\xc3\xafve\ncaf\xc3\xa9") << u16(u"naïve\ncafé");
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xef\xbb\xbfx") << "x";
    // Bytes that are not valid UTF-8 are read as Windows-1252.
    QTest::newRow("not UTF-8: Windows-1252")
        << QByteArray("caf\xe9 \x80 \x93q\x94") << u16(u"café € “q”");
    // CRLF, CR and LF each count as one line break.
    QTest::newRow("CRLF and CR") << QByteArray("a\r\nb\rc\n") << "a\nb\nc";
    // The line break that ends the last line opens no further line; one more does.
    QTest::newRow("last line ended") << QByteArray("a\nb\n") << "a\nb";
    QTest::newRow("blank last line") << QByteArray("a\n\n") << "a\n";
    QTest::newRow("last line ended by CRLF") << QByteArray("a\r\n") << "a";
    QTest::newRow("line separator is a line break") << QByteArray("a\xe2\x80\xa8"
                                                                  "b\xe2\x80\xa9"
                                                                  "c")
                                                    << u16(u"a\nb\u2029c");
    // Unlike a trailing LF, a trailing U+2028 is kept as "\n".
    QTest::newRow("line separator in UTF-16") << QByteArray("\xff\xfe\x41\x00\x28\x20", 6) << "A\n";
    QTest::newRow("UTF-16LE with BOM") << QByteArray("\xff\xfe\x41\x00\xe9\x00", 6) << u16(u"Aé");
    QTest::newRow("UTF-16BE with BOM") << QByteArray("\xfe\xff\x00\x41\x00\xe9", 6) << u16(u"Aé");
    // The first two bytes match the UTF-16LE mark, so the reader has to check four bytes to read
    // this as UTF-32.
    QTest::newRow("UTF-32LE with BOM")
        << QByteArray("\xff\xfe\x00\x00\x41\x00\x00\x00\xe9\x00\x00\x00", 12) << u16(u"Aé");
    QTest::newRow("UTF-32BE with BOM")
        << QByteArray("\x00\x00\xfe\xff\x00\x00\x00\x41\x00\x00\x00\xe9", 12) << u16(u"Aé");
    QTest::newRow("nothing but a UTF-8 BOM") << QByteArray("\xef\xbb\xbf") << "";
    QTest::newRow("nothing but a UTF-16 BOM") << QByteArray("\xff\xfe") << "";
    // Anything short of the signature is taken as plain text, braces and backslash included.
    QTest::newRow("almost RTF") << QByteArray("{\\rt x}") << "{\\rt x}";
    // The signature counts only at the first byte.
    QTest::newRow("RTF after a blank") << QByteArray(" {\\rtf1 x}") << " {\\rtf1 x}";
    QTest::newRow("empty") << QByteArray() << "";
}

void RtfReaderTest::notRtf() {
    QFETCH(QByteArray, input);
    QFETCH(QString, expected);
    QCOMPARE(rtfToPlainText(input), expected);
    QCOMPARE(readRtf(input).plainText(), expected);
}

// A plain-text file has as many paragraphs as lines, whether its last line ends with a line
// break or not.
void RtfReaderTest::plainTextParagraphs_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("paragraphs");
    QTest::newRow("two lines") << QByteArray("a\nb") << 2;
    QTest::newRow("two lines, ended") << QByteArray("a\nb\n") << 2;
    QTest::newRow("two lines, CRLF") << QByteArray("a\r\nb\r\n") << 2;
    QTest::newRow("a blank last line") << QByteArray("a\n\n") << 2;
    QTest::newRow("one line") << QByteArray("a\n") << 1;
}

void RtfReaderTest::plainTextParagraphs() {
    QFETCH(QByteArray, input);
    QFETCH(int, paragraphs);
    // Cast to int so both arguments of QCOMPARE have the same type.
    QCOMPARE(int(readRtf(input).paragraphs.size()), paragraphs);
    // One paragraph per "\n" plus one: "a\n\n" reads as "a\n", which gives 1+1 = 2.
    QCOMPARE(int(rtfToPlainText(input).count(u'\n')) + 1, paragraphs);
}

void RtfReaderTest::badInput_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("model"); // "" when the formatting does not matter

    QTest::newRow("truncated in text") << QByteArray("{\\rtf1 Hello\\par wor") << "Hello\nwor"
                                       << "";
    // A control word cut off by the end of input gives nothing.
    QTest::newRow("truncated in a word") << QByteArray("{\\rtf1 Hi\\pa") << "Hi"
                                         << "";
    // An unfinished \'hh keeps the digits it has as text, as does \'zz below.
    QTest::newRow("truncated in a hex byte") << QByteArray("{\\rtf1 Hi\\'e") << "Hie"
                                             << "";
    QTest::newRow("truncated after a backslash") << QByteArray("{\\rtf1 Hi\\") << "Hi"
                                                 << "";
    QTest::newRow("truncated in a skipped group") << QByteArray("{\\rtf1 a{\\info{") << "a"
                                                  << "";
    QTest::newRow("only the signature") << QByteArray("{\\rtf") << ""
                                        << "";
    // Groups left open keep their looks up to the end of the input.
    QTest::newRow("unclosed groups") << QByteArray("{\\rtf1 {{{\\b a") << "a"
                                     << "L|a{b}";
    // The first surplus brace closes the document, so b after it is dropped.
    QTest::newRow("closing braces too many") << QByteArray("{\\rtf1 a}}}b") << "a"
                                             << "";
    // The first brace closes the document at once, so nothing is read.
    QTest::newRow("closing before anything") << QByteArray("{\\rtf1 }}}}a{{{") << ""
                                             << "";

    const int n = 100000;
    // Nesting as deep as n must read without failing, and both paths must agree.
    QTest::newRow("100000 levels")
        << QByteArray("{\\rtf1 ") + QByteArray(n, '{') + "deep" + QByteArray(n, '}') + " end}"
        << "deep end"
        << "";
    QTest::newRow("100000 levels never closed") << QByteArray("{\\rtf1 ") + QByteArray(n, '{') + "x"
                                                << "x"
                                                << "";
    // n opening and n+1 closing braces: the extra one closes the \*\zzz group, so "ok" is text.
    QTest::newRow("100000 levels in a skipped group")
        << QByteArray("{\\rtf1 {\\*\\zzz") + QByteArray(n, '{') + QByteArray(n + 1, '}') + "ok}"
        << "ok"
        << "";
    // 5000 nested bold groups; once all close, y must be plain again.
    QByteArray boldNest = "{\\rtf1 ";
    for (int i = 0; i < 5000; ++i)
        boldNest += "{\\b ";
    boldNest += "x" + QByteArray(5000, '}') + "y}";
    QTest::newRow("formatting ends with its group, however deep") << boldNest << "xy"
                                                                  << "L|x{b}y{}";

    // A \bin count longer than the rest of the input ends the reading after "a".
    QTest::newRow("bin past the end") << QByteArray("{\\rtf1 a\\bin999999 xyz") << "a"
                                      << "";
    // Twenty digits, more than 2^64 (about 1.8e19), so the count fits no 64-bit integer.
    QTest::newRow("bin with a huge count")
        << QByteArray("{\\rtf1 a\\bin99999999999999999999 x") << "a"
        << "";
    // A negative count takes no bytes, so b is text.
    QTest::newRow("bin with a negative count") << QByteArray("{\\rtf1 a\\bin-5 b}") << "ab"
                                               << "";
    QTest::newRow("numbers out of range")
        << QByteArray("{\\rtf1 \\u99999999999999?a\\fs99999999999 \\f-2147483649 b"
                      "\\uc999999999 \\u65 c}")
        << u16(u"\uFFFDabA") << "";
    // \fs999999 is 499999.5 points, and the expected model caps it at 1638.
    QTest::newRow("huge font size") << QByteArray("{\\rtf1\\fs999999 a}") << "a"
                                    << "L|a{s=1638}";
    // Colour numbers past the table or negative read as automatic, so a and b share one run.
    QTest::newRow("colour index past the table")
        << QByteArray("{\\rtf1{\\colortbl;\\red1\\green2\\blue3;}\\cf7 a\\cf-3 b}") << "ab"
        << "L|ab{}";
    // An undeclared font reads \'e9 in the default code page.
    QTest::newRow("font that was never declared")
        << QByteArray("{\\rtf1\\f99\\'e9}") << u16(u"é") << "";
    QTest::newRow("unknown code page")
        << QByteArray("{\\rtf1\\ansi\\ansicpg99999 \\'e9}") << u16(u"é") << "";
    // The explicit length keeps the NUL byte in the input; NUL and the control bytes give no text.
    QTest::newRow("NUL and control bytes") << QByteArray("{\\rtf1 a\0b\x01\x7f}", 13) << "ab"
                                           << "";
    QTest::newRow("broken hex") << QByteArray("{\\rtf1 a\\'zzb}") << "azzb"
                                << "";
}

void RtfReaderTest::badInput() {
    QFETCH(QByteArray, input);
    QFETCH(QString, expected);
    QFETCH(QString, model);
    QCOMPARE(rtfToPlainText(input), expected);
    const RichText doc = readBothWays(input);
    QCOMPARE(doc.plainText(), expected);
    // An empty model column means the formatting is not checked for that row.
    if (!model.isEmpty())
        QCOMPARE(testdocs::describe(doc), model);
}

// Random bytes, with and without the RTF signature, read without harm; both paths agree, the model
// keeps its promises and the text is never longer than the input.
void RtfReaderTest::randomBytes() {
    // A fixed seed makes every round repeatable, and a failing round is named in the message.
    QRandomGenerator random(20261213);
    for (int round = 0; round < 200; ++round) {
        // bounded(4096) gives 0 to 4095, so each input is 1 to 4096 bytes.
        QByteArray bytes(1 + random.bounded(4096), Qt::Uninitialized);
        for (char& c : bytes)
            c = char(random.bounded(256));
        // Even rounds carry the signature and go through the RTF reader; odd rounds mostly go
        // through the plain-text path.
        if (round % 2 == 0) {
            bytes.prepend("{\\rtf1 ");
            // Bias toward the characters that drive the reader.
            for (int i = 0; i < bytes.size() / 8; ++i)
                bytes[7 + random.bounded(bytes.size() - 7)] = "{}\\'u0-;"[random.bounded(8)];
        }
        const QString plain = readBothWays(bytes).plainText();
        // readBothWays's checks return only from its lambda, so a failure has to be caught here
        // and reported with the round.
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("round %1").arg(round)));
        QVERIFY2(plain.size() <= bytes.size(), qPrintable(QString::number(round)));
    }
}

// A document cut at every length still reads, both paths always agree and the model keeps its
// promises.
void RtfReaderTest::everyPrefixOfADocument() {
    // Cutting at the last brace drops the document's closing brace, so the constructs appended
    // after it fall inside the document, and their final brace closes it again.
    QByteArray full = writeRtf(testdocs::largeDocument(1, 12));
    full.truncate(full.lastIndexOf('}'));
    full += "{\\field{\\*\\fldinst X}{\\fldrslt r}}\\uc2\\u8364\\'80\\'80{\\v h}\\bin4 {}{}"
            "\\u-10179?\\u-8704?}";
    // n runs up to the full size inclusive, so both the empty input and the whole document are
    // read.
    for (qsizetype n = 0; n <= full.size(); ++n) {
        readBothWays(full.left(n));
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("at length %1").arg(n)));
    }
}

QTEST_GUILESS_MAIN(RtfReaderTest)
#include "tst_rtfreader.moc"
