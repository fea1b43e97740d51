#include "creator/DocumentEditor.h"

#include "questfiles/QuestFileError.h"
#include "questfiles/RichTextDocument.h"
#include "questfiles/Rtf.h"
#include "questfiles/TextDocumentBridge.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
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

DocumentEditor::DocumentEditor(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(true);
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
}

void DocumentEditor::loadFile(const QString& path) {
    fileName_.clear();
    questfiles::RichTextDocument doc;
    try {
        doc.setFileName(path);
        doc.content(); // the model is built here: a document too large for the memory fails here
    } catch (const questfiles::QuestFileError&) {
        showContent(questfiles::RichText{});
        throw;
    }
    showDocument(doc);
}

questfiles::RichTextDocument DocumentEditor::toDocument() const {
    questfiles::RichTextDocument doc;
    doc.setContent(questfiles::fromTextDocument(*document()));
    return doc;
}

void DocumentEditor::showDocument(const questfiles::RichTextDocument& doc) {
    showContent(doc.content());
    fileName_ = doc.fileName();
}

void DocumentEditor::showContent(const questfiles::RichText& content) {
    // The document is built apart and then put in place whole: the editor lays out what shows
    // and leaves the rest for later, instead of following every insertion to the end. It opens
    // at its first line, with the cursor at the start and nothing to undo.
    auto* fresh = new QTextDocument(this);
    fresh->setDefaultFont(document()->defaultFont());
    fresh->setDefaultTextOption(document()->defaultTextOption());
    fresh->setUndoRedoEnabled(false);
    questfiles::fillTextDocument(content, fresh);
    fresh->setUndoRedoEnabled(true);
    // The editor deletes the document it made itself; one made here goes here.
    const QPointer<QTextDocument> previous = document();
    setDocument(fresh);
    if (previous && previous->parent() == this)
        delete previous;
    moveCursor(QTextCursor::Start);
    // An editor not yet shown has no size of its own, and keeping the cursor in view scrolled
    // it by a few pixels: the first line would show cut.
    verticalScrollBar()->setValue(0);
    resetHistory();
}

QString DocumentEditor::text() const {
    return questfiles::fromTextDocument(*document()).plainText();
}

void DocumentEditor::showText(const QString& text) {
    showContent(questfiles::RichText::fromPlainText(text));
}

void DocumentEditor::resetHistory() {
    document()->clearUndoRedoStacks();
    document()->setModified(false);
}

bool DocumentEditor::event(QEvent* event) {
    // The formatting keys belong to the editor, whatever shortcuts a window may define.
    if (event->type() == QEvent::ShortcutOverride &&
        formattingKey(static_cast<QKeyEvent*>(event)) != Toggle::None) {
        event->accept();
        return true;
    }
    return QTextEdit::event(event);
}

void DocumentEditor::keyPressEvent(QKeyEvent* event) {
    if (isReadOnly()) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::InsertLineSeparator)) {
        // A line break within the paragraph (Shift+Enter), kept as a line break when saved.
        QTextCursor cursor = textCursor();
        const QTextCharFormat format = cursor.charFormat();
        cursor.insertText(QString(QChar::LineSeparator), questfiles::lineBreakFormat(format));
        setTextCursor(cursor);
        setCurrentCharFormat(format);
        event->accept();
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
// What these editors copy carries the document as RTF under a format of its own, which a paste
// prefers: in a long document paragraphs share blocks (questfiles/TextDocumentBridge.h), and the
// editor's own HTML would make each paragraph break there a line break.
namespace {

const QString kDocumentFormat = QStringLiteral("application/x-tqd");

// A copied piece of a document, offered as the document itself, RTF, HTML (a block for each
// paragraph) and plain text; each is made only when something asks for it.
class CopiedDocument : public QMimeData {
public:
    explicit CopiedDocument(questfiles::RichText doc) : doc_(std::move(doc)) {}

    QStringList formats() const override {
        return {kDocumentFormat, QStringLiteral("text/rtf"), QStringLiteral("text/html"),
                QStringLiteral("text/plain")};
    }

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override {
        if (format == kDocumentFormat || format == QLatin1String("text/rtf"))
            return questfiles::writeRtf(doc_);
        if (format == QLatin1String("text/html")) {
            QTextDocument apart;
            questfiles::fillTextDocument(doc_, &apart, questfiles::BlockSharing::Never);
            return apart.toHtml();
        }
        if (format == QLatin1String("text/plain"))
            return doc_.plainText();
        return QMimeData::retrieveData(format, type);
    }

private:
    questfiles::RichText doc_;
};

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

QMimeData* DocumentEditor::createMimeDataFromSelection() const {
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return QTextEdit::createMimeDataFromSelection();
    QTextDocument selected;
    QTextCursor(&selected).insertFragment(cursor.selection());
    return new CopiedDocument(questfiles::fromTextDocument(selected));
}

bool DocumentEditor::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasHtml() || source->hasText() || !rtfFormatOf(source).isEmpty();
}

void DocumentEditor::insertFromMimeData(const QMimeData* source) {
    if (!canInsertFromMimeData(source))
        return;
    // A document copied from an editor, else RTF when no HTML comes with it.
    const QString rtf = source->hasFormat(kDocumentFormat) ? kDocumentFormat : rtfFormatOf(source);
    if (rtf == kDocumentFormat || (!source->hasHtml() && !rtf.isEmpty())) {
        QTextDocument pasted;
        questfiles::fillTextDocument(questfiles::readRtf(source->data(rtf)), &pasted);
        textCursor().insertFragment(QTextDocumentFragment(&pasted));
        ensureCursorVisible();
        return;
    }
    if (source->hasHtml()) {
        // As the editor itself pastes HTML, except that a <br> stays a line break when saved.
        QTextDocument pasted;
        QTextCursor(&pasted).insertFragment(
            QTextDocumentFragment::fromHtml(source->html(), document()));
        questfiles::markLineBreaks(&pasted);
        textCursor().insertFragment(QTextDocumentFragment(&pasted));
        ensureCursorVisible();
        return;
    }
    QTextEdit::insertFromMimeData(source);
}

} // namespace creator
