// The finder window, opened and used through Kestrune's main window on the offscreen platform, in
// a scratch working folder.
#include "finder/FinderLogic.h"
#include "forms/Colors.h"
#include "forms/MessageBox.h"
#include "tests/common/OffscreenWarnings.h"
#include "tests/common/TestSupport.h"
#include "tests/common/WindowTestRun.h"
#include "viewer/FindQuestWindow.h"
#include "viewer/MainWindow.h"
#include "viewer/QuestLoading.h"
#include "viewer/Themes.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>
#include <memory>

using namespace viewer;

namespace {

using testsupport::writeDocument;

const QString kTarantulaText = QStringLiteral("Tarantula Eyes\nStart: Aloysius, in the castle of "
                                              "Silversky.\n") +
                               QStringLiteral("Walk on and on.\n").repeated(150) +
                               QStringLiteral("Then say \"kalastor\" to him.");

} // namespace

class TestFindQuest : public QObject {
    Q_OBJECT

private:
    template <typename T = QWidget> T* mainChild(const char* name) {
        return run_.window->findChild<T*>(QLatin1String(name));
    }
    QWidget* finderWindow() { return testsupport::visibleWindow(QStringLiteral("frmFindQuest")); }
    template <typename T = QWidget> T* finderChild(const char* name) {
        QWidget* window = finderWindow();
        return window ? window->findChild<T*>(QLatin1String(name)) : nullptr;
    }
    QLineEdit* findBox() { return finderChild<QLineEdit>("txtFind"); }
    QListView* results() { return finderChild<QListView>("lstResults"); }
    QString countLine() { return finderChild<QLabel>("lblCount")->text(); }
    QString questText() { return mainChild<QPlainTextEdit>("Text2")->toPlainText(); }

    // Opens the finder by its shortcut and waits until the quests have been read; null when it
    // did not open or never got them.
    QWidget* openFinder() {
        run_.window->activateWindow();
        if (!QTest::qWaitForWindowActive(run_.window.get()))
            return nullptr;
        QTest::keyClick(run_.window.get(), Qt::Key_F, Qt::ControlModifier);
        QWidget* window = finderWindow();
        if (!window ||
            !QTest::qWaitFor([&] { return countLine() != finder::FinderTexts::Reading; }, 20000))
            return nullptr;
        return window;
    }

    // The rows of the results as a screen reader reads them.
    QStringList rows() {
        QStringList list;
        QAbstractItemModel* model = results()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            list << model->index(row, 0).data(Qt::AccessibleTextRole).toString();
        return list;
    }

    void type(const QString& text) {
        findBox()->setFocus();
        findBox()->selectAll();
        if (text.isEmpty())
            QTest::keyClick(findBox(), Qt::Key_Delete);
        else
            QTest::keyClicks(findBox(), text);
    }

    testsupport::WindowTestRun<MainWindow> run_;

private slots:
    void initTestCase() {
        QVERIFY(run_.startRun(kProgramName));
        writeDocument("Data/Errand.tqd", "Errand\nStart: Gregor, at the gate of Lighthaven.\n"
                                         "1. Say \"errand\" to Gregor.\n"
                                         "2. Bring the letter to Kalastor.");
        writeDocument("Data/Tarantula Eyes.tqd", kTarantulaText);
        writeDocument("Data/Orcish Wristband.tqd",
                      "Orcish Wristband\nStart: Ghundarg.\nBring two pairs of tarantula eyes.");
        writeDocument("Data/Custom Quests/Dragon Hunt.tqd", "Kill the dragon near Silversky.");
        QFile binary("Data/Custom Quests/Broken.tqd");
        QVERIFY(binary.open(QIODevice::WriteOnly));
        binary.write(QByteArray("\0\1\2dragon", 9));
        binary.close();
        writeDocument("customquestlist.tqd", "Dragon Hunt");
    }

    void cleanupTestCase() { run_.endRun(); }
    void init() { QVERIFY(run_.startTest()); }
    void cleanup() { run_.endTest(); }

