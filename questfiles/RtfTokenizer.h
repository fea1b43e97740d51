#pragma once

// Splits RTF bytes into tokens: group marks, control words and symbols, hex bytes, runs of plain
// text and \bin data. Internal to the quest files layer.

#include <QByteArrayView>
#include <array>
#include <cstdint>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace questfiles::rtf {

enum class TokenKind : std::uint8_t {
    End,
    GroupOpen,
    GroupClose,
    Word,   // \name or \nameN: text holds the name, param the number
    Symbol, // \x for a non-letter x: symbol holds x
    Hex,    // \'hh: param holds the byte
    Text,   // a run of plain bytes (never holds \ { } CR LF)
    Binary, // the data of \binN
};

struct Token {
    TokenKind kind = TokenKind::End;
    bool hasParam = false;
    char symbol = 0;
    std::int32_t param = 0;
    bool printableAscii = false; // Text: every byte is printable ASCII
    QByteArrayView text;
};

class Tokenizer {
public:
    explicit Tokenizer(QByteArrayView input)
        : begin_(reinterpret_cast<const unsigned char*>(input.data())), p_(begin_),
          end_(begin_ + input.size()) {}

    Token next();

    // Consumes everything up to and including the '}' that closes the group whose '{' was the
    // last one read. Returns false when the input ends first.
    bool skipGroup();

    qsizetype position() const { return p_ - begin_; }

private:
    void readWord(Token& t);

    const unsigned char* begin_;
    const unsigned char* p_;
    const unsigned char* end_;
};

// What a byte is to a run of plain text: printable ASCII, the end of the run, or anything else
// (8-bit and control bytes), which needs decoding.
enum ByteClass : std::uint8_t { Printable = 0, TextStop = 1, NeedsDecoding = 2 };

inline constexpr std::array<std::uint8_t, 256> kByteClass = [] {
    std::array<std::uint8_t, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[c] = (c >= 0x20 && c < 0x7F) ? Printable : NeedsDecoding;
    for (const unsigned char c : {'\\', '{', '}', '\r', '\n'})
        t[c] = TextStop;
    return t;
}();

// Steps over printable ASCII other than \\ { }, sixteen bytes at a time where the processor
// allows; returns the first byte that is something else (or `end`).
inline const unsigned char* skipPrintable(const unsigned char* p, const unsigned char* end) {
#ifdef __SSE2__
    const __m128i below = _mm_set1_epi8(0x20); // as signed bytes, 8-bit bytes are below it too
    const __m128i del = _mm_set1_epi8(0x7F);
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i open = _mm_set1_epi8('{');
    const __m128i close = _mm_set1_epi8('}');
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i special = _mm_or_si128(
            _mm_or_si128(_mm_cmplt_epi8(v, below), _mm_cmpeq_epi8(v, del)),
            _mm_or_si128(_mm_cmpeq_epi8(v, backslash),
                         _mm_or_si128(_mm_cmpeq_epi8(v, open), _mm_cmpeq_epi8(v, close))));
        const int mask = _mm_movemask_epi8(special);
        if (mask)
            return p + __builtin_ctz(unsigned(mask));
        p += 16;
    }
#endif
    while (p < end && kByteClass[*p] == Printable)
        ++p;
    return p;
}

inline bool isAsciiLetter(unsigned char c) {
    return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
}

inline int hexValue(unsigned char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f')
        return (c | 0x20) - 'a' + 10;
    return -1;
}

inline Token Tokenizer::next() {
    Token t;
    while (p_ < end_) {
        const unsigned char c = *p_;
        if (c == '{') {
            ++p_;
            t.kind = TokenKind::GroupOpen;
            return t;
        }
        if (c == '}') {
            ++p_;
            t.kind = TokenKind::GroupClose;
            return t;
        }
        if (c == '\r' || c == '\n') {
            ++p_;
            continue;
        }
        if (c == '\\') {
            readWord(t);
            if (t.kind == TokenKind::End)
                continue; // a lone backslash at the end, or one that means nothing
            return t;
        }
        const unsigned char* start = p_;
        const unsigned char* p = skipPrintable(p_, end_);
        std::uint8_t seen = 0;
        while (p < end_) {
            const std::uint8_t cls = kByteClass[*p];
            if (cls == TextStop)
                break;
            seen |= cls;
            ++p;
        }
        p_ = p;
        t.kind = TokenKind::Text;
        t.printableAscii = seen == Printable;
        t.text = QByteArrayView(reinterpret_cast<const char*>(start), p - start);
        return t;
    }
    t.kind = TokenKind::End;
    return t;
}

} // namespace questfiles::rtf
