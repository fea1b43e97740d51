#include "viewer/QuestLoading.h"

#include "questfiles/QuestDocumentStore.h"
#include "questfiles/QuestFileError.h"
#include "viewer/QuestCatalogue.h"

#include <QDir>
#include <QFileInfo>
#include <exception>

namespace viewer {
namespace {

const QString kCaptionStart = kProgramName + QStringLiteral("    |Current Quest: ");

namespace Store = questfiles::QuestDocumentStore;

// The folder a path of the store lies in, made absolute against the working folder.
QString folderOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

// The folders of the official and the custom quest documents ("Data", "Data/Custom Quests").
QString officialFolder() {
    return folderOf(Store::officialQuestPath(QString()));
}

QString customFolder() {
    return folderOf(Store::customQuestPath(QString()));
}

} // namespace

QString noQuestCaption() {
    return kCaptionStart + QStringLiteral("None|");
}

QString officialQuestCaption(const QString& entry) {
    return kCaptionStart + entry + u'|';
}

QString customQuestCaption(const QString& name) {
    return kCaptionStart + name + QStringLiteral("|  (Custom Quest)");
}

QString Messages::officialQuestUnavailable(const QString& entry) {
    return QStringLiteral("The walkthrough of \"%1\" could not be loaded, please check that the "
                          "file \"%2\" is present and readable and try again.")
        .arg(entry, QStringLiteral("Data/") + entry + QStringLiteral(".tqd"));
}

QString Messages::lookedIn(const QString& folder) {
    return QStringLiteral("\n\nLooked in the folder \"%1\".").arg(QDir::toNativeSeparators(folder));
}

QString Messages::noQuestFolder(const QString& workingFolder) {
    return QStringLiteral("%1 was started in the folder \"%2\", which has no \"Data\" folder: the "
                          "quest documents are not there, so no quest can be loaded. Start %1 "
                          "from the folder it was installed in (its shortcut or menu entry does "
                          "this).")
        .arg(kProgramName, QDir::toNativeSeparators(workingFolder));
}

void loadOfficialQuest(ViewerState& state, const QString& entry, const MessageSink& message) {
    switch (entryKind(entry)) {
    case EntryKind::Divider:
        message(Messages::DividerSelected);
        return;
    case EntryKind::Blank:
        message(Messages::BlankSelected);
        return;
    case EntryKind::Quest:
        break;
    }

    state.questDocument.setText(QString());
    setQuestText(state, QString());
    state.questIsCustom = false;
    try {
        state.questDocument.setFileName(Store::officialQuestPath(entry));
    } catch (const std::exception&) {
        // The display stays empty and the caption keeps naming the earlier state. No path is
        // kept, whether the file failed or the name could not form a path at all.
        state.questDocument.setFileName(QString());
        message(Messages::officialQuestUnavailable(entry) + Messages::lookedIn(officialFolder()));
        return;
    }
    setQuestText(state, state.questDocument.text());
    state.caption = officialQuestCaption(entry);
}

void loadCustomQuest(ViewerState& state, const QString& name, const MessageSink& message) {
    if (name.isEmpty()) {
        message(Messages::EmptyName);
        return;
    }
    if (name == kNamePlaceholder) {
        message(Messages::PlaceholderName);
        return;
    }

    // Read into a document of its own: a quest that cannot be loaded leaves the one shown before
    // (document, display and caption) as it was.
    questfiles::RichTextDocument loaded;
    try {
        // A name the store refuses (a folder separator in it) fails here like a missing file.
        loaded.setFileName(Store::customQuestPath(name));
    } catch (const std::exception&) {
        message(Messages::InvalidCustomQuest + Messages::lookedIn(customFolder()));
        return;
    }
    state.questDocument = std::move(loaded);
    setQuestText(state, state.questDocument.text());
    state.questIsCustom = true;
    state.caption = customQuestCaption(name);
}

void unloadQuest(ViewerState& state) {
    state.questDocument.setFileName(QString());
    state.questDocument.setText(QString());
    state.caption = noQuestCaption();
    setQuestText(state, QString());
    state.questIsCustom = false;
}

void checkWorkingFolder(const MessageSink& message) {
    if (!QFileInfo(officialFolder()).isDir())
        message(Messages::noQuestFolder(QDir::currentPath()));
}

void reloadCustomQuestList(ViewerState& state) {
    const QString path = Store::customQuestListPath();
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        if (!state.customListText.isEmpty())
            setCustomListText(state, QString());
        return;
    }
    questfiles::RichTextDocument list;
    try {
        list.setFileName(path);
    } catch (const std::exception&) {
        return; // what was listed stays listed
    }
    state.customListDocument = std::move(list);
    if (state.customListDocument.text() != state.customListText)
        setCustomListText(state, state.customListDocument.text());
}

void loadCustomQuestList(ViewerState& state, const MessageSink& message) {
    const QString path = Store::customQuestListPath();
    try {
        state.customListDocument.setFileName(path);
        setCustomListText(state, state.customListDocument.text());
    } catch (const std::exception&) {
        setCustomListText(state, QString());
        const QFileInfo info(path);
        if (info.exists() || info.isSymLink())
            message(QStringLiteral("The custom quest list \"%1\" could not be read, so no custom "
                                   "quests are listed. Custom quests can still be loaded by name.")
                        .arg(path) +
                    Messages::lookedIn(folderOf(path)));
    }
}

} // namespace viewer
