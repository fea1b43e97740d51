#include "creator/CreatorLogic.h"

#include "questfiles/QuestDocumentStore.h"
#include "questfiles/QuestFileError.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace creator {
namespace {

namespace Store = questfiles::QuestDocumentStore;

QString sentence(QString text) {
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

QString couldNotSave(const questfiles::QuestFileError& error) {
    return QStringLiteral("Could not save \"%1\": %2").arg(error.path(), sentence(error.reason()));
}

QString shortened(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.size() > 40 ? trimmed.left(40) + QChar(0x2026) : trimmed;
}

} // namespace

FileStamp FileStamp::of(const QString& path) {
    FileStamp stamp;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        stamp.exists_ = QFile::exists(path);
        return stamp;
    }
    stamp.exists_ = true;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    stamp.digest_ = hash.result();
    return stamp;
}

QString listChangedQuestion() {
    return QStringLiteral("The custom quest list \"%1\" has been changed by another program (or "
                          "another Brindlemark window) since this window loaded it.\n\nReplace it "
                          "with the list shown here? Yes replaces it, and the other changes are "
                          "lost. No writes nothing.")
        .arg(Store::customQuestListPath());
}

std::optional<QString> existingCustomQuest(const QString& name, Store::NameRules rules) {
    if (!Store::isUsableQuestName(name, rules))
        return std::nullopt;
    const QString folder = QFileInfo(Store::customQuestPath(QString())).path();
    const QString wanted = name + QStringLiteral(".tqd");
    if (rules == Store::NameRules::Windows) {
        // Every document of the folder, hidden ones and broken links included, letter case aside,
        // named as it is on disk: a file system that ignores letter case would also find it under
        // the name as typed, which is not the quest's own name.
        const QFileInfoList entries =
            QDir(folder).entryInfoList(QDir::Files | QDir::System | QDir::Hidden);
        std::optional<QString> found;
        for (const QFileInfo& entry : entries) {
            if (entry.fileName() == wanted)
                return name;
            if (!found && entry.fileName().compare(wanted, Qt::CaseInsensitive) == 0)
                found = entry.fileName().chopped(wanted.size() - name.size());
        }
        if (found)
            return found;
    }
    const QFileInfo exact(folder + u'/' + wanted);
    if (exact.isSymLink() || (exact.exists() && !exact.isDir()))
        return name;
    return std::nullopt;
}

QString replaceQuestQuestion(const QString& existing) {
    return QStringLiteral("A custom quest named \"%1\" already exists.\n\nReplace it with this "
                          "one? Yes replaces it, and the quest it holds now is lost. No writes "
                          "nothing.")
        .arg(existing);
}

void checkWorkingFolder(const MessageSink& message) {
    const QFileInfo questFolder(QFileInfo(Store::officialQuestPath(QString())).absolutePath());
    if (questFolder.isDir())
        return;
    message(QStringLiteral("%1 was started in the folder \"%2\", which has no \"Data\" folder: "
                           "custom quests are saved in \"Data/Custom Quests\", so none can be "
                           "created or removed here. Start %1 from the folder it was installed in "
                           "(its shortcut or menu entry does this).")
                .arg(kProgramName, QDir::toNativeSeparators(QDir::currentPath())));
}

bool mayReplaceList(const std::optional<FileStamp>& loaded, const QuestionSink& ask) {
    // A list that is gone has nothing left to lose.
    const FileStamp now = FileStamp::of(Store::customQuestListPath());
    if (!loaded || now == *loaded || !now.exists())
        return true;
    return ask && ask(listChangedQuestion());
}

Setting Setting::fromText(const QString& text) {
    bool isNumber = false;
    const double value = text.trimmed().toDouble(&isNumber);
    if (isNumber && (value == 0 || value == 1))
        return Setting{value == 1, std::nullopt};
    return Setting{false, Unusable{text, isNumber}};
}

QString Setting::text() const {
    if (unusable)
        return unusable->text;
    return closeAfterAdd ? QStringLiteral("1") : QStringLiteral("0");
}

void loadCreatorDocuments(CreatorState& state, const MessageSink& message) {
    QStringList problems;
    // Taken before the read: a change while reading makes the next save ask, never the reverse.
    state.listOnDisk = FileStamp::of(Store::customQuestListPath());
    try {
        state.questList.setFileName(Store::customQuestListPath());
    } catch (const questfiles::QuestFileError& error) {
        problems << QStringLiteral("Could not read the custom quest list \"%1\" (%2). The list "
                                   "starts empty; \"Create Quest\" saves it as you leave it.")
                        .arg(error.path(), error.reason());
    }
    try {
        questfiles::RichTextDocument settings;
        settings.setFileName(Store::settingsPath());
        state.setting = Setting::fromText(settings.text());
    } catch (const questfiles::QuestFileError& error) {
        state.setting = Setting{};
        problems << QStringLiteral("Could not read the setting \"%1\" (%2). The window stays open "
                                   "after a quest is created; Edit, Settings changes that.")
                        .arg(error.path(), error.reason());
    }
    if (!problems.isEmpty())
        message(problems.join(QStringLiteral("\n\n")));
}

