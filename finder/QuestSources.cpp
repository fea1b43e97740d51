#include "finder/QuestSources.h"

#include "questfiles/QuestDocumentStore.h"
#include "questfiles/QuestFileError.h"
#include "questfiles/RichTextDocument.h"
#include "questfiles/Rtf.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <new>

namespace finder {
namespace {

namespace Store = questfiles::QuestDocumentStore;

const QString kExtension = QStringLiteral(".tqd");

// A path of the store, under `folder` unless that is the working folder.
QString under(const QString& folder, const QString& path) {
    return folder.isEmpty() ? path : QDir(folder).filePath(path);
}

// The plain text of one document; throws QuestFileError when it cannot be read.
QString plainTextOf(const QString& path) {
    const QByteArray bytes = questfiles::readDocumentBytes(path);
    try {
        return questfiles::rtfToPlainText(bytes);
    } catch (const std::bad_alloc&) {
        throw questfiles::QuestFileError(path, QStringLiteral("not enough memory to read it"));
    }
}

// Reads one quest into `out`, or notes why it could not be read.
void readQuest(const QString& path, QuestText quest, QuestTexts& out) {
    try {
        quest.text = plainTextOf(path);
        out.quests.push_back(std::move(quest));
    } catch (const questfiles::QuestFileError& e) {
        out.unreadable.push_back({quest.name, quest.custom, e.reason()});
    } catch (const std::bad_alloc&) {
        out.unreadable.push_back(
            {quest.name, quest.custom, QStringLiteral("not enough memory to read it")});
    }
}

} // namespace

std::vector<OfficialQuest> officialQuests(const QStringList& catalogue,
                                          const QStringList& dividers) {
    std::vector<OfficialQuest> quests;
    QString island;
    for (const QString& entry : catalogue) {
        if (dividers.contains(entry)) {
            island = entry;
            while (island.startsWith(u'\\'))
                island.remove(0, 1);
            while (island.endsWith(u'\\'))
                island.chop(1);
        } else if (!entry.isEmpty()) {
            quests.push_back({entry, island});
        }
    }
    return quests;
}

QStringList customQuestNames(const QString& folder) {
    const QString path = under(folder, Store::customQuestPath(QStringLiteral("x")));
    const QDir dir = QFileInfo(path).absoluteDir();
    // Hidden files too: a dot at the start of a name is no reason to leave a quest out.
    const QStringList files =
        dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity extensionCase = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity extensionCase = Qt::CaseSensitive;
#endif
    QStringList names;
    for (const QString& file : files) {
        if (!file.endsWith(kExtension, extensionCase))
            continue;
        const QString name = file.chopped(kExtension.size());
        // The document ".tqd" has no name to load it by.
        if (!name.isEmpty() && Store::isUsableQuestName(name))
            names.append(name);
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

QuestTexts readQuestTexts(const QString& folder, const std::vector<OfficialQuest>& official) {
    QuestTexts out;
    for (const OfficialQuest& quest : official) {
        QString path;
        try {
            path = under(folder, Store::officialQuestPath(quest.name));
        } catch (const questfiles::QuestFileError& e) {
            out.unreadable.push_back({quest.name, false, e.reason()});
            continue;
        }
        readQuest(path, {quest.name, quest.island, false, {}}, out);
    }
    for (const QString& name : customQuestNames(folder))
        readQuest(under(folder, Store::customQuestPath(name)), {name, {}, true, {}}, out);
    return out;
}

} // namespace finder
