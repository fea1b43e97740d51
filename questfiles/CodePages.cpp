#include "questfiles/CodePages.h"

namespace questfiles::codepages {
namespace {

bool isDoubleBytePage(int codePage) {
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

// Fills the table of a single-byte page. Bytes the page leaves undefined become U+FFFD.
bool fillTable(int codePage, std::array<char16_t, 256>& table) {
    for (int b = 0; b < 0x80; ++b)
        table[b] = char16_t(b);
    const CodePageConverter decoder(codePage);
    if (!decoder.isValid())
        return false;
    for (int b = 0x80; b < 0x100; ++b) {
        const char byte = char(b);
        const QString s = decoder.decode(QByteArrayView(&byte, 1));
        table[b] = s.size() == 1 ? s.front().unicode() : char16_t(0xFFFD);
    }
    return true;
}

} // namespace

int codePageForCharset(int charset) {
    switch (charset) {
    case 0:
        return 1252;
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
    case 255:
        return 437;
    default: // 1 (default), 2 (symbol) and anything unknown: the document's page
        return 0;
    }
}

const std::array<char16_t, 256>& windows1252() {
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        if (!fillTable(1252, t)) {
            // Without a converter for 1252, Latin-1 is the closest reading.
            for (int b = 0; b < 0x100; ++b)
                t[b] = char16_t(b);
        }
        return t;
    }();
    return table;
}

ByteDecoder::ByteDecoder(int codePage) : codePage_(codePage) {
    if (isDoubleBytePage(codePage)) {
        pairDecoder_ = std::make_unique<CodePageConverter>(codePage);
        if (pairDecoder_->isValid()) {
            doubleByte_ = true;
            for (int b = 0; b < 0x80; ++b)
                table_[b] = char16_t(b);
            for (int b = 0x80; b < 0x100; ++b) {
                const bool lead = codePage == 932
                                      ? (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)
                                      : (b >= 0x81 && b <= 0xFE);
                lead_[b] = lead;
                table_[b] = 0xFFFD;
                if (!lead) {
                    const char byte = char(b);
                    const QString s = pairDecoder_->decode(QByteArrayView(&byte, 1));
                    if (s.size() == 1)
                        table_[b] = s.front().unicode();
                }
            }
            return;
        }
        pairDecoder_.reset();
    }
    if (codePage == 1252 || !fillTable(codePage, table_)) {
        codePage_ = 1252;
        table_ = windows1252();
    }
}

char16_t ByteDecoder::pair(unsigned char lead, unsigned char trail) {
    const unsigned key = (unsigned(lead) << 8) | trail;
    if (const auto it = pairCache_.find(key); it != pairCache_.end())
        return it->second;
    const char bytes[2] = {char(lead), char(trail)};
    const QString s = pairDecoder_->decode(QByteArrayView(bytes, 2));
    char16_t result = 0;
    if (s.size() == 1 && s.front().unicode() != 0xFFFD)
        result = s.front().unicode();
    pairCache_.emplace(key, result);
    return result;
}

QString ByteDecoder::decode(QByteArrayView bytes) {
    QString out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (isLeadByte(b) && i + 1 < bytes.size()) {
            if (const char16_t c = pair(b, static_cast<unsigned char>(bytes[i + 1]))) {
                out += QChar(c);
                ++i;
                continue;
            }
        }
        out += QChar(table_[b]);
    }
    return out;
}

ByteDecoder& DecoderSet::get(int codePage) {
    auto& slot = decoders_[codePage];
    if (!slot)
        slot = std::make_unique<ByteDecoder>(codePage);
    return *slot;
}

} // namespace questfiles::codepages
