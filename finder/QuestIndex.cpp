#include "finder/QuestIndex.h"

#include "finder/Words.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <string_view>
#include <unordered_map>

namespace finder {
namespace {

struct WordHash {
    using is_transparent = void;
    size_t operator()(std::u16string_view word) const noexcept {
        return std::hash<std::u16string_view>{}(word);
    }
};

// Positions are kept in 31 bits; no quest document comes near that, and a longer text is searched
// in its first two thousand million characters.
constexpr qsizetype kMaxTextLength = 0x7FFFFFFF;

// How far before its first match a long line's shown part begins.
constexpr qsizetype kContextBefore = 60;

bool isStartLine(QStringView line) {
    return line.trimmed().startsWith(QLatin1String("Start:"), Qt::CaseInsensitive);
}

} // namespace

// Turns quest texts into words, numbering each new word as it comes, then sorts the vocabulary
// and renumbers so that words sharing a beginning have neighbouring numbers.
class QuestIndex::Builder {
public:
    explicit Builder(QuestIndex& index) : index_(index) {}

    void add(QuestText source) {
        const auto number = std::uint32_t(index_.quests_.size());
        Quest& quest = index_.quests_.emplace_back();
        quest.name = std::move(source.name);
        quest.island = std::move(source.island);
        quest.custom = source.custom;
        quest.text = std::move(source.text);
        if (quest.text.size() > kMaxTextLength)
            quest.text.truncate(kMaxTextLength);

        forEachWord(quest.name, [&](std::u16string_view word, qsizetype, qsizetype, bool) {
            quest.nameWords.push_back(wordNumber(word, number));
        });

        const QStringView text = quest.text;
        quest.tokens.reserve(size_t(text.size() / 6));
        qsizetype begin = 0;
        bool seenText = false;
        for (;;) {
            qsizetype end = text.indexOf(u'\n', begin);
            if (end < 0)
                end = text.size();
            const QStringView line = text.sliced(begin, end - begin);
            if (quest.startLine < 0 && isStartLine(line))
                quest.startLine = int(quest.lineStart.size());
            if (!seenText && !line.trimmed().isEmpty()) {
                seenText = true;
                if (line.trimmed().compare(quest.name, Qt::CaseInsensitive) == 0)
                    quest.nameLine = int(quest.lineStart.size());
            }
            quest.lineStart.push_back(std::uint32_t(begin));
            quest.lineToken.push_back(std::uint32_t(quest.tokens.size()));
            forEachWord(
                line, [&](std::u16string_view word, qsizetype start, qsizetype, bool quoted) {
                    const auto position = std::uint32_t(begin + start);
                    const std::uint32_t known = wordNumber(word, number);
                    quest.tokens.push_back({known, quoted ? position | kQuotedBit : position});
                    if (quoted)
                        note(quotedQuests_[known], number);
                });
            if (end == text.size())
                break;
            begin = end + 1;
        }
        quest.lineStart.push_back(std::uint32_t(text.size() + 1));
        quest.lineToken.push_back(std::uint32_t(quest.tokens.size()));
        quest.tokens.shrink_to_fit();
    }

    void finish() {
        const auto count = std::uint32_t(words_.size());
        std::vector<std::uint32_t> order(count);
        std::iota(order.begin(), order.end(), 0u);
        std::sort(order.begin(), order.end(),
                  [&](std::uint32_t a, std::uint32_t b) { return *words_[a] < *words_[b]; });
        std::vector<std::uint32_t> renumbered(count);
        index_.vocabulary_.reserve(count);
        for (std::uint32_t rank = 0; rank < count; ++rank) {
            renumbered[order[rank]] = rank;
            index_.vocabulary_.push_back(*words_[order[rank]]);
        }
        flatten(quests_, order, index_.postings_);
        flatten(quotedQuests_, order, index_.quotedPostings_);
        for (Quest& quest : index_.quests_) {
            for (std::uint32_t& word : quest.nameWords)
                word = renumbered[word];
            for (Token& token : quest.tokens)
                token.word = renumbered[token.word];
        }
    }

private:
    std::uint32_t wordNumber(std::u16string_view word, std::uint32_t quest) {
        auto found = numbers_.find(word);
        if (found == numbers_.end()) {
            found = numbers_.emplace(std::u16string(word), std::uint32_t(words_.size())).first;
            words_.push_back(&found->first);
            quests_.emplace_back();
            quotedQuests_.emplace_back();
        }
        const std::uint32_t number = found->second;
        note(quests_[number], quest);
        return number;
    }

    // Quests come one after the other, so a quest already noted is the last one.
    static void note(std::vector<std::uint32_t>& quests, std::uint32_t quest) {
        if (quests.empty() || quests.back() != quest)
            quests.push_back(quest);
    }

