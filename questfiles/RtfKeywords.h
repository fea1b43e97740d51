#pragma once

// The control words the RTF reader acts on, and their lookup: an open-addressing hash table built
// at compile time. Internal to the quest files layer.

#include <QByteArrayView>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace questfiles::rtf {

enum class Kw : std::uint8_t {
    Unknown,
    Par,
    Line,
    Tab,
    Char, // a word that stands for one character
    Cell,
    Row,
    Sect,
    U,
    Uc,
    Ansi,
    Ansicpg,
    Mac,
    Pc,
    Pca,
    Deff,
    F,
    Fcharset,
    Cpg,
    Fs,
    B,
    I,
    Ul,
    UlNone,
    Strike,
    Cf,
    Plain,
    Pard,
    Ql,
    Qc,
    Qr,
    Qj,
    V,
    Red,
    Green,
    Blue,
    FontTable,
    ColorTable,
    Skip, // a destination that holds no text
    Upr,
    Ud,
    Footnote,
};

struct KwInfo {
    Kw kw = Kw::Unknown;
    char16_t ch = 0;
};

struct KwEntry {
    std::string_view name;
    KwInfo info;
};

// FNV-1a; the tokenizer computes it while it reads a control word's name.
constexpr std::uint32_t kKeywordHashSeed = 2166136261u;
constexpr std::uint32_t kKeywordHashPrime = 16777619u;

constexpr std::uint32_t hashKeyword(std::string_view name) {
    std::uint32_t h = kKeywordHashSeed;
    for (char c : name)
        h = (h ^ static_cast<unsigned char>(c)) * kKeywordHashPrime;
    return h;
}

// Linear probing over a power-of-two number of slots. A lookup stops at the first empty slot, so
// the table must always keep one: RtfKeywords.cpp checks that at compile time.
class KeywordTable {
public:
    static constexpr std::uint32_t kSlots = 512;

    template <std::size_t N> constexpr explicit KeywordTable(const KwEntry (&entries)[N]) {
        static_assert(N < kSlots, "the keyword table needs at least one empty slot");
        for (const KwEntry& e : entries) {
            std::uint32_t i = hashKeyword(e.name) & kMask;
            while (!slots_[i].name.empty())
                i = (i + 1) & kMask;
            slots_[i] = Slot{e.name, e.info};
        }
    }

    KwInfo find(QByteArrayView name) const {
        return find(name, hashKeyword(std::string_view(name.data(), std::size_t(name.size()))));
    }

    // With the name's hashKeyword() already known. Names are short: compared byte by byte.
    KwInfo find(QByteArrayView name, std::uint32_t hash) const {
        std::uint32_t i = hash & kMask;
        while (!slots_[i].name.empty()) {
            const std::string_view slot = slots_[i].name;
            if (qsizetype(slot.size()) == name.size()) {
                qsizetype k = 0;
                while (k < name.size() && slot[std::size_t(k)] == name[k])
                    ++k;
                if (k == name.size())
                    return slots_[i].info;
            }
            i = (i + 1) & kMask;
        }
        return {};
    }

private:
    static constexpr std::uint32_t kMask = kSlots - 1;
    static_assert((kSlots & kMask) == 0, "the number of slots must be a power of two");
    struct Slot {
        std::string_view name;
        KwInfo info;
    };
    std::array<Slot, kSlots> slots_{};
};

extern const KeywordTable keywordTable;

inline KwInfo findKeyword(QByteArrayView name) {
    return keywordTable.find(name);
}
inline KwInfo findKeyword(QByteArrayView name, std::uint32_t hash) {
    return keywordTable.find(name, hash);
}

} // namespace questfiles::rtf
