// Kestrune's main window with its themes, typeface toggle and secondary windows, driven through
// its own menu commands and controls as a user drives them.

#include "assets/Assets.h"
#include "forms/Colors.h"
#include "forms/MessageBox.h"
#include "questfiles/RichTextDocument.h"
#include "tests/common/OffscreenWarnings.h"
#include "tests/common/TestSupport.h"
#include "tests/themes/ThemeExpectations.h"
#include "viewer/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <memory>

namespace {

void writeQuest(const QString& path, const QString& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    testsupport::writeDocument(path, text);
}

// The open secondary windows of one kind.
QList<QWidget*> windowsNamed(const QString& name) {
    // Hidden top-level widgets are skipped, so a window that has been closed but not yet deleted
    // is not counted.
    QList<QWidget*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            found << w;
    return found;
}

// Returns nullptr both when no such window is open and when more than one is, so a caller's
// QVERIFY on the result also fails on a duplicate window.
QWidget* windowNamed(const QString& name) {
    const QList<QWidget*> found = windowsNamed(name);
    return found.size() == 1 ? found.front() : nullptr;
}

using testsupport::isCentred;

using testsupport::flushDeletes;

// The two colour values that forms::backColor and forms::foreColor report for a control; the
// defaulted == lets a single QCOMPARE check both.
struct Look {
    quint32 back, fore;
    bool operator==(const Look&) const = default;
};

} // namespace

// Each test gets a fresh working folder, quest files and main window from init, and cleanup tears
// all of them down again.
class TestKestruneWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void themeCommands_data();
    void themeCommands();
    void checkBoxFollowsClicksAndCommands();
    void unloadThemeRightAfterStart();
    void fontToggle();
    void maximizedFollowsFlags();
    void maximizedIgnoresHiddenFields();
    void maximizedCustomQuestReadFromDisk();
    void maximizedNothingLoaded();
    void maximizedOnlyRaisedWhileOpen();
    void walkthroughSingleInstance();
    void checkBoxShowsOnItsBackColour();
    void iconAndPictures();

private:
    // Searches form_'s descendants by object name; a missing control stops the whole run through
    // qFatal instead of returning null, so callers use the pointer unchecked.
    template <typename T> T* child(const char* name) const {
        T* found = form_->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    // Triggers the named menu action directly, which runs its handler at once, as a menu click
    // would.
    void act(const char* name) { child<QAction>(name)->trigger(); }
    // Reads both colours of the named control of the main window into one Look for comparison.
    Look look(const char* name) const {
        QWidget* w = child<QWidget>(name);
        return {forms::backColor(w), forms::foreColor(w)};
    }
    QList<QWidget*> visiblePictures() const;
    // Opens the maximized quest window through "Maximize Quest Screen"; its text box.
    QPlainTextEdit* openMaximizedText() {
        act("o_mqs");
        QWidget* maximized = windowNamed(QStringLiteral("Form3"));
        // Null when the command did not leave exactly one maximized window open, or when that
        // window has no Text1 editor.
        return maximized ? maximized->findChild<QPlainTextEdit*>(QStringLiteral("Text1")) : nullptr;
    }

    // Made afresh in init and dropped in cleanup; the quest files below are written inside it
    // through relative paths.
    testsupport::HeldFolder folder_;
    // Catches every message box while it lives, so none blocks a test; each text shown is appended
    // to shown_.
    std::unique_ptr<forms::MessageInterceptor> messages_;
    QStringList shown_;
    // A QPointer, so it reads as null once the window has been deleted and cleanup's delete of it
    // does nothing.
    QPointer<viewer::MainWindow> form_;
};

// Runs once before any window exists.
void TestKestruneWindows::initTestCase() {
    QApplication::setApplicationName(QStringLiteral("Kestrune"));
    testsupport::ignoreOffscreenRaiseWarning();
}

