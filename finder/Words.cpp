#include "finder/Words.h"

#include <QChar>
#include <QList>
#include <QString>
#include <algorithm>
#include <memory>

namespace finder {
namespace {

// A letter or digit stripped of its accents, then case-folded: a decomposition into a base and
// combining marks ("é" -> "e" + acute, "ǻ" -> "å" + acute -> "a") or into a single character
// ("Ａ" -> "A", "Ω" the ohm sign -> "Ω") gives its base. A decomposition into several letters (a
// ligature, a Hangul syllable) is a letter of its own and stays one.
char32_t baseLetter(char32_t c) {
    for (int depth = 0; depth < 4; ++depth) {
        const QString parts = QChar::decomposition(c);
        if (parts.isEmpty())
            break;
        const QList<uint> codes = parts.toUcs4();
        bool marksOnly = true;
        for (qsizetype i = 1; i < codes.size() && marksOnly; ++i)
            marksOnly = QChar::isMark(char32_t(codes[i]));
        if (!marksOnly || char32_t(codes[0]) == c)
            break;
        c = char32_t(codes[0]);
    }
    return QChar::toCaseFolded(c);
}

} // namespace

char32_t foldCodePoint(char32_t c) {
    if (QChar::isMark(c))
        return kIgnorable;
    const char32_t folded = baseLetter(c);
    if (folded == 0 || folded == kIgnorable || !QChar::isLetterOrNumber(folded))
        return 0;
    return folded;
}

const char16_t* foldTable() {
    static const std::unique_ptr<char16_t[]> table = [] {
        auto units = std::make_unique<char16_t[]>(0x10000);
        for (char32_t c = 0; c < 0x10000; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF) {
                units[c] = 0;
                continue;
            }
            const char32_t folded = foldCodePoint(c);
            // A folding that leaves the plane (none does today) keeps the unit's own case fold.
            units[c] = folded < 0x10000 ? char16_t(folded) : char16_t(QChar::toCaseFolded(c));
        }
        return units;
    }();
    return table.get();
}

qsizetype wordEnd(QStringView text, qsizetype start, qsizetype limit) {
    const char16_t* fold = foldTable();
    limit = std::min(limit, text.size());
    qsizetype i = start;
    while (i < limit) {
        const char16_t c = text.at(i).unicode();
        if (c < 0xD800 || c > 0xDFFF) {
            if (fold[c] == 0)
                break;
            ++i;
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
                   QChar::isLowSurrogate(text.at(i + 1).unicode()) &&
                   foldCodePoint(QChar::surrogateToUcs4(c, text.at(i + 1).unicode())) != 0) {
            i += 2;
        } else {
            break;
        }
    }
    return std::min(i, limit);
}

} // namespace finder
