#pragma once

// The inner loops of reading and writing RTF that run once per byte: each with the processor's
// vector instructions where the build has them (SSE2: every x86-64 build) and the same in plain
// C++ (namespace portable), which every other build uses and the tests compare against. Internal to
// the quest files layer.

#include <QtGlobal>
#include <cstddef>
#include <cstdint>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace questfiles::kernels {

namespace portable {

// Printable ASCII other than the RTF marks \ { }.
inline bool isPlainAscii(unsigned bits) {
    return bits >= 0x20 && bits < 0x7F && bits != '\\' && bits != '{' && bits != '}';
}

// Copies the bytes [p, e), which are ASCII, into UTF-16 at out; returns the end of what it wrote.
inline char16_t* widenAscii(const unsigned char* p, const unsigned char* e, char16_t* out) {
    for (; p < e; ++p)
        *out++ = *p;
    return out;
}

// widenAscii for n bytes at p where the buffers go on behind them: the vector version copies
// whole blocks of 16, reading up to 15 bytes past p + n and writing up to 15 characters past
// out + n, which what follows then overwrites. Returns out + n.
inline char16_t* widenAsciiOverrun(const unsigned char* p, qsizetype n, char16_t* out) {
    return widenAscii(p, p + n, out);
}

// The first byte at or after p that is not plain ASCII (isPlainAscii), or e.
inline const unsigned char* skipPlainAscii(const unsigned char* p, const unsigned char* e) {
    while (p < e && isPlainAscii(*p))
        ++p;
    return p;
}

// Copies the plain ASCII characters at the start of [c, e) to out as bytes; returns how many.
// The bytes past those at out may be overwritten up to 7 past the count (vector version).
inline qsizetype narrowPlainAscii(const char16_t* c, const char16_t* e, char* out) {
    const char16_t* const start = c;
    for (; c < e && isPlainAscii(*c); ++c)
        out[c - start] = char(*c);
    return c - start;
}

} // namespace portable

#ifdef __SSE2__

inline char16_t* widenAscii(const unsigned char* p, const unsigned char* e, char16_t* out) {
    const __m128i zero = _mm_setzero_si128();
    for (; e - p >= 16; p += 16, out += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(v, zero));
    }
    return portable::widenAscii(p, e, out);
}

inline char16_t* widenAsciiOverrun(const unsigned char* p, qsizetype n, char16_t* out) {
    const __m128i zero = _mm_setzero_si128();
    for (qsizetype k = 0; k < n; k += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k + 8), _mm_unpackhi_epi8(v, zero));
    }
    return out + n;
}

inline const unsigned char* skipPlainAscii(const unsigned char* p, const unsigned char* e) {
    const __m128i below = _mm_set1_epi8(0x20); // as signed bytes, 8-bit bytes are below it too
    const __m128i del = _mm_set1_epi8(0x7F);
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i open = _mm_set1_epi8('{');
    const __m128i close = _mm_set1_epi8('}');
    while (e - p >= 16) {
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
    return portable::skipPlainAscii(p, e);
}

inline qsizetype narrowPlainAscii(const char16_t* c, const char16_t* e, char* out) {
    const char16_t* const start = c;
    const __m128i below = _mm_set1_epi16(0x20); // as signed numbers, U+8000 and up are too
    const __m128i above = _mm_set1_epi16(0x7E);
    const __m128i backslash = _mm_set1_epi16('\\');
    const __m128i open = _mm_set1_epi16('{');
    const __m128i close = _mm_set1_epi16('}');
    while (e - c >= 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c));
        const __m128i special = _mm_or_si128(
            _mm_or_si128(_mm_cmplt_epi16(v, below), _mm_cmpgt_epi16(v, above)),
            _mm_or_si128(_mm_cmpeq_epi16(v, backslash),
                         _mm_or_si128(_mm_cmpeq_epi16(v, open), _mm_cmpeq_epi16(v, close))));
        // The eight bytes go out in any case; only the plain ones count.
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + (c - start)), _mm_packus_epi16(v, v));
        const int mask = _mm_movemask_epi8(special);
        if (mask)
            return (c - start) + (__builtin_ctz(unsigned(mask)) >> 1);
        c += 8;
    }
    return (c - start) + portable::narrowPlainAscii(c, e, out + (c - start));
}

#else

using portable::narrowPlainAscii;
using portable::skipPlainAscii;
using portable::widenAscii;
using portable::widenAsciiOverrun;

#endif

// A big buffer is fresh memory from the kernel at every reading; faulting it in 2 MB pages instead
// of 4 KB ones takes a fraction of the time. Only the whole 2 MB pages inside are advised; where
// the system has no such advice (or the buffer holds no whole huge page), nothing changes.
inline void adviseHugePages([[maybe_unused]] const void* from, [[maybe_unused]] const void* to) {
#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kHuge = std::uintptr_t(2) << 20;
    const auto begin = (reinterpret_cast<std::uintptr_t>(from) + kHuge - 1) & ~(kHuge - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(to) & ~(kHuge - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
}

} // namespace questfiles::kernels
