#pragma once

// Splits RTF bytes into tokens: group marks, control words and symbols, hex bytes, runs of plain
// text and \bin data. Internal to the quest files layer.

#include "questfiles/RtfKeywords.h"
#include "questfiles/TextKernels.h"

#include <QByteArrayView>
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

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
    std::uint32_t hash = 0;      // Word: hashKeyword() of the name, computed while reading it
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

    // Steps over one character of a \uN fallback when it is a byte of plain text or a \'hh, and
    // says whether it did; anything else (a group mark, a line end, another control word) is left
    // for next().
    bool skipFallback();

    // Escapes that come in runs, read without a token each: a \uN (not \uc or another word) at
    // the current position, or a well-formed \'hh. Each says whether it was there and, if so,
    // steps over it exactly as next() would.
    bool unicodeEscape(std::int32_t& value);
    bool hexEscape(unsigned char& byte);

    // The next byte of the input as it is, whatever it is (the trail byte of a double-byte
    // character); false at the end.
    bool rawByte(unsigned char& byte) {
        if (p_ >= end_)
            return false;
        byte = *p_++;
        return true;
    }

    qsizetype position() const { return p_ - begin_; }

private:
    void readWord(Token& t);
    void readNonWord(Token& t, const unsigned char* p);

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

inline bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

// Reads the number that follows a control word's name, an optional '-' and digits, from q: a
// number past the 32-bit range saturates instead of wrapping. Returns false, and leaves q alone,
// when no number is there.
inline bool readParam(const unsigned char*& q, const unsigned char* end, std::int32_t& out) {
    const unsigned char* p = q;
    bool negative = false;
    if (p + 1 < end && *p == '-' && isDigit(p[1])) {
        negative = true;
        ++p;
    }
    if (p >= end || !isDigit(*p))
        return false;
    long long value = 0;
    while (p < end && isDigit(*p)) {
        if (value <= std::numeric_limits<std::int32_t>::max())
            value = value * 10 + (*p - '0');
        ++p;
    }
    if (negative)
        value = -value;
    out = static_cast<std::int32_t>(std::clamp<long long>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    q = p;
    return true;
}

// Reads the control word or symbol at p_ (which points at the backslash). Sets t.kind to End when
// the backslash stands for nothing. The name's hash is computed on the way, for the keyword table.
Q_ALWAYS_INLINE void Tokenizer::readWord(Token& t) {
    const unsigned char* p = p_ + 1;
    t.kind = TokenKind::End;
    if (p >= end_) {
        p_ = end_;
        return;
    }
    if (!isAsciiLetter(*p)) {
        readNonWord(t, p);
        return;
    }
    const unsigned char* name = p;
    std::uint32_t h = kKeywordHashSeed;
    while (p < end_ && isAsciiLetter(*p))
        h = (h ^ *p++) * kKeywordHashPrime;
    t.hash = h;
    t.text = QByteArrayView(reinterpret_cast<const char*>(name), p - name);
    t.hasParam = readParam(p, end_, t.param);
    if (p < end_ && *p == ' ')
        ++p;
    p_ = p;
    t.kind = TokenKind::Word;
    if (t.text.size() == 3 && name[0] == 'b' && name[1] == 'i' && name[2] == 'n') {
        // \binN: N bytes of raw data follow; a count past the end takes what is there.
        const qsizetype wanted = t.hasParam ? std::max<std::int32_t>(t.param, 0) : 0;
        const qsizetype n = std::min<qsizetype>(wanted, end_ - p_);
        t.kind = TokenKind::Binary;
        t.text = QByteArrayView(reinterpret_cast<const char*>(p_), n);
        p_ += n;
    }
}

inline bool Tokenizer::unicodeEscape(std::int32_t& value) {
    if (end_ - p_ < 3 || p_[0] != '\\' || p_[1] != 'u')
        return false;
    const unsigned char* p = p_ + 2;
    if (!readParam(p, end_, value))
        return false; // \u followed by a letter is another word; \u alone is left to next()
    if (p < end_ && *p == ' ')
        ++p;
    p_ = p;
    return true;
}

inline bool Tokenizer::hexEscape(unsigned char& byte) {
    if (end_ - p_ < 4 || p_[0] != '\\' || p_[1] != '\'')
        return false;
    const int hi = hexValue(p_[2]);
    const int lo = hexValue(p_[3]);
    if (hi < 0 || lo < 0)
        return false;
    byte = static_cast<unsigned char>(hi * 16 + lo);
    p_ += 4;
    return true;
}

inline bool Tokenizer::skipFallback() {
    if (p_ >= end_)
        return false;
    if (kByteClass[*p_] != TextStop) {
        ++p_;
        return true;
    }
    if (*p_ == '\\' && end_ - p_ >= 4 && p_[1] == '\'' && hexValue(p_[2]) >= 0 &&
        hexValue(p_[3]) >= 0) {
        p_ += 4;
        return true;
    }
    return false;
}

Q_ALWAYS_INLINE Token Tokenizer::next() {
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
        const unsigned char* p = kernels::skipPlainAscii(p_, end_);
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
