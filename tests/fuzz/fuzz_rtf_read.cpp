// Any bytes at all: the reader must not crash, hang or leak, and its two ways of getting at the
// text (the full model and the plain-text fast path) must tell the same text.
#include "tests/fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const questfiles::RichText doc = questfiles::ReadRtf(bytes);
    const QString viaModel = doc.plainText();
    const QString direct = questfiles::RtfToPlainText(bytes);
    if (viaModel != direct)
        fuzzsupport::fail("ReadRtf(...).plainText() and RtfToPlainText(...) differ", viaModel,
                          direct);
    for (const auto& p : doc.paragraphs)
        for (const auto& r : p.runs) {
            if (r.text.contains(QLatin1Char('\n')))
                fuzzsupport::fail("a run holds a line break", QString(), r.text);
            // Run texts share one block; each must still end in a NUL like any QString's text.
            if (r.text.utf16()[r.text.size()] != 0)
                fuzzsupport::fail("a run's text does not end in a NUL", QString(), r.text);
        }
    return 0;
}
