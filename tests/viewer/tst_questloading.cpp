// The quest logic of the main window, run on a ViewerState in a scratch working folder.
#include "questfiles/QuestDocumentStore.h"
#include "tests/common/TestSupport.h"
#include "viewer/QuestCatalogue.h"
#include "viewer/QuestLoading.h"
#include "viewer/ViewerState.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace viewer;

namespace {

const QString kTrustCaption = QStringLiteral("Kestrune    |Current Quest: Trust|");

using testsupport::writeDocument;

// A failed load's message: the fixed text, then the absolute folder it looked in.
QString failure(const QString& text, const QString& folder) {
    // The expected message is built from QDir::currentPath() at the moment of the call, so it
    // matches only while the scratch folder is the working folder; for example, a working folder
    // of /tmp/w and the folder "Data" give the text, a blank line, then Looked in the folder
    // "/tmp/w/Data". with native separators on Windows.
    return text + QStringLiteral("\n\nLooked in the folder \"") +
           QDir::toNativeSeparators(QDir::currentPath() + u'/' + folder) + QStringLiteral("\".");
}

// Every refused or failed custom load in these tests expects this one message, whether the quest
// is missing, the name is a device name or the name holds a separator.
QString customFailure() {
    return failure(Messages::InvalidCustomQuest, QStringLiteral("Data/Custom Quests"));
}

// A failed official load names the entry itself and looks only in Data.
QString officialFailure(const QString& entry) {
    return failure(Messages::officialQuestUnavailable(entry), QStringLiteral("Data"));
}

} // namespace

// QtTest runs the private slots in declaration order, calling init before each test function and
// initTestCase and cleanupTestCase once around them all.
class QuestLoadingTest : public QObject {
    Q_OBJECT

private:
    // Created in initTestCase and dropped in cleanupTestCase, so every document written in
    // initTestCase is there for all test functions.
    testsupport::HeldFolder folder_;
    // Filled by sink_ and cleared by init and by startWithTrust, so each check sees only the
    // messages of the command under test.
    QStringList messages_;
    // Captures this, so any load given sink_ appends its messages to messages_ in the order they
    // are sent.
    MessageSink sink_ = [this](const QString& text) { messages_ << text; };

    // A state showing the official quest "Trust", the starting point of every load case.
    void startWithTrust(ViewerState& state) {
        // Reads Data/Trust.tqd written in initTestCase; the checks below stop the test early if
        // that starting point is wrong.
        loadOfficialQuest(state, QStringLiteral("Trust"), sink_);
        QCOMPARE(state.caption, kTrustCaption);
        QCOMPARE(state.questText, QStringLiteral("Trust: official walkthrough"));
        // Trust's own load must not count towards the outcome checked afterwards.
        messages_.clear();
    }

