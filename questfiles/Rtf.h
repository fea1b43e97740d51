#pragma once

// Reading and writing quest documents as bytes: RTF in, RTF out.

#include "questfiles/RichTextModel.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace questfiles {

// Reads RTF (or, for a file that does not begin with "{\rtf", plain text) into the model.
// Never throws on bad input; what cannot be understood is skipped.
RichText ReadRtf(QByteArrayView bytes);

// The plain text of RTF bytes, without building the formatted model: always the same text as
// ReadRtf(bytes).plainText(). When characterFormatting is given, it is set to whether any of that
// text is bold, italic, underlined or struck out (ReadRtf(bytes).hasCharacterFormatting()), so
// that a reader who shows text alone knows whether the model would add anything.
QString RtfToPlainText(QByteArrayView bytes, bool* characterFormatting = nullptr);

// Writes the model as RTF. The same document always gives the same bytes.
QByteArray WriteRtf(const RichText& doc);

} // namespace questfiles
