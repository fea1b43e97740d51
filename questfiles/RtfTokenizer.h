#pragma once

// Splits RTF bytes into tokens: group marks, control words and symbols, hex bytes, runs of plain
// text and \bin data. Internal to the quest files layer.

#include <QByteArrayView>
#include <cstdint>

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

// True for the bytes that end a run of plain text.
inline bool isTextStop(unsigned char c) {
    return c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n';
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
        while (p_ < end_ && !isTextStop(*p_))
            ++p_;
        t.kind = TokenKind::Text;
        t.text = QByteArrayView(reinterpret_cast<const char*>(start), p_ - start);
        return t;
    }
    t.kind = TokenKind::End;
    return t;
}

} // namespace questfiles::rtf