    // Checks a load against the current row's message, caption, text and fileName columns.
    void expectOutcome(const ViewerState& state) {
        // The fetches need these four columns, which both officialEntry_data and customName_data
        // declare with the same names.
        QFETCH(QString, message);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QFETCH(QString, fileName);
        // An empty message column means that no message was sent at all, not that one empty
        // message was sent.
        QCOMPARE(messages_, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(state.caption, caption);
        QCOMPARE(state.questText, text);
        // The displayed text and the document's own text are compared to the same value, so the
        // two must agree after both successful and failed loads.
        QCOMPARE(state.questDocument.text(), text);
        QCOMPARE(state.questDocument.fileName(), fileName);
    }

private slots:
    void initTestCase() {
        // A failure here ends the whole test case, as no document could be written.
        QVERIFY(folder_.make());
        writeDocument(QStringLiteral("Data/Trust.tqd"),
                      QStringLiteral("Trust: official walkthrough"));
        writeDocument(QStringLiteral("Data/Errand.tqd"),
                      QStringLiteral("Errand: official walkthrough\nsecond line"));
        // The apostrophe and the blank must survive in the path that is built from the entry.
        writeDocument(QStringLiteral("Data/Balork's Evil.tqd"), QStringLiteral("Balork: official"));
        // Errand exists in both folders with different texts, so the text shown tells which folder
        // was read.
        writeDocument(QStringLiteral("Data/Custom Quests/Errand.tqd"),
                      QStringLiteral("Errand: my own version"));
        // Blanks on both sides of the name; this file is used only where the store accepts such a
        // name.
        writeDocument(QStringLiteral("Data/Custom Quests/ Errand .tqd"),
                      QStringLiteral("Errand with blanks around"));
    }
    void cleanupTestCase() { folder_.drop(); }
    void init() { messages_.clear(); }

    // The window shows a text afresh when the logic set it, even to the same value, and leaves it
    // (and its scroll place) alone when a command was refused.
    void textChangesAreCounted() {
        ViewerState state;
        startWithTrust(state);
        // The counter rises each time questText is set, so the value after Trust is the baseline.
        const quint64 afterTrust = state.questTextChanges;
        QVERIFY(afterTrust > 0);
        // Setting the same text again still counts as a change.
        loadOfficialQuest(state, QStringLiteral("Trust"), sink_);
        QVERIFY(state.questTextChanges > afterTrust);
        const quint64 afterReload = state.questTextChanges;
        // A divider, an empty name and the placeholder are all refused, and none of them may touch
        // the counter.
        loadOfficialQuest(state, islandDividers().first(), sink_);
        loadCustomQuest(state, QString(), sink_);
        loadCustomQuest(state, kNamePlaceholder, sink_);
        QCOMPARE(state.questTextChanges, afterReload);
        // Unloading sets the text, even though nothing else changes.
        unloadQuest(state);
        QVERIFY(state.questTextChanges > afterReload);
        // The list counter is kept apart from the quest counter: no quest command above moved it.
        QCOMPARE(state.customListTextChanges, quint64(0));
        loadCustomQuestList(state, sink_);
        QVERIFY(state.customListTextChanges > 0);
    }

    void catalogueShape() {
        const QStringList& list = questCatalogue();
        // 72 entries are 65 quests, 4 dividers and 3 blanks; the blanks sit before the second,
        // third and fourth dividers.
        QCOMPARE(list.size(), 72);
        // Each divider is an island name placed between two runs of five backslashes.
        const QString rule(5, QLatin1Char('\\'));
        QCOMPARE(islandDividers(),
                 QStringList({rule + "Arakas" + rule, rule + "Raven's Dust" + rule,
                              rule + "Stoneheim" + rule, rule + "Add-On" + rule}));
        // Quests per island, and each blank entry directly above the next divider.
        QList<int> perIsland;
        for (qsizetype i = 0; i < list.size(); ++i) {
            switch (entryKind(list[i])) {
            case EntryKind::Divider:
                // A divider must be the first entry or come directly after a blank one.
                QCOMPARE(i == 0 ? QString() : list[i - 1], QString());
                // Each divider starts the quest count of a new island.
                perIsland << 0;
                break;
            case EntryKind::Blank:
                // A blank entry can never be the last one, because a divider must follow it.
                QVERIFY(i + 1 < list.size());
                QCOMPARE(entryKind(list[i + 1]), EntryKind::Divider);
                break;
            case EntryKind::Quest:
                // A quest placed before the first divider would belong to no island.
                QVERIFY(!perIsland.isEmpty());
                ++perIsland.last();
                break;
            }
        }
        QCOMPARE(perIsland, QList<int>({22, 26, 12, 5}));
        // Index 0 is the Arakas divider, so Errand is the first Arakas quest.
        QCOMPARE(list.indexOf(QStringLiteral("Errand")), 1);
        // Arakas quests fill indices 1 to 22, so Balork's Evil is the last of them, followed by
        // the blank at 23 and the next divider at 24.
        QCOMPARE(list.indexOf(QStringLiteral("Balork's Evil")), 22);
        QCOMPARE(list.last(), QStringLiteral("Plane Walking Quest"));
        QStringList quests = list;
        // Only quest entries are kept, dropping the dividers and blanks.
        quests.removeIf([](const QString& e) { return entryKind(e) != EntryKind::Quest; });
        QCOMPARE(quests.size(), 65);
        // removeDuplicates returns how many entries it dropped, so 0 means every quest name is
        // distinct.
        QCOMPARE(quests.removeDuplicates(), 0);
    }

    void officialEntry_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("message"); // "" for none
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");     // the quest display and the document's text
        QTest::addColumn<QString>("fileName"); // the path the document holds afterwards

        const QString trustText = QStringLiteral("Trust: official walkthrough");
        const QString trustPath = QStringLiteral("Data/Trust.tqd");
        // Each of the four dividers is refused with the same message, and Trust stays shown with
        // its document path.
        for (const QString& divider : islandDividers())
            QTest::addRow("divider %s", qPrintable(divider))
                << divider << Messages::DividerSelected << kTrustCaption << trustText << trustPath;
        // The blank entry is the empty string.
        QTest::newRow("blank entry")
            << QString() << Messages::BlankSelected << kTrustCaption << trustText << trustPath;
        // A successful load puts the entry between "Current Quest: " and a bar, and reads
        // Data/<entry>.tqd.
        QTest::newRow("quest") << "Errand" << QString() << "Kestrune    |Current Quest: Errand|"
                               << "Errand: official walkthrough\nsecond line"
                               << "Data/Errand.tqd";
        QTest::newRow("apostrophe and blank kept")
            << "Balork's Evil" << QString() << "Kestrune    |Current Quest: Balork's Evil|"
            << "Balork: official"
            << "Data/Balork's Evil.tqd";
        // Failures empty the display and keep the caption.
        QTest::newRow("document missing") << "Stone of Life" << officialFailure("Stone of Life")
                                          << kTrustCaption << QString() << QString();
        const QString rule(5, QLatin1Char('\\'));
        // Divider matching is case-sensitive, so a lower-case divider is looked up as a quest
        // document, fails and empties the display.
        QTest::newRow("divider in other letter case is no divider")
            << rule + "arakas" + rule << officialFailure(rule + "arakas" + rule) << kTrustCaption
            << QString() << QString();
    }

