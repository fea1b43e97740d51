#pragma once

#include "RichTextDocument.h"

#include <QTextEdit>

namespace creator {

// A visible rich-text editor that stands for one quest document on a window. It offers the
// document operations the windows use (FileName, SetFileName, Text, SetText, SaveFile) and shows
// the document with its formatting; what the user types, formats or pastes is what SaveFile writes.
//
// Ctrl+B, Ctrl+I and Ctrl+U toggle bold, italic and underline; text pasted from other programs
// keeps its fonts, sizes and colours. Tab moves on to the next control.
class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    // The path last given to SetFileName, "" if none.
    QString FileName() const { return fileName_; }

    // "" forgets the path and keeps the content. Any other path loads that document; a failure
    // raises questfiles::QuestFileError and leaves the editor empty with FileName() "".
    void SetFileName(const QString& path);

    // Plain text of the whole document, paragraphs separated by '\n'.
    QString Text() const;
    // Replaces the whole content by this plain text.
    void SetText(const QString& text);

    // Writes the document as it stands in the editor, formatting included. Raises
    // questfiles::QuestFileError on failure and then leaves any earlier file untouched.
    void SaveFile(const QString& path) const;

    // The document as it stands in the editor, formatting included (without a path).
    questfiles::RichTextDocument toDocument() const;
    // Shows a document loaded elsewhere, its path included, as SetFileName would.
    void showDocument(const questfiles::RichTextDocument& doc);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void showContent(const questfiles::RichText& content);
    void resetHistory();

    QString fileName_;
};

} // namespace creator
