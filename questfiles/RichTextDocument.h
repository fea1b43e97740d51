#pragma once

#include "questfiles/RichTextModel.h"

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace questfiles {

// The bytes of a document file. Only ordinary files of a sane size are read, so a pipe or a device
// never blocks; any failure raises QuestFileError with the path and the reason. Bytes that are
// plainly binary are refused (refuseBinaryData).
QByteArray readDocumentBytes(const QString& path);

// Raises QuestFileError(name, "not a quest document: it holds binary data") for bytes that are not
// RTF, carry no UTF-16 or UTF-32 byte order mark and hold a NUL byte: no text document does.
void refuseBinaryData(const QString& name, QByteArrayView bytes);

// One rich-text document held by a window: loaded by setFileName(), read and replaced as plain text
// through text() and setText(), written whole as RTF by saveFile().
//
// The formatted model is built only when something asks for it (content(), saveFile()): until then
// the document keeps the file's bytes, and text() reads its plain text from them through the fast
// path that builds no model, which also tells whether the document has any character formatting.
// A viewer that shows text alone needs the model only for a document that has some.
class RichTextDocument {
public:
    // The path last given to setFileName, "" if none.
    QString fileName() const { return fileName_; }

    // "" forgets the path and loads nothing (the content stays). Any other path loads that file.
    // A failed load raises QuestFileError and leaves the document empty with fileName() "".
    void setFileName(const QString& path);

    // Plain text of the whole document, paragraphs separated by '\n'.
    QString text() const;
    // Replaces the whole content by this plain text.
    void setText(const QString& text);

    // Writes the whole document as RTF, atomically replacing any file of that name. Raises
    // QuestFileError on failure and then leaves any earlier file untouched. Never creates a folder
    // and refuses to replace a write-protected file.
    void saveFile(const QString& path) const;

    // Whether any text is bold, italic, underlined or struck out. Known without the model once
    // text() has been read.
    bool hasCharacterFormatting() const;

    // The formatted model, built from the loaded file the first time it is asked for. A document
    // too large for the memory raises QuestFileError then, naming the file.
    const RichText& content() const;
    void setContent(RichText content);
    // Whether the model has been built (a loaded document that was only read as text has none).
    bool hasModel() const { return !pending_; }

private:
    QString fileName_;
    // The loaded file's bytes while pending_: the model has not been built from them yet.
    mutable QByteArray source_;
    mutable bool pending_ = false;
    mutable RichText content_;
    mutable std::optional<bool> formatted_;
};

} // namespace questfiles
