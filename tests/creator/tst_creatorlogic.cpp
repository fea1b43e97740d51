// Brindlemark's decisions run on its plain states in a scratch working folder, row by row: what
// the main window loads at start, what "Create Quest" and "Remove Quest" write, delete and say, and
// in which order the windows are asked to close or reload.
#include "creator/CreatorLogic.h"
#include "questfiles/QuestDocumentStore.h"
#include "questfiles/QuestFileError.h"
#include "tests/common/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtTest>

using namespace creator;
namespace Store = questfiles::QuestDocumentStore;

namespace {

const QString kClosed = QStringLiteral("[window closed]");
const QString kReloaded = QStringLiteral("[main list reloaded]");
const QString kQuest = QStringLiteral("Rat Hunt");

// Documents that no removal may touch: the quest named "" and others a wildcard would match in the
// quest folder, and an official walkthrough outside it.
const char* const kBystanders[] = {
    "Data/Custom Quests/.tqd",    "Data/Custom Quests/A.tqd", "Data/Custom Quests/B.tqd",
    "Data/Custom Quests/abc.tqd", "Data/Errand.tqd",
};

using testsupport::fileBytes;
using testsupport::readDocument;
using testsupport::writeDocument;

// "path: text" of every file under the quest folder, paths relative to it, sorted; "<no folder>"
// when there is no quest folder.
QStringList questFolder() {
    const QDir folder(QDir::current().absoluteFilePath(QStringLiteral("Data/Custom Quests")));
    if (!folder.exists())
        return {QStringLiteral("<no folder>")};
    QStringList found;
    QDirIterator it(folder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        found << folder.relativeFilePath(path) + QStringLiteral(": ") + readDocument(path);
    }
    found.sort();
    return found;
}

void writeProtect(const QString& path) {
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup |
                                            QFile::ReadOther));
}

void replaceByFolder(const QString& path) {
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkdir(path));
}

// Each row's expected log entry is a list of parts separated by '*', each of which the entry holds.
void expectLog(const QStringList& log, const QStringList& expected) {
    QVERIFY2(log.size() == expected.size(), qPrintable(log.join(QStringLiteral(" | "))));
    for (qsizetype i = 0; i < log.size(); ++i)
        for (const QString& part : expected[i].split(QLatin1Char('*')))
            QVERIFY2(log[i].contains(part), qPrintable(log[i] + QStringLiteral(" lacks ") + part));
}

} // namespace

class CreatorLogicTest : public QObject {
    Q_OBJECT

private:
    testsupport::HeldFolder folder_;
    QStringList log_;
    MessageSink sink_ = [this](const QString& text) { log_ << text; };
    WindowStep close_ = [this] { log_ << kClosed; };

private slots:
    void cleanupTestCase() { folder_.drop(); }

    // Every row starts in a fresh folder holding the list "old list" and the setting "old".
    void init() {
        log_.clear();
        QVERIFY(folder_.make());
        writeDocument(Store::customQuestListPath(), QStringLiteral("old list"));
        writeDocument(Store::settingsPath(), QStringLiteral("old"));
    }

