#pragma once

#include <QString>

namespace questfiles {

// Names every file the two programs share. All paths are relative to the working directory and
// built by plain concatenation; the quest name is used verbatim.
//
// A name holding '/', '\\' or a NUL character could reach outside its folder: the path functions
// refuse it with a QuestFileError before anything touches the file system. On Windows they also
// refuse what Windows would not keep as one file of that name (see NameRules::Windows).
namespace QuestDocumentStore {

// Which names make one file in the quest folder.
enum class NameRules {
    // No '/', '\\' or NUL.
    Posix,
    // Also none of < > : " | ? * (':' would name an NTFS stream) or a control character, no
    // device name (CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9, with or without an extension: reading
    // "CON.tqd" would wait for the console), and no dot or blank at the end.
    Windows,
};

#ifdef Q_OS_WIN
inline constexpr NameRules kPlatformNameRules = NameRules::Windows;
#else
inline constexpr NameRules kPlatformNameRules = NameRules::Posix;
#endif

QString officialQuestPath(const QString& name);
QString customQuestPath(const QString& name);
QString customQuestListPath();
QString settingsPath();

// True when the name makes one file in the quest folder under the rules. Every check of a quest
// name goes through here (the rules are a parameter so that both sets can be tested anywhere).
bool isUsableQuestName(const QString& name, NameRules rules = kPlatformNameRules);

// What a refused name did wrong, to follow "A quest name " in a message: "cannot contain ...".
QString questNameRule(NameRules rules = kPlatformNameRules);

// Deletes exactly the one file customQuestPath(name) names: no wildcards, never a folder.
// Raises QuestFileError when nothing was deleted.
void deleteCustomQuest(const QString& name);

} // namespace QuestDocumentStore
} // namespace questfiles
