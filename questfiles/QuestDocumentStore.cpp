#include "QuestDocumentStore.h"

#include "QuestFileError.h"

#include <QFile>
#include <QFileInfo>

namespace questfiles::QuestDocumentStore {
namespace {

const QString kExtension = QStringLiteral(".tqd");

QString checkedName(const QString& name) {
    if (!IsUsableQuestName(name))
        throw QuestFileError(name, QStringLiteral("a quest name may not contain '/', '\\' or a "
                                                  "NUL character"));
    return name;
}

} // namespace

bool IsUsableQuestName(const QString& name) {
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QChar(u'\0'));
}

QString OfficialQuestPath(const QString& name) {
    return QStringLiteral("Data/") + checkedName(name) + kExtension;
}

QString CustomQuestPath(const QString& name) {
    return QStringLiteral("Data/Custom Quests/") + checkedName(name) + kExtension;
}

QString CustomQuestListPath() {
    return QStringLiteral("customquestlist.tqd");
}

QString SettingsPath() {
    return QStringLiteral("settings.tqd");
}

void DeleteCustomQuest(const QString& name) {
    const QString path = CustomQuestPath(name);
    const QFileInfo info(path);
    // QFile::remove takes the name literally (no wildcard expansion); folders are refused here.
    if (!info.exists() && !info.isSymLink())
        throw QuestFileError(path, QStringLiteral("no such custom quest document"));
    if (info.isDir())
        throw QuestFileError(path, QStringLiteral("is a folder, not a quest document"));
    QFile file(path);
    if (!file.remove())
        throw QuestFileError(path, file.errorString());
}

} // namespace questfiles::QuestDocumentStore
