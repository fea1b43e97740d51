#include "RtfTokenizer.h"

#include <algorithm>
#include <limits>

namespace questfiles::rtf {
namespace {

bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

} // namespace

// Reads the control word or symbol at p_ (which points at the backslash). Sets t.kind to End when
// the backslash stands for nothing.
void Tokenizer::readWord(Token& t) {
    const unsigned char* p = p_ + 1;
    t.kind = TokenKind::End;
    if (p >= end_) {
        p_ = end_;
        return;
    }
    const unsigned char c = *p;
    if (isAsciiLetter(c)) {
        const unsigned char* name = p;
        while (p < end_ && isAsciiLetter(*p))
            ++p;
        t.text = QByteArrayView(reinterpret_cast<const char*>(name), p - name);
        const unsigned char* q = p;
        bool negative = false;
        if (q + 1 < end_ && *q == '-' && isDigit(q[1])) {
            negative = true;
            ++q;
        }
        if (q < end_ && isDigit(*q)) {
            // Numbers past the 32-bit range saturate instead of wrapping.
            long long value = 0;
            while (q < end_ && isDigit(*q)) {
                if (value <= std::numeric_limits<std::int32_t>::max())
                    value = value * 10 + (*q - '0');
                ++q;
            }
            if (negative)
                value = -value;
            value = std::clamp<long long>(value, std::numeric_limits<std::int32_t>::min(),
                                          std::numeric_limits<std::int32_t>::max());
            t.hasParam = true;
            t.param = static_cast<std::int32_t>(value);
            p = q;
        }
        if (p < end_ && *p == ' ')
            ++p;
        p_ = p;
        t.kind = TokenKind::Word;
        if (t.text == "bin") {
            // \binN: N bytes of raw data follow; a count past the end takes what is there.
            const qsizetype wanted = t.hasParam ? std::max<std::int32_t>(t.param, 0) : 0;
            const qsizetype n = std::min<qsizetype>(wanted, end_ - p_);
            t.kind = TokenKind::Binary;
            t.text = QByteArrayView(reinterpret_cast<const char*>(p_), n);
            p_ += n;
        }
        return;
    }
    if (c == '\'') {
        if (end_ - p >= 3) {
            const int hi = hexValue(p[1]);
            const int lo = hexValue(p[2]);
            if (hi >= 0 && lo >= 0) {
                t.kind = TokenKind::Hex;
                t.param = hi * 16 + lo;
                p_ = p + 3;
                return;
            }
        }
        p_ = p + 1; // a broken \' stands for nothing; what follows is read as usual
        return;
    }
    // A backslash before a line break is a paragraph break; every other character is a symbol.
    t.kind = TokenKind::Symbol;
    t.symbol = (c == '\r' || c == '\n') ? '\n' : char(c);
    p_ = p + 1;
}

bool Tokenizer::skipGroup() {
    long depth = 1;
    while (p_ < end_) {
        const unsigned char c = *p_;
        if (c == '{') {
            ++depth;
            ++p_;
        } else if (c == '}') {
            ++p_;
            if (--depth == 0)
                return true;
        } else if (c == '\\') {
            if (p_ + 1 < end_ && isAsciiLetter(p_[1])) {
                Token t;
                readWord(t); // steps over \bin data as well
            } else {
                p_ = std::min(p_ + 2, end_);
            }
        } else {
            ++p_;
        }
    }
    return false;
}

} // namespace questfiles::rtf
