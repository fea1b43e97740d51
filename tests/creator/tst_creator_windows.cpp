// Brindlemark's removal window and settings window, opened from the main window as a user would.
// What a removal writes, deletes and says for each name and failure is decided by the removal
// logic and tested there (tst_creatorlogic); here, what the windows do around it.

#include "creator/RemovalWindow.h"
#include "creator/SettingsWindow.h"
#include "tests/creator/CreatorFixture.h"

#include "forms/Line.h"
#include "forms/Twips.h"
#include "tests/common/OffscreenWarnings.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>

using namespace creatortest;
using creator::CreatorWindow;
using testsupport::isCentred;
namespace Store = questfiles::QuestDocumentStore;

namespace {

// Message texts are compared word for word with what MessageLog records, so any change to a
// window's wording must be matched in these constants.
const QString kInvalid = QStringLiteral(
    "You have specified an invalid quest to be removed, check the name and try again.");
const QString kRemoved = QStringLiteral("Your quest has been removed.");
const QString kCreated = QStringLiteral("Your quest was successfully created!");
// Two quest names separated by a newline. Each case seeds this as the quest list, and the removal
// window's list editor must show exactly this text after loading it.
const QString kList = QStringLiteral("Spider Nest\nOld Mill");

// Clicks the main window's "Command2" button, then looks up a visible top-level window by object
// name. Callers check the result with QVERIFY, so a window that did not show fails the case there.
QWidget* openRemoval(CreatorWindow* form) {
    child<QPushButton>(form, "Command2")->click();
    return testsupport::visibleWindow(QStringLiteral("frmQuestRemove"));
}

// The settings window is opened through the main window's "o_Settings" action, found by object
// name, and then looked up by its own object name, "Form2".
QWidget* openSettings(CreatorWindow* form) {
    form->findChild<QAction*>(QStringLiteral("o_Settings"))->trigger();
    return testsupport::visibleWindow(QStringLiteral("Form2"));
}

// Each pass finds one visible window with this name and closes it, until none is left.
// flushDeletes then runs the pending deletions, so a window set to delete on close is really gone
// before the next case looks for it.
void closeAll(const char* name) {
    while (QWidget* window = testsupport::visibleWindow(QLatin1String(name)))
        window->close();
    flushDeletes();
}

} // namespace

// Each private slot is a QtTest case, and cleanup runs after every one. It closes any removal or
// settings window a case left open, so the next case's lookup by object name cannot find a window
// from an earlier case.
class CreatorWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // Both secondary windows are centred when they first show, not when they are made, and keep
    // the place the user gave them when shown again.
    void centredWhenFirstShown_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("removal") << "frmQuestRemove";
        QTest::newRow("settings") << "Form2";
    }
    void centredWhenFirstShown() {
        QFETCH(QString, window);
        // The second argument is the text of the settings flag (settingsShowTheFlag passes its
        // flag column here); "0" is the plain unticked value.
        SeededFolder folder(kList, QStringLiteral("0"));
        MessageLog messages;
        Owned<CreatorWindow> form(new CreatorWindow);
        // Both windows are made directly rather than through the main window. A QPointer is used
        // so the deletion that follows close can be seen at the end.
        QPointer<QWidget> made;
        if (window == QLatin1String("Form2"))
            made = new creator::SettingsWindow(false);
        else
            made = new creator::RemovalWindow({});
        // Placing the window at the origin before the first show proves that centring happens on
        // show; a window centred when it was made would still be at 0, 0.
        made->move(0, 0);
        made->show();
        QVERIFY(QTest::qWaitForWindowExposed(made));
        QVERIFY2(isCentred(made),
                 qPrintable(QStringLiteral("at %1, %2").arg(made->x()).arg(made->y())));
        // Without delete-on-close the final isNull check could not pass, because close would only
        // hide the window.
        QVERIFY(made->testAttribute(Qt::WA_DeleteOnClose));
        made->hide();
        // The second show must keep this user-given place, so the window is centred only on its
        // first show.
        made->move(20, 30);
        made->show();
        QCOMPARE(made->pos(), QPoint(20, 30));
        made->close();
        flushDeletes();
        QVERIFY(made.isNull());
    }

    // The program name is set before any window is made. The offscreen warning is ignored so it
    // cannot fail cases that raise windows.
    void initTestCase() {
        QApplication::setApplicationName(creator::kProgramName);
        testsupport::ignoreOffscreenRaiseWarning();
    }
    void cleanup() {
        closeAll("frmQuestRemove");
        closeAll("Form2");
    }

    void secondaryWindowFrame_data();
    void secondaryWindowFrame();
    void removalWindowLayout();
    void removalLoadsTheList();
    void removalWithMissingList();
    void removalIsOneWindow();
    void failedRemovalKeepsTheWindow();
    void successfulRemoval();
    void cancelAndCloseBoxWriteNothing_data();
    void cancelAndCloseBoxWriteNothing();
    void secondaryWindowsCloseWithTheMainWindow_data();
    void secondaryWindowsCloseWithTheMainWindow();
    void secondaryWindowsOutliveADeletedMainWindow();

    void settingsWindowLayout();
    void settingsShowTheFlag_data();
    void settingsShowTheFlag();
    void settingsChangeIsSavedAtOnce();
    void settingsSaveThatFails();
    void escapeCloses_data();
    void escapeCloses();
    void tickAndClearLeavesZero();
    void tickThenCreateSavesOne();
};

