#pragma once

#include "questfiles/RichTextDocument.h"

#include <QTextEdit>

namespace creator {

// A visible rich-text editor that stands for one quest document on a window: it loads a document,
// shows it with its formatting, and gives back what the user typed, formatted or pasted as a
// document to save.
//
// Ctrl+B, Ctrl+I and Ctrl+U toggle bold, italic and underline; text pasted from other programs
// keeps its fonts, sizes and colours. What is copied or dragged from the editor carries the
// document itself, so that its paragraphs and line breaks stay what they are when pasted back,
// however long the document. Tab moves on to the next control.
class DocumentEditor : public QTextEdit {
    Q_OBJECT
public:
    explicit DocumentEditor(QWidget* parent = nullptr);

    // The path of the document last loaded or shown, "" if none.
    QString fileName() const { return fileName_; }

    // Loads the document at this path. A failure raises questfiles::QuestFileError and leaves the
    // editor empty with fileName() "".
    void loadFile(const QString& path);

    // Plain text of the whole document, paragraphs separated by '\n'.
    QString text() const;
    // Replaces the whole content by this plain text.
    void showText(const QString& text);

    // The document as it stands in the editor, formatting included (without a path).
    questfiles::RichTextDocument toDocument() const;
    // Shows a document loaded elsewhere, its path included, as loadFile would.
    void showDocument(const questfiles::RichTextDocument& doc);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void showContent(const questfiles::RichText& content);
    void resetHistory();

    QString fileName_;
};

} // namespace creator
