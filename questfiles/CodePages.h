#pragma once

// Decoding of the 8-bit text in RTF documents: Windows code pages, single- and double-byte.
// Internal to the quest files layer.

#include "questfiles/CodePageConverter.h"

#include <QByteArrayView>
#include <QString>
#include <array>
#include <memory>
#include <unordered_map>

namespace questfiles::codepages {

// The Windows code page an RTF \fcharset value stands for; 0 when the charset names none (the
// document's code page applies then).
int codePageForCharset(int charset);

// Decodes bytes of one code page. Single-byte pages use a table; the double-byte pages (932, 936,
// 949, 950) decode lead/trail pairs.
class ByteDecoder {
public:
    explicit ByteDecoder(int codePage);

    int codePage() const { return codePage_; }
    bool isDoubleByte() const { return doubleByte_; }
    // The character for a single byte (for a double-byte page: for a byte that is no lead byte).
    char16_t single(unsigned char byte) const { return table_[byte]; }
    bool isLeadByte(unsigned char byte) const { return doubleByte_ && lead_[byte]; }
    // The character for a lead/trail pair; 0 when the pair is not valid in this code page.
    char16_t pair(unsigned char lead, unsigned char trail);

    // Decodes a whole byte string (used for names in the font table).
    QString decode(QByteArrayView bytes);

private:
    int codePage_;
    bool doubleByte_ = false;
    std::array<char16_t, 256> table_{};
    std::array<bool, 256> lead_{};
    std::unique_ptr<CodePageConverter> pairDecoder_;
    std::unordered_map<unsigned, char16_t> pairCache_;
};

// The decoders one reading needs, created on first use. Unknown code pages fall back to 1252.
class DecoderSet {
public:
    ByteDecoder& get(int codePage);

private:
    std::unordered_map<int, std::unique_ptr<ByteDecoder>> decoders_;
};

// Windows-1252 as a table, shared and built once.
const std::array<char16_t, 256>& windows1252();

} // namespace questfiles::codepages
