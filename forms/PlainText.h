#pragma once

#include <QString>

class QPlainTextEdit;

namespace forms {

// Shows a text of any length in a read-only text box, from its first line with the cursor at the
// start. The box's document is built apart in one pass and then put in place, so only what shows
// is laid out. Lines are kept 32 to a block (joined by line separators, which break the line on
// screen and read back as line breaks): every block costs a text box time and memory, which adds
// up for a walkthrough of a million lines (docs/brindlemark.md, "Big documents", has the figures).
// It looks, scrolls, selects and copies the same.
void showPlainText(QPlainTextEdit* box, const QString& text);

} // namespace forms
