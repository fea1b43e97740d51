#include "viewer/QuestLooks.h"

#include "forms/PlainText.h"
#include "questfiles/QuestFileError.h"

#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace viewer {
namespace {

QTextCharFormat looksOf(const questfiles::CharFormat& format) {
    QTextCharFormat looks;
    if (format.bold)
        looks.setFontWeight(QFont::Bold);
    if (format.italic)
        looks.setFontItalic(true);
    if (format.underline)
        looks.setFontUnderline(true);
    if (format.strikeOut)
        looks.setFontStrikeOut(true);
    return looks;
}

} // namespace

void showWithLooks(QPlainTextEdit* box, const questfiles::RichText& document) {
    // Built apart and put in place whole, as the plain text is.
    auto* fresh = new QTextDocument(box);
    fresh->setDocumentLayout(new QPlainTextDocumentLayout(fresh));
    fresh->setDefaultFont(box->document()->defaultFont());
    fresh->setDefaultTextOption(box->document()->defaultTextOption());
    fresh->setUndoRedoEnabled(false);

    // Each format of the document once, as the looks it shows here.
    std::vector<QTextCharFormat> looks;
    looks.reserve(document.formats.size());
    for (const questfiles::CharFormat& format : document.formats)
        looks.push_back(looksOf(format));

    QTextCursor cursor(fresh);
    cursor.beginEditBlock();
    bool first = true;
    for (const questfiles::Paragraph& paragraph : document.paragraphs) {
        if (!first)
            cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        first = false;
        for (const questfiles::Span& span : paragraph.spans)
            cursor.insertText(paragraph.textOf(span).toString(), looks[span.format]);
    }
    cursor.endEditBlock();

    const QPointer<QTextDocument> previous = box->document();
    box->setDocument(fresh);
    if (previous && previous->parent() == box)
        delete previous;
}

void showQuestText(QPlainTextEdit* box, const questfiles::RichTextDocument& document,
                   const QString& plainText, bool withLooks) {
    if (withLooks && document.hasCharacterFormatting()) {
        try {
            showWithLooks(box, document.content());
            return;
        } catch (const questfiles::QuestFileError&) {
            // The text alone, then.
        }
    }
    forms::showPlainText(box, plainText);
}

} // namespace viewer