    // The one reading of the settings text, and the text the main window shows for it.
    void settingFromText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reading"); // "closes", "stays open", "other number", "no number"
        QTest::addColumn<QString>("shown");
        // Each row is named by the text, quoted; shown is the text itself unless given.
        const auto rows = [](const QStringList& texts, const QString& reading,
                             const QString& shown = {}) {
            for (const QString& text : texts) {
                const QString name = QString(text).replace(u'\n', QStringLiteral("\\n"));
                QTest::newRow(qPrintable(u'"' + name + u'"'))
                    << text << reading << (shown.isNull() ? text : shown);
            }
        };
        rows({"0", " 0.0 "}, "stays open", "0");
        rows({"1", "1.0", "  1 \n"}, "closes", "1");
        rows({"2", "-1", "0.5"}, "other number");
        rows({"", "yes", "1 1", "1\n1"}, "no number");
    }
    void settingFromText() {
        QFETCH(QString, text);
        QFETCH(QString, reading);
        QFETCH(QString, shown);
        const Setting setting = Setting::fromText(text);
        QCOMPARE(setting.closeAfterAdd, reading == QLatin1String("closes"));
        QCOMPARE(setting.unusable.has_value(), reading.endsWith(QLatin1String("number")));
        if (setting.unusable) {
            QCOMPARE(setting.unusable->isNumber, reading == QLatin1String("other number"));
            QCOMPARE(setting.unusable->text, text);
        }
        QCOMPARE(setting.text(), shown);
    }

    void loadAtStart_data() {
        QTest::addColumn<QStringList>("broken"); // the files missing or made folders
        QTest::addColumn<bool>("asFolder");      // else the file is missing
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("message");
        QTest::newRow("both there") << QStringList() << false << "old list"
                                    << "old"
                                    << "";
        QTest::newRow("no list") << QStringList{"customquestlist.tqd"} << false << ""
                                 << "old"
                                 << "\"customquestlist.tqd\"*starts empty";
        QTest::newRow("no settings") << QStringList{"settings.tqd"} << false << "old list"
                                     << "0"
                                     << "\"settings.tqd\"*stays open";
        QTest::newRow("neither") << QStringList{"customquestlist.tqd", "settings.tqd"} << false
                                 << ""
                                 << "0"
                                 << "\"customquestlist.tqd\"*\"settings.tqd\"";
        QTest::newRow("list is a folder") << QStringList{"customquestlist.tqd"} << true << ""
                                          << "old"
                                          << "\"customquestlist.tqd\"";
    }
    void loadAtStart() {
        QFETCH(QStringList, broken);
        QFETCH(bool, asFolder);
        QFETCH(QString, list);
        QFETCH(QString, flag);
        QFETCH(QString, message);
        for (const QString& path : broken) {
            if (asFolder)
                replaceByFolder(path);
            else
                QVERIFY(QFile::remove(path));
        }
        CreatorState state;
        loadCreatorDocuments(state, sink_);
        expectLog(log_, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(state.questList.text(), list);
        QCOMPARE(state.setting.text(), flag);
    }

    // Each row starts from the list "old list" and the setting "old" on disk, and creates the
    // quest with the description "Rats" and the list "new list" under the setting `flag`.
    void create_data() {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("trouble"); // what is in the way, if anything
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QStringList>("quests"); // "path: text" of every file in the quest folder
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("settings");

        const QStringList created{Messages::Created};
        const QStringList closedThenCreated{kClosed, Messages::Created};
        const QStringList ratHunt{QStringLiteral("Rat Hunt.tqd: Rats")};
        const QStringList none;
        const QStringList unusableName{Messages::UnusableName};
        QTest::newRow("flag 0 stays open")
            << "0" << kQuest << "" << created << ratHunt << "new list"
            << "0";
        QTest::newRow("flag 1 closes before the message")
            << "1" << kQuest << "" << closedThenCreated << ratHunt << "new list"
            << "1";
        QTest::newRow("flag 1.0 is read as a number and saved as 1")
            << "1.0" << kQuest << "" << closedThenCreated << ratHunt << "new list"
            << "1";
        QTest::newRow("flag 2: nothing at all") << "2" << kQuest << "" << none << none << "old list"
                                                << "old";
        QTest::newRow("flag no number: said, nothing written")
            << "yes" << kQuest << "" << QStringList{"reads \"yes\", which is not a number"} << none
            << "old list"
            << "old";
        QTest::newRow("empty name refused: \".tqd\" could never be loaded")
            << "0"
            << ""
            << "" << QStringList{Messages::NoNameToCreate} << none << "old list"
            << "old";
        QTest::newRow("name with blanks and case kept")
            << "0"
            << " rat  HUNT"
            << "" << created << QStringList{" rat  HUNT.tqd: Rats"} << "new list"
            << "0";
        // Without a way to ask (no question sink) a name in use is never replaced.
        QTest::newRow("a quest of that name is kept when nobody can be asked")
            << "0" << kQuest << "quest exists" << none
            << QStringList{"Rat Hunt.tqd: Old text\nthat was longer"} << "old list"
            << "old";
        QTest::newRow("slash refused") << "1"
                                       << "Guild/Quest"
                                       << "guild folder" << unusableName << none << "old list"
                                       << "old";
        QTest::newRow("backslash refused") << "1"
                                           << "Guild\\Quest"
                                           << "guild folder" << unusableName << none << "old list"
                                           << "old";
        QTest::newRow("parent folder refused") << "1"
                                               << "../../customquestlist"
                                               << "" << unusableName << none << "old list"
                                               << "old";
        QTest::newRow("quest folder missing")
            << "1" << kQuest << "quest folder missing"
            << QStringList{"Could not save \"Data/Custom Quests/Rat Hunt.tqd\": *\n\nNothing was "
                           "saved."}
            << QStringList{"<no folder>"} << "old list"
            << "old";
        QTest::newRow("list write-protected")
            << "1" << kQuest << "list write-protected"
            << QStringList{"Could not save \"customquestlist.tqd\": *The quest description was "
                           "saved; the quest list and the setting were not."}
            << ratHunt << "old list"
            << "old";
        QTest::newRow("list a folder")
            << "1" << kQuest << "list a folder"
            << QStringList{"Could not save \"customquestlist.tqd\": *The quest description was "
                           "saved; the quest list and the setting were not."}
            << ratHunt << "<folder>"
            << "old";
        QTest::newRow("settings a folder")
            << "1" << kQuest << "settings a folder"
            << QStringList{"Could not save \"settings.tqd\": *The quest description and the "
                           "quest list were saved; the setting was not."}
            << ratHunt << "new list"
            << "<folder>";
    }
    void create() {
        QFETCH(QString, flag);
        QFETCH(QString, name);
        QFETCH(QString, trouble);
        QFETCH(QStringList, log);
        QFETCH(QStringList, quests);
        QFETCH(QString, list);
        QFETCH(QString, settings);
        if (trouble == QLatin1String("quest exists"))
            writeDocument(Store::customQuestPath(name),
                          QStringLiteral("Old text\nthat was longer"));
        else if (trouble == QLatin1String("guild folder"))
            QVERIFY(QDir().mkpath(QStringLiteral("Data/Custom Quests/Guild")));
        else if (trouble == QLatin1String("quest folder missing"))
            QVERIFY(QDir(QStringLiteral("Data/Custom Quests")).removeRecursively());
        else if (trouble == QLatin1String("list write-protected"))
            writeProtect(Store::customQuestListPath());
        else if (trouble == QLatin1String("list a folder"))
            replaceByFolder(Store::customQuestListPath());
        else if (trouble == QLatin1String("settings a folder"))
            replaceByFolder(Store::settingsPath());

        CreatorState state;
        state.questName = name;
        state.description.setText(QStringLiteral("Rats"));
        state.questList.setText(QStringLiteral("new list"));
        state.setting = Setting::fromText(flag);
        createQuest(state, close_, sink_);

        expectLog(log_, log);
        QCOMPARE(questFolder(), quests);
        QCOMPARE(readDocument(Store::customQuestListPath()), list);
        QCOMPARE(readDocument(Store::settingsPath()), settings);
        // A saved setting is, byte for byte, a document holding just that digit.
        if (settings == QLatin1String("0") || settings == QLatin1String("1")) {
            writeDocument(QStringLiteral("digit.tqd"), settings);
            QCOMPARE(fileBytes(Store::settingsPath()), fileBytes(QStringLiteral("digit.tqd")));
        }
    }

    void createAfterFailedLoad_data() {
        QTest::addColumn<bool>("listThere");
        QTest::addColumn<bool>("settingsThere");
        QTest::newRow("no list") << false << true;
        QTest::newRow("no settings") << true << false;
        QTest::newRow("neither") << false << false;
    }
    // What could not be read at start does not stop a creation: the list is saved as it stands
    // (empty when it could not be read), the setting as 0, and the window stays open.
    void createAfterFailedLoad() {
        QFETCH(bool, listThere);
        QFETCH(bool, settingsThere);
        writeDocument(Store::settingsPath(), QStringLiteral("0"));
        if (!listThere)
            QVERIFY(QFile::remove(Store::customQuestListPath()));
        if (!settingsThere)
            QVERIFY(QFile::remove(Store::settingsPath()));
        CreatorState state;
        loadCreatorDocuments(state, sink_);
        QCOMPARE(log_.size(), 1);
        log_.clear();

        state.questName = kQuest;
        state.description.setText(QStringLiteral("Rats"));
        createQuest(state, close_, sink_);
        QCOMPARE(log_, QStringList{Messages::Created});
        QCOMPARE(questFolder(), QStringList{QStringLiteral("Rat Hunt.tqd: Rats")});
        QCOMPARE(readDocument(Store::customQuestListPath()),
                 listThere ? QStringLiteral("old list") : QString());
        QCOMPARE(readDocument(Store::settingsPath()), QStringLiteral("0"));
    }

    // Which document a new quest would replace, under either set of rules on any platform.
    void existingCustomQuest_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("posix"); // what is found; "<none>" for nothing
        QTest::addColumn<QString>("windows");
        // Under the Posix rules only the file system's own answer counts: on Windows its file
        // names ignore letter case whatever the rules say.
#ifdef Q_OS_WIN
        const auto posixOther = [](const char* typed) { return QString::fromLatin1(typed); };
#else
        const auto posixOther = [](const char*) { return QStringLiteral("<none>"); };
#endif
        QTest::newRow("same name") << "Old Mill"
                                   << "Old Mill"
                                   << "Old Mill";
        QTest::newRow("other letter case") << "old mill" << posixOther("old mill") << "Old Mill";
        QTest::newRow("upper case") << "OLD MILL" << posixOther("OLD MILL") << "Old Mill";
        QTest::newRow("hidden document") << ".Hidden"
                                         << ".Hidden"
                                         << ".Hidden";
        QTest::newRow("hidden, other case") << ".hidden" << posixOther(".hidden") << ".Hidden";
        QTest::newRow("extension in other case") << "Loud" << posixOther("Loud") << "Loud";
        QTest::newRow("a folder is no document") << "Cellar"
                                                 << "<none>"
                                                 << "<none>";
        QTest::newRow("a name that only starts alike") << "Old"
                                                       << "<none>"
                                                       << "<none>";
        QTest::newRow("unknown") << "New Quest"
                                 << "<none>"
                                 << "<none>";
        QTest::newRow("refused name") << "../Old Mill"
                                      << "<none>"
                                      << "<none>";
    }
    void existingCustomQuest() {
        QFETCH(QString, name);
        QFETCH(QString, posix);
        QFETCH(QString, windows);
        for (const char* quest : {"Old Mill", ".Hidden"})
            writeDocument(Store::customQuestPath(QString::fromLatin1(quest)), QStringLiteral("q"));
        writeDocument(QStringLiteral("Data/Custom Quests/Loud.TQD"), QStringLiteral("q"));
        QVERIFY(QDir().mkpath(QStringLiteral("Data/Custom Quests/Cellar.tqd")));
        writeDocument(QStringLiteral("Data/Old Mill.tqd"), QStringLiteral("official"));
        const auto found = [&](Store::NameRules rules) {
            return creator::existingCustomQuest(name, rules).value_or(QStringLiteral("<none>"));
        };
        QCOMPARE(found(Store::NameRules::Posix), posix);
        QCOMPARE(found(Store::NameRules::Windows), windows);
    }

    // A name in use, in the letter-case rule of the platform: asked first, titled by the window;
    // Yes replaces the document (one file stays), No writes nothing at all.
    void replaceAQuestInUse_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("asked");    // the name the question gives; "" when none is asked
        QTest::addColumn<QString>("oldQuest"); // "Old Mill" on disk afterwards
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QString>("list");
        const QStringList created{Messages::Created};
        QTest::newRow("yes replaces") << "Old Mill" << true << "Old Mill"
                                      << "new text" << created << "new list";
        QTest::newRow("no writes nothing") << "Old Mill" << false << "Old Mill"
                                           << "old text" << QStringList() << "old list";