// The quest files are written before the window is built, so its quest list already offers
// "Errand"; customquestlist.tqd names the one custom quest, "Lost Ring".
void TestKestruneWindows::init() {
    QVERIFY(folder_.make(testsupport::WorkFolder::Layout::Empty));
    writeQuest(QStringLiteral("Data/Errand.tqd"), QStringLiteral("Take the letter to the guard."));
    writeQuest(QStringLiteral("Data/Custom Quests/Lost Ring.tqd"),
               QStringLiteral("Find the ring."));
    writeQuest(QStringLiteral("customquestlist.tqd"), QStringLiteral("Lost Ring"));
    shown_.clear();
    // Installed before the window exists, so a message raised while it is built or shown is
    // captured as well.
    messages_ = std::make_unique<forms::MessageInterceptor>(
        [this](const QString&, const QString& text) { shown_ << text; });
    form_ = new viewer::MainWindow;
    form_->show();
    // Waits until the window is exposed, so the visibility checks and the simulated mouse and key
    // events reach real widgets.
    QVERIFY(QTest::qWaitForWindowExposed(form_));
}

// The secondary windows go first, then the main window; flushDeletes runs any pending deferred
// deletions before the interceptor is released and the folder removed, so a late message is still
// caught.
void TestKestruneWindows::cleanup() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != form_ && (w->objectName() == QLatin1String("Form3") ||
                           w->objectName() == QLatin1String("frmDirections") ||
                           w->objectName() == QLatin1String("Form2")))
            delete w;
    delete form_;
    flushDeletes();
    messages_.reset();
    folder_.drop();
}

// Checks the four background pictures in a fixed order; after any theme command exactly one of
// them is expected to be visible.
QList<QWidget*> TestKestruneWindows::visiblePictures() const {
    QList<QWidget*> shown;
    for (const char* name : {"whitetheme", "greentheme", "redtheme", "bluetheme"})
        if (child<QWidget>(name)->isVisible())
            shown << child<QWidget>(name);
    return shown;
}

void TestKestruneWindows::themeCommands_data() {
    themetest::addThemeLookRows();
}

void TestKestruneWindows::themeCommands() {
    QFETCH(themetest::ThemeLook, expected);
    // The row's theme number, inverse tick, expected colours, picture object name and the number
    // expected in Text6.
    const auto& [theme, ticked, back, fore, picture, number] = expected;

    // The command name is built from the picture's name, e.g. "whitetheme" gives
    // "o_loadwhitetheme".
    const QString command = QStringLiteral("o_load%1").arg(picture); // o_loadwhitetheme ..
    // Starts from green when the row's theme is 3 and from red otherwise, so the command under
    // test moves from one theme to another.
    act(theme == 3 ? "o_loadgreentheme" : "o_loadredtheme");
    // Set before the command, as the command reads the inverse choice the box's handler records
    // when it runs.
    child<QCheckBox>("Check1")->setChecked(ticked);
    for (int times = 0; times < 2; ++times) { // twice leaves what once does
        act(qPrintable(command));
        // Each of the three themed controls carries the row's colour pair.
        for (const char* name : {"List1", "Text2", "Text3"})
            QCOMPARE(look(name), (Look{back, fore}));
        const QList<QWidget*> pictures = visiblePictures();
        QCOMPARE(pictures.size(), 1);
        QCOMPARE(pictures.front()->objectName(), picture);
        // Text6 shows the number of the theme on show, as given in the row.
        QCOMPARE(child<QLineEdit>("Text6")->text(), number);
        QCOMPARE(form_->state().theme, viewer::ThemeId(theme));
        QCOMPARE(form_->state().inverse, ticked);
    }
    // The name box and the button are never themed.
    QCOMPARE(forms::foreColor(child<QWidget>("Text1")), quint32(0));
    QCOMPARE(forms::backColor(child<QWidget>("Command1")), quint32(0));
}

