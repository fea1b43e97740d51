#pragma once

// Reading and writing quest documents as bytes: RTF in, RTF out.

#include "questfiles/RichTextModel.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace questfiles {

// Reads RTF (or, for a file that does not begin with "{\rtf", plain text) into the model.
// Never throws on bad input; what cannot be understood is skipped.
RichText readRtf(QByteArrayView bytes);

// The plain text of RTF bytes, without building the formatted model: always the same text as
// readRtf(bytes).plainText(). When characterFormatting is given, it is set to whether any of that
// text is bold, italic, underlined or struck out (readRtf(bytes).hasCharacterFormatting()), so
// that a reader who shows text alone knows whether the model would add anything.
QString rtfToPlainText(QByteArrayView bytes, bool* characterFormatting = nullptr);

// Writes the model as RTF. The same document always gives the same bytes.
QByteArray writeRtf(const RichText& doc);

} // namespace questfiles