using Opener = QWidget* (*)(CreatorWindow*);

// Each row gives the opener to use, the expected title and the pixel size. The twip sizes convert
// at 15 twips per pixel: 5640 / 15 = 376 and 3120 / 15 = 208, 2925 / 15 = 195 and 750 / 15 = 50.
void CreatorWindowsTest::secondaryWindowFrame_data() {
    QTest::addColumn<Opener>("open");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("size");
    QTest::newRow("removal") << Opener(openRemoval) << QStringLiteral("Custom Quest Removal")
                             << QSize(376, 208); // 5640 x 3120 twips
    QTest::newRow("settings") << Opener(openSettings) << QStringLiteral("Brindlemark Settings")
                              << QSize(195, 50); // 2925 x 750 twips
}

// A tool window of its own, not owned by the main window, of a fixed size.
void CreatorWindowsTest::secondaryWindowFrame() {
    QFETCH(Opener, open);
    QFETCH(QString, title);
    QFETCH(QSize, size);
    SeededFolder folder(kList, QStringLiteral("0"));
    Owned<CreatorWindow> form = showCreatorWindow();
    QWidget* window = open(form.get());
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), title);
    // Qt::Tool together with a null parent means the window is a separate top-level tool window
    // and is not a child of the main window.
    QCOMPARE(window->windowType(), Qt::Tool);
    QCOMPARE(window->parentWidget(), nullptr);
    QCOMPARE(window->size(), size);
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    QCOMPARE(window->minimumSize(), window->maximumSize());
}

