#pragma once

#include "finder/QuestSources.h"
#include "finder/SearchQuery.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>
#include <vector>

namespace finder {

// Where a quest matched, best first: every term in the quest's name, in its start line (the line
// beginning "Start:", which names the giver and the place), in keywords between quotation marks of
// one line ("say \"tarantula eyes\""), or anywhere in the quest.
enum class Place { Name, StartLine, Keyword, Anywhere };

// A stretch of text: where it begins and how many UTF-16 units it covers.
struct TextRange {
    qsizetype start = 0;
    qsizetype length = 0;
    bool operator==(const TextRange&) const = default;
};

// Which quests a search looks at: all, those of one island, or the custom quests.
struct IslandChoice {
    enum Kind { All, Island, Custom };
    Kind kind = All;
    QString island; // for Island

    static IslandChoice all() { return {}; }
    static IslandChoice only(const QString& island) { return {Island, island}; }
    static IslandChoice custom() { return {Custom, {}}; }
    bool operator==(const IslandChoice&) const = default;
};

inline const QString kCustomQuestLabel = QStringLiteral("Custom Quest");

// One quest that matched, with the line to show for it.
struct Match {
    QString name;
    QString island; // "" for a custom quest
    bool custom = false;
    Place place = Place::Anywhere;
    // The line of the quest's text that shows the match (counted from 0, lines separated by '\n').
    // When only the name matched it is the start line, without marks, or -1 when there is none.
    int line = -1;
    // That line, or for a long line the part around the first match, cut with "…" at either end.
    QString lineText;
    // The matching words in lineText, in order, not overlapping.
    QList<TextRange> marks;
    // The first match in the quest's whole text, for a display that shows all of it.
    TextRange selection;

    // The island, or "Custom Quest".
    QString where() const { return custom ? kCustomQuestLabel : island; }
};

// The words of every quest, read once, answering a query without touching the files again.
// Built from the quests' texts, in the order they are listed; never changed afterwards, so it can
// be built on one thread and searched on another.
class QuestIndex {
public:
    QuestIndex() = default;
    explicit QuestIndex(QuestTexts texts);

    // The quests that hold every term of the query, among those `where` admits: by place, ties
    // in the order the quests were given. An empty query finds nothing.
    std::vector<Match> search(const SearchQuery& query,
                              const IslandChoice& where = IslandChoice::all()) const;

    // The islands of the official quests, in the order of their first quest.
    const QStringList& islands() const { return islands_; }
    qsizetype questCount() const { return qsizetype(quests_.size()); }
    // The documents that could not be read when the index was built.
    const std::vector<UnreadableQuest>& unreadable() const { return unreadable_; }
    int unreadableCustomQuests() const;

    // Lines this long or longer are shown as a part around their first match.
    static constexpr qsizetype kShownLineLength = 240;
    // A query looks at this many words of one quest at most. Beyond them, in a quest of many
    // megabytes, every word of the query is still found through the index, a phrase is taken on
    // the strength of its words, and no later line is shown.
    static constexpr std::uint32_t kMaxScannedWords = 1u << 21;

private:
    struct Token {
        std::uint32_t word;     // index into vocabulary_
        std::uint32_t position; // where the word begins in the text; the top bit: quoted
    };
    struct Quest {
        QString name;
        QString island;
        bool custom = false;
        QString text;
        std::vector<std::uint32_t> nameWords;
        std::vector<Token> tokens;
        std::vector<std::uint32_t> lineToken; // the first token of each line, then tokens.size()
        std::vector<std::uint32_t> lineStart; // where each line begins, then text.size() + 1
        int startLine = -1;
        // The line that only repeats the name, as a walkthrough's first line does: it says nothing
        // the name does not, so it is not shown for a match.
        int nameLine = -1;
    };
    // A term resolved against the vocabulary: for each of its words the range of word numbers
    // that match it (the vocabulary is sorted, so a prefix's words lie together).
    struct WordRange {
        std::uint32_t first = 0;
        std::uint32_t end = 0;
        bool holds(std::uint32_t word) const { return word - first < end - first; }
    };
    using Term = std::vector<WordRange>;
    // For each word, the quests that hold it, ascending: `quests` from start[word] to
    // start[word + 1].
    struct Postings {
        std::vector<std::uint32_t> start;
        std::vector<std::uint32_t> quests;
        std::uint32_t count(const WordRange& range) const {
            return start[range.end] - start[range.first];
        }
    };
    // What one search keeps for each quest it looks at, made once per search.
    struct Scratch {
        std::vector<char> beginsTerm; // by word: whether a term's first word matches it
        std::vector<char> found, inLine, quotedInLine;
    };
    class Builder;

    static constexpr std::uint32_t kQuotedBit = 0x80000000u;

    WordRange rangeOf(const std::u16string& word, bool prefix) const;
    bool evaluate(const Quest& quest, const std::vector<Term>& terms, bool mayBeQuoted,
                  Scratch& scratch, Match& match) const;
    void describe(const Quest& quest, const std::vector<Term>& terms, int line, Match& match) const;

    std::vector<std::u16string> vocabulary_; // sorted
    Postings postings_;                      // every word
    Postings quotedPostings_;                // words between quotation marks
    std::vector<Quest> quests_;
    QStringList islands_;
    std::vector<UnreadableQuest> unreadable_;
};

} // namespace finder
