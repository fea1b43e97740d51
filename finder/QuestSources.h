#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace finder {

// An official quest and the island it belongs to.
struct OfficialQuest {
    QString name;
    QString island;
};

// The official quests of a catalogue laid out as Kestrune's quest list: each divider (one of
// `dividers`, the island's name between runs of backslashes) heads the quests after it, and blank
// entries are skipped. Quests before the first divider belong to no island.
std::vector<OfficialQuest> officialQuests(const QStringList& catalogue,
                                          const QStringList& dividers);

// The text of one quest as the finder searches it.
struct QuestText {
    QString name;
    QString island; // "" for a custom quest
    bool custom = false;
    QString text; // the document's plain text, paragraphs separated by '\n'
};

// A quest document that could not be read: missing, vanished, binary, unreadable, too large.
struct UnreadableQuest {
    QString name;
    bool custom = false;
    QString reason;
};

struct QuestTexts {
    std::vector<QuestText> quests; // the official ones in catalogue order, then the custom ones
    std::vector<UnreadableQuest> unreadable;
};

// The names of the custom quests in "<folder>/Data/Custom Quests/": every document "<name>.tqd"
// that the Load button could load by that name, in the order the finder lists them (letter case
// aside, alphabetical). An empty folder is the working folder.
QStringList customQuestNames(const QString& folder);

// Reads the official walkthroughs from "<folder>/Data/" and every custom quest, through the
// plain-text path of the quest files layer: no formatted document is built. A document that
// cannot be read is left out and listed in `unreadable`; nothing is written.
QuestTexts readQuestTexts(const QString& folder, const std::vector<OfficialQuest>& official);

} // namespace finder
