// Write -> read must give back the document. The first byte chooses where the document comes
// from: whatever the reader makes of the remaining bytes, or a document built from them directly
// (any characters, every format the model holds).
#include "tests/fuzz/FuzzSupport.h"

#include <array>
#include <cstddef>
#include <cstdint>

using namespace questfiles;

namespace {

// Hands out the input bytes in order. Once they run out, next() yields 0, so build() always
// finishes on short input, and empty() tells it to stop adding paragraphs and runs.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return pos_ >= size_; }
    uint8_t next() { return pos_ < size_ ? data_[pos_++] : 0; }
    uint32_t next16() { return static_cast<uint32_t>(next()) << 8 | next(); }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// The high four bits of a run's flag byte pick one of these six names, including the empty name,
// one full of RTF's own control characters and one outside Latin-1.
const std::array<QString, 6> Families = {
    QString(),
    QStringLiteral("Times New Roman"),
    QStringLiteral("T4C Beaulieux"),
    QStringLiteral("MS Gothic"),
    QStringLiteral("Odd;{name}\\ with ; marks"),
    QStringLiteral("Ünïcødé 字体"),
};

// A character of any plane, never a line break (a run holds none) and never half a surrogate pair.
void appendChar(QString& text, Bytes& in) {
    // Of the eight kinds, four give printable ASCII, one a tab, one a BMP character below the
    // surrogates, one above them, and one a supplementary-plane character.
    const uint8_t kind = in.next() % 8;
    char32_t c = 0;
    if (kind < 4)
        c = 0x20 + in.next() % 0x5f; // printable ASCII, RTF's own characters included
    else if (kind == 4)
        c = U'\t';
    else if (kind == 5)
        c = 0xa0 + in.next16() % (0xd800 - 0xa0);
    else if (kind == 6)
        c = 0xe000 + in.next16() % (0x10000 - 0xe000);
    else
        c = 0x10000 + (static_cast<char32_t>(in.next16()) << 4 | in.next() % 16) % 0x100000;
    // A code point from 0x10000 up becomes a surrogate pair, so the text may be longer in UTF-16
    // units than the character count.
    text += QString::fromUcs4(&c, 1);
}

RichText build(Bytes& in) {
    RichText doc;
    // Up to seven paragraphs. A paragraph whose runs all fail to start is still pushed, empty.
    const int paragraphs = in.next() % 8;
    for (int p = 0; p < paragraphs && !in.empty(); ++p) {
        Paragraph para;
        para.alignment = static_cast<Alignment>(in.next() % 4);
        const int runs = in.next() % 6;
        for (int r = 0; r < runs && !in.empty(); ++r) {
            CharFormat format;
            const uint8_t flags = in.next();
            format.bold = flags & 1;
            format.italic = flags & 2;
            format.underline = flags & 4;
            format.strikeOut = flags & 8;
            format.family = Families[(flags >> 4) % Families.size()];
            const uint8_t size = in.next();
            // Bytes below 64 give 0; the rest give 1 to 72.5 in half steps. For example, 65 gives
            // (65 + 2) / 2 = 33.5, and 200 gives (56 + 2) / 2 = 29.
            format.pointSize = size < 64 ? 0 : (size % 144 + 2) / 2.0; // whole and half points
            // An odd byte adds a colour made of three more bytes, masked to 24 bits.
            if (in.next() & 1)
                format.color = (in.next16() << 8 | in.next()) & 0xffffff;
            QString text;
            // Always 1 to 24 characters, so no run starts out empty.
            const int length = 1 + in.next() % 24;
            for (int c = 0; c < length; ++c)
                appendChar(text, in);
            para.append(text, doc.addFormat(format));
        }
        doc.paragraphs.push_back(std::move(para));
    }
    return doc;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    RichText doc;
    // An odd first byte builds the document directly; an even one parses the remaining bytes as
    // RTF.
    if (data[0] & 1) {
        Bytes in(data + 1, size - 1);
        doc = build(in);
    } else {
        doc = readRtf(QByteArrayView(reinterpret_cast<const char*>(data + 1),
                                     static_cast<qsizetype>(size - 1)));
    }
    // Both sides of the final comparison are put in canonical form, so the writer is not blamed
    // for merging neighbouring runs or dropping NUL.
    doc = fuzzsupport::canonical(doc);

    const QByteArray written = writeRtf(doc);
    // The writer must be deterministic: writing the same document twice gives the same bytes.
    if (writeRtf(doc) != written)
        fuzzsupport::fail("writeRtf gave different bytes for the same document",
                          QString::fromLatin1(written), QString::fromLatin1(writeRtf(doc)));
    if (!written.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"))
        fuzzsupport::fail("writeRtf's header", QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0"),
                          QString::fromLatin1(written.left(40)));
    // Every character beyond ASCII must reach the output escaped.
    for (const char c : written)
        if (static_cast<unsigned char>(c) >= 0x80)
            fuzzsupport::fail("writeRtf wrote a byte outside ASCII", QString(),
                              QString::fromLatin1(written));

    const RichText back = fuzzsupport::canonical(readRtf(written));
    if (back != doc)
        fuzzsupport::fail("write -> read changed the document", fuzzsupport::describe(doc),
                          fuzzsupport::describe(back));
    // The plain-text fast path must agree with the model on the written RTF too.
    if (rtfToPlainText(written) != doc.plainText())
        fuzzsupport::fail("rtfToPlainText of written RTF", doc.plainText(),
                          rtfToPlainText(written));
    return 0;
}