void CreatorWindowsTest::removalWindowLayout() {
    SeededFolder folder(kList, QStringLiteral("0"));
    Owned<CreatorWindow> form = showCreatorWindow();
    QWidget* window = openRemoval(form.get());
    QVERIFY(window);
    // The removal window keeps a close box but has neither a minimise nor a maximise button.
    QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(
        !(window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    // One row per control: the rectangle is left, top, width and height in twips. A null text
    // skips the text check, and a point size of 0 skips the font checks, which the editors and the
    // name box have.
    const struct {
        const char* name;
        QRect box;
        const char* text;
        double points;
        bool bold;
    } controls[] = {
        {"Label1", {240, 240, 1215, 255}, "Instructions:", 9, true},
        {"Label2", {240, 600, 2055, 975}, nullptr, 8.25, false},
        {"Label5", {2640, 240, 1095, 255}, "Quest List:", 9, true},
        {"RichTextBox1", {2640, 480, 2895, 1455}, nullptr, 0, false},
        {"Label3", {240, 2160, 1335, 255}, "Quest Name:", 9, true},
        {"Text1", {1560, 2160, 2655, 285}, nullptr, 0, false},
        {"Command1", {4080, 2640, 1455, 375}, "Remove Quest", 9, false},
        {"Command2", {2760, 2640, 975, 375}, "Cancel", 9, false},
    };
    for (const auto& c : controls) {
        QWidget* control = child(window, c.name);
        QVERIFY2(control, c.name);
        // twipsRect converts the row to pixels. For Label1, 240, 240, 1215 and 255 twips become
        // 16, 16, 81 and 17 at 15 twips per pixel.
        QCOMPARE(control->geometry(),
                 forms::twipsRect(c.box.x(), c.box.y(), c.box.width(), c.box.height()));
        if (c.text) {
            auto* label = qobject_cast<QLabel*>(control);
            auto* button = qobject_cast<QPushButton*>(control);
            QCOMPARE(label ? label->text() : button->text(), QString::fromLatin1(c.text));
        }
        // No button may be the default or auto-default. The Return key check at the end of this
        // case depends on this.
        if (auto* button = qobject_cast<QPushButton*>(control))
            QVERIFY2(!button->autoDefault() && !button->isDefault(), c.name);
        if (c.points > 0) {
            QCOMPARE(control->font().family(), QStringLiteral("Microsoft Sans Serif"));
            QCOMPARE(control->font().pointSizeF(), c.points);
            QCOMPARE(control->font().bold(), c.bold);
        }
        // Every control, including the unlabelled editors, must carry an accessible name.
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
        QVERIFY2(iface && !iface->text(QAccessible::Name).isEmpty(), c.name);
    }
    const QString label2 = child<QLabel>(window, "Label2")->text();
    // The length is checked first so a mismatch is easy to read. 40 characters for the first item,
    // 69 spaces and 39 for the second make 148.
    QCOMPARE(label2.size(), 148);
    QCOMPARE(label2, QStringLiteral("1.  Backspace quest from the quest list.") +
                         QString(69, QLatin1Char(' ')) +
                         QStringLiteral("2.  Specify a quest name to be removed."));
    // The two items are separated only by a run of spaces, so the label must have word wrap on.
    QVERIFY(child<QLabel>(window, "Label2")->wordWrap());

    // Line widgets are counted by type rather than by name, so exactly six forms::Line children
    // must exist anywhere in the window.
    int lines = 0;
    for (QWidget* widget : window->findChildren<QWidget*>())
        lines += dynamic_cast<forms::Line*>(widget) != nullptr;
    QCOMPARE(lines, 6);
    auto* line6 = child(window, "Line6");
    // Line6 must cover the twip point 2400, 1680, which is 160, 112 in pixels.
    QVERIFY(line6 && line6->geometry().contains(QPoint(forms::twips(2400), forms::twips(1680))));

    // The tab order, starting in the list editor.
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(QApplication::focusWidget(), child(window, "RichTextBox1"));
    QStringList order;
    QWidget* widget = child(window, "RichTextBox1");
    // The focus chain is walked once around, back to the starting editor. Only named widgets that
    // accept tab focus are kept, so unnamed helper widgets in the chain do not appear in the
    // order.
    do {
        if ((widget->focusPolicy() & Qt::TabFocus) && !widget->objectName().isEmpty())
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != child(window, "RichTextBox1"));
    QCOMPARE(order, QStringList({"RichTextBox1", "Text1", "Command1", "Command2"}));

    // Enter in the name box does nothing by itself (Escape closes the window: escapeCloses).
    MessageLog messages;
    child<QLineEdit>(window, "Text1")->setText(QStringLiteral("Spider Nest"));
    QTest::keyClick(child(window, "Text1"), Qt::Key_Return);
    QCOMPARE(messages.texts, QStringList());
    QVERIFY(window->isVisible());
}

void CreatorWindowsTest::removalLoadsTheList() {
    SeededFolder folder(kList, QStringLiteral("0"));
    // The main window is never shown, so opening the removal window does not depend on the main
    // window being visible.
    Owned<CreatorWindow> form(new CreatorWindow);
    QWidget* window = openRemoval(form.get());
    QVERIFY(window);
    QCOMPARE(editor(window, "RichTextBox1")->text(), kList);
    QCOMPARE(child<QLineEdit>(window, "Text1")->text(), QString());
}

void CreatorWindowsTest::removalWithMissingList() {
    SeededFolder folder(kList, QStringLiteral("0"));
    Owned<CreatorWindow> form(new CreatorWindow);
    // The list file is deleted after the main window is built but before the removal window opens.
    // The failure is therefore met when the removal window loads its list, which shows one message
    // naming the file and leaves the editor empty.
    QVERIFY(QFile::remove(Store::customQuestListPath()));
    MessageLog messages;
    QWidget* window = openRemoval(form.get());
    QVERIFY(window);
    QCOMPARE(messages.texts.size(), 1);
    QVERIFY(messages.texts.first().contains(QStringLiteral("\"customquestlist.tqd\"")));
    QCOMPARE(editor(window, "RichTextBox1")->text(), QString());
}

void CreatorWindowsTest::removalIsOneWindow() {
    SeededFolder folder(kList, QStringLiteral("0"));
    Owned<CreatorWindow> form(new CreatorWindow);
    QWidget* first = openRemoval(form.get());
    QVERIFY(first);
    // The window's own edit and a later change on disk both happen before the second opening. The
    // edit surviving shows that the existing window is brought back without reloading the file.
    editor(first, "RichTextBox1")->showText(QStringLiteral("edited here"));
    writeDocument(Store::customQuestListPath(), QStringLiteral("changed on disk"));
    QCOMPARE(openRemoval(form.get()), first);
    QCOMPARE(editor(first, "RichTextBox1")->text(), QStringLiteral("edited here"));
}

// A removal that fails (here: no such quest) leaves the window open with its list and name as the
// user left them, and the main window's list editor as it was.
void CreatorWindowsTest::failedRemovalKeepsTheWindow() {
    const QString name = QStringLiteral("Spider Nest");
    SeededFolder folder(kList, QStringLiteral("0"));
    // Only "Old Mill" gets a quest file. Its contents must be unchanged at the end even though it
    // is the one name left in the edited list.
    writeDocument(Store::customQuestPath(QStringLiteral("Old Mill")), QStringLiteral("mill"));
    Owned<CreatorWindow> form(new CreatorWindow);
    // RichTextBox2 is the main window's list editor. An unsaved edit there must survive a failed
    // removal; after a successful one it is replaced (see successfulRemoval).
    editor(form.get(), "RichTextBox2")->showText(QStringLiteral("unsaved main edit"));
    QWidget* window = openRemoval(form.get());
    editor(window, "RichTextBox1")->showText(QStringLiteral("Old Mill"));
    child<QLineEdit>(window, "Text1")->setText(name);
    MessageLog messages;
    child<QPushButton>(window, "Command1")->click();
    flushDeletes();

    QCOMPARE(messages.texts, QStringList{kInvalid});
    // After the failure, the list file must hold the window's edited list and no longer the seeded
    // one.
    QCOMPARE(readDocument(Store::customQuestListPath()), QStringLiteral("Old Mill"));
    QCOMPARE(editor(form.get(), "RichTextBox2")->text(), QStringLiteral("unsaved main edit"));
    QVERIFY(window->isVisible());
    QCOMPARE(editor(window, "RichTextBox1")->text(), QStringLiteral("Old Mill"));
    QCOMPARE(child<QLineEdit>(window, "Text1")->text(), name);
    QCOMPARE(readDocument(Store::customQuestPath(QStringLiteral("Old Mill"))),
             QStringLiteral("mill"));
}

void CreatorWindowsTest::successfulRemoval() {
    SeededFolder folder(kList, QStringLiteral("0"));
    writeDocument(Store::customQuestPath(QStringLiteral("Spider Nest")), QStringLiteral("s"));
    writeDocument(Store::customQuestPath(QStringLiteral("Old Mill")), QStringLiteral("m"));
    Owned<CreatorWindow> form = showCreatorWindow();
    editor(form.get(), "RichTextBox2")->showText(QStringLiteral("unsaved main edit"));
    QPointer<QWidget> window = openRemoval(form.get());
    editor(window, "RichTextBox1")->showText(QStringLiteral("Old Mill"));
    child<QLineEdit>(window, "Text1")->setText(QStringLiteral("Spider Nest"));

    MessageLog messages;
    bool closedFirst = false;
    QString mainListAtMessage;
    // The callback runs when the message appears. It records whether the removal window was
    // already hidden or deleted, and what the main list editor showed at that moment. This lets
    // the checks below fix the order: close the window, refresh the main list, then show the
    // message.
    messages.onMessage = [&](const QString&) {
        closedFirst = window.isNull() || !window->isVisible();
        mainListAtMessage = editor(form.get(), "RichTextBox2")->text();
    };
    child<QPushButton>(window, "Command1")->click();
    flushDeletes();

    QCOMPARE(messages.texts, QStringList{kRemoved});
    QCOMPARE(messages.titles, QStringList{QStringLiteral("Brindlemark")});
    QVERIFY(closedFirst);
    QVERIFY(window.isNull());
    // The main editor's unsaved text was replaced by the list as written, "Old Mill", before the
    // message appeared.
    QCOMPARE(mainListAtMessage, QStringLiteral("Old Mill"));
    // Only the named quest's file is deleted; the other quest's file and the edited list remain.
    QVERIFY(!QFile::exists(Store::customQuestPath(QStringLiteral("Spider Nest"))));
    QVERIFY(QFile::exists(Store::customQuestPath(QStringLiteral("Old Mill"))));
    QCOMPARE(readDocument(Store::customQuestListPath()), QStringLiteral("Old Mill"));
    QVERIFY(form->isVisible());

    // The next opening is a fresh window with the list from the file.
    QWidget* again = openRemoval(form.get());
    QVERIFY(again);
    QCOMPARE(child<QLineEdit>(again, "Text1")->text(), QString());
}

void CreatorWindowsTest::cancelAndCloseBoxWriteNothing_data() {
    // Two rows: true clicks Cancel, false uses the window's close box.
    testsupport::addTrueFalseRows("viaCancel", "Cancel", "close box");
}

void CreatorWindowsTest::cancelAndCloseBoxWriteNothing() {
    QFETCH(bool, viaCancel);
    SeededFolder folder(kList, QStringLiteral("0"));
    writeDocument(Store::customQuestPath(QStringLiteral("Old Mill")), QStringLiteral("m"));
    // The raw bytes of the list file are kept so the check is exact, not just equal as text.
    const QByteArray listBefore = fileBytes(Store::customQuestListPath());
    Owned<CreatorWindow> form(new CreatorWindow);
    QPointer<QWidget> window = openRemoval(form.get());
    // The edited list leaves out "Old Mill" and the name box holds it. Either would change the
    // files if Cancel or the close box acted on them.
    editor(window, "RichTextBox1")->showText(QStringLiteral("Spider Nest"));
    child<QLineEdit>(window, "Text1")->setText(QStringLiteral("Old Mill"));
    MessageLog messages;
    if (viaCancel)
        child<QPushButton>(window, "Command2")->click();
    else
        window->close();
    flushDeletes();
    QVERIFY(window.isNull());
    QCOMPARE(messages.texts, QStringList());
    QCOMPARE(fileBytes(Store::customQuestListPath()), listBefore);
    QVERIFY(QFile::exists(Store::customQuestPath(QStringLiteral("Old Mill"))));

    QWidget* again = openRemoval(form.get());
    // The reopened window shows the list from the file, not the discarded edit, which shows the
    // edit died with the old window.
    QCOMPARE(editor(again, "RichTextBox1")->text(), kList);
}

// The settings and removal windows work on the main window's documents: whichever way the main
// window closes, they close with it.
void CreatorWindowsTest::secondaryWindowsCloseWithTheMainWindow_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("File, Exit") << QStringLiteral("exit");
    QTest::newRow("close box") << QStringLiteral("close box");
    QTest::newRow("creation with the flag 1") << QStringLiteral("create");
}

void CreatorWindowsTest::secondaryWindowsCloseWithTheMainWindow() {
    QFETCH(QString, how);
    // The flag is "1" so that the "create" row takes the path where a creation closes the program.
    SeededFolder folder(kList, QStringLiteral("1"));
    writeDocument(Store::customQuestPath(QStringLiteral("Old Mill")), QStringLiteral("m"));
    Owned<CreatorWindow> form = showCreatorWindow();
    QPointer<QWidget> removal = openRemoval(form.get());
    QPointer<QWidget> settings = openSettings(form.get());
    QVERIFY(removal && settings);
    MessageLog messages;
    bool othersGoneAtMessage = false;
    // The result is recorded at the moment a message appears, and it is checked only for the
    // "create" row: both secondary windows must already be hidden or deleted.
    messages.onMessage = [&](const QString&) {
        othersGoneAtMessage =
            (!removal || !removal->isVisible()) && (!settings || !settings->isVisible());
    };
    if (how == QLatin1String("exit"))
        form->findChild<QAction*>(QStringLiteral("o_Exit"))->trigger();
    else if (how == QLatin1String("close box"))
        form->close();
    else {
        // A creation with a name and the flag at 1 shows the success message and then closes the
        // main window.
        child<QLineEdit>(form.get(), "Text1")->setText(QStringLiteral("Spider Nest"));
        child<QPushButton>(form.get(), "Command1")->click();
    }
    flushDeletes();
    // form.alive() is false once the main window has been destroyed, whichever of the three ways
    // closed it.
    QVERIFY(!form.alive());
    QVERIFY(removal.isNull());
    QVERIFY(settings.isNull());
    if (how == QLatin1String("create")) {
        QCOMPARE(messages.texts, QStringList{kCreated});
        QVERIFY2(othersGoneAtMessage, "the message should stand alone");
    }
    // Nothing was removed on the way.
    QVERIFY(QFile::exists(Store::customQuestPath(QStringLiteral("Old Mill"))));
}

// A main window destroyed without a close event leaves its secondary windows working without it:
// the settings box can no longer be changed, and a removal skips the reload it cannot do.
void CreatorWindowsTest::secondaryWindowsOutliveADeletedMainWindow() {
    SeededFolder folder(kList, QStringLiteral("0"));
    writeDocument(Store::customQuestPath(QStringLiteral("Old Mill")), QStringLiteral("m"));
    // A plain pointer and delete are used so the main window is destroyed without receiving a
    // close event, which an Owned holder would not let the case arrange.
    auto* form = new CreatorWindow;
    QPointer<QWidget> removal = openRemoval(form);
    QPointer<QWidget> settings = openSettings(form);
    QVERIFY(removal && settings);
    delete form;

    auto* box = child<QCheckBox>(settings, "Check1");
    // With the main window gone, the checkbox is disabled and a tooltip is set in place of
    // working.
    QVERIFY(!box->isEnabled());
    QVERIFY(!box->toolTip().isEmpty());
    child<QLineEdit>(removal, "Text1")->setText(QStringLiteral("Old Mill"));
    MessageLog messages;
    child<QPushButton>(removal, "Command1")->click();
    flushDeletes();
    // The removal still deletes the quest file, shows the usual message and closes its window,
    // even though there is no main window to refresh.
    QCOMPARE(messages.texts, QStringList{kRemoved});
    QVERIFY(removal.isNull());
    QVERIFY(!QFile::exists(Store::customQuestPath(QStringLiteral("Old Mill"))));
}

void CreatorWindowsTest::settingsWindowLayout() {
    SeededFolder folder(kList, QStringLiteral("0"));
    Owned<CreatorWindow> form = showCreatorWindow();
    QWidget* window = openSettings(form.get());
    QVERIFY(window);
    auto* label = child<QLabel>(window, "Label1");
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Close Program After Quest Add"));
    // At 15 twips per pixel, the label sits at 8, 16 with a size of 153 by 17 pixels.
    QCOMPARE(label->geometry(), forms::twipsRect(120, 240, 2295, 255));
    QCOMPARE(label->font().pointSizeF(), 8.25);
    auto* check = child<QCheckBox>(window, "Check1");
    QVERIFY(check);
    QCOMPARE(check->geometry(), forms::twipsRect(2520, 240, 255, 255));
    // The checkbox has no text of its own. Its accessible name carries the label's words so a
    // screen reader can still name it.
    QCOMPARE(check->text(), QString());
    QCOMPARE(QAccessible::queryAccessibleInterface(check)->text(QAccessible::Name),
             QStringLiteral("Close Program After Quest Add"));
    // A second opening returns the same window instead of making another one.
    QCOMPARE(openSettings(form.get()), window); // one window only
}

void CreatorWindowsTest::settingsShowTheFlag_data() {
    QTest::addColumn<QString>("flag");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("flagAfterOpening");
    // Columns: the seeded flag, whether the box is ticked, and the text the main window's hidden
    // flag holder shows afterwards. Only a value that reads as the number 1 ticks the box and is
    // shown as "1". Values that are not 0 or 1, including ones that are not numbers, show unticked
    // and are left in the holder as they were.
    QTest::newRow("1") << "1" << true << "1";
    QTest::newRow("0") << "0" << false << "0";
    QTest::newRow("1.0 reads as 1") << "1.0" << true << "1";
    QTest::newRow("2 is left alone") << "2" << false << "2";
    QTest::newRow("no number is left alone") << "on" << false << "on";
}

void CreatorWindowsTest::settingsShowTheFlag() {
    QFETCH(QString, flag);
    QFETCH(bool, ticked);
    QFETCH(QString, flagAfterOpening);
    SeededFolder folder(kList, flag);
    Owned<CreatorWindow> form(new CreatorWindow);
    QWidget* window = openSettings(form.get());
    QCOMPARE(child<QCheckBox>(window, "Check1")->isChecked(), ticked);
    // RichTextBox3 is the main window's hidden holder for the flag. Its text after opening shows
    // how the flag was read.
    QCOMPARE(editor(form.get(), "RichTextBox3")->text(), flagAfterOpening);
}

// Every change the user makes is saved to "settings.tqd" at once; opening the window is no change.
void CreatorWindowsTest::settingsChangeIsSavedAtOnce() {
    // Seeding with "1.0" shows that opening ticks the box without rewriting the file to "1": the
    // bytes must stay the same until the user clicks.
    SeededFolder folder(kList, QStringLiteral("1.0"));
    const QByteArray settingsBefore = fileBytes(Store::settingsPath());
    MessageLog messages;
    Owned<CreatorWindow> form(new CreatorWindow);
    QPointer<QWidget> window = openSettings(form.get());
    auto* check = child<QCheckBox>(window, "Check1");
    QVERIFY(check->isChecked());
    QCOMPARE(fileBytes(Store::settingsPath()), settingsBefore);

    // A mouse click unticks the box and writes "0" to both the holder and the file. The Space key
    // then ticks it and writes "1", so a keyboard change is saved too.
    check->click();
    QCOMPARE(editor(form.get(), "RichTextBox3")->text(), QStringLiteral("0"));
    QCOMPARE(readDocument(Store::settingsPath()), QStringLiteral("0"));
    QTest::keyClick(check, Qt::Key_Space);
    QCOMPARE(readDocument(Store::settingsPath()), QStringLiteral("1"));
    window->close();
    flushDeletes();
    QVERIFY(window.isNull());

    // The reopened window reads the saved "1" and is ticked again.
    QWidget* again = openSettings(form.get());
    QVERIFY(child<QCheckBox>(again, "Check1")->isChecked());
    QCOMPARE(messages.texts, QStringList());
    // Nothing else is written.
    QCOMPARE(readDocument(Store::customQuestListPath()), kList);
}

// A setting that cannot be saved is said, and holds in the window until a creation saves it.
void CreatorWindowsTest::settingsSaveThatFails() {
    SeededFolder folder(kList, QStringLiteral("0"));
    QVERIFY(QFile::remove(Store::settingsPath()));
    // Putting a directory where the settings file should be makes any attempt to write it fail.
    QVERIFY(QDir().mkdir(Store::settingsPath()));
    MessageLog messages;
    Owned<CreatorWindow> form(new CreatorWindow);
    // Messages from building the main window are dropped so that only the failed save is counted.
    messages.texts.clear();
    QWidget* window = openSettings(form.get());
    child<QCheckBox>(window, "Check1")->click();
    QCOMPARE(messages.texts.size(), 1);
    QVERIFY2(messages.texts.first().startsWith(QStringLiteral("Could not save \"settings.tqd\"")),
             qPrintable(messages.texts.first()));
    // The holder shows "1" even though the save failed, and the directory is still in place.
    QCOMPARE(editor(form.get(), "RichTextBox3")->text(), QStringLiteral("1"));
    QVERIFY(QFileInfo(Store::settingsPath()).isDir());
}

// Escape closes the settings and removal windows, wherever their focus is, and writes nothing.
void CreatorWindowsTest::escapeCloses_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("removal") << "frmQuestRemove";
    QTest::newRow("settings") << "Form2";
}

