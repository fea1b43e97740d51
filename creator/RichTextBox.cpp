#include "RichTextBox.h"

#include "QuestFileError.h"
#include "RichTextDocument.h"
#include "Rtf.h"
#include "TextDocumentBridge.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextDocumentFragment>

namespace creator {
namespace {

enum class Toggle { None, Bold, Italic, Underline };

Toggle formattingKey(const QKeyEvent* event) {
    const QKeyCombination combo = event->keyCombination();
    if (event->matches(QKeySequence::Bold) || combo == QKeyCombination(Qt::CTRL, Qt::Key_B))
        return Toggle::Bold;
    if (event->matches(QKeySequence::Italic) || combo == QKeyCombination(Qt::CTRL, Qt::Key_I))
        return Toggle::Italic;
    if (event->matches(QKeySequence::Underline) || combo == QKeyCombination(Qt::CTRL, Qt::Key_U))
        return Toggle::Underline;
    return Toggle::None;
}

} // namespace

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(true);
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
}

void RichTextBox::SetFileName(const QString& path) {
    if (path.isEmpty()) {
        fileName_.clear();
        return;
    }
    fileName_.clear();
    questfiles::RichTextDocument doc;
    try {
        doc.SetFileName(path);
    } catch (const questfiles::QuestFileError&) {
        clear();
        resetHistory();
        throw;
    }
    showDocument(doc);
}

questfiles::RichTextDocument RichTextBox::toDocument() const {
    questfiles::RichTextDocument doc;
    doc.setContent(questfiles::FromTextDocument(*document()));
    return doc;
}

void RichTextBox::showDocument(const questfiles::RichTextDocument& doc) {
    questfiles::FillTextDocument(doc.content(), document());
    resetHistory();
    fileName_ = doc.FileName();
}

QString RichTextBox::Text() const {
    return questfiles::FromTextDocument(*document()).plainText();
}

void RichTextBox::SetText(const QString& text) {
    questfiles::FillTextDocument(questfiles::RichText::fromPlainText(text), document());
}

void RichTextBox::SaveFile(const QString& path) const {
    toDocument().SaveFile(path);
}

void RichTextBox::resetHistory() {
    document()->clearUndoRedoStacks();
    document()->setModified(false);
}

bool RichTextBox::event(QEvent* event) {
    // The formatting keys belong to the editor, whatever shortcuts a window may define.
    if (event->type() == QEvent::ShortcutOverride &&
        formattingKey(static_cast<QKeyEvent*>(event)) != Toggle::None) {
        event->accept();
        return true;
    }
    return QTextEdit::event(event);
}

void RichTextBox::keyPressEvent(QKeyEvent* event) {
    if (isReadOnly()) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    switch (formattingKey(event)) {
    case Toggle::Bold:
        setFontWeight(fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold);
        break;
    case Toggle::Italic:
        setFontItalic(!fontItalic());
        break;
    case Toggle::Underline:
        setFontUnderline(!fontUnderline());
        break;
    case Toggle::None:
        QTextEdit::keyPressEvent(event);
        return;
    }
    event->accept();
}

// Formatted text arrives as HTML from most programs and as RTF from word processors; a quest
// document holds text only, so pictures and other objects are not taken from a paste or a drop.
namespace {

const QStringList& rtfFormats() {
    static const QStringList formats = {QStringLiteral("text/rtf"),
                                        QStringLiteral("application/rtf"),
                                        QStringLiteral("text/richtext")};
    return formats;
}

QString rtfFormatOf(const QMimeData* source) {
    for (const QString& format : rtfFormats())
        if (source->hasFormat(format))
            return format;
    return QString();
}

} // namespace

bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasHtml() || source->hasText() || !rtfFormatOf(source).isEmpty();
}

void RichTextBox::insertFromMimeData(const QMimeData* source) {
    if (!canInsertFromMimeData(source))
        return;
    const QString rtf = rtfFormatOf(source);
    if (!source->hasHtml() && !rtf.isEmpty()) {
        QTextDocument pasted;
        questfiles::FillTextDocument(questfiles::ReadRtf(source->data(rtf)), &pasted);
        textCursor().insertFragment(QTextDocumentFragment(&pasted));
        ensureCursorVisible();
        return;
    }
    QTextEdit::insertFromMimeData(source);
}

} // namespace creator