#ifdef Q_OS_WIN
        QTest::newRow("other letter case is the same quest: no")
            << "old mill" << false << "Old Mill"
            << "old text" << QStringList() << "old list";
        QTest::newRow("other letter case is the same quest: yes")
            << "OLD MILL" << true << "Old Mill"
            << "new text" << created << "new list";
#else
        QTest::newRow("other letter case is another quest") << "old mill" << false << ""
                                                            << "old text" << created << "new list";
#endif
        QTest::newRow("a new name asks nothing") << "New Mill" << false << ""
                                                 << "old text" << created << "new list";
    }
    void replaceAQuestInUse() {
        QFETCH(QString, name);
        QFETCH(bool, answer);
        QFETCH(QString, asked);
        QFETCH(QString, oldQuest);
        QFETCH(QStringList, log);
        QFETCH(QString, list);
        writeDocument(Store::customQuestPath(QStringLiteral("Old Mill")),
                      QStringLiteral("old text"));

        CreatorState state;
        state.questName = name;
        state.description.setText(QStringLiteral("new text"));
        state.questList.setText(QStringLiteral("new list"));
        state.setting = Setting::fromText(QStringLiteral("0"));
        QStringList questions;
        QStringList settingsWhenAsked;
        createQuest(state, close_, sink_, [&](const QString& text) {
            questions << text;
            settingsWhenAsked << readDocument(Store::settingsPath());
            return answer;
        });
        // Nothing is written while the question is open.
        for (const QString& settings : settingsWhenAsked)
            QCOMPARE(settings, QStringLiteral("old"));

        QCOMPARE(questions,
                 asked.isEmpty() ? QStringList() : QStringList{replaceQuestQuestion(asked)});
        if (!asked.isEmpty())
            QVERIFY(questions.first().contains(QLatin1Char('"') + asked + QLatin1Char('"')));
        expectLog(log_, log);
        QCOMPARE(readDocument(Store::customQuestPath(QStringLiteral("Old Mill"))), oldQuest);
        QCOMPARE(readDocument(Store::customQuestListPath()), list);
        QCOMPARE(readDocument(Store::settingsPath()),
                 log.isEmpty() ? QStringLiteral("old") : QStringLiteral("0"));
        // A replacement leaves one document of that name; another letter case is another file
        // only where letter case counts.
        const QStringList documents =
            QDir(QStringLiteral("Data/Custom Quests")).entryList(QDir::Files);
        QCOMPARE(documents.size(), (log.isEmpty() || !asked.isEmpty()) ? 1 : 2);
    }

    void saveSetting_data() {
        QTest::addColumn<bool>("closeAfterAdd");
        QTest::addColumn<bool>("blocked"); // settings.tqd is a folder
        QTest::addColumn<QString>("settings");
        QTest::newRow("closes") << true << false << "1";
        QTest::newRow("stays open") << false << false << "0";
        QTest::newRow("cannot be saved: said") << true << true << "<folder>";
    }
    void saveSetting() {
        QFETCH(bool, closeAfterAdd);
        QFETCH(bool, blocked);
        QFETCH(QString, settings);
        if (blocked)
            replaceByFolder(Store::settingsPath());
        creator::saveSetting(Setting{closeAfterAdd, std::nullopt}, sink_);
        QCOMPARE(readDocument(Store::settingsPath()), settings);
        if (blocked)
            expectLog(log_, {"Could not save \"settings.tqd\": *\n\nThe setting holds while this "
                             "window stays open"});
        else
            QCOMPARE(log_, QStringList());
        // Nothing else is written.
        QCOMPARE(readDocument(Store::customQuestListPath()), QStringLiteral("old list"));
    }

    void workingFolder_data() {
        QTest::addColumn<QString>("setup"); // what "Data" is: "folder", "none" or "file"
        QTest::newRow("Data folder present") << "folder";
        QTest::newRow("no Data") << "none";
        QTest::newRow("Data is a file") << "file";
    }
    void workingFolder() {
        QFETCH(QString, setup);
        if (setup != QLatin1String("folder"))
            QVERIFY(QDir(QStringLiteral("Data")).removeRecursively());
        if (setup == QLatin1String("file"))
            writeDocument(QStringLiteral("Data"), QStringLiteral("not a folder"));
        checkWorkingFolder(sink_);
        if (setup == QLatin1String("folder")) {
            QCOMPARE(log_, QStringList());
            return;
        }
        QCOMPARE(log_.size(), 1);
        QVERIFY2(
            log_.first().startsWith(QStringLiteral("Brindlemark was started in the folder \"") +
                                    QDir::toNativeSeparators(QDir::currentPath()) +
                                    QStringLiteral("\", which has no \"Data\" folder")),
            qPrintable(log_.first()));
        QVERIFY(log_.first().contains(QStringLiteral("none can be created or removed")));
    }

    // Each row starts from the list "old list" on disk, the quest "Rat Hunt" and documents that no
    // removal here may touch (see kBystanders), and removes `name` with the edited list "edited
    // list" while the main window's list holds "main list".
    void remove_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("trouble"); // what goes wrong, if anything
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<bool>("questRemains");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("mainList"); // what the main window's list editor holds after

        const QStringList removed{kReloaded, kClosed, Messages::Removed};
        const QStringList invalid{Messages::InvalidQuestToRemove};
        QTest::newRow("removed") << kQuest << "" << removed << false << "edited list"
                                 << "edited list";
        QTest::newRow("main window gone: nothing to reload")
            << kQuest << "no main window" << QStringList{kClosed, Messages::Removed} << false
            << "edited list"
            << "main list";
        QTest::newRow("empty name")
            << ""
            << "" << QStringList{Messages::NoNameToRemove} << true << "old list"
            << "main list";
        // Windows refuses a name that ends in a blank before the list is saved (the name rules).
        if (Store::isUsableQuestName(QStringLiteral("   ")))
            QTest::newRow("blanks only: list saved, no such quest")
                << "   "
                << "" << invalid << true << "edited list"
                << "main list";
        QTest::newRow("unknown quest: list saved") << "Wolf Hunt"
                                                   << "" << invalid << true << "edited list"
                                                   << "main list";
        // Windows refuses the wildcard characters before the list is saved; elsewhere they are
        // part of a name that no quest has.
        for (const char* wildcards : {"*", "???", "[AB]"})
            QTest::addRow("wildcards %s: nothing else deleted", wildcards)
                << wildcards << "" << invalid << true
                << (Store::isUsableQuestName(QLatin1String(wildcards)) ? "edited list" : "old list")
                << "main list";
        QTest::newRow("a separator: nothing touched") << "../Errand"
                                                      << "" << invalid << true << "old list"
                                                      << "main list";
        // Windows file names ignore letter case, as the Explorer does; elsewhere "rat hunt" is a
        // quest that does not exist.