void createQuest(CreatorState& state, const WindowStep& closeWindow, const MessageSink& message,
                 const QuestionSink& ask) {
    if (const auto& unusable = state.setting.unusable) {
        if (!unusable->isNumber)
            message(QStringLiteral("The setting \"Close Program After Quest Add\" reads \"%1\", "
                                   "which is not a number, so nothing was saved. Set it again "
                                   "under Edit, Settings.")
                        .arg(shortened(unusable->text)));
        return;
    }
    if (state.questName.isEmpty()) {
        message(Messages::NoNameToCreate);
        return;
    }
    if (!Store::isUsableQuestName(state.questName)) {
        message(Messages::UnusableName);
        return;
    }

    // A quest of that name is replaced only when the user says so.
    if (const std::optional<QString> existing = existingCustomQuest(state.questName)) {
        if (!ask || !ask(replaceQuestQuestion(*existing)))
            return;
    }
    if (!mayReplaceList(state.listOnDisk, ask))
        return;

    // Description, list, setting: always in this order. A failure stops the rest.
    int saved = 0;
    try {
        state.description.saveFile(Store::customQuestPath(state.questName));
        ++saved;
        state.questList.saveFile(Store::customQuestListPath());
        if (state.listOnDisk)
            state.listOnDisk = FileStamp::of(Store::customQuestListPath());
        ++saved;
        questfiles::RichTextDocument settings;
        settings.setText(state.setting.text());
        settings.saveFile(Store::settingsPath());
        ++saved;
    } catch (const questfiles::QuestFileError& error) {
        static const char* const kWhatStands[] = {
            "Nothing was saved.",
            "The quest description was saved; the quest list and the setting were not.",
            "The quest description and the quest list were saved; the setting was not.",
        };
        message(couldNotSave(error) + QStringLiteral("\n\n") + QLatin1String(kWhatStands[saved]));
        return;
    }

    // A window that closes goes first; the message follows without it.
    if (state.setting.closeAfterAdd)
        closeWindow();
    message(Messages::Created);
}

void saveSetting(const Setting& setting, const MessageSink& message) {
    try {
        questfiles::RichTextDocument settings;
        settings.setText(setting.text());
        settings.saveFile(Store::settingsPath());
    } catch (const questfiles::QuestFileError& error) {
        message(couldNotSave(error) +
                QStringLiteral("\n\nThe setting holds while this window stays open; \"Create "
                               "Quest\" tries to save it again."));
    }
}

void loadRemovalList(RemovalState& state, const MessageSink& message) {
    state.listOnDisk = FileStamp::of(Store::customQuestListPath());
    try {
        state.questList.setFileName(Store::customQuestListPath());
    } catch (const questfiles::QuestFileError& error) {
        message(QStringLiteral("Could not read the custom quest list \"%1\" (%2). The list starts "
                               "empty here; \"Remove Quest\" saves it as you leave it.")
                    .arg(error.path(), error.reason()));
    }
}

void removeQuest(RemovalState& state, const WindowStep& reloadMainList,
                 const WindowStep& closeWindow, const MessageSink& message,
                 const QuestionSink& ask) {
    const QString& name = state.questName;
    if (name.isEmpty()) {
        message(Messages::NoNameToRemove);
        return;
    }
    // A name that would reach outside the custom quest folder is refused before anything is
    // written.
    if (!Store::isUsableQuestName(name)) {
        message(Messages::InvalidQuestToRemove);
        return;
    }
    if (!mayReplaceList(state.listOnDisk, ask))
        return;
    try {
        state.questList.saveFile(Store::customQuestListPath());
        if (state.listOnDisk)
            state.listOnDisk = FileStamp::of(Store::customQuestListPath());
    } catch (const questfiles::QuestFileError& error) {
        message(couldNotSave(error) + QStringLiteral("\n\nNothing was removed."));
        return;
    }
    try {
        Store::deleteCustomQuest(name);
    } catch (const questfiles::QuestFileError&) {
        message(Messages::InvalidQuestToRemove);
        return;
    }
    try {
        if (reloadMainList)
            reloadMainList();
    } catch (const questfiles::QuestFileError& error) {
        message(QStringLiteral("Your quest has been removed, but the quest list could not be read "
                               "back into the main window (\"%1\": %2)")
                    .arg(error.path(), sentence(error.reason())));
        return;
    }
    closeWindow();
    message(Messages::Removed);
}

} // namespace creator
