#pragma once

#include "RichTextModel.h"

class QTextDocument;

namespace questfiles {

// The two-way bridge between the document model and Qt's QTextDocument, for the visible editors.
// Keeps font family, size, bold, italic, underline, strike-through, colour and alignment.
void FillTextDocument(const RichText& doc, QTextDocument* target);
RichText FromTextDocument(const QTextDocument& source);

} // namespace questfiles
