// Any bytes at all: the reader must not crash, hang or leak; its two ways of getting at the text
// (the full model and the plain-text fast path) must tell the same text and agree on whether any of
// it is bold, italic, underlined or struck out; and the model must have its promised shape.
#include "tests/fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const questfiles::RichText doc = questfiles::readRtf(bytes);
    const QString viaModel = doc.plainText();
    bool formatted = false;
    const QString direct = questfiles::rtfToPlainText(bytes, &formatted);
    if (viaModel != direct)
        fuzzsupport::fail("readRtf(...).plainText() and rtfToPlainText(...) differ", viaModel,
                          direct);
    if (formatted != doc.hasCharacterFormatting())
        fuzzsupport::fail("the paths differ on character formatting",
                          QString::number(doc.hasCharacterFormatting()),
                          QString::number(formatted));
    const QString shape = fuzzsupport::brokenShape(doc);
    if (!shape.isEmpty())
        fuzzsupport::fail("the model's shape", QString(), shape);
    for (const auto& p : doc.paragraphs)
        if (p.text.contains(QLatin1Char('\n')) || p.text.contains(QLatin1Char('\r')))
            fuzzsupport::fail("a paragraph holds a raw line break", QString(), p.text);
    return 0;
}