// The inverse choice comes from a real click on the box, and it takes effect only when a later
// command runs.
void TestKestruneWindows::checkBoxFollowsClicksAndCommands() {
    auto* box = child<QCheckBox>("Check1");
    act("o_loadbluetheme");
    const Look plain = look("Text2");

    // Clicks the centre of the box, so the box's own click handling and toggle handler run, not
    // just a state change.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() / 2));
    QVERIFY(box->isChecked());
    // Text5 mirrors the inverse flag as "1" or "0".
    QCOMPARE(child<QLineEdit>("Text5")->text(), QStringLiteral("1"));
    QVERIFY(form_->state().inverse);
    QCOMPARE(look("Text2"), plain); // no colour changes until a theme command runs

    // The maximized window follows the flag, not the colours on show: inverse blue.
    QPlainTextEdit* text = openMaximizedText();
    QVERIFY(text);
    QCOMPARE(forms::backColor(text), quint32(0x80000006));
    QCOMPARE(forms::foreColor(text), quint32(0xFF8080));

    // Unload theme clears the ticked box, and the box's own handler clears the flag.
    act("o_unloadtheme");
    QVERIFY(!box->isChecked());
    QVERIFY(!form_->state().inverse);
    // Unload also returns to the White theme, shown by Text6 reading "1" and only the white
    // picture being visible.
    QCOMPARE(form_->state().theme, viewer::ThemeId::White);
    QCOMPARE(child<QLineEdit>("Text5")->text(), QStringLiteral("0"));
    QCOMPARE(child<QLineEdit>("Text6")->text(), QStringLiteral("1"));
    QCOMPARE(visiblePictures(), QList<QWidget*>{child<QWidget>("whitetheme")});
    // The fore value after an unload differs from the one the window starts with; the next test
    // shows both.
    QCOMPARE(look("List1"), (Look{0x80000005, 0x80000006}));
}

// Even with white already on show at start-up, unloading changes the fore value of the three
// controls from 0x80000008 to 0x80000006, while the background value, the picture and the flags
// stay as they were.
void TestKestruneWindows::unloadThemeRightAfterStart() {
    for (const char* name : {"List1", "Text2", "Text3"})
        QCOMPARE(look(name), (Look{0x80000005, 0x80000008}));
    QCOMPARE(visiblePictures(), QList<QWidget*>{child<QWidget>("whitetheme")});
    act("o_unloadtheme");
    for (const char* name : {"List1", "Text2", "Text3"})
        QCOMPARE(look(name), (Look{0x80000005, 0x80000006}));
    QCOMPARE(visiblePictures(), QList<QWidget*>{child<QWidget>("whitetheme")});
    QVERIFY(!form_->state().gameFont);
    QVERIFY(!form_->state().inverse);
    QCOMPARE(form_->state().theme, viewer::ThemeId::White);
    QVERIFY(!child<QCheckBox>("Check1")->isChecked());
}

void TestKestruneWindows::fontToggle() {
    // The six controls that switch typeface, and four others whose fonts must stay as they are.
    const char* six[] = {"Label1", "List1", "Text2", "Text1", "Text3", "Command1"};
    const char* others[] = {"Label2", "Label3", "Label8", "Check1"};
    std::vector<QFont> before;
    for (const char* name : others)
        before.push_back(child<QWidget>(name)->font());
    // The menu bar font is recorded, as the toggle must leave it unchanged too.
    const QFont menuFont = form_->menuBar()->font();

    // Windows already open keep what they have.
    act("o_mqs");
    // With the previous command these open the three secondary windows looked up just below,
    // before the typeface changes.
    act("o_tsd");
    act("o_Author");
    QWidget* maximized = windowNamed(QStringLiteral("Form3"));
    QWidget* walkthrough = windowNamed(QStringLiteral("frmDirections"));
    QWidget* about = windowNamed(QStringLiteral("Form2"));
    QVERIFY(maximized && walkthrough && about);
    const QFont maximizedFont = maximized->findChild<QWidget*>(QStringLiteral("Text1"))->font();
    const QFont walkthroughFont = walkthrough->findChild<QLabel*>(QStringLiteral("Label2"))->font();
    const QFont aboutFont = about->findChild<QLabel*>(QStringLiteral("Label1"))->font();

    auto* toggle = child<QAction>("o_applyt4cfont");
    // The action's caption names what it will do next and flips on each trigger.
    QCOMPARE(toggle->text(), QStringLiteral("Apply T4C Font"));
    toggle->trigger();
    QCOMPARE(toggle->text(), QStringLiteral("Revert To Old Font"));
    QVERIFY(form_->state().gameFont);
    // Text4 mirrors the typeface flag as "1" or "0".
    QCOMPARE(child<QLineEdit>("Text4")->text(), QStringLiteral("1"));
    for (const char* name : six) {
        QCOMPARE(child<QWidget>(name)->font().family(), QStringLiteral("T4C Beaulieux"));
        // The main window uses 9 points; the maximized window uses 9.75.
        QCOMPARE(child<QWidget>(name)->font().pointSizeF(), 9.0);
    }
    for (size_t i = 0; i < std::size(others); ++i)
        QVERIFY2(child<QWidget>(others[i])->font() == before[i], others[i]);
    QCOMPARE(form_->menuBar()->font(), menuFont);
    QCOMPARE(maximized->findChild<QWidget*>(QStringLiteral("Text1"))->font(), maximizedFont);
    QCOMPARE(walkthrough->findChild<QLabel*>(QStringLiteral("Label2"))->font(), walkthroughFont);
    QCOMPARE(about->findChild<QLabel*>(QStringLiteral("Label1"))->font(), aboutFont);

    toggle->trigger();
    QCOMPARE(toggle->text(), QStringLiteral("Apply T4C Font"));
    QVERIFY(!form_->state().gameFont);
    QCOMPARE(child<QLineEdit>("Text4")->text(), QStringLiteral("0"));
    // Reverting sets the family back to "Microsoft Sans Serif" on the same six controls.
    for (const char* name : six)
        QCOMPARE(child<QWidget>(name)->font().family(), QStringLiteral("Microsoft Sans Serif"));
    // Whether the game's typeface is installed or not, nothing is reported.
    QCOMPARE(shown_, QStringList());
}