    // Ctrl+F, the menu item and the popup menu's item open the same single, modeless window;
    // closed, it is made afresh.
    void opensOnce() {
        QWidget* window = openFinder();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), kFindQuestCaption);
        QVERIFY(window->parentWidget() == nullptr);
        QVERIFY(!window->isModal() && !QApplication::activeModalWidget());
        QVERIFY(window->windowFlags() & Qt::Tool);
        QVERIFY(testsupport::isCentred(window));
        QVERIFY(findBox()->hasFocus());
        findBox()->setText("kalastor");
        mainChild<QAction>("o_findquest")->trigger();
        QCOMPARE(finderWindow(), window);
        mainChild<QAction>("o_rcmenufindquest")->trigger();
        QCOMPARE(finderWindow(), window);
        QCOMPARE(findBox()->text(), QStringLiteral("kalastor")); // the same window, as it was
        QVERIFY(run_.window->isEnabled());

        window->close();
        testsupport::flushDeletes();
        QVERIFY(!finderWindow());
        QVERIFY(openFinder());
        QCOMPARE(findBox()->text(), QString());
    }

    // Results follow every keystroke, best first, with the count above them.
    void followsTyping() {
        QVERIFY(openFinder());
        const QString unreadable = "; " + finder::FinderTexts::unreadable(1);
        QCOMPARE(countLine(), finder::FinderTexts::TypeToSearch + unreadable);
        QTest::keyClicks(findBox(), "tarantula");
        // A match in the name alone shows the start line: who gives the quest, and where.
        QCOMPARE(rows(), (QStringList{"Tarantula Eyes, Raven's Dust: Start: Aloysius, in the "
                                      "castle of Silversky.",
                                      "Orcish Wristband, Raven's Dust: Bring two pairs of "
                                      "tarantula eyes."}));
        QCOMPARE(countLine(), "2 quests match" + unreadable);
        QTest::keyClicks(findBox(), " ey");
        QCOMPARE(rows().size(), 2);
        QTest::keyClick(findBox(), Qt::Key_Backspace);
        QTest::keyClick(findBox(), Qt::Key_Backspace);
        QTest::keyClicks(findBox(), "pairs");
        QCOMPARE(rows(), (QStringList{"Orcish Wristband, Raven's Dust: Bring two pairs of "
                                      "tarantula eyes."}));
        QCOMPARE(countLine(), "1 quest matches" + unreadable);
        type("silversky");
        QCOMPARE(rows(),
                 (QStringList{"Tarantula Eyes, Raven's Dust: Start: Aloysius, in the castle of "
                              "Silversky.",
                              "Dragon Hunt, Custom Quest: Kill the dragon near Silversky."}));
        // The results draw (two lines a row) without trouble.
        QVERIFY(!results()->grab().isNull());
        QVERIFY(results()->sizeHintForRow(0) >= 2 * results()->fontMetrics().height());
    }

    void islandChoice_data() {
        QTest::addColumn<QString>("island");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("All") << "All" << QStringList{"Tarantula Eyes", "Dragon Hunt"};
        QTest::newRow("an island") << "Raven's Dust" << QStringList{"Tarantula Eyes"};
        QTest::newRow("another island") << "Arakas" << QStringList{};
        QTest::newRow("custom quests") << "Custom Quests" << QStringList{"Dragon Hunt"};
    }
    void islandChoice() {
        QFETCH(QString, island);
        QFETCH(QStringList, names);
        QVERIFY(openFinder());
        auto* choice = finderChild<QComboBox>("cboIsland");
        QCOMPARE(choice->count(), 6); // All, four islands, Custom Quests
        type("silversky");
        choice->setCurrentText(island);
        QCOMPARE(choice->currentText(), island);
        QStringList found;
        for (const QString& row : rows())
            found << row.section(u',', 0, 0);
        QCOMPARE(found, names);
    }

    // Down moves from the box into the results and Up from the first result back; Escape
    // closes the window.
    void keyboard() {
        QVERIFY(openFinder());
        QTest::keyClick(findBox(), Qt::Key_Down); // nothing to move to yet
        QVERIFY(findBox()->hasFocus());
        type("tarantula");
        QTest::keyClick(findBox(), Qt::Key_Down);
        QVERIFY(results()->hasFocus());
        QCOMPARE(results()->currentIndex().row(), 0);
        QTest::keyClick(results(), Qt::Key_Down);
        QCOMPARE(results()->currentIndex().row(), 1);
        QTest::keyClick(results(), Qt::Key_Up);
        QTest::keyClick(results(), Qt::Key_Up);
        QVERIFY(findBox()->hasFocus());
        QTest::keyClick(findBox(), Qt::Key_Escape);
        testsupport::flushDeletes();
        QVERIFY(!finderWindow());
        QVERIFY(run_.messages.isEmpty());
    }

    // Return on a result loads the quest as the list does, and selects the match, deep down in
    // the text, in view.
    void returnLoadsTheQuest() {
        QVERIFY(openFinder());
        type("kalastor");
        QCOMPARE(rows(), (QStringList{"Tarantula Eyes, Raven's Dust: Then say \"kalastor\" to him.",
                                      "Errand, Arakas: 2. Bring the letter to Kalastor."}));
        QTest::keyClick(findBox(), Qt::Key_Down);
        QTest::keyClick(results(), Qt::Key_Return);
        QCOMPARE(run_.window->windowTitle(), officialQuestCaption("Tarantula Eyes"));
        QCOMPARE(questText(), kTarantulaText);
        QCOMPARE(mainChild<QListWidget>("List1")->currentItem()->text(),
                 QStringLiteral("Tarantula Eyes"));
        auto* text = mainChild<QPlainTextEdit>("Text2");
        QCOMPARE(text->textCursor().selectedText(), QStringLiteral("kalastor"));
        QCOMPARE(text->textCursor().selectionStart(), kTarantulaText.indexOf("kalastor"));
        QVERIFY(text->verticalScrollBar()->value() > 0);
        QVERIFY(text->viewport()->rect().contains(text->cursorRect()));
        QCOMPARE(run_.window->focusWidget(), text);
        QTRY_VERIFY(run_.window->isActiveWindow());
        QVERIFY(run_.messages.isEmpty());
        QVERIFY(finderWindow()); // still open beside the main window
    }

    // A double-click on a custom quest loads it as the Load button does: its name in the box.
    void doubleClickLoadsACustomQuest() {
        QVERIFY(openFinder());
        type("dragon");
        QCOMPARE(rows(), QStringList{"Dragon Hunt, Custom Quest: Kill the dragon near Silversky."});
        const QModelIndex first = results()->model()->index(0, 0);
        QVERIFY(QTest::qWaitFor([&] { return !results()->visualRect(first).isEmpty(); }));
        const QRect row = results()->visualRect(first);
        QTest::mouseClick(results()->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(run_.window->windowTitle(), noQuestCaption()); // a click only selects
        QTest::mouseDClick(results()->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(run_.window->windowTitle(), customQuestCaption("Dragon Hunt"));
        QCOMPARE(mainChild<QLineEdit>("Text1")->text(), QStringLiteral("Dragon Hunt"));
        QCOMPARE(mainChild<QPlainTextEdit>("Text2")->textCursor().selectedText(),
                 QStringLiteral("dragon"));
        QVERIFY(run_.messages.isEmpty());
    }

    // A quest gone from disk after it was found fails exactly as the list or the Load button
    // would fail on it: the same message, the caption as it was.
    void failuresAsTheMainWindowSaysThem_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("file");
        QTest::newRow("official") << "ghundarg"
                                  << "Data/Orcish Wristband.tqd";
        QTest::newRow("custom") << "dragon"
                                << "Data/Custom Quests/Dragon Hunt.tqd";
    }
    void failuresAsTheMainWindowSaysThem() {
        QFETCH(QString, query);
        QFETCH(QString, file);
        QVERIFY(openFinder());
        type(query);
        QCOMPARE(rows().size(), 1);
        const QString kept = file + ".kept";
        QVERIFY(QFile::rename(file, kept));
        // Before the finder hears of it.
        QTest::keyClick(findBox(), Qt::Key_Return);
        QCOMPARE(run_.messages.size(), 1);
        QCOMPARE(run_.window->windowTitle(), noQuestCaption());
        QVERIFY(questText().isEmpty());

        // The list or the Load button says the same.
        const QString name = QFileInfo(file).completeBaseName();
        if (file.contains("Custom")) {
            mainChild<QLineEdit>("Text1")->setText(name);
            mainChild<QPushButton>("Command1")->click();
        } else {
            run_.window->findChild<QListWidget*>("List1")->setCurrentItem(
                mainChild<QListWidget>("List1")->findItems(name, Qt::MatchExactly).first());
            run_.window->loadSelectedQuest();
        }
        QCOMPARE(run_.messages.size(), 2);
        QCOMPARE(run_.messages[0], run_.messages[1]);
        QVERIFY(QFile::rename(kept, file));
    }

    // A custom quest written or removed while the finder is open is found or gone.
    void followsTheFolder() {
        QVERIFY(openFinder());
        type("wyrm");
        QVERIFY(rows().isEmpty());
        writeDocument("Data/Custom Quests/Wyrm.tqd", "A wyrm in the hills.");
        QTRY_COMPARE_WITH_TIMEOUT(rows(), QStringList{"Wyrm, Custom Quest: A wyrm in the hills."},
                                  20000);
        QVERIFY(QFile::remove("Data/Custom Quests/Wyrm.tqd"));
        QTRY_VERIFY_WITH_TIMEOUT(rows().isEmpty(), 20000);
    }

    // The finder goes with the main window, by its close box or by Exit.
    void closesWithTheMainWindow_data() {
        testsupport::addTrueFalseRows("exit", "Exit", "close box");
    }
    void closesWithTheMainWindow() {
        QFETCH(bool, exit);
        QVERIFY(openFinder());
        if (exit)
            mainChild<QAction>("o_Exit")->trigger();
        else
            run_.window->close();
        testsupport::flushDeletes();
        QVERIFY(!finderWindow());
    }

    // The results and the count have names, and the count is said again when it changes, only
    // then.
    void screenReader() {
        QVERIFY(openFinder());
        QCOMPARE(results()->accessibleName(), QStringLiteral("Quests found"));
        auto* count = finderChild<QLabel>("lblCount");
        QCOMPARE(count->accessibleName(), count->text());
        QCOMPARE(findBox()->accessibleName(), QStringLiteral("Find"));
        // The island choice is named "Island" and tied to its label; on Linux a screen reader
        // gets its name through that tie, and the choice made as the box's own name.
        auto* island = finderChild<QComboBox>("cboIsland");
        QCOMPARE(island->accessibleName(), QStringLiteral("Island"));
        QCOMPARE(finderChild<QLabel>("lblIsland")->buddy(), island);
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(results());
        QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Quests found"));

        // What is announced goes out as an accessibility event, which only a live bridge
        // receives; the window says it in a signal too.
        QSignalSpy announced(finderWindow(), SIGNAL(countAnnounced(QString)));
        QTest::keyClicks(findBox(), "tar");
        const QString unreadable = "; " + finder::FinderTexts::unreadable(1);
        const qsizetype heard = announced.size();
        QVERIFY(heard >= 1);
        QCOMPARE(announced.last().at(0).toString(), "2 quests match" + unreadable);
        QTest::keyClicks(findBox(), "antula"); // the count stays
        QCOMPARE(announced.size(), heard);
        QTest::keyClicks(findBox(), "z");
        QCOMPARE(announced.size(), heard + 1);
        QCOMPARE(announced.last().at(0).toString(), "0 quests match" + unreadable);
        QCOMPARE(count->accessibleName(), "0 quests match" + unreadable);
    }

    // The results and the search box take the inverse look and the typeface the main window
    // has recorded, as the maximized quest window does.
    void themeLook() {
        mainChild<QCheckBox>("Check1")->click();
        mainChild<QAction>("o_loadredtheme")->trigger();
        mainChild<QAction>("o_applyt4cfont")->trigger();
        QVERIFY(openFinder());
        for (QWidget* box : {static_cast<QWidget*>(results()), static_cast<QWidget*>(findBox())}) {
            QCOMPARE(forms::backColor(box), kInverseBack);
            QCOMPARE(forms::foreColor(box), themeRow(ThemeId::Red).accent);
            QCOMPARE(box->font().family(), kGameFace);
        }
    }
};

QTEST_MAIN(TestFindQuest)
#include "tst_findquest.moc"
