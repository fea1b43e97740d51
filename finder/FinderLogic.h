#pragma once

#include "finder/QuestIndex.h"
#include "finder/QuestSources.h"
#include "finder/SearchQuery.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace finder {

// Tells assistive technology a text that changed on its own (the count above the results).
using Announcer = std::function<void(const QString& text)>;

// The state of the finder window, kept apart from its widgets: the index (none while the quests
// are still being read), what the user typed and chose, and what the window shows.
struct FinderState {
    std::shared_ptr<const QuestIndex> index;
    QString query;
    IslandChoice island;
    std::vector<Match> results;
    QString countLine;
};

namespace FinderTexts {
inline const QString Reading = QStringLiteral("Reading the quests...");
inline const QString TypeToSearch =
    QStringLiteral("Type a word, a name or a place to find a quest");
// "1 quest matches", "12 quests match"
QString matching(qsizetype count);
// "1 custom quest could not be read", "2 custom quests could not be read"
QString unreadable(int count);
} // namespace FinderTexts

// The choices of island: "All", each island of the official quests in order, "Custom Quests".
struct IslandChoiceItem {
    QString label;
    IslandChoice choice;
};
std::vector<IslandChoiceItem> islandChoices(const std::vector<OfficialQuest>& official);

// Searches the state's index for its query among the quests of its island choice, and sets the
// results and the count line. `announce` hears the count line whenever it changes.
void updateResults(FinderState& state, const Announcer& announce);

// The first match of the query in a quest's text as a quest display shows it. `hint` is where the
// index found it; it is taken when the text there still matches (the document may have changed
// since it was read), otherwise the text is searched afresh. Length 0: nothing matches.
TextRange locateMatch(const QString& text, const SearchQuery& query, TextRange hint);

} // namespace finder
