#include "questfiles/QuestDocumentStore.h"

#include "questfiles/QuestFileError.h"

#include <QFile>
#include <QFileInfo>

namespace questfiles::QuestDocumentStore {
namespace {

const QString kExtension = QStringLiteral(".tqd");

QString checkedName(const QString& name) {
    if (!isUsableQuestName(name))
        throw QuestFileError(name, QStringLiteral("a quest name ") + questNameRule());
    return name;
}

// CON, PRN, AUX, NUL, COM1-9 and LPT1-9 (also with the superscript digits Windows accepts there),
// in any letter case. Windows ignores what follows the first dot and blanks before it.
bool isDeviceName(const QString& name) {
    const QString base = name.section(QLatin1Char('.'), 0, 0);
    qsizetype end = base.size();
    while (end > 0 && base.at(end - 1) == QLatin1Char(' '))
        --end;
    const QString stem = base.left(end).toUpper();
    if (stem == u"CON" || stem == u"PRN" || stem == u"AUX" || stem == u"NUL")
        return true;
    if (stem.size() != 4 || !(stem.startsWith(u"COM") || stem.startsWith(u"LPT")))
        return false;
    const char16_t digit = stem.at(3).unicode();
    return (digit >= u'1' && digit <= u'9') || digit == u'\u00B9' || digit == u'\u00B2' ||
           digit == u'\u00B3';
}

} // namespace

bool isUsableQuestName(const QString& name, NameRules rules) {
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c == u'\0')
            return false;
        if (rules == NameRules::Windows &&
            (c.unicode() < 0x20 || QStringView(u"<>:\"|?*").contains(c)))
            return false;
    }
    if (rules == NameRules::Windows) {
        if (name.endsWith(u'.') || name.endsWith(u' ') || isDeviceName(name))
            return false;
    }
    return true;
}

QString questNameRule(NameRules rules) {
    if (rules == NameRules::Windows)
        return QStringLiteral("cannot contain / \\ < > : \" | ? * or a control character, be a "
                              "device name such as CON, NUL, COM1 or LPT1, or end in a dot or a "
                              "blank");
    return QStringLiteral("cannot contain \"/\" or \"\\\"");
}

QString officialQuestPath(const QString& name) {
    return QStringLiteral("Data/") + checkedName(name) + kExtension;
}

QString customQuestPath(const QString& name) {
    return QStringLiteral("Data/Custom Quests/") + checkedName(name) + kExtension;
}

QString customQuestListPath() {
    return QStringLiteral("customquestlist.tqd");
}

QString settingsPath() {
    return QStringLiteral("settings.tqd");
}

void deleteCustomQuest(const QString& name) {
    const QString path = customQuestPath(name);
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
