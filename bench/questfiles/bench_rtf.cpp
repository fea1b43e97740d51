// Throughput of the RTF reader and writer on generated documents of three kinds:
//   ascii   - English prose, a paragraph every few lines, almost no control words
//   unicode - accented Latin as \'hh, Greek, Cyrillic and CJK as \uN with fallbacks, some emoji
//   format  - short runs that switch bold, italic, underline, size, colour and font all the time
// Sizes are 10 KB, 1 MB and 10 MB of RTF. MB/s counts the RTF bytes read or written.
#include "questfiles/Rtf.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <utility>

using namespace questfiles;

namespace {

enum Kind { Ascii, Unicode, Format };
constexpr std::array<const char*, 3> KindNames = {"ascii", "unicode", "format"};
constexpr std::array<int64_t, 3> Sizes = {10 << 10, 1 << 20, 10 << 20};

const char* const Words[] = {
    "the",   "quest", "begins", "in",      "Lighthaven", "where",  "a",     "guard",  "asks", "for",
    "help",  "with",  "an",     "errand",  "bring",      "him",    "three", "skulls", "from", "the",
    "crypt", "and",   "say",    "\"yes\"", "to",         "accept", "it",    "reward:"};

// Deterministic, so every run measures the same bytes.
struct Lcg {
    uint32_t state = 12345;
    uint32_t next() { return state = state * 1664525u + 1013904223u; }
};

QByteArray header() {
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat{\\fonttbl{\\f0\\fnil\\fcharset0 "
           "Calibri;}{\\f1\\froman\\fprq2\\fcharset0 Times New Roman;}{\\f2\\fswiss\\fcharset0 "
           "Arial;}}\n{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green77\\blue187;}\n"
           "{\\*\\generator Bench;}\\viewkind4\\uc1\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang9 ";
}

void appendAscii(QByteArray& out, Lcg& rng, int64_t size) {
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

void appendUnicode(QByteArray& out, Lcg& rng, int64_t size) {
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

void appendFormat(QByteArray& out, Lcg& rng, int64_t size) {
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

const QByteArray& document(Kind kind, int64_t size) {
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

void RtfToPlainTextBench(benchmark::State& state) {
    const QByteArray& rtf = document(static_cast<Kind>(state.range(0)), state.range(1));
    for (auto _ : state) {
        QString text = RtfToPlainText(rtf);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
    state.SetLabel(KindNames[state.range(0)]);
}

void ReadRtfBench(benchmark::State& state) {
    const QByteArray& rtf = document(static_cast<Kind>(state.range(0)), state.range(1));
    for (auto _ : state) {
        RichText doc = ReadRtf(rtf);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
    state.SetLabel(KindNames[state.range(0)]);
}

void WriteRtfBench(benchmark::State& state) {
    const RichText doc = ReadRtf(document(static_cast<Kind>(state.range(0)), state.range(1)));
    int64_t written = 0;
    for (auto _ : state) {
        QByteArray rtf = WriteRtf(doc);
        written = rtf.size();
        benchmark::DoNotOptimize(rtf);
    }
    state.SetBytesProcessed(state.iterations() * written);
    state.SetLabel(KindNames[state.range(0)]);
}

void allDocuments(benchmark::internal::Benchmark* b) {
    b->ArgNames({"kind", "bytes"});
    for (int kind = Ascii; kind <= Format; ++kind)
        for (int64_t size : Sizes)
            b->Args({kind, size});
    b->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(RtfToPlainTextBench)->Apply(allDocuments);
BENCHMARK(ReadRtfBench)->Apply(allDocuments);
BENCHMARK(WriteRtfBench)->Apply(allDocuments);

BENCHMARK_MAIN();
