// The per-byte loops of reading and writing: the vector versions (where the build has them) give
// exactly what the plain C++ versions give, which the other builds use, at every length and
// alignment and for every byte or character that matters. On a build without vector instructions
// both sides are the plain versions and the expectations below still hold.
#include "questfiles/TextKernels.h"

#include <QRandomGenerator>
#include <QTest>

#include <vector>

using namespace questfiles;

namespace {

// Bytes of every kind: printable ASCII, the three RTF marks, control bytes, DEL and 8-bit bytes.
std::vector<unsigned char> mixedBytes(QRandomGenerator& random, std::size_t n) {
    static const unsigned char kinds[] = {'a',  'Z',  ' ',  '~',  '\\', '{',  '}',  '\r',
                                          '\n', '\t', 0x00, 0x1F, 0x7F, 0x80, 0xE9, 0xFF};
    std::vector<unsigned char> out(n);
    for (unsigned char& b : out)
        b = random.bounded(4) ? static_cast<unsigned char>(0x20 + random.bounded(0x5F))
                              : kinds[random.bounded(int(sizeof kinds))];
    return out;
}

} // namespace

class TextKernelsTest : public QObject {
    Q_OBJECT

private slots:
    void plainAsciiIsWhatRtfLeavesAlone();
    void skipPlainAscii();
    void widenAscii();
    void narrowPlainAscii();
};

void TextKernelsTest::plainAsciiIsWhatRtfLeavesAlone() {
    for (unsigned c = 0; c < 0x10000; ++c) {
        const bool plain = c >= 0x20 && c <= 0x7E && c != '\\' && c != '{' && c != '}';
        QCOMPARE(kernels::portable::isPlainAscii(c), plain);
    }
}

// From every start in a buffer of mixed bytes, both find the same first byte that is not plain,
// wherever it lies in a block of 16.
void TextKernelsTest::skipPlainAscii() {
    QRandomGenerator random(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<unsigned char> bytes = mixedBytes(random, 80);
        if (round % 2) // long plain stretches
            for (std::size_t i = 0; i < bytes.size(); ++i)
                if (random.bounded(40))
                    bytes[i] = 'x';
        const unsigned char* end = bytes.data() + bytes.size();
        for (std::size_t start = 0; start <= bytes.size(); ++start) {
            const unsigned char* p = bytes.data() + start;
            QCOMPARE(kernels::skipPlainAscii(p, end), kernels::portable::skipPlainAscii(p, end));
        }
    }
    // Every byte value as the stop, at every place in a block.
    for (int b = 0; b < 256; ++b)
        for (int at = 0; at < 40; ++at) {
            std::vector<unsigned char> bytes(40, 'q');
            bytes[std::size_t(at)] = static_cast<unsigned char>(b);
            const unsigned char* p = bytes.data();
            const unsigned char* expected =
                kernels::portable::isPlainAscii(unsigned(b)) ? p + bytes.size() : p + at;
            QCOMPARE(kernels::skipPlainAscii(p, p + bytes.size()), expected);
        }
}

// Widening gives the same characters at every length and offset; the overrunning version writes
// no further than 15 characters past the end and never changes what lies beyond that.
void TextKernelsTest::widenAscii() {
    QRandomGenerator random(11);
    std::vector<unsigned char> bytes(128);
    for (unsigned char& b : bytes)
        b = static_cast<unsigned char>(0x20 + random.bounded(0x5F));
    for (std::size_t start = 0; start < 16; ++start)
        for (std::size_t n = 0; n + start + 15 < bytes.size(); ++n) {
            const unsigned char* p = bytes.data() + start;
            std::vector<char16_t> expected(n + 40, u'#'), actual(n + 40, u'#'),
                overrun(n + 40, u'#');
            QCOMPARE(kernels::portable::widenAscii(p, p + n, expected.data()), expected.data() + n);
            QCOMPARE(kernels::widenAscii(p, p + n, actual.data()), actual.data() + n);
            QCOMPARE(kernels::widenAsciiOverrun(p, qsizetype(n), overrun.data()),
                     overrun.data() + n);
            QVERIFY(actual == expected);
            QVERIFY(std::equal(overrun.begin(), overrun.begin() + qsizetype(n), expected.begin()));
            for (std::size_t k = n + 15; k < overrun.size(); ++k)
                QCOMPARE(overrun[k], u'#');
        }
}

// Narrowing stops at the same character and writes the same bytes for it.
void TextKernelsTest::narrowPlainAscii() {
    QRandomGenerator random(13);
    static const char16_t stops[] = {u'\\', u'{', u'}', 0x1F, 0x7F, 0x80, 0xE9, 0x2028, 0xFFFF, 0};
    for (int round = 0; round < 2000; ++round) {
        std::vector<char16_t> text(1 + random.bounded(40));
        for (char16_t& c : text)
            c = random.bounded(12) ? char16_t(0x20 + random.bounded(0x5F))
                                   : stops[random.bounded(int(std::size(stops)))];
        const char16_t* c = text.data();
        const char16_t* e = c + text.size();
        std::vector<char> expected(text.size() + 8, '#'), actual(text.size() + 8, '#');
        const qsizetype n = kernels::portable::narrowPlainAscii(c, e, expected.data());
        QCOMPARE(kernels::narrowPlainAscii(c, e, actual.data()), n);
        QVERIFY(std::equal(actual.begin(), actual.begin() + n, expected.begin()));
        QVERIFY(n == qsizetype(text.size()) || !kernels::portable::isPlainAscii(text[n]));
    }
}

QTEST_GUILESS_MAIN(TextKernelsTest)
#include "tst_textkernels.moc"
