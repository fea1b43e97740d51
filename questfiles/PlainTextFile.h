#pragma once

// Decoding of quest files that are not RTF. Internal to the quest files layer.

#include <QByteArrayView>
#include <QString>

namespace questfiles {

// The text of a plain-text file: the encoding its byte order mark names (UTF-8, UTF-16, UTF-32),
// else UTF-8, else Windows-1252 when the bytes are not UTF-8. Every line end ("\r\n", '\r')
// becomes '\n'. The line break that ends the last line does not open another line: "a\nb\n" is two
// lines, as text editors count them.
QString decodePlainText(QByteArrayView bytes);

// The text with every line end ("\r\n", '\r') made '\n', in one pass.
QString normalizeLineBreaks(QString text);

// True for bytes that are plainly not a text document: not RTF, no UTF-16 or UTF-32 byte order
// mark, and a NUL byte somewhere.
bool holdsBinaryData(QByteArrayView bytes);

} // namespace questfiles
