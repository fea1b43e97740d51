#pragma once

// Brindlemark's decisions without any widget: what the main window loads at start, what "Create
// Quest" and "Remove Quest" write, delete and say. The windows copy their controls into these
// states, run the operation and show what it decided.

#include "questfiles/QuestDocumentStore.h"
#include "questfiles/RichTextDocument.h"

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
inline const QString NoNameToCreate =
    QStringLiteral("You need to specify the quest name to be created.");
inline const QString NoNameToRemove =
    QStringLiteral("You need to specify the quest name to be removed.");
inline const QString InvalidQuestToRemove = QStringLiteral(
    "You have specified an invalid quest to be removed, check the name and try again.");
inline const QString Removed = QStringLiteral("Your quest has been removed.");
// The name rule is the platform's (on Windows more than the separators).
inline const QString UnusableName =
    QStringLiteral("A quest name ") + questfiles::QuestDocumentStore::questNameRule() +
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

// The custom quest document that saving a quest of this name would replace, by the name it has on
// disk, or nothing. Under the Posix rules letter case counts: only that very name (or what the file
// system itself takes for it). Under the Windows rules it does not, as Windows file names ignore
// it: "old mill" finds "Old Mill". A folder of that name is no document.
std::optional<QString> existingCustomQuest(const QString& name,
                                           questfiles::QuestDocumentStore::NameRules rules =
                                               questfiles::QuestDocumentStore::kPlatformNameRules);

// The question a creation asks before it replaces the custom quest `existing` (its name on disk).
QString replaceQuestQuestion(const QString& existing);

// Says once, when the main window loads, which folder the program was started in when that folder
// has no "Data" folder: custom quests are saved in "Data/Custom Quests" there, so none can be
// created or removed. Nothing is changed; the program runs on.
void checkWorkingFolder(const MessageSink& message);

// Brindlemark's only setting, whether the main window closes after a quest is created. The
// settings document's text is read into it once, and it is saved as the document "1" or "0".
struct Setting {
    // A text that reads as neither 0 nor 1, which Brindlemark never writes: held as it was read
    // until the user chooses in the settings window.
    struct Unusable {
        QString text;
        bool isNumber = false; // "2", "0.5": "Create Quest" does nothing; no number: it says so
    };

    bool closeAfterAdd = false; // false while `unusable` stands
    std::optional<Unusable> unusable;

    // The one reading of a settings text: a number, surrounding blanks and line breaks aside, so
    // that "1" and "1.0" both close.
    static Setting fromText(const QString& text);
    // "1" or "0", or an unusable text as it was read.
    QString text() const;
};

// What Brindlemark's main window holds.
struct CreatorState {
    QString questName;
    questfiles::RichTextDocument description;
    questfiles::RichTextDocument questList; // the custom quest list, as the user edits it
    Setting setting;
    // The list file as questList was loaded from it or last saved to it; none: not checked.
    std::optional<FileStamp> listOnDisk;
};

// What the main window loads at start: the custom quest list and the setting. A document that
// cannot be read is said in one message for both; the list then starts empty and the window stays
// open after a creation. Records the list file's stamp.
void loadCreatorDocuments(CreatorState& state, const MessageSink& message);

// "Create Quest". An unusable setting writes nothing: one that is no number is said, any other
// number is not. An empty name, and a name with a path separator, are refused before anything is
// written. A name in use (in the platform's letter-case rule, see existingCustomQuest) is replaced
// only if `ask` says yes; otherwise nothing is written. Otherwise the description, the list and the
// setting are saved in that order; a failing save stops the rest and says which file failed, why,
// and what was written before it. After the three saves, a setting that closes takes the window
// away (closeWindow) before the success message. Before anything is written, a list file that
// changed since the window loaded it is replaced only if `ask` says yes; otherwise nothing is
// written. After the list is saved, listOnDisk records what was written.
void createQuest(CreatorState& state, const WindowStep& closeWindow, const MessageSink& message,
                 const QuestionSink& ask = {});

// Saves the setting to "settings.tqd" as soon as the user changes it (a creation saves it again).
// A save that fails is said with its reason; the setting holds in the window all the same.
void saveSetting(const Setting& setting, const MessageSink& message);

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
// document, reload the main window's list (reloadMainList; empty when there is none to reload),
// close the window (closeWindow), and confirm. A step that fails skips the rest: a list that
// cannot be saved is said with its reason, a quest document that cannot be deleted is an invalid
// quest, and a list that cannot be read back says that the quest was removed all the same.
// Before the list is saved, a list file that changed since the window loaded it is replaced only
// if `ask` says yes; otherwise nothing is written or deleted.
void removeQuest(RemovalState& state, const WindowStep& reloadMainList,
                 const WindowStep& closeWindow, const MessageSink& message,
                 const QuestionSink& ask = {});

} // namespace creator
