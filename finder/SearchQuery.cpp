/*
 * Turns typed text into search terms. parse walks the text and closes a piece at each quotation
 * mark and at the end, switching between phrase and plain pieces. A phrase piece becomes one term;
 * a plain piece is split at blanks, and each chunk's folded words form one term. add drops empty
 * and repeated terms.
 */
#include "finder/SearchQuery.h"

#include "finder/Words.h"

#include <algorithm>

namespace finder {
namespace {

std::vector<std::u16string> wordsOf(QStringView text) {
    std::vector<std::u16string> words;
    forEachWord(text, [&](std::u16string_view word, qsizetype, qsizetype, bool) {
        words.emplace_back(word);
    });
    return words;
}

} // namespace

void SearchQuery::add(std::vector<std::u16string> words) {
    if (words.empty())
        return;
    SearchTerm term{std::move(words)};
    if (std::find(terms_.begin(), terms_.end(), term) == terms_.end())
        terms_.push_back(std::move(term));
}

SearchQuery SearchQuery::parse(QStringView text) {
    SearchQuery query;
    bool inPhrase = false;
    qsizetype begin = 0;
    // Ends the piece [begin, end): a phrase whole, anything else chunk by chunk between blanks.
    auto close = [&](qsizetype end) {
        const QStringView piece = text.sliced(begin, end - begin);
        if (inPhrase) {
            query.add(wordsOf(piece));
            return;
        }
        qsizetype chunk = 0;
        // i reaches piece.size() so the last chunk closes without a trailing blank; "a b" gives
        // chunks "a" and "b".
        for (qsizetype i = 0; i <= piece.size(); ++i) {
            if (i == piece.size() || piece.at(i).isSpace()) {
                query.add(wordsOf(piece.sliced(chunk, i - chunk)));
                chunk = i + 1;
            }
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isQuoteMark(text.at(i).unicode())) {
            close(i);
            inPhrase = !inPhrase;
            begin = i + 1;
        }
    }
    // After an odd number of marks inPhrase is still true, so the rest becomes one phrase.
    close(text.size());
    return query;
}

} // namespace finder