// The inverse tick, green theme and game typeface are all set before the maximized window opens,
// and it takes all three from the state.
void TestKestruneWindows::maximizedFollowsFlags() {
    child<QCheckBox>("Check1")->setChecked(true);
    act("o_loadgreentheme");
    act("o_applyt4cfont");
    QPlainTextEdit* text = openMaximizedText();
    QVERIFY(text);
    QCOMPARE(forms::backColor(text), quint32(0x80000006));
    QCOMPARE(forms::foreColor(text), quint32(0x80FF80));
    QCOMPARE(text->font().family(), QStringLiteral("T4C Beaulieux"));
    // 9.75 points here, against the 9 points of the main window's controls.
    QCOMPARE(text->font().pointSizeF(), 9.75);
}

void TestKestruneWindows::maximizedIgnoresHiddenFields() {
    // The hidden fields show the choices and are never read back: what anything else writes
    // there reaches neither the state nor the maximized window.
    child<QLineEdit>("Text4")->setText(QStringLiteral("1"));
    child<QLineEdit>("Text5")->setText(QStringLiteral("1"));
    child<QLineEdit>("Text6")->setText(QStringLiteral("3"));
    // Writing the mirror fields leaves all three state values at their defaults.
    QVERIFY(!form_->state().gameFont);
    QVERIFY(!form_->state().inverse);
    QCOMPARE(form_->state().theme, viewer::ThemeId::White);
    QPlainTextEdit* text = openMaximizedText();
    QVERIFY(text);
    // The plain start-up pair, the same as the main window shows before any command.
    QCOMPARE(forms::backColor(text), quint32(0x80000005));
    QCOMPARE(forms::foreColor(text), quint32(0x80000008));
    QCOMPARE(text->font().family(), QStringLiteral("Microsoft Sans Serif"));
}

// Loads a custom quest by typing its name and pressing the button, then opens the maximized window
// by a double-click on the quest text.
void TestKestruneWindows::maximizedCustomQuestReadFromDisk() {
    auto* name = child<QLineEdit>("Text1");
    name->setText(QStringLiteral("Lost Ring"));
    QTest::mouseClick(child<QPushButton>("Command1"), Qt::LeftButton);
    QCOMPARE(child<QPlainTextEdit>("Text2")->toPlainText(), QStringLiteral("Find the ring."));

    // Brindlemark rewrites the quest while Kestrune shows it.
    writeQuest(QStringLiteral("Data/Custom Quests/Lost Ring.tqd"),
               QStringLiteral("Find the ring in the old well."));
    // Mouse events of a QPlainTextEdit arrive at its viewport, so the double-click is sent there.
    QTest::mouseDClick(child<QPlainTextEdit>("Text2")->viewport(), Qt::LeftButton);
    QWidget* maximized = windowNamed(QStringLiteral("Form3"));
    QVERIFY(maximized);
    // The caption is copied from the main window, whose custom-quest caption ends in "|  (Custom
    // Quest)".
    QCOMPARE(maximized->windowTitle(), form_->windowTitle());
    QVERIFY(maximized->windowTitle().endsWith(QStringLiteral("|  (Custom Quest)")));
    // The text is the file's new content, read from disk as the window opened, not the text loaded
    // earlier.
    QCOMPARE(maximized->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->toPlainText(),
             QStringLiteral("Find the ring in the old well."));
}

