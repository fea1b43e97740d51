#pragma once

#include <QStringView>
#include <string>
#include <vector>

namespace finder {

// One thing the user asked for: a word, or a phrase of words that must stand one after the other
// in the same line. Every word but the last must match a whole word; the last may be the
// beginning of one ("eye" finds "Eyes", "tarantula ey" finds "Tarantula Eyes"), so that results
// can follow every keystroke. The words are folded (see Words.h).
struct SearchTerm {
    std::vector<std::u16string> words;
    bool operator==(const SearchTerm&) const = default;
};

// What the user typed, as terms that must all be found. Blanks separate words; a phrase stands
// between quotation marks (a missing closing mark closes it at the end), and a chunk joined by
// punctuation ("Balork's", "half-orc") is a phrase of its own. Punctuation alone asks for nothing,
// and a term given twice counts once.
class SearchQuery {
public:
    SearchQuery() = default;
    static SearchQuery parse(QStringView text);

    const std::vector<SearchTerm>& terms() const { return terms_; }
    bool isEmpty() const { return terms_.empty(); }

private:
    void add(std::vector<std::u16string> words);

    std::vector<SearchTerm> terms_;
};

} // namespace finder
