#pragma once

// Decoding of quest files that are not RTF. Internal to the quest files layer.

#include <QByteArrayView>
#include <QString>

namespace questfiles {

// The text of a plain-text file: the encoding its byte order mark names (UTF-8, UTF-16, UTF-32),
// else UTF-8, else Windows-1252 when the bytes are not UTF-8. Every line end ("\r\n", '\r')
// becomes '\n'.
QString decodePlainText(QByteArrayView bytes);

// The text with every line end ("\r\n", '\r') made '\n', in one pass.
QString normalizeLineBreaks(QString text);

} // namespace questfiles