void CreatorWindowsTest::escapeCloses() {
    QFETCH(QString, window);
    SeededFolder folder(kList, QStringLiteral("0"));
    writeDocument(Store::customQuestPath(QStringLiteral("Old Mill")), QStringLiteral("q"));
    const QByteArray listBefore = fileBytes(Store::customQuestListPath());
    const QByteArray settingsBefore = fileBytes(Store::settingsPath());
    MessageLog messages;
    Owned<CreatorWindow> form(new CreatorWindow);
    // The main window is shown so the secondary window can become active and have a focus widget.
    form->show();
    QPointer<QWidget> opened =
        window == QLatin1String("Form2") ? openSettings(form.get()) : openRemoval(form.get());
    QVERIFY(opened);
    // For the removal window, a name is filled in so that Escape is shown not to remove it.
    if (window == QLatin1String("frmQuestRemove"))
        child<QLineEdit>(opened, "Text1")->setText(QStringLiteral("Old Mill"));
    opened->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(opened));
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus && focus->window() == opened);
    // Escape is sent to whichever widget has focus, so the window must close from any control.
    QTest::keyClick(focus, Qt::Key_Escape);
    flushDeletes();
    QVERIFY2(opened.isNull(), "Escape destroys the window");
    // Only the secondary window is destroyed; the main window stays open and visible.
    QVERIFY(form.alive() && form->isVisible());
    QCOMPARE(fileBytes(Store::customQuestListPath()), listBefore);
    QCOMPARE(fileBytes(Store::settingsPath()), settingsBefore);
    QVERIFY(QFile::exists(Store::customQuestPath(QStringLiteral("Old Mill"))));
    QCOMPARE(messages.texts, QStringList());
}

