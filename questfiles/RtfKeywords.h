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
};

struct KwInfo {
    Kw kw = Kw::Unknown;
    char16_t ch = 0;
};

struct KwEntry {
    std::string_view name;
    KwInfo info;
};

constexpr std::uint32_t hashKeyword(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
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
        const std::string_view key(name.data(), std::size_t(name.size()));
        std::uint32_t i = hashKeyword(key) & kMask;
        while (!slots_[i].name.empty()) {
            if (slots_[i].name == key)
                return slots_[i].info;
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

} // namespace questfiles::rtf
