#pragma once

#include <QString>

namespace questfiles {

// Names every file the two programs share. All paths are relative to the working directory and
// built by plain concatenation; the quest name is used verbatim.
//
// A name holding '/', '\\' or a NUL character could reach outside its folder: the path functions
// refuse it with a QuestFileError before anything touches the file system.
namespace QuestDocumentStore {

QString OfficialQuestPath(const QString& name);
QString CustomQuestPath(const QString& name);
QString CustomQuestListPath();
QString SettingsPath();

// True when the name can be used in a path (no separator, no NUL).
bool IsUsableQuestName(const QString& name);

// Deletes exactly the one file CustomQuestPath(name) names: no wildcards, never a folder.
// Raises QuestFileError when nothing was deleted.
void DeleteCustomQuest(const QString& name);

} // namespace QuestDocumentStore
} // namespace questfiles