void CreatorWindowsTest::tickAndClearLeavesZero() {
    SeededFolder folder(kList, QStringLiteral("0"));
    Owned<CreatorWindow> form(new CreatorWindow);
    QWidget* window = openSettings(form.get());
    auto* check = child<QCheckBox>(window, "Check1");
    // Two clicks tick and then untick the box. The holder must end at "0", the same as where it
    // started.
    check->click();
    check->click();
    QVERIFY(!check->isChecked());
    QCOMPARE(editor(form.get(), "RichTextBox3")->text(), QStringLiteral("0"));
}

// The hidden holder only shows the setting: what is written into it is never read back.
void CreatorWindowsTest::tickThenCreateSavesOne() {
    SeededFolder folder(kList, QStringLiteral("0"));
    Owned<CreatorWindow> form = showCreatorWindow();
    QPointer<QWidget> window = openSettings(form.get());
    // The click ticks the box and saves "1". The holder is then overwritten with "0" before the
    // creation.
    child<QCheckBox>(window, "Check1")->click();
    editor(form.get(), "RichTextBox3")->showText(QStringLiteral("0"));
    child<QLineEdit>(form.get(), "Text1")->setText(QStringLiteral("Ticked"));
    MessageLog messages;
    child<QPushButton>(form.get(), "Command1")->click();
    flushDeletes();
    QCOMPARE(messages.texts, QStringList{kCreated});
    QVERIFY(!form.alive());
    // The creation closes the program and the settings file still holds "1". This shows the
    // overwritten holder was neither read back nor used for saving.
    QCOMPARE(readDocument(Store::settingsPath()), QStringLiteral("1"));
    QVERIFY(window.isNull()); // the settings window closed with the main window
}

// Creates the application object and runs every private slot as a test. The .moc include is needed
// because the Q_OBJECT class is declared in this file.
QTEST_MAIN(CreatorWindowsTest)
#include "tst_creator_windows.moc"