    // The lists of quests per word, in the order of the sorted vocabulary, as one array.
    static void flatten(const std::vector<std::vector<std::uint32_t>>& byNumber,
                        const std::vector<std::uint32_t>& order, Postings& out) {
        size_t total = 0;
        for (const auto& quests : byNumber)
            total += quests.size();
        out.start.reserve(order.size() + 1);
        out.quests.reserve(total);
        for (const std::uint32_t old : order) {
            out.start.push_back(std::uint32_t(out.quests.size()));
            out.quests.insert(out.quests.end(), byNumber[old].begin(), byNumber[old].end());
        }
        out.start.push_back(std::uint32_t(out.quests.size()));
    }

    QuestIndex& index_;
    std::unordered_map<std::u16string, std::uint32_t, WordHash, std::equal_to<>> numbers_;
    std::vector<const std::u16string*> words_;             // by number
    std::vector<std::vector<std::uint32_t>> quests_;       // by number: the quests holding the word
    std::vector<std::vector<std::uint32_t>> quotedQuests_; // ... between quotation marks
};

QuestIndex::QuestIndex(QuestTexts texts) : unreadable_(std::move(texts.unreadable)) {
    Builder builder(*this);
    quests_.reserve(texts.quests.size());
    for (QuestText& quest : texts.quests) {
        if (!quest.custom && !quest.island.isEmpty() && !islands_.contains(quest.island))
            islands_.append(quest.island);
        builder.add(std::move(quest));
    }
    builder.finish();
}

int QuestIndex::unreadableCustomQuests() const {
    return int(std::count_if(unreadable_.begin(), unreadable_.end(),
                             [](const UnreadableQuest& quest) { return quest.custom; }));
}

QuestIndex::WordRange QuestIndex::rangeOf(const std::u16string& word, bool prefix) const {
    const auto first = std::lower_bound(vocabulary_.begin(), vocabulary_.end(), word);
    auto end = first;
    if (prefix)
        end = std::partition_point(first, vocabulary_.end(), [&](const std::u16string& known) {
            return std::u16string_view(known).starts_with(word);
        });
    else if (first != vocabulary_.end() && *first == word)
        end = first + 1;
    return {std::uint32_t(first - vocabulary_.begin()), std::uint32_t(end - vocabulary_.begin())};
}

namespace {

// Whether the term's words stand at words[at], words[at + 1], ... before `end`; with `quoted`,
// also whether every one of them is quoted.
template <typename WordAt, typename Term>
bool occursAt(const Term& term, size_t at, size_t end, WordAt&& wordAt) {
    if (end - at < term.size())
        return false;
    for (size_t j = 0; j < term.size(); ++j)
        if (!term[j].holds(wordAt(at + j)))
            return false;
    return true;
}

} // namespace

bool QuestIndex::evaluate(const Quest& quest, const std::vector<Term>& terms, bool mayBeQuoted,
                          Scratch& scratch, Match& match) const {
    const size_t count = terms.size();
    std::vector<char>& found = scratch.found;
    found.assign(count, 0);
    bool inName = true;
    for (size_t t = 0; t < count; ++t) {
        for (size_t i = 0; i < quest.nameWords.size() && !found[t]; ++i)
            found[t] = occursAt(terms[t], i, quest.nameWords.size(),
                                [&](size_t at) { return quest.nameWords[at]; });
        inName = inName && found[t];
    }

    // Each line's terms: held anywhere in it, held between quotation marks.
    std::vector<char>& inLine = scratch.inLine;
    std::vector<char>& quotedInLine = scratch.quotedInLine;
    inLine.resize(count);
    quotedInLine.resize(count);
    auto scanLine = [&](int line, std::uint32_t limit, bool wantQuoted, size_t& held,
                        size_t& quoted) {
        const std::uint32_t begin = quest.lineToken[size_t(line)];
        const std::uint32_t end = std::min(quest.lineToken[size_t(line) + 1], begin + limit);
        std::fill(inLine.begin(), inLine.end(), 0);
        std::fill(quotedInLine.begin(), quotedInLine.end(), 0);
        held = 0;
        quoted = 0;
        const auto wordAt = [&](size_t at) { return quest.tokens[at].word; };
        for (std::uint32_t i = begin; i < end; ++i) {
            if (!scratch.beginsTerm[quest.tokens[i].word])
                continue;
            for (size_t t = 0; t < count; ++t) {
                if (inLine[t] && (!wantQuoted || quotedInLine[t]))
                    continue;
                if (!occursAt(terms[t], i, end, wordAt))
                    continue;
                if (!inLine[t]) {
                    inLine[t] = 1;
                    ++held;
                }
                if (wantQuoted && !quotedInLine[t]) {
                    bool allQuoted = true;
                    for (size_t j = 0; j < terms[t].size() && allQuoted; ++j)
                        allQuoted = quest.tokens[i + j].position & kQuotedBit;
                    if (allQuoted) {
                        quotedInLine[t] = 1;
                        ++quoted;
                    }
                }
            }
        }
        return end - begin;
    };

    size_t held = 0;
    size_t quoted = 0;
    if (!inName && quest.startLine >= 0) {
        scanLine(quest.startLine, kMaxScannedWords, false, held, quoted);
        if (held == count) {
            match.place = Place::StartLine;
            describe(quest, terms, quest.startLine, match);
            return true;
        }
    }

    const bool wantQuoted = !inName && mayBeQuoted;
    const int lines = int(quest.lineStart.size()) - 1;
    int firstHoldingAll = -1;
    int holdingMost = -1;
    size_t most = 0;
    int keywordLine = -1;
    std::uint32_t budget = kMaxScannedWords;
    bool cut = false;
    for (int line = 0; line < lines && keywordLine < 0; ++line) {
        const std::uint32_t scanned = scanLine(line, budget, wantQuoted, held, quoted);
        cut = scanned < quest.lineToken[size_t(line) + 1] - quest.lineToken[size_t(line)];
        budget -= scanned;
        for (size_t t = 0; t < count; ++t)
            found[t] = found[t] || inLine[t];
        if (line == quest.nameLine)
            continue;
        if (held == count && firstHoldingAll < 0)
            firstHoldingAll = line;
        if (held > most) {
            most = held;
            holdingMost = line;
        }
        if (wantQuoted && quoted == count)
            keywordLine = line;
        if ((firstHoldingAll >= 0 && !wantQuoted) || cut || budget == 0)
            break;
    }
    // Past the budget the words the index holds stand for what was not looked at.
    cut = cut || budget == 0;
    const int shown = firstHoldingAll >= 0 ? firstHoldingAll : holdingMost;
    if (inName) {
        // With no word of the query in the text, the start line tells who gives the quest and
        // where.
        match.place = Place::Name;
        describe(quest, terms, shown >= 0 ? shown : quest.startLine, match);
        return true;
    }
    if (keywordLine >= 0) {
        match.place = Place::Keyword;
        describe(quest, terms, keywordLine, match);
        return true;
    }
    if (cut || std::all_of(found.begin(), found.end(), [](char f) { return f != 0; })) {
        match.place = Place::Anywhere;
        describe(quest, terms, shown, match);
        return true;
    }
    return false;
}

void QuestIndex::describe(const Quest& quest, const std::vector<Term>& terms, int line,
                          Match& match) const {
    match.name = quest.name;
    match.island = quest.island;
    match.custom = quest.custom;
    match.line = line;
    if (line < 0)
        return;

    const QStringView text = quest.text;
    const qsizetype lineBegin = quest.lineStart[size_t(line)];
    const qsizetype lineEnd = qsizetype(quest.lineStart[size_t(line) + 1]) - 1;
    const std::uint32_t firstToken = quest.lineToken[size_t(line)];
    const std::uint32_t endToken = quest.lineToken[size_t(line) + 1];
    const auto wordAt = [&](size_t at) { return quest.tokens[at].word; };
    const auto positionOf = [&](size_t at) {
        return qsizetype(quest.tokens[at].position & ~kQuotedBit);
    };

    // The first match decides where a long line's shown part lies.
    for (std::uint32_t i = firstToken; i < endToken && match.selection.length == 0; ++i)
        for (const Term& term : terms)
            if (occursAt(term, i, endToken, wordAt)) {
                const qsizetype start = positionOf(i);
                const qsizetype end = wordEnd(text, positionOf(i + term.size() - 1), lineEnd);
                match.selection = {start, end - start};
                break;
            }

    qsizetype shownBegin = lineBegin;
    qsizetype shownEnd = lineEnd;
    if (lineEnd - lineBegin > kShownLineLength) {
        const qsizetype anchor = match.selection.length > 0 ? match.selection.start : lineBegin;
        shownBegin = std::max(lineBegin, anchor - kContextBefore);
        shownEnd = std::min(lineEnd, shownBegin + kShownLineLength);
        shownBegin = std::max(lineBegin, shownEnd - kShownLineLength);
        if (shownBegin > lineBegin && text.at(shownBegin).isLowSurrogate())
            ++shownBegin;
        if (shownEnd < lineEnd && text.at(shownEnd - 1).isHighSurrogate())
            --shownEnd;
    }

    const QString before = shownBegin > lineBegin ? QStringLiteral("\u2026") : QString();
    QString shown = text.sliced(shownBegin, shownEnd - shownBegin).toString();
    // A tab or another control character would upset a one-line list entry; a blank keeps the
    // place of every mark.
    for (QChar& c : shown)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0))
            c = u' ';
    match.lineText = before + shown + (shownEnd < lineEnd ? QStringLiteral("\u2026") : QString());

    // The words in the shown part that belong to a match, found from the first word there on.
    const auto from = std::partition_point(
        quest.tokens.begin() + firstToken, quest.tokens.begin() + endToken,
        [&](const Token& token) { return qsizetype(token.position & ~kQuotedBit) < shownBegin; });
    QList<TextRange> marks;
    for (auto i = std::uint32_t(from - quest.tokens.begin());
         i < endToken && positionOf(i) < shownEnd; ++i) {
        for (const Term& term : terms) {
            if (!occursAt(term, i, endToken, wordAt))
                continue;
            const qsizetype start = positionOf(i);
            const qsizetype end = wordEnd(text, positionOf(i + term.size() - 1), shownEnd);
            marks.append({start - shownBegin + before.size(), end - start});
        }
    }
    std::sort(marks.begin(), marks.end(),
              [](const TextRange& a, const TextRange& b) { return a.start < b.start; });
    for (const TextRange& mark : marks) {
        if (!match.marks.isEmpty()) {
            TextRange& last = match.marks.last();
            if (mark.start <= last.start + last.length) {
                last.length = std::max(last.length, mark.start + mark.length - last.start);
                continue;
            }
        }
        match.marks.append(mark);
    }
}

