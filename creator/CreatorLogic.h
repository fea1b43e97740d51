#pragma once

// Brindlemark's decisions without any widget: what the main window loads at start, what "Create
// Quest" and "Remove Quest" write, delete and say. The windows copy their controls into these
// states, run the operation and show what it decided.

#include "QuestDocumentStore.h"
#include "RichTextDocument.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace creator {

inline const QString kProgramName = QStringLiteral("Brindlemark");

// Shows one message to the user and returns when it has been acknowledged.
using MessageSink = std::function<void(const QString& text)>;
// Asks the user a yes/no question and returns the answer (true for yes).
using QuestionSink = std::function<bool(const QString& text)>;
// A step only a window can take (closing itself, reloading another window's editor). It may raise
// questfiles::QuestFileError.
using WindowStep = std::function<void()>;

namespace Messages {
inline const QString Created = QStringLiteral("Your quest was successfully created!");
inline const QString NoNameToRemove =
    QStringLiteral("You need to specify the quest name to be removed.");
inline const QString InvalidQuestToRemove = QStringLiteral(
    "You have specified an invalid quest to be removed, check the name and try again.");
inline const QString Removed = QStringLiteral("Your quest has been removed.");
// The name rule is the platform's (on Windows more than the separators).
inline const QString UnusableName =
    QStringLiteral("A quest name ") + questfiles::QuestDocumentStore::QuestNameRule() +
    QStringLiteral(": the quest is saved in a file of that name. Nothing was saved; please "
                   "choose another name.");
} // namespace Messages

// What a file held when a window read it or last wrote it, to tell whether something else has
// written it since: whether it existed and a digest of its bytes.
class FileStamp {
public:
    static FileStamp of(const QString& path);
    bool exists() const { return exists_; }
    bool operator==(const FileStamp&) const = default;

private:
    bool exists_ = false;
    QByteArray digest_;
};

// Before a window replaces the list file: when the file is no longer what the window loaded (or
// last saved) and still exists, asks whether to replace it. True when the window may write it.
bool mayReplaceList(const std::optional<FileStamp>& loaded, const QuestionSink& ask);

// The question asked then.
QString listChangedQuestion();

// The close-after-add flag read as a number: surrounding blanks and line breaks do not count,
// "1" and "1.0" are both 1. No value when the text is no number at all.
std::optional<double> readFlag(const QString& text);

// What Brindlemark's main window holds.
struct CreatorState {
    QString questName;
    questfiles::RichTextDocument description;
    questfiles::RichTextDocument questList;     // the custom quest list, as the user edits it
    questfiles::RichTextDocument closeAfterAdd; // the close-after-add flag, "0" or "1"
    // The list file as questList was loaded from it or last saved to it; none: not checked.
    std::optional<FileStamp> listOnDisk;
};

// What the main window loads at start: the custom quest list and the close-after-add flag.
// A document that cannot be read is said in one message for both; the list then starts empty and
// the flag "0". Records the list file's stamp.
void loadCreatorDocuments(CreatorState& state, const MessageSink& message);

// "Create Quest". A flag that is no number is reported and nothing is written; a number other than
// 0 or 1 writes and says nothing. A name with a path separator is refused before anything is
// written. Otherwise the description, the list and the flag are saved in that order; a failing
// save stops the rest and says which file failed, why, and what was written before it. After the
// three saves, the flag 1 takes the window away (closeWindow) before the success message.
// Before anything is written, a list file that changed since the window loaded it is replaced
// only if `ask` says yes; otherwise nothing is written. After the list is saved, listOnDisk
// records what was written.
void createQuest(CreatorState& state, const WindowStep& closeWindow, const MessageSink& message,
                 const QuestionSink& ask = {});

// What the removal window holds.
struct RemovalState {
    QString questName;                      // the quest to remove
    questfiles::RichTextDocument questList; // the window's own copy of the custom quest list
    // The list file as questList was loaded from it or last saved to it; none: not checked.
    std::optional<FileStamp> listOnDisk;
};

// What the removal window loads when it is made: the custom quest list. A list that cannot be read
// is said, and the list starts empty. Records the list file's stamp.
void loadRemovalList(RemovalState& state, const MessageSink& message);

// "Remove Quest". An empty name is refused with its message, a name with a path separator as an
// invalid quest, both before anything is touched. Otherwise: save the list, delete the quest's
// document, reload the main window's list (reloadMainList; empty once the main window has gone),
// close the window (closeWindow), and confirm. A step that fails skips the rest: a list that
// cannot be saved is said with its reason, a quest document that cannot be deleted is an invalid
// quest, and a list that cannot be read back says that the quest was removed all the same.
// Before the list is saved, a list file that changed since the window loaded it is replaced only
// if `ask` says yes; otherwise nothing is written or deleted.
void removeQuest(RemovalState& state, const WindowStep& reloadMainList,
                 const WindowStep& closeWindow, const MessageSink& message,
                 const QuestionSink& ask = {});

} // namespace creator
