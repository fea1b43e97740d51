#pragma once

#include "questfiles/RichTextDocument.h"
#include "questfiles/RichTextModel.h"

#include <QString>

class QPlainTextEdit;

namespace viewer {

// Shows a document in a read-only text box with its bold, italic, underline and strike-out, from
// its first line with the cursor at the start. Nothing else of the document's formatting shows:
// the box's font gives the face and size, and its palette (the theme) the colours. For a document
// without such looks (RichTextDocument::hasCharacterFormatting) forms::showPlainText is the way.
void showWithLooks(QPlainTextEdit* box, const questfiles::RichText& document);

// Shows a quest in a read-only text box: with the document's looks when `withLooks` is set and the
// document has any, otherwise `plainText` on the plain path (which builds no formatting model). A
// model that cannot be built (a document too large for the memory) falls back to the plain text.
void showQuestText(QPlainTextEdit* box, const questfiles::RichTextDocument& document,
                   const QString& plainText, bool withLooks);

} // namespace viewer
