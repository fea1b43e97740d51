#pragma once

// The words of a text as the finder compares them: runs of letters and digits, folded so that
// letter case and accents make no difference ("Séraph" and "seraph" are the same word). Every
// other character separates words; an apostrophe or a hyphen splits "Balork's" into "balork" and
// "s". Combining marks belong to the word they follow and are not compared.

#include <QStringView>
#include <cstdint>
#include <string_view>

namespace finder {

// Longer words are compared by their first this many UTF-16 units, so that a document of one
// endless word costs no more than any other.
inline constexpr int kMaxWordLength = 40;

// What one UTF-16 unit of the Basic Multilingual Plane becomes in a word: its folded form, 0 when
// it separates words, or kIgnorable for a mark that belongs to a word but is not compared.
// Surrogates are 0 here; a pair is looked at as a whole by the functions below.
inline constexpr char16_t kIgnorable = 0xFFFF;
const char16_t* foldTable();

// The folded form of a code point outside the table's reach, in the same three kinds.
char32_t foldCodePoint(char32_t c);

// Quotation marks that open and close a quoted keyword in a line ("say \"errand\"").
inline bool isQuoteMark(char16_t c) {
    return c == u'"' || c == u'\u201C' || c == u'\u201D' || c == u'\u201E';
}

// Calls onWord(std::u16string_view folded, qsizetype start, qsizetype end, bool quoted) for each
// word of `text`, in order; [start, end) is where the word stands in `text`, and `quoted` says
// whether it stands between quotation marks (counted from the beginning of `text`, so pass one
// line at a time).
template <typename OnWord> void forEachWord(QStringView text, OnWord&& onWord) {
    const char16_t* fold = foldTable();
    const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype size = text.size();
    char16_t word[kMaxWordLength];
    int length = 0;
    qsizetype start = -1;
    bool quoted = false;
    bool wordQuoted = false;

    auto finish = [&](qsizetype end) {
        if (length > 0)
            onWord(std::u16string_view(word, size_t(length)), start, end, wordQuoted);
        length = 0;
        start = -1;
    };

    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = units[i];
        char32_t folded;
        int width = 1;
        if (c < 0xD800 || c > 0xDFFF) {
            folded = fold[c];
        } else if (c < 0xDC00 && i + 1 < size && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            folded =
                foldCodePoint(0x10000 + ((char32_t(c) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            width = 2;
        } else {
            folded = 0; // a lone surrogate separates words
        }

        if (folded == 0) {
            finish(i);
            if (isQuoteMark(c))
                quoted = c == u'"' ? !quoted : c != u'\u201D';
        } else if (folded == kIgnorable) {
            // A mark inside a word: part of its span, not of its letters. A mark alone is nothing.
        } else {
            if (start < 0) {
                start = i;
                wordQuoted = quoted;
            }
            if (folded < 0x10000) {
                if (length < kMaxWordLength)
                    word[length++] = char16_t(folded);
            } else if (length + 2 <= kMaxWordLength) {
                word[length++] = char16_t(0xD800 + ((folded - 0x10000) >> 10));
                word[length++] = char16_t(0xDC00 + ((folded - 0x10000) & 0x3FF));
            }
        }
        i += width - 1;
    }
    finish(size);
}

// Where the word that begins at `start` of `text` ends, looking no further than `limit`.
qsizetype wordEnd(QStringView text, qsizetype start, qsizetype limit);

} // namespace finder