    void officialEntry() {
        QFETCH(QString, entry);
        ViewerState state;
        startWithTrust(state);
        loadOfficialQuest(state, entry, sink_);
        expectOutcome(state);
        // An official load leaves questName at the placeholder, whatever the outcome of the row.
        QCOMPARE(state.questName, QStringLiteral("Quest Name Here"));
    }

    void missingOfficialMessageNamesTheQuest() {
        // The message must name both the quest in quotes and its relative path with forward
        // slashes.
        const QString text = Messages::officialQuestUnavailable(QStringLiteral("Stone of Life"));
        QVERIFY(text.contains(QStringLiteral("\"Stone of Life\"")));
        QVERIFY(text.contains(QStringLiteral("Data/Stone of Life.tqd")));
    }

    void customName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fileName");

        const QString trustText = QStringLiteral("Trust: official walkthrough");
        const QString trustPath = QStringLiteral("Data/Trust.tqd");
        // Unlike a failed official load, a refused custom name keeps Trust's text, caption and
        // document in place.
        QTest::newRow("empty") << QString() << Messages::EmptyName << kTrustCaption << trustText
                               << trustPath;
        // The placeholder is refused only in its exact spelling, as the next row shows.
        QTest::newRow("placeholder") << "Quest Name Here" << Messages::PlaceholderName
                                     << kTrustCaption << trustText << trustPath;
        // In lower case it is treated as an ordinary name, which then fails because no such
        // document exists.
        QTest::newRow("placeholder in lower case is a name")
            << "quest name here" << customFailure() << kTrustCaption << trustText << trustPath;
        // A custom caption adds two blanks and "(Custom Quest)" after the closing bar.
        QTest::newRow("custom folder, never the official one")
            << "Errand" << QString() << "Kestrune    |Current Quest: Errand|  (Custom Quest)"
            << "Errand: my own version"
            << "Data/Custom Quests/Errand.tqd";
        // Windows refuses a name that ends in a blank (the store's name rules).
        if (questfiles::QuestDocumentStore::isUsableQuestName(QStringLiteral(" Errand ")))
            QTest::newRow("blanks kept") << " Errand " << QString()
                                         << "Kestrune    |Current Quest:  Errand |  (Custom Quest)"
                                         << "Errand with blanks around"
                                         << "Data/Custom Quests/ Errand .tqd";
        // A missing quest here; on Windows a refused name, never the console device.
        QTest::newRow("device name")
            << "CON" << customFailure() << kTrustCaption << trustText << trustPath;
        // A quest that is not found leaves the one shown before in place.
        QTest::newRow("missing") << "Gone" << customFailure() << kTrustCaption << trustText
                                 << trustPath;
        // "Data/Custom Quests/../Errand.tqd" exists: a separator must not reach the official one.
        QTest::newRow("separator")
            << "../Errand" << customFailure() << kTrustCaption << trustText << trustPath;
        // A backslash path that climbs out of the folder must be refused in the same way as the
        // forward-slash one.
        QTest::newRow("backslash")
            << "..\\Errand" << customFailure() << kTrustCaption << trustText << trustPath;
    }

    // Each row starts from Trust, so a failure shows up as Trust still being displayed.
    void customName() {
        QFETCH(QString, name);
        ViewerState state;
        startWithTrust(state);
        loadCustomQuest(state, name, sink_);
        expectOutcome(state);
    }

    // The starting point here is a custom quest rather than Trust, to show that a failure keeps
    // that one shown as well.
    void failedLoadKeepsTheCustomQuestShown() {
        ViewerState state;
        loadCustomQuest(state, QStringLiteral("Errand"), sink_);
        QVERIFY(state.questIsCustom);
        // Taken before the failing load, so the count can show that the text was not set again.
        const quint64 changes = state.questTextChanges;
        loadCustomQuest(state, QStringLiteral("Gone"), sink_);
        QCOMPARE(messages_, QStringList{customFailure()});
        QCOMPARE(state.caption,
                 QStringLiteral("Kestrune    |Current Quest: Errand|  (Custom Quest)"));
        QCOMPARE(state.questText, QStringLiteral("Errand: my own version"));
        QCOMPARE(state.questDocument.fileName(), QStringLiteral("Data/Custom Quests/Errand.tqd"));
        QVERIFY(state.questIsCustom);
        // Not set again, so the display keeps its scroll place too.
        QCOMPARE(state.questTextChanges, changes);
    }

    // The sink reads the display when it is called, which shows whether the text changed before
    // the message was sent.
    void failureMessageSeesTheQuestStillShown() {
        ViewerState state;
        startWithTrust(state);
        // Left unchanged if the sink is never called, so that case fails the comparison as well.
        QString displayAtMessage = QStringLiteral("not called");
        loadCustomQuest(state, QStringLiteral("Gone"),
                        [&](const QString&) { displayAtMessage = state.questText; });
        QCOMPARE(displayAtMessage, QStringLiteral("Trust: official walkthrough"));
    }

    void customFlagFollowsTheQuestShown() {
        ViewerState state;
        QVERIFY(!state.questIsCustom);
        loadCustomQuest(state, QStringLiteral("Errand"), sink_);
        QVERIFY(state.questIsCustom);
        loadOfficialQuest(state, QStringLiteral("Trust"), sink_);
        QVERIFY(!state.questIsCustom);
        loadCustomQuest(state, QStringLiteral("Errand"), sink_);
        unloadQuest(state);
        QVERIFY(!state.questIsCustom);
        // An official walkthrough that cannot be read leaves no custom quest shown either.
        loadCustomQuest(state, QStringLiteral("Errand"), sink_);
        // No Nowhere document exists; the failed official load both empties the display and clears
        // the custom flag.
        loadOfficialQuest(state, QStringLiteral("Nowhere"), sink_);
        QVERIFY(!state.questIsCustom);
    }

    // Each load reads the document from disk again instead of keeping the text of an earlier load
    // of the same name.
    void documentChangedOnDiskShowsNewText() {
        writeDocument(QStringLiteral("Data/Nightsword.tqd"), QStringLiteral("first version"));
        writeDocument(QStringLiteral("Data/Custom Quests/Mine.tqd"), QStringLiteral("mine, first"));
        ViewerState state;
        loadOfficialQuest(state, QStringLiteral("Nightsword"), sink_);
        QCOMPARE(state.questText, QStringLiteral("first version"));
        // The same path is rewritten between two loads of the same quest.
        writeDocument(QStringLiteral("Data/Nightsword.tqd"), QStringLiteral("second version"));
        loadOfficialQuest(state, QStringLiteral("Nightsword"), sink_);
        QCOMPARE(state.questText, QStringLiteral("second version"));

        loadCustomQuest(state, QStringLiteral("Mine"), sink_);
        QCOMPARE(state.questText, QStringLiteral("mine, first"));
        writeDocument(QStringLiteral("Data/Custom Quests/Mine.tqd"), QStringLiteral("mine, again"));
        loadCustomQuest(state, QStringLiteral("Mine"), sink_);
        QCOMPARE(state.questText, QStringLiteral("mine, again"));
        QVERIFY(messages_.isEmpty());
    }

    void unload_data() {
        testsupport::addTrueFalseRows("loadFirst", "after a load", "with nothing loaded");
    }

    void unload() {
        // Unloading is checked both with nothing loaded yet and after a custom quest was shown.
        QFETCH(bool, loadFirst);
        ViewerState state;
        if (loadFirst)
            loadCustomQuest(state, QStringLiteral("Errand"), sink_);
        unloadQuest(state);
        // Unloading always gives the None caption, whether or not something was loaded.
        QCOMPARE(state.caption, QStringLiteral("Kestrune    |Current Quest: None|"));
        QCOMPARE(state.questDocument.fileName(), QString());
        QCOMPARE(state.questDocument.text(), QString());
        QCOMPARE(state.questText, QString());
        QVERIFY(messages_.isEmpty());
    }

    void startingState() {
        // Constructed only, with no command run, to check the defaults the window starts from.
        const ViewerState state;
        QCOMPARE(state.caption, QStringLiteral("Kestrune    |Current Quest: None|"));
        QCOMPARE(state.questName, QStringLiteral("Quest Name Here"));
        // White theme, inverse off, standard typeface.
        QCOMPARE(state.theme, ThemeId::White);
        QVERIFY(!state.inverse);
        QVERIFY(!state.gameFont);
        QCOMPARE(state.questDocument.fileName(), QString());
    }

    void customQuestList_data() {
        // "file" writes the list, "none" leaves it absent and "folder" makes a folder with the
        // list's name so that reading it fails.
        QTest::addColumn<QString>("setup"); // "file", "none" or "folder"
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("messages");
        QTest::newRow("present") << "file"
                                 << "My First Quest\nAnother One" << 0;
        // A missing list is not an error: the text is empty and no message is sent.
        QTest::newRow("missing: empty, no word") << "none" << QString() << 0;
        QTest::newRow("unreadable: empty, one message") << "folder" << QString() << 1;
    }

    void customQuestList() {
        QFETCH(QString, setup);
        QFETCH(QString, text);
        QFETCH(int, messages);

        ViewerState state;
        QString listFolder;
        {
            // The scratch folder exists only within this block, so the load and the path read both
            // happen inside it.
            const testsupport::WorkFolder folder;
            QVERIFY(folder.isValid());
            if (setup == QLatin1String("file"))
                writeDocument(QStringLiteral("customquestlist.tqd"), text);
            else if (setup == QLatin1String("folder"))
                QVERIFY(QDir().mkdir(QStringLiteral("customquestlist.tqd")));
            // Read where the list was set up, so it matches the folder that the message names.
            listFolder = QDir::currentPath();
            loadCustomQuestList(state, sink_);
        }

        QCOMPARE(state.customListText, text);
        QCOMPARE(messages_.size(), messages);
        // The list failure follows the same pattern as failure(): the file name, then the folder
        // it looked in.
        if (messages) {
            QVERIFY(messages_.first().contains(QStringLiteral("customquestlist.tqd")));
            const QString folder = QDir::toNativeSeparators(listFolder);
            QVERIFY2(messages_.first().endsWith(QStringLiteral("Looked in the folder \"") + folder +
                                                QStringLiteral("\".")),
                     qPrintable(messages_.first()));
        }
        // Loading the list never touches the quest caption.
        QCOMPARE(state.caption, QStringLiteral("Kestrune    |Current Quest: None|"));
    }

    // The list read again while the program runs: each step changes the file, then reads it.
    void customQuestListFollowsTheFile() {
        const testsupport::WorkFolder folder;
        QVERIFY(folder.isValid());
        const QString list = QStringLiteral("customquestlist.tqd");
        ViewerState state;
        // No list exists yet, so the starting text is empty.
        loadCustomQuestList(state, sink_);
        QCOMPARE(state.customListText, QString());

        // what labels the failure; change alters the file; shown is the text expected afterwards;
        // setAgain says whether the list text must be set again.
        struct Step {
            const char* what;
            std::function<void()> change;
            QString shown;
            bool setAgain;
        };
        // The steps depend on each other in order: each acts on the file state left by the one
        // before it.
        const std::vector<Step> steps = {
            {"created", [&] { writeDocument(list, QStringLiteral("First")); }, "First", true},
            {"replaced", [&] { writeDocument(list, QStringLiteral("First\nSecond")); },
             "First\nSecond", true},
            {"rewritten unchanged", [&] { writeDocument(list, QStringLiteral("First\nSecond")); },
             "First\nSecond", false},
            {"unreadable: kept",
             [&] {
                 QVERIFY(QFile::remove(list));
                 // A folder with the list's name makes the file unreadable; the last good text
                 // stays shown and is not set again.
                 QVERIFY(QDir().mkdir(list));
             },
             "First\nSecond", false},
            {"removed", [&] { QVERIFY(QDir().rmdir(list)); }, QString(), true},
            {"still missing", [] {}, QString(), false},
        };
        for (const Step& step : steps) {
            step.change();
            const quint64 before = state.customListTextChanges;
            // Unlike loadCustomQuestList, this reload takes no sink, so unreadable or missing
            // lists send no message.
            reloadCustomQuestList(state);
            QVERIFY2(state.customListText == step.shown, step.what);
            // Writing identical content or reading an unreadable list must not set the text again;
            // only a real change of text does.
            QVERIFY2((state.customListTextChanges != before) == step.setAgain, step.what);
        }
        QVERIFY(messages_.isEmpty());
    }

    void workingFolder_data() {
        QTest::addColumn<QString>("setup"); // what "Data" is: "folder", "none" or "file"
        QTest::addColumn<bool>("warned");
        QTest::newRow("Data folder present") << "folder" << false;
        QTest::newRow("no Data") << "none" << true;
        QTest::newRow("Data is a file") << "file" << true;
    }

    void workingFolder() {
        QFETCH(QString, setup);
        QFETCH(bool, warned);
        QString here;
        {
            const testsupport::WorkFolder folder;
            QVERIFY(folder.isValid());
            // The present-folder row does nothing and expects no warning, so the work folder
            // already contains Data; the other rows remove it first.
            if (setup != QLatin1String("folder"))
                QVERIFY(QDir(QStringLiteral("Data")).removeRecursively());
            // A plain file named Data counts as a missing Data folder.
            if (setup == QLatin1String("file"))
                writeDocument(QStringLiteral("Data"), QStringLiteral("not a folder"));
            here = QDir::currentPath();
            // The check runs while the scratch folder is current, so its warning names that
            // folder.
            checkWorkingFolder(sink_);
        }

        // Exactly one warning when Data is missing or is a file, and none when it is present.
        QCOMPARE(messages_.size(), warned ? 1 : 0);
        if (warned) {
            const QString text = messages_.first();
            QVERIFY2(text.startsWith(QStringLiteral("Kestrune was started in the folder \"") +
                                     QDir::toNativeSeparators(here) +
                                     QStringLiteral("\", which has no \"Data\" folder")),
                     qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("quest documents are not there")));
        }
    }
};

// QtTest's main without a GUI application, since these tests use ViewerState rather than windows.
QTEST_GUILESS_MAIN(QuestLoadingTest)
#include "tst_questloading.moc"
