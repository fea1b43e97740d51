// The bridge between the document model and QTextDocument, used by the visible editors: every
// kept property survives both directions, and an edit made in the editor reaches the file.
#include "questfiles/Rtf.h"
#include "questfiles/TextDocumentBridge.h"
#include "tests/questfiles/TestDocuments.h"

#include <QGuiApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace questfiles;

class TextDocumentBridgeTest : public QObject {
    Q_OBJECT

private slots:
    void modelThroughTextDocument();
    void editsInTheEditorReachTheFile();
    void emptyDocument();
    void longDocumentSharesBlocks();
    void lineBreaksAgainstParagraphBreaks();
};

// Model -> QTextDocument -> model gives the same document, and the editor shows the same text.
void TextDocumentBridgeTest::modelThroughTextDocument() {
    RichText doc = testdocs::largeDocument(2, 12);
    CharFormat strike;
    strike.strikeOut = true;
    strike.underline = true;
    strike.color = 0x000000;
    doc.paragraphs.push_back(testdocs::paragraph(
        doc, {{QString::fromUtf16(u"tab\there\u2028next line"), strike}}, Alignment::Justify));
    doc.paragraphs.push_back(testdocs::paragraph(doc, {}, Alignment::Right));

    QTextDocument text;
    fillTextDocument(doc, &text);
    QCOMPARE(text.toPlainText(), doc.plainText());
    QCOMPARE(testdocs::describe(fromTextDocument(text)), testdocs::describe(doc));
    QCOMPARE(testdocs::brokenPromise(fromTextDocument(text)), QString());
    QVERIFY(fromTextDocument(text) == doc);
}

// Formatting applied the way an editor applies it comes back through RTF into a fresh editor.
void TextDocumentBridgeTest::editsInTheEditorReachTheFile() {
    QTextDocument editor;
    QTextCursor cursor(&editor);
    cursor.insertText(QStringLiteral("Plain "));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("bold"), bold);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.insertBlock(centred);
    QTextCharFormat styled;
    styled.setFontFamilies({QStringLiteral("Courier New")});
    styled.setFontPointSize(15.5);
    styled.setFontItalic(true);
    styled.setForeground(QColor(0x12, 0x34, 0x56));
    cursor.insertText(QString::fromUtf16(u"Ærø 😀"), styled);

    const QByteArray rtf = writeRtf(fromTextDocument(editor));
    QTextDocument reopened;
    fillTextDocument(readRtf(rtf), &reopened);

    QCOMPARE(reopened.toPlainText(), editor.toPlainText());
    const QTextBlock first = reopened.begin();
    const QTextBlock second = first.next();
    QCOMPARE(second.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QTextCursor at(second);
    at.movePosition(QTextCursor::NextCharacter);
    const QTextCharFormat f = at.charFormat();
    QCOMPARE(f.fontFamilies().toStringList(), QStringList(QStringLiteral("Courier New")));
    QCOMPARE(f.fontPointSize(), 15.5);
    QVERIFY(f.fontItalic());
    QCOMPARE(f.foreground().color(), QColor(0x12, 0x34, 0x56));
    QTextCursor inBold(first);
    inBold.setPosition(first.position() + 8);
    QVERIFY(inBold.charFormat().fontWeight() >= QFont::Bold);
    QTextCursor inPlain(first);
    inPlain.setPosition(first.position() + 2);
    QVERIFY(inPlain.charFormat().fontWeight() < QFont::DemiBold);
}

void TextDocumentBridgeTest::emptyDocument() {
    QTextDocument text;
    text.setPlainText(QStringLiteral("old"));
    fillTextDocument(RichText{}, &text);
    QVERIFY(text.isEmpty());
    QVERIFY(fromTextDocument(text).paragraphs.empty());
}

// A long document goes into far fewer blocks than it has paragraphs, and comes back exactly:
// alignments, empty paragraphs, formats, and line breaks apart from paragraph breaks.
void TextDocumentBridgeTest::longDocumentSharesBlocks() {
    RichText doc;
    CharFormat bold;
    bold.bold = true;
    const std::size_t count = kShareBlocksAbove + 500;
    for (std::size_t i = 0; i < count; ++i) {
        // A lone centred paragraph between left ones now and then.
        const Alignment alignment = i % 7 == 3 ? Alignment::Center : Alignment::Left;
        if (i % 5 == 1)
            doc.paragraphs.push_back(testdocs::paragraph(doc, {}, alignment));
        else if (i % 11 == 2)
            doc.paragraphs.push_back(
                testdocs::paragraph(doc, {{QString::fromUtf16(u"two\u2028lines")}}, alignment));
        else
            doc.paragraphs.push_back(testdocs::paragraph(
                doc, {{QStringLiteral("entry %1 ").arg(i)}, {QStringLiteral("bold"), bold}},
                alignment));
    }
    QTextDocument text;
    fillTextDocument(doc, &text);
    QVERIFY2(text.blockCount() < int(count) / 2, qPrintable(QString::number(text.blockCount())));
    QCOMPARE(text.toPlainText(), doc.plainText());
    QCOMPARE(testdocs::brokenPromise(fromTextDocument(text)), QString());
    QVERIFY(fromTextDocument(text) == doc);

    // Uniform paragraphs share blocks up to the limit.
    RichText plain = RichText::fromPlainText(QStringLiteral("line\n").repeated(int(count)));
    QTextDocument plainText;
    fillTextDocument(plain, &plainText);
    QCOMPARE(plainText.blockCount(),
             int((plain.paragraphs.size() + kParagraphsPerBlock - 1) / kParagraphsPerBlock));
    QVERIFY(fromTextDocument(plainText) == plain);

    // A short document keeps a block for each paragraph, as the editor makes them.
    QTextDocument shortText;
    fillTextDocument(RichText::fromPlainText(QStringLiteral("a\n\nb")), &shortText);
    QCOMPARE(shortText.blockCount(), 3);
}

// In the editor a line break of the document is a marked U+2028, so that it is saved as a line
// break; an unmarked one (two paragraphs sharing a block) is a paragraph break. HTML's <br> is a
// line break once marked.
void TextDocumentBridgeTest::lineBreaksAgainstParagraphBreaks() {
    QTextDocument typed;
    QTextCursor cursor(&typed);
    cursor.insertText(QStringLiteral("one"));
    cursor.insertText(QString(QChar::LineSeparator), lineBreakFormat(QTextCharFormat()));
    cursor.insertText(QString::fromUtf16(u"two\u2028three"), QTextCharFormat());
    const RichText read = fromTextDocument(typed);
    QCOMPARE(read.paragraphs.size(), std::size_t(2));
    QCOMPARE(read.paragraphs[0].text, QString::fromUtf16(u"one\u2028two"));
    QCOMPARE(read.paragraphs[1].text, QStringLiteral("three"));

    QTextDocument html;
    html.setHtml(QStringLiteral("<p>first<br>second</p><p>third</p>"));
    markLineBreaks(&html);
    const RichText fromHtml = fromTextDocument(html);
    QCOMPARE(fromHtml.paragraphs.size(), std::size_t(2));
    QCOMPARE(fromHtml.paragraphs[0].text, QString::fromUtf16(u"first\u2028second"));
}

QTEST_MAIN(TextDocumentBridgeTest)
#include "tst_textdocumentbridge.moc"