#ifdef Q_OS_WIN
        QTest::newRow("other letter case: removed") << "rat hunt"
                                                    << "" << removed << false << "edited list"
                                                    << "edited list";
#else
        QTest::newRow("other letter case: no such quest") << "rat hunt"
                                                          << "" << invalid << true << "edited list"
                                                          << "main list";
#endif
        QTest::newRow("list write-protected: said with its reason")
            << kQuest << "list write-protected"
            << QStringList{"Could not save \"customquestlist.tqd\": *\n\nNothing was removed."}
            << true << "old list"
            << "main list";
        QTest::newRow("list not read back: removed all the same")
            << kQuest << "reload fails"
            << QStringList{kReloaded, "Your quest has been removed, but the quest list could not "
                                      "be read back*customquestlist.tqd*gone wrong."}
            << false << "edited list"
            << "main list";
    }
    void remove() {
        QFETCH(QString, name);
        QFETCH(QString, trouble);
        QFETCH(QStringList, log);
        QFETCH(bool, questRemains);
        QFETCH(QString, list);
        QFETCH(QString, mainList);
        writeDocument(Store::customQuestPath(kQuest), QStringLiteral("Rats"));
        for (const char* path : kBystanders)
            writeDocument(QLatin1String(path), QStringLiteral("keep"));
        if (trouble == QLatin1String("list write-protected"))
            writeProtect(Store::customQuestListPath());

        RemovalState state;
        state.questName = name;
        state.questList.setText(QStringLiteral("edited list"));
        questfiles::RichTextDocument mainEditor;
        mainEditor.setText(QStringLiteral("main list"));
        WindowStep reload = [&] {
            log_ << kReloaded;
            if (trouble == QLatin1String("reload fails"))
                throw questfiles::QuestFileError(Store::customQuestListPath(),
                                                 QStringLiteral("gone wrong"));
            mainEditor.setFileName(Store::customQuestListPath());
        };
        if (trouble == QLatin1String("no main window"))
            reload = nullptr;
        removeQuest(state, reload, close_, sink_);

        expectLog(log_, log);
        QCOMPARE(QFile::exists(Store::customQuestPath(kQuest)), questRemains);
        for (const char* path : kBystanders)
            QVERIFY2(QFile::exists(QLatin1String(path)), path);
        QCOMPARE(readDocument(Store::customQuestListPath()), list);
        QCOMPARE(mainEditor.text(), mainList);
    }
};

QTEST_GUILESS_MAIN(CreatorLogicTest)
#include "tst_creatorlogic.moc"
