#pragma once

#include "questfiles/RichTextModel.h"

#include <QTextCharFormat>

class QTextDocument;

namespace questfiles {

// The two-way bridge between the document model and Qt's QTextDocument, for the visible editors.
// Keeps font family, size, bold, italic, underline, strike-through, colour and alignment.
//
// In the QTextDocument a line break the document holds (RTF \line) is a U+2028 marked as such
// (lineBreakFormat); a U+2028 without the mark separates two paragraphs that share one block.
// A long document is filled that way, up to kParagraphsPerBlock paragraphs of the same alignment
// to a block: a QTextDocument spends time and layout memory on every block, which a list of a
// million lines cannot afford (docs/brindlemark.md, "Big documents", has the figures). It shows
// and edits the same.
enum class BlockSharing {
    LongDocuments, // documents of more than kShareBlocksAbove paragraphs share blocks
    Never,         // a block for each paragraph, as other programs expect of HTML
};
void fillTextDocument(const RichText& doc, QTextDocument* target,
                      BlockSharing sharing = BlockSharing::LongDocuments);
RichText fromTextDocument(const QTextDocument& source);

// Documents with more paragraphs than this share blocks, kParagraphsPerBlock at most to a block.
inline constexpr std::size_t kShareBlocksAbove = 2000;
inline constexpr int kParagraphsPerBlock = 32;

// The format a line break of the document is inserted with: `format` with the line-break mark.
QTextCharFormat lineBreakFormat(QTextCharFormat format);
// Marks every U+2028 in the document as a line break of the document (text pasted from HTML,
// whose <br> has no other meaning).
void markLineBreaks(QTextDocument* doc);

} // namespace questfiles
