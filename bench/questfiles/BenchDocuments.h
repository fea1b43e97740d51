#pragma once

// The generated documents the RTF benchmarks read and write, of three kinds:
//   ascii   - English prose, a paragraph every few lines, almost no control words
//   unicode - accented Latin as \'hh, Greek, Cyrillic and CJK as \uN with fallbacks, some emoji
//   format  - short runs that switch bold, italic, underline, size, colour and font all the time
// Deterministic, so every run (and every build) measures the same bytes.

#include <QByteArray>

#include <array>
#include <cstdint>
#include <iterator>
#include <map>
#include <utility>

namespace benchdocs {

enum Kind { Ascii, Unicode, Format };
inline constexpr std::array<const char*, 3> KindNames = {"ascii", "unicode", "format"};
inline constexpr std::array<int64_t, 3> Sizes = {10 << 10, 1 << 20, 10 << 20};

inline const char* const Words[] = {
    "the",   "quest", "begins", "in",      "Lighthaven", "where",  "a",     "guard",  "asks", "for",
    "help",  "with",  "an",     "errand",  "bring",      "him",    "three", "skulls", "from", "the",
    "crypt", "and",   "say",    "\"yes\"", "to",         "accept", "it",    "reward:"};

struct Lcg {
    uint32_t state = 12345;
    uint32_t next() { return state = state * 1664525u + 1013904223u; }
};

inline QByteArray header() {
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat{\\fonttbl{\\f0\\fnil\\fcharset0 "
           "Calibri;}{\\f1\\froman\\fprq2\\fcharset0 Times New Roman;}{\\f2\\fswiss\\fcharset0 "
           "Arial;}}\n{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green77\\blue187;}\n"
           "{\\*\\generator Bench;}\\viewkind4\\uc1\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang9 ";
}

inline void appendAscii(QByteArray& out, Lcg& rng, int64_t size) {
    int column = 0, lines = 0;
    while (out.size() < size) {
        out += Words[rng.next() % std::size(Words)];
        column += 8;
        if (column > 72) {
            column = 0;
            out += ++lines % 4 == 0 ? "\\par\n" : "\r\n";
        } else {
            out += ' ';
        }
    }
}

inline void appendUnicode(QByteArray& out, Lcg& rng, int64_t size) {
    static const char* const Pieces[] = {"caf\\'e9 ",
                                         "na\\'efve ",
                                         "\\'c0 bient\\'f4t ",
                                         "\\u954?\\u961?\\u945? ",
                                         "\\u1082?\\u1074?\\u1077?\\u1089?\\u1090? ",
                                         "\\u20219?\\u21153? ",
                                         "\\u-10179?\\u-8704? ",
                                         "\\u8220?quoted\\u8221? ",
                                         "\\u12463?\\u12456?\\u12473?\\u12488? ",
                                         "Stra\\'dfe ",
                                         "\\u8212? "};
    int pieces = 0;
    while (out.size() < size) {
        out += Pieces[rng.next() % std::size(Pieces)];
        if (++pieces % 40 == 0)
            out += "\\par\n";
    }
}

inline void appendFormat(QByteArray& out, Lcg& rng, int64_t size) {
    static const char* const Switches[] = {
        "\\b ",   "\\b0 ",  "\\i ",   "\\i0 ", "\\ul ", "\\ulnone ", "\\fs28 ",   "\\fs20 ",
        "\\cf1 ", "\\cf2 ", "\\cf0 ", "\\f1 ", "\\f2 ", "\\f0 ",     "\\strike ", "\\strike0 "};
    int runs = 0;
    while (out.size() < size) {
        const uint32_t r = rng.next();
        if (r % 3 == 0) {
            out += '{';
            out += Switches[(r >> 4) % std::size(Switches)];
            out += Words[(r >> 8) % std::size(Words)];
            out += "} ";
        } else {
            out += Switches[(r >> 4) % std::size(Switches)];
            out += Words[(r >> 8) % std::size(Words)];
            out += ' ';
        }
        if (++runs % 30 == 0)
            out += (r >> 12) % 2 ? "\\par\\pard\\qc " : "\\par\\pard ";
    }
}

inline const QByteArray& document(Kind kind, int64_t size) {
    static std::map<std::pair<int, int64_t>, QByteArray> cache;
    QByteArray& doc = cache[{kind, size}];
    if (doc.isEmpty()) {
        Lcg rng;
        doc = header();
        doc.reserve(size + 64);
        const int64_t body = size - 4;
        if (kind == Ascii)
            appendAscii(doc, rng, body);
        else if (kind == Unicode)
            appendUnicode(doc, rng, body);
        else
            appendFormat(doc, rng, body);
        doc += "\\par\n}\n";
    }
    return doc;
}

} // namespace benchdocs
