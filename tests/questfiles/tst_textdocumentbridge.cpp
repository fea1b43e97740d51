// The bridge between the document model and QTextDocument, used by the visible editors: every
// kept property survives both directions, and an edit made in the editor reaches the file.
#include "Rtf.h"
#include "TestDocuments.h"
#include "TextDocumentBridge.h"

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
};

// Model -> QTextDocument -> model gives the same document, and the editor shows the same text.
void TextDocumentBridgeTest::modelThroughTextDocument() {
    RichText doc = testdocs::largeDocument(2, 12);
    Paragraph extra;
    extra.alignment = Alignment::Justify;
    CharFormat strike;
    strike.strikeOut = true;
    strike.underline = true;
    strike.color = 0x000000;
    extra.runs.push_back(TextRun{QString::fromUtf16(u"tab\there\u2028next line"), strike});
    doc.paragraphs.push_back(extra);
    doc.paragraphs.push_back(Paragraph{{}, Alignment::Right});

    QTextDocument text;
    FillTextDocument(doc, &text);
    QCOMPARE(text.toPlainText(), doc.plainText());
    QCOMPARE(testdocs::describe(FromTextDocument(text)), testdocs::describe(doc));
    QVERIFY(FromTextDocument(text) == doc);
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

    const QByteArray rtf = WriteRtf(FromTextDocument(editor));
    QTextDocument reopened;
    FillTextDocument(ReadRtf(rtf), &reopened);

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
    FillTextDocument(RichText{}, &text);
    QVERIFY(text.isEmpty());
    QVERIFY(FromTextDocument(text).paragraphs.empty());
}

QTEST_MAIN(TextDocumentBridgeTest)
#include "tst_textdocumentbridge.moc"
