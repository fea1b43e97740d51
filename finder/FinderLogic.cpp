#include "finder/FinderLogic.h"

#include <algorithm>

namespace finder {
namespace {

// Quests of one line are searched directly; a longer one is trusted where the index put it.
constexpr qsizetype kLongestCheckedLine = qsizetype(1) << 20;

// The first match of the query in `text`, searched as a quest of its own.
TextRange firstMatch(const QString& text, const SearchQuery& query) {
    QuestTexts texts;
    texts.quests.push_back({QString(), QString(), true, text});
    const std::vector<Match> found = QuestIndex(std::move(texts)).search(query);
    return found.empty() ? TextRange{} : found.front().selection;
}

} // namespace

QString FinderTexts::matching(qsizetype count) {
    return count == 1 ? QStringLiteral("1 quest matches")
                      : QStringLiteral("%1 quests match").arg(count);
}

QString FinderTexts::unreadable(int count) {
    return count == 1 ? QStringLiteral("1 custom quest could not be read")
                      : QStringLiteral("%1 custom quests could not be read").arg(count);
}

std::vector<IslandChoiceItem> islandChoices(const std::vector<OfficialQuest>& official) {
    std::vector<IslandChoiceItem> items{{QStringLiteral("All"), IslandChoice::all()}};
    for (const OfficialQuest& quest : official) {
        if (quest.island.isEmpty())
            continue;
        const bool known = std::any_of(items.begin(), items.end(), [&](const auto& item) {
            return item.choice == IslandChoice::only(quest.island);
        });
        if (!known)
            items.push_back({quest.island, IslandChoice::only(quest.island)});
    }
    items.push_back({QStringLiteral("Custom Quests"), IslandChoice::custom()});
    return items;
}

void updateResults(FinderState& state, const Announcer& announce) {
    QString count;
    if (!state.index) {
        state.results.clear();
        count = FinderTexts::Reading;
    } else {
        const SearchQuery query = SearchQuery::parse(state.query);
        state.results = state.index->search(query, state.island);
        count = query.isEmpty() ? FinderTexts::TypeToSearch
                                : FinderTexts::matching(qsizetype(state.results.size()));
        if (const int unreadable = state.index->unreadableCustomQuests())
            count += QStringLiteral("; ") + FinderTexts::unreadable(unreadable);
    }
    if (count != state.countLine) {
        state.countLine = count;
        if (announce)
            announce(count);
    }
}

TextRange locateMatch(const QString& text, const SearchQuery& query, TextRange hint) {
    if (query.isEmpty())
        return {};
    if (hint.length > 0 && hint.start >= 0 && hint.start + hint.length <= text.size()) {
        const qsizetype lineBegin =
            hint.start == 0 ? 0 : text.lastIndexOf(u'\n', hint.start - 1) + 1;
        qsizetype lineEnd = text.indexOf(u'\n', hint.start);
        if (lineEnd < 0)
            lineEnd = text.size();
        if (lineEnd - lineBegin > kLongestCheckedLine)
            return hint;
        const TextRange inLine = firstMatch(text.sliced(lineBegin, lineEnd - lineBegin), query);
        if (inLine.length > 0 && inLine.start + lineBegin == hint.start)
            return {hint.start, inLine.length};
    }
    return firstMatch(text, query);
}

} // namespace finder
