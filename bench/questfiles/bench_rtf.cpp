// Throughput of the RTF reader and writer on the generated documents of BenchDocuments.h, of
// 10 KB, 1 MB and 10 MB. MB/s counts the RTF bytes read or written.
#include "bench/questfiles/BenchDocuments.h"
#include "questfiles/Rtf.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

#ifdef __GLIBC__
#include <malloc.h>
#endif

using namespace questfiles;
using namespace benchdocs;

namespace {

// The bytes the C library has handed out and not got back (-1 where it cannot tell).
double heapInUse() {
#ifdef __GLIBC__
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
#else
    return -1;
#endif
}

void RtfToPlainTextBench(benchmark::State& state) {
    const QByteArray& rtf = document(static_cast<Kind>(state.range(0)), state.range(1));
    for (auto _ : state) {
        QString text = rtfToPlainText(rtf);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
    state.SetLabel(KindNames[state.range(0)]);
}

void ReadRtfBench(benchmark::State& state) {
    const QByteArray& rtf = document(static_cast<Kind>(state.range(0)), state.range(1));
    // What one model holds in memory, as a multiple of its RTF size (x_rtf).
    {
        const double before = heapInUse();
        const RichText held = readRtf(rtf);
        const double after = heapInUse();
        benchmark::DoNotOptimize(held);
        if (before >= 0) {
            state.counters["model_bytes"] = after - before;
            state.counters["x_rtf"] = (after - before) / double(rtf.size());
        }
    }
    for (auto _ : state) {
        RichText doc = readRtf(rtf);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
    state.SetLabel(KindNames[state.range(0)]);
}

void WriteRtfBench(benchmark::State& state) {
    const RichText doc = readRtf(document(static_cast<Kind>(state.range(0)), state.range(1)));
    int64_t written = 0;
    for (auto _ : state) {
        QByteArray rtf = writeRtf(doc);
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
