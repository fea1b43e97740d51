#include "QuestLoading.h"

#include "QuestCatalogue.h"
#include "QuestDocumentStore.h"
#include "QuestFileError.h"

#include <QFileInfo>
#include <exception>

namespace viewer {
namespace {

const QString kCaptionStart = kProgramName + QStringLiteral("    |Current Quest: ");

namespace Store = questfiles::QuestDocumentStore;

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

void LoadOfficialQuest(ViewerState& state, const QString& entry, const MessageSink& message) {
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

    state.RichTextBox2.SetText(QString());
    state.Text2.clear();
    try {
        state.RichTextBox2.SetFileName(Store::OfficialQuestPath(entry));
    } catch (const std::exception&) {
        // The display stays empty and the caption keeps naming the earlier state. No path is
        // kept, whether the file failed or the name could not form a path at all.
        state.RichTextBox2.SetFileName(QString());
        message(Messages::officialQuestUnavailable(entry));
        return;
    }
    state.Text2 = state.RichTextBox2.Text();
    state.caption = officialQuestCaption(entry);
}

void LoadCustomQuest(ViewerState& state, const QString& name, const MessageSink& message) {
    if (name.isEmpty()) {
        message(Messages::EmptyName);
        return;
    }
    if (name == kNamePlaceholder) {
        message(Messages::PlaceholderName);
        return;
    }

    try {
        state.RichTextBox2.SetText(QString());
        state.Text2.clear();
        // A name the store refuses (a folder separator in it) fails here like a missing file.
        state.RichTextBox2.SetFileName(Store::CustomQuestPath(name));
        state.Text2 = state.RichTextBox2.Text();
        state.caption = customQuestCaption(name);
    } catch (const std::exception&) {
        state.RichTextBox2.SetFileName(QString());
        message(Messages::InvalidCustomQuest);
    }
}

void UnloadQuest(ViewerState& state) {
    state.RichTextBox2.SetFileName(QString());
    state.RichTextBox2.SetText(QString());
    state.caption = noQuestCaption();
    state.Text2.clear();
}

void LoadCustomQuestList(ViewerState& state, const MessageSink& message) {
    const QString path = Store::CustomQuestListPath();
    try {
        state.RichTextBox5.SetFileName(path);
        state.Text3 = state.RichTextBox5.Text();
    } catch (const std::exception&) {
        state.Text3.clear();
        const QFileInfo info(path);
        if (info.exists() || info.isSymLink())
            message(QStringLiteral("The custom quest list \"%1\" could not be read, so no custom "
                                   "quests are listed. Custom quests can still be loaded by name.")
                        .arg(path));
    }
}

} // namespace viewer
