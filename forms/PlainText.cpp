#include "forms/PlainText.h"

#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>

namespace forms {
namespace {

constexpr int kLinesPerBlock = 32;

} // namespace

void showPlainText(QPlainTextEdit* box, const QString& text) {
    auto* fresh = new QTextDocument(box);
    fresh->setDocumentLayout(new QPlainTextDocumentLayout(fresh));
    fresh->setDefaultFont(box->document()->defaultFont());
    fresh->setDefaultTextOption(box->document()->defaultTextOption());
    fresh->setUndoRedoEnabled(false);

    QTextCursor cursor(fresh);
    cursor.beginEditBlock();
    for (qsizetype start = 0; start < text.size();) {
        // The next kLinesPerBlock lines, up to (not including) the line break that ends them.
        qsizetype end = start;
        for (int line = 0; line < kLinesPerBlock; ++line) {
            end = text.indexOf(u'\n', end);
            if (end < 0 || line == kLinesPerBlock - 1)
                break;
            ++end;
        }
        if (end < 0)
            end = text.size();
        QString block = text.mid(start, end - start);
        block.replace(u'\n', QChar::LineSeparator);
        if (start > 0)
            cursor.insertBlock();
        cursor.insertText(block);
        start = end + 1;
        if (end < text.size() && start == text.size())
            cursor.insertBlock(); // the text ends with a line break
    }
    cursor.endEditBlock();

    // The box deletes the document it made itself; one made here goes here.
    const QPointer<QTextDocument> previous = box->document();
    box->setDocument(fresh);
    if (previous && previous->parent() == box)
        delete previous;
}

} // namespace forms