void TestKestruneWindows::maximizedNothingLoaded() {
    // Load one quest and unload it again: nothing is left to show.
    auto* list = child<QListWidget>("List1");
    // Exact match, so only the item whose text is exactly "Errand" is found.
    const QList<QListWidgetItem*> errand =
        list->findItems(QStringLiteral("Errand"), Qt::MatchExactly);
    QVERIFY(!errand.isEmpty());
    list->setCurrentItem(errand.front());
    // Loads the selected item by calling the window directly, not through a control.
    form_->loadSelectedQuest();
    act("o_unloadq");
    // A second command that also opens the maximized window.
    act("o_rcmenumaxquest");
    QWidget* maximized = windowNamed(QStringLiteral("Form3"));
    QVERIFY(maximized);
    // With nothing loaded, the caption ends in "None|" and the text box is empty.
    QCOMPARE(maximized->windowTitle(), QStringLiteral("Kestrune    |Current Quest: None|"));
    QCOMPARE(maximized->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->toPlainText(),
             QString());
}

// While a maximized window is open, each way of opening one only brings it forward; it changes
// only when the main window's quest changes.
void TestKestruneWindows::maximizedOnlyRaisedWhileOpen() {
    auto* list = child<QListWidget>("List1");
    list->setCurrentItem(list->findItems(QStringLiteral("Errand"), Qt::MatchExactly).front());
    form_->loadSelectedQuest();
    act("o_mqs");
    // A QPointer, so the later deletion of this window can be detected.
    QPointer<QWidget> first = windowNamed(QStringLiteral("Form3"));
    QVERIFY(first);
    const QString caption = first->windowTitle();

    // The file and the theme change; the open window keeps what it captured until the quest
    // changes in the main window.
    writeQuest(QStringLiteral("Data/Errand.tqd"), QStringLiteral("Changed on disk."));
    child<QCheckBox>("Check1")->setChecked(true);
    act("o_loadredtheme");
    // Three more ways of opening: menu command, context command and double-click on the quest
    // text.
    act("o_mqs");
    act("o_rcmenumaxquest");
    QTest::mouseDClick(child<QPlainTextEdit>("Text2")->viewport(), Qt::LeftButton);
    // Still the one window captured earlier; no second one was made.
    QCOMPARE(windowsNamed(QStringLiteral("Form3")), QList<QWidget*>{first.data()});
    auto* text = first->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    QCOMPARE(text->toPlainText(), QStringLiteral("Take the letter to the guard."));
    QCOMPARE(first->windowTitle(), caption);
    // Still the non-inverse value, although the inverse box is ticked and red has been loaded
    // since the window opened.
    QCOMPARE(forms::backColor(text), quint32(0x80000005));
    // An unload shows in it as if it had been opened again: no quest, in the look recorded now.
    act("o_unloadq");
    QCOMPARE(windowsNamed(QStringLiteral("Form3")), QList<QWidget*>{first.data()});
    QCOMPARE(text->toPlainText(), QString());
    QCOMPARE(first->windowTitle(), QStringLiteral("Kestrune    |Current Quest: None|"));
    // Now the inverse value, since the unload re-reads the state with the box ticked.
    QCOMPARE(forms::backColor(text), quint32(0x80000006));

    // Closed by a double-click on its text, the next command makes a fresh one.
    QTest::mouseDClick(text->viewport(), Qt::LeftButton);
    // The window deletes itself later, so pending deletions are run before the pointer is checked.
    flushDeletes();
    QVERIFY(first.isNull());
    act("o_mqs");
    QWidget* second = windowNamed(QStringLiteral("Form3"));
    QVERIFY(second);
    // A fresh window opens centred again, with the current state: no quest and the inverse look.
    QVERIFY(isCentred(second));
    QCOMPARE(second->windowTitle(), QStringLiteral("Kestrune    |Current Quest: None|"));
    QCOMPARE(forms::backColor(second->findChild<QWidget*>(QStringLiteral("Text1"))),
             quint32(0x80000006));
}