std::vector<Match> QuestIndex::search(const SearchQuery& query, const IslandChoice& where) const {
    if (query.isEmpty() || quests_.empty())
        return {};
    std::vector<Term> terms;
    std::vector<WordRange> ranges;
    for (const SearchTerm& searched : query.terms()) {
        Term term;
        for (size_t j = 0; j < searched.words.size(); ++j) {
            const WordRange range = rangeOf(searched.words[j], j + 1 == searched.words.size());
            if (range.first == range.end)
                return {};
            term.push_back(range);
            ranges.push_back(range);
        }
        terms.push_back(std::move(term));
    }

    // The quests that hold a word of every range, the rarest ranges first: hits[q] counts the
    // ranges quest q has passed so far. quotedHits[q] does the same among those, for words
    // between quotation marks: a quest can match in its keywords only if it passes them all.
    std::sort(ranges.begin(), ranges.end(), [&](const WordRange& a, const WordRange& b) {
        return postings_.count(a) < postings_.count(b);
    });
    const auto passed = std::uint32_t(ranges.size());
    std::vector<std::uint32_t> hits(quests_.size(), 0);
    for (std::uint32_t r = 0; r < passed; ++r) {
        bool any = false;
        for (std::uint32_t p = postings_.start[ranges[r].first]; p < postings_.start[ranges[r].end];
             ++p) {
            std::uint32_t& questHits = hits[postings_.quests[p]];
            if (questHits == r) {
                questHits = r + 1;
                any = true;
            }
        }
        if (!any)
            return {};
    }
    std::vector<std::uint32_t> quotedHits(quests_.size(), 0);
    for (std::uint32_t r = 0; r < passed; ++r) {
        for (std::uint32_t p = quotedPostings_.start[ranges[r].first];
             p < quotedPostings_.start[ranges[r].end]; ++p) {
            const std::uint32_t q = quotedPostings_.quests[p];
            if (hits[q] == passed && quotedHits[q] == r)
                quotedHits[q] = r + 1;
        }
    }

    std::vector<Match> matches;
    Scratch scratch;
    scratch.beginsTerm.assign(vocabulary_.size(), 0);
    for (const Term& term : terms)
        std::fill(scratch.beginsTerm.begin() + term.front().first,
                  scratch.beginsTerm.begin() + term.front().end, 1);
    for (size_t q = 0; q < quests_.size(); ++q) {
        const Quest& quest = quests_[q];
        if (hits[q] != passed)
            continue;
        if ((where.kind == IslandChoice::Custom && !quest.custom) ||
            (where.kind == IslandChoice::Island && (quest.custom || quest.island != where.island)))
            continue;
        Match match;
        if (evaluate(quest, terms, quotedHits[q] == passed, scratch, match))
            matches.push_back(std::move(match));
    }
    std::stable_sort(matches.begin(), matches.end(),
                     [](const Match& a, const Match& b) { return a.place < b.place; });
    return matches;
}

} // namespace finder
