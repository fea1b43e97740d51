#include "questfiles/RtfTokenizer.h"

#include <algorithm>

namespace questfiles::rtf {
// A backslash not followed by a letter: \'hh, a control symbol, or nothing.
void Tokenizer::readNonWord(Token& t, const unsigned char* p) {
    const unsigned char c = *p;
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