void TestKestruneWindows::walkthroughSingleInstance() {
    // F1 reaches only the active window, so the main window is activated before each key press.
    QApplication::setActiveWindow(form_);
    QVERIFY(QTest::qWaitForWindowActive(form_));
    QTest::keyClick(form_, Qt::Key_F1);
    QPointer<QWidget> first = windowNamed(QStringLiteral("frmDirections"));
    QVERIFY(first);
    QApplication::setActiveWindow(form_);
    QTest::keyClick(form_, Qt::Key_F1);
    // The context command also targets the single walkthrough window.
    act("o_rcmenuhelp");
    QCOMPARE(windowsNamed(QStringLiteral("frmDirections")), QList<QWidget*>{first.data()});

    // "Close", then F1: a fresh window.
    first->findChild<QAction*>(QStringLiteral("o_Close"))->trigger();
    // Runs the deferred deletion, so the QPointer is null before F1 is pressed again.
    flushDeletes();
    QVERIFY(first.isNull());
    QApplication::setActiveWindow(form_);
    QTest::keyClick(form_, Qt::Key_F1);
    QWidget* second = windowNamed(QStringLiteral("frmDirections"));
    QVERIFY(second);
    QCOMPARE(second->windowTitle(), QStringLiteral("Kestrune : Walkthrough"));
    // The fresh window has its fixed caption and opens centred.
    QVERIFY(isCentred(second));
}

void TestKestruneWindows::checkBoxShowsOnItsBackColour() {
    auto* box = child<QCheckBox>("Check1");
    QCOMPARE(forms::backColor(box), quint32(0x80000012));
    // The remembered value also becomes the Window colour the box is drawn with.
    QCOMPARE(box->palette().color(QPalette::Window), forms::colorFromValue(0x80000012));
    // The box itself is drawn in the platform's field colour, or a tick would vanish on black.
    QCOMPARE(box->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
}

// The window icon offers 16, 32 and 48 pixel images; each theme command must show its own picture,
// checked pixel for pixel against the asset file.
void TestKestruneWindows::iconAndPictures() {
    const QIcon icon = form_->windowIcon();
    for (int size : {16, 32, 48})
        QVERIFY(icon.availableSizes().contains(QSize(size, size)));

    // Each background shows its own image from the moment it is made visible: the white one as
    // the window first shows, the others through their theme commands.
    struct Theme {
        const char* command;
        const char* picture;
        QString file;
    };
    // White comes last, so it is also reached through its command from another theme, not only at
    // start-up.
    const Theme themes[] = {{"o_loadgreentheme", "greentheme", assets::kGreenTheme},
                            {"o_loadredtheme", "redtheme", assets::kRedTheme},
                            {"o_loadbluetheme", "bluetheme", assets::kBlueTheme},
                            {"o_loadwhitetheme", "whitetheme", assets::kWhiteTheme}};
    // Both images are converted to RGB32 before comparing, so a different pixel format or alpha
    // channel in the pixmap does not make them differ; the size must be 670 by 458.
    const auto showsItsImage = [this](const char* name, const QString& file) {
        auto* picture = child<QLabel>(name);
        const QImage shown = picture->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        return picture->isVisible() && shown.size() == QSize(670, 458) &&
               shown == QImage(file).convertToFormat(QImage::Format_RGB32);
    };
    QVERIFY(showsItsImage("whitetheme", assets::kWhiteTheme));
    for (const Theme& theme : themes) {
        act(theme.command);
        QVERIFY2(showsItsImage(theme.picture, theme.file), theme.picture);
    }
    // Unload returns to the white picture, shown from its own file.
    act("o_unloadtheme");
    QVERIFY(showsItsImage("whitetheme", assets::kWhiteTheme));
}

// QTEST_MAIN builds the application and runs each private slot as a test; the .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestKestruneWindows)
#include "test_kestrune_windows.moc"
