// Brindlemark's main window: its layout, what it shows after loading, how "Create Quest" takes the
// controls and closes the window, and the formatting the description editor keeps. What a creation
// writes and says for each setting, name and failing save is decided by the creation logic and
// tested there (tst_creatorlogic).

#include "tests/creator/CreatorFixture.h"

#include "forms/Line.h"
#include "forms/Twips.h"
#include "questfiles/Rtf.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

using namespace creatortest;
using creator::CreatorWindow;
namespace Store = questfiles::QuestDocumentStore;

namespace {

// kCreated is the text each successful creation shows. kList is a two-entry list, one entry per
// line, seeded in most cases.
const QString kCreated = QStringLiteral("Your quest was successfully created!");
const QString kList = QStringLiteral("Errand Helper\nA Lost Ring");

// The format of the first span that holds `text`, or nullptr.
const questfiles::CharFormat* formatWith(const questfiles::RichText& doc, const QString& text) {
    // Paragraphs and their spans are walked in order, so a word found in several spans yields the
    // first. A word split across two spans matches none, since containment is tested span by span.
    for (const auto& paragraph : doc.paragraphs)
        for (const auto& span : paragraph.spans)
            if (paragraph.textOf(span).contains(text))
                return &doc.format(span);
    return nullptr;
}

QTextCharFormat formatAt(QTextDocument* doc, const QString& text) {
    QTextCursor cursor = doc->find(text);
    // find searches from the start of the document, so this is the first match. A selection's
    // charFormat is the format just before its end, which is the match's last character. An absent
    // text gives a default format, so the checks that use it fail instead of crashing.
    return cursor.isNull() ? QTextCharFormat() : cursor.charFormat();
}

} // namespace

// Each case builds a new CreatorWindow over a folder seeded for it. MessageLog records the texts,
// titles and questions of the messages and supplies the answer to each question, so no case waits
// on a real box.
class CreatorMainTest : public QObject {
    Q_OBJECT

private slots:
    // startProgram is not called in these cases, so the name the messages are titled with is set
    // once here for all of them.
    void initTestCase() { QApplication::setApplicationName(creator::kProgramName); }

    void window();
    void controls_data();
    void controls();
    void instructionsAndLines();
    void focusAndTabOrder();
    void everyControlIsNamedForScreenReaders();

    void loadsListAndFlag();
    void listEditorOpensAtTheTop_data();
    void listEditorOpensAtTheTop();
    void shiftEnterIsALineBreak();
    void missingFilesAtStart();

    void flagOneClosesBeforeTheMessage();
    void flagZeroKeepsEverythingAndCreatesAgain();
    void emptyNameIsRefused();
    void existingQuestIsReplacedOnlyOnYes_data();
    void existingQuestIsReplacedOnlyOnYes();
    void keyboard();
    void startedOutsideItsFolder();
    void exitClosesWithoutSaving();
    void listChangedByAnotherWindow_data();
    void listChangedByAnotherWindow();
    void removalAsksWhenTheListChanged();

    void formattingSurvivesSaveAndReload();
    void pastedRichTextKeepsFontsSizesAndColours_data();
    void pastedRichTextKeepsFontsSizesAndColours();
    void copiedLinesPasteAsParagraphs_data();
    void copiedLinesPasteAsParagraphs();
};

void CreatorMainTest::window() {
    SeededFolder folder(kList, QStringLiteral("0"));
    Owned<CreatorWindow> form(new CreatorWindow);

    QCOMPARE(form->objectName(), QStringLiteral("Form1"));
    QCOMPARE(form->windowTitle(), QStringLiteral("Brindlemark   --Release 2.1--"));
    const Qt::WindowFlags flags = form->windowFlags();
    // Masking the type bits and comparing for equality rules out Tool, Dialog and the other types,
    // not just checks that the Window bit is set.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window); // a taskbar entry, unlike a tool window
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // Closing deletes the window. The cases below rely on this when they call flushDeletes and
    // then check alive().
    QVERIFY(form->testAttribute(Qt::WA_DeleteOnClose));
    // Brindlemark's own icon, not Kestrune's.
    const auto argb = [](const QImage& image) {
        // Both images are brought to one pixel format, so the same pixels compare equal however
        // the PNG happens to load.
        return image.convertToFormat(QImage::Format_ARGB32);
    };
    QCOMPARE(argb(form->windowIcon().pixmap(QSize(32, 32)).toImage()),
             argb(QImage(QStringLiteral(":/assets/icon/brindlemark-32.png"))));

    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCOMPARE(form->centralWidget()->size(), QSize(371, 496)); // 5565 x 7440 twips
    // Equal minimum and maximum sizes make the window fixed: the user cannot resize it.
    QCOMPARE(form->minimumSize(), form->maximumSize());

    // File, Exit and Edit, Settings, without shortcuts. The menus are taken from the bar's own
    // entries, not from every menu below the bar (the Windows build keeps one more there).
    QStringList seen;
    // Walks each bar entry's menu and records it as "menuName:title/actionName:text", so a renamed
    // object or a changed caption both show up in the comparison.
    for (const QAction* entry : form->menuBar()->actions()) {
        const QMenu* menu = entry->menu();
        QVERIFY(menu);
        for (const QAction* action : menu->actions()) {
            seen << menu->objectName() + QLatin1Char(':') + menu->title() + QLatin1Char('/') +
                        action->objectName() + QLatin1Char(':') + action->text();
            QVERIFY(action->shortcut().isEmpty());
        }
    }
    // Sorting makes the comparison independent of the order the menus and commands were added in.
    seen.sort();
    QCOMPARE(seen, QStringList({QStringLiteral("m_Edit:Edit/o_Settings:Settings"),
                                QStringLiteral("m_File:File/o_Exit:Exit")}));
}

void CreatorMainTest::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("twipsBox"); // left, top, width, height
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("points"); // 0: the default dialog font
    QTest::addColumn<bool>("bold");

    // The row tag is the control's object name, so a failing row names the control at once.
    const auto row = [](const char* name, const char* kind, QRect box, const char* text,
                        double points, bool bold) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(kind) << box
                            << QString::fromLatin1(text) << points << bold;
    };
    // The boxes are given in twips, as left, top, width and height. controls converts them with
    // forms::twipsRect before comparing them with the pixel geometry.
    row("Label1", "QLabel", {240, 240, 1335, 255}, "Instructions:", 9, true);
    row("Label3", "QLabel", {120, 4200, 1815, 255}, "New Quest Name:", 9, true);
    row("Text1", "QLineEdit", {2040, 4200, 3375, 285}, "", 0, false);
    row("Label4", "QLabel", {120, 4680, 1215, 255}, "Description:", 9, true);
    row("RichTextBox1", "creator::DocumentEditor", {120, 4920, 5295, 1935}, "", 0, false);
    row("Command1", "QPushButton", {3840, 6960, 1575, 375}, "Create Quest", 8.25, false);
    row("Label5", "QLabel", {2880, 240, 1095, 255}, "Quest List:", 9, true);
    row("RichTextBox2", "creator::DocumentEditor", {2880, 480, 2535, 2895}, "", 9, false);
    // RichTextBox3 is the hidden editor that holds the settings flag, as loadsListAndFlag shows.
    row("RichTextBox3", "creator::DocumentEditor", {2280, 120, 375, 255}, "", 0, false);
    row("Command2", "QPushButton", {600, 3480, 1455, 375}, "Remove Quest", 8.25, false);
}

void CreatorMainTest::controls() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QRect, twipsBox);
    QFETCH(QString, text);
    QFETCH(double, points);
    QFETCH(bool, bold);

    SeededFolder folder(QString(), QStringLiteral("0"));
    Owned<CreatorWindow> form(new CreatorWindow);
    QWidget* control = form->findChild<QWidget*>(name);
    QVERIFY(control);
    // The class name must match exactly. A subclass of the expected widget would fail here.
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), kind);
    // A direct child of the central widget has its geometry in that widget's coordinates, which is
    // what makes the twips comparison meaningful.
    QCOMPARE(control->parentWidget(), form->centralWidget());
    QCOMPARE(control->geometry(),
             forms::twipsRect(twipsBox.x(), twipsBox.y(), twipsBox.width(), twipsBox.height()));
    if (auto* label = qobject_cast<QLabel*>(control))
        QCOMPARE(label->text(), text);
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        QCOMPARE(button->text(), text);
        // autoDefault is off, so Return in the name box does not press "Create Quest", as the
        // keyboard case also checks.
        QVERIFY(!button->autoDefault());
        QVERIFY(!button->isDefault());
    }
    // Rows with 0 points keep the default font and skip these checks. For example, Text1 is not
    // tied to a family or size.
    if (points > 0) {
        QCOMPARE(control->font().family(), QStringLiteral("Microsoft Sans Serif"));
        QCOMPARE(control->font().pointSizeF(), points);
        QCOMPARE(control->font().bold(), bold);
    }
    // Every control in the table is shown except RichTextBox3.
    QCOMPARE(control->isVisibleTo(form.get()), name != QLatin1String("RichTextBox3"));
}

void CreatorMainTest::instructionsAndLines() {
    SeededFolder folder(QString(), QStringLiteral("0"));
    Owned<CreatorWindow> form(new CreatorWindow);

    const QString blank = QStringLiteral(" ");
    // The runs of blanks are part of the label's text and must be kept exactly. A changed run
    // shows up in the size check below even where the wrapped label looks alike.
    const QString expected =
        QStringLiteral("Quest List:") + blank.repeated(54) +
        QStringLiteral("Add your entry to the quest list in whichever form you want, but you must "
                       "add it for it to show in the list in the program.") +
        blank.repeated(76) + QStringLiteral("General:") + blank.repeated(53) +
        QStringLiteral("Just put a name for the quest, and the quest description information and "
                       "press the \"Create Quest\" button.") +
        blank.repeated(66) + QStringLiteral("Quest Removal:") + blank.repeated(51);
    auto* label2 = child<QLabel>(form.get(), "Label2");
    QVERIFY(label2);
    QCOMPARE(label2->text().size(), 561);
    QCOMPARE(label2->text(), expected);
    QVERIFY(label2->wordWrap());
    // Plain text shows the quotes around "Create Quest" and the runs of blanks as they are, with
    // nothing read as markup.
    QCOMPARE(label2->textFormat(), Qt::PlainText);
    QCOMPARE(label2->geometry(), forms::twipsRect(240, 600, 2295, 2775));
    QCOMPARE(label2->font().pointSizeF(), 8.25);

    // Each line runs between its two end points, given in twips.
    const struct {
        const char* name;
        int x1, y1, x2, y2;
    } lines[] = {
        {"Line1", 120, 240, 120, 480},    {"Line2", 1680, 240, 120, 240},
        {"Line3", 120, 480, 1680, 480},   {"Line4", 1680, 240, 1680, 480},
        {"Line5", 120, 480, 120, 3960},   {"Line6", 1680, 480, 2640, 480},
        {"Line7", 2640, 480, 2640, 3960}, {"Line8", 120, 3960, 2640, 3960},
    };
    // Counting every Line under the central widget makes an extra or a missing line fail, even
    // when all the named ones exist.
    qsizetype lineCount = 0;
    for (QWidget* widget : form->centralWidget()->findChildren<QWidget*>())
        lineCount += dynamic_cast<forms::Line*>(widget) != nullptr;
    QCOMPARE(lineCount, qsizetype(std::size(lines)));
    for (const auto& line : lines) {
        auto* widget = dynamic_cast<forms::Line*>(child(form.get(), line.name));
        QVERIFY2(widget, line.name);
        const QRect box = widget->geometry();
        const QPoint a(forms::twips(line.x1), forms::twips(line.y1));
        const QPoint b(forms::twips(line.x2), forms::twips(line.y2));
        // The box starts at the smaller coordinate whichever end comes first. Line2, for example,
        // runs from (1680, 240) back to (120, 240), so its box starts at twips(120).
        QCOMPARE(box.topLeft(), QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())));
        QVERIFY2(box.contains(a) && box.contains(b), line.name);
        // Two pixels of slack allow for rounding, while a box more than two pixels across both
        // ways would be a rectangle and not a line.
        QVERIFY2(box.width() <= 2 || box.height() <= 2, line.name); // one pixel wide
    }
}

void CreatorMainTest::focusAndTabOrder() {
    SeededFolder folder(QString(), QStringLiteral("0"));
    Owned<CreatorWindow> form = showCreatorWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // The name box holds the focus as soon as the window is active.
    QCOMPARE(QApplication::focusWidget(), child(form.get(), "Text1"));

    QStringList order;
    QWidget* widget = child(form.get(), "Text1");
    // Goes once round the focus chain from Text1 back to Text1. It keeps only widgets that are
    // visible, reachable by Tab, named and in this window, which drops labels, lines, the hidden
    // RichTextBox3 and unnamed inner widgets.
    do {
        if (widget->isVisibleTo(form.get()) && (widget->focusPolicy() & Qt::TabFocus) &&
            !widget->objectName().isEmpty() && widget->window() == form.get())
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != child(form.get(), "Text1"));
    QCOMPARE(order, QStringList({"Text1", "RichTextBox1", "Command1", "RichTextBox2", "Command2"}));

    // Tab leaves the description editor instead of typing into it.
    auto* description = editor(form.get(), "RichTextBox1");
    description->setFocus();
    // Tab must move the focus on and not insert a tab character, which the empty text checked next
    // confirms.
    QTest::keyClick(description, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), child(form.get(), "Command1"));
    QCOMPARE(description->text(), QString());
}

void CreatorMainTest::everyControlIsNamedForScreenReaders() {
    SeededFolder folder(QString(), QStringLiteral("0"));
    Owned<CreatorWindow> form = showCreatorWindow();
    const auto controls =
        form->centralWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    int named = 0;
    for (QWidget* control : controls) {
        if (dynamic_cast<forms::Line*>(control))
            continue; // drawing only
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
        QVERIFY(iface);
        QVERIFY2(!iface->text(QAccessible::Name).trimmed().isEmpty(),
                 qPrintable(control->objectName()));
        ++named;
    }
    QVERIFY(named >= 11);
    const auto name = [&](const char* control) {
        return QAccessible::queryAccessibleInterface(child(form.get(), control))
            ->text(QAccessible::Name);
    };
    QCOMPARE(name("Command1"), QStringLiteral("Create Quest"));
    QCOMPARE(name("Label3"), QStringLiteral("New Quest Name:"));
    QCOMPARE(name("Text1"), QStringLiteral("New Quest Name"));
    QCOMPARE(name("RichTextBox1"), QStringLiteral("Description"));
    QCOMPARE(name("RichTextBox2"), QStringLiteral("Quest List"));
    // The screen-reader name of the instructions label contains no run of two blanks, unlike its
    // shown text.
    QVERIFY(!name("Label2").contains(QStringLiteral("  ")));
}

void CreatorMainTest::loadsListAndFlag() {
    SeededFolder folder(kList, QStringLiteral("1"));
    MessageLog messages;
    Owned<CreatorWindow> form(new CreatorWindow);
    // With both files present, loading raises no message.
    QCOMPARE(messages.texts, QStringList());
    QCOMPARE(editor(form.get(), "RichTextBox2")->text(), kList);
    // fileName gives the bare file name of the list, not its path in the folder.
    QCOMPARE(editor(form.get(), "RichTextBox2")->fileName(), QStringLiteral("customquestlist.tqd"));
    QCOMPARE(editor(form.get(), "RichTextBox3")->text(), QStringLiteral("1"));
    QCOMPARE(editor(form.get(), "RichTextBox1")->text(), QString());
    QCOMPARE(child<QLineEdit>(form.get(), "Text1")->text(), QString());
}

void CreatorMainTest::listEditorOpensAtTheTop_data() {
    QTest::addColumn<int>("lines");
    QTest::newRow("a screenful and more") << 200;
    QTest::newRow("long enough to share blocks") << 5000;
}

// The list opens at its first line, wholly visible, with the cursor at the start and nothing to
// undo; so does a list loaded again after the user scrolled down.
void CreatorMainTest::listEditorOpensAtTheTop() {
    QFETCH(int, lines);
    QStringList entries;
    for (int i = 1; i <= lines; ++i)
        entries << QStringLiteral("Custom quest number %1").arg(i);
    SeededFolder folder(entries.join(u'\n'), QStringLiteral("0"));
    MessageLog messages;
    Owned<CreatorWindow> form = showCreatorWindow();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    auto* list = editor(form.get(), "RichTextBox2");
    // The list is at the top when all of these hold: the cursor is at 0, the scroll bar is at 0,
    // and the cursor's line is not cut off above. Loading also left nothing to undo. The line at
    // the window's top left is the first entry, taken before any line separator because a long
    // list can hold several entries in one block.
    const auto atTheTop = [list] {
        QCOMPARE(list->textCursor().position(), 0);
        QCOMPARE(list->verticalScrollBar()->value(), 0);
        QVERIFY(list->cursorRect().top() >= 0);
        QVERIFY(!list->document()->isUndoAvailable());
        const QTextCursor first = list->cursorForPosition(QPoint(5, 5));
        QCOMPARE(first.block().text().section(QChar::LineSeparator, 0, 0),
                 QStringLiteral("Custom quest number 1"));
    };
    atTheTop();
    QCOMPARE(list->text(), entries.join(u'\n'));

    // The list is scrolled to the end first, so the reload below must reset the position itself
    // and cannot pass merely because the list never moved.
    list->moveCursor(QTextCursor::End);
    list->ensureCursorVisible();
    QVERIFY(list->verticalScrollBar()->value() > 0);
    list->loadFile(Store::customQuestListPath());
    atTheTop();
}

// Shift+Enter breaks the line within the paragraph, and it is saved that way; Enter starts a new
// paragraph.
void CreatorMainTest::shiftEnterIsALineBreak() {
    SeededFolder folder(kList, QStringLiteral("0"));
    MessageLog messages;
    Owned<CreatorWindow> form(new CreatorWindow);
    auto* description = editor(form.get(), "RichTextBox1");
    description->setFocus();
    QTest::keyClicks(description, QStringLiteral("one"));
    QTest::keyClick(description, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(description, QStringLiteral("two"));
    QTest::keyClick(description, Qt::Key_Return);
    QTest::keyClicks(description, QStringLiteral("three"));
    // text() shows both the line break and the paragraph break as \n. The document underneath
    // tells them apart.
    QCOMPARE(description->text(), QStringLiteral("one\ntwo\nthree"));
    const questfiles::RichText content = description->toDocument().content();
    // There are two paragraphs, and the first holds the line break as U+2028 inside its text.
    QCOMPARE(content.paragraphs.size(), std::size_t(2));
    QCOMPARE(content.paragraphs[0].text, QString::fromUtf16(u"one\u2028two"));
}

// What could not be read at start is said in one message before the window shows; the window then
// shows an empty list and the setting 0. (What each missing file leads to is decided, and tested,
// in the creation logic.)
void CreatorMainTest::missingFilesAtStart() {
    // A bare work folder lacks both the list and the settings file. One message names both, and
    // the window falls back to an empty list and the flag 0.
    WorkFolder folder;
    MessageLog messages;
    Owned<CreatorWindow> form(new CreatorWindow);
    QCOMPARE(messages.texts.size(), 1);
    QCOMPARE(messages.titles, QStringList{QStringLiteral("Brindlemark")});
    QVERIFY(messages.texts.first().contains(QStringLiteral("\"customquestlist.tqd\"")));
    QVERIFY(messages.texts.first().contains(QStringLiteral("\"settings.tqd\"")));
    QCOMPARE(editor(form.get(), "RichTextBox2")->text(), QString());
    QCOMPARE(editor(form.get(), "RichTextBox3")->text(), QStringLiteral("0"));
}

void CreatorMainTest::flagOneClosesBeforeTheMessage() {
    SeededFolder folder(kList, QStringLiteral("1"));
    MessageLog messages;
    Owned<CreatorWindow> form = showCreatorWindow();
    bool windowGoneAtMessage = false;
    // onMessage runs while the message is being raised, so these checks see the window and the
    // files as they were at that moment, not after the click returns.
    messages.onMessage = [&](const QString&) {
        windowGoneAtMessage = !form.alive() || !form->isVisible();
        // Every file is written before the message shows.
        QVERIFY(QFile::exists(Store::customQuestPath(QStringLiteral("Q"))));
    };
    child<QLineEdit>(form.get(), "Text1")->setText(QStringLiteral("Q"));
    child<QPushButton>(form.get(), "Command1")->click();
    QCOMPARE(messages.texts, QStringList{kCreated});
    QVERIFY(windowGoneAtMessage);
    // The window's deletion is deferred, so alive() turns false only once the pending deletes have
    // been run.
    flushDeletes();
    QVERIFY(!form.alive());
}

void CreatorMainTest::flagZeroKeepsEverythingAndCreatesAgain() {
    SeededFolder folder(kList, QStringLiteral("0"));
    MessageLog messages;
    Owned<CreatorWindow> form = showCreatorWindow();
    auto* name = child<QLineEdit>(form.get(), "Text1");
    name->setText(QStringLiteral("Twice"));
    editor(form.get(), "RichTextBox1")->showText(QStringLiteral("First line\nSecond line"));
    editor(form.get(), "RichTextBox2")->showText(QStringLiteral("Twice"));

    child<QPushButton>(form.get(), "Command1")->click();
    // Running pending deletes first means a close started by the click would already have
    // destroyed the window before it is checked.
    flushDeletes();
    QVERIFY(form.alive() && form->isVisible());
    QCOMPARE(name->text(), QStringLiteral("Twice"));
    QCOMPARE(editor(form.get(), "RichTextBox1")->text(), QStringLiteral("First line\nSecond line"));
    QCOMPARE(editor(form.get(), "RichTextBox2")->text(), QStringLiteral("Twice"));

    // A second press writes all three again.
    for (const QString& path : {Store::customQuestPath(QStringLiteral("Twice")),
                                Store::customQuestListPath(), Store::settingsPath()})
        QVERIFY(QFile::remove(path));
    child<QPushButton>(form.get(), "Command1")->click();
    QCOMPARE(messages.texts, QStringList({kCreated, kCreated}));
    QCOMPARE(readDocument(Store::customQuestPath(QStringLiteral("Twice"))),
             QStringLiteral("First line\nSecond line"));
    QCOMPARE(readDocument(Store::customQuestListPath()), QStringLiteral("Twice"));
    QCOMPARE(readDocument(Store::settingsPath()), QStringLiteral("0"));
}

// The empty name would make the document ".tqd", which no program can load: refused before
// anything is written.
void CreatorMainTest::emptyNameIsRefused() {
    SeededFolder folder(kList, QStringLiteral("0"));
    // Byte snapshots taken before the window opens prove the refused creation leaves both files
    // exactly as seeded.
    const QByteArray listBefore = fileBytes(Store::customQuestListPath());
    const QByteArray settingsBefore = fileBytes(Store::settingsPath());
    MessageLog messages;
    Owned<CreatorWindow> form(new CreatorWindow);
    child<QLineEdit>(form.get(), "Text1")->clear();
    editor(form.get(), "RichTextBox1")->showText(QStringLiteral("Nameless"));
    editor(form.get(), "RichTextBox2")->showText(QStringLiteral("edited list"));
    child<QPushButton>(form.get(), "Command1")->click();
    QCOMPARE(messages.texts,
             QStringList{QStringLiteral("You need to specify the quest name to be created.")});
    QCOMPARE(messages.titles, QStringList{QStringLiteral("Brindlemark")});
    // Hidden files are listed too, because a file named ".tqd" counts as hidden where a leading
    // dot hides a file.
    QCOMPARE(QDir(QStringLiteral("Data/Custom Quests")).entryList(QDir::Files | QDir::Hidden),
             QStringList());
    QCOMPARE(fileBytes(Store::customQuestListPath()), listBefore);
    QCOMPARE(fileBytes(Store::settingsPath()), settingsBefore);
    // The window stays open after the refusal, so the user can type a name and try again.
    QVERIFY(form.alive());
}

void CreatorMainTest::existingQuestIsReplacedOnlyOnYes_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    QTest::newRow("yes") << " Balork's Evil" << true << true;
    QTest::newRow("no") << " Balork's Evil" << false << true;
#ifdef Q_OS_WIN
    QTest::newRow("other letter case, no") << " BALORK'S EVIL" << false << true;
#else
    QTest::newRow("other letter case is another quest") << " balork's evil" << false << false;
#endif
}

// A name in use is asked about first, titled "Brindlemark", naming the quest as it is on disk;
// No (the answer of Escape and the default button) writes nothing at all.
void CreatorMainTest::existingQuestIsReplacedOnlyOnYes() {
    QFETCH(QString, typed);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    SeededFolder folder(kList, QStringLiteral("0"));
    const QString path = Store::customQuestPath(QStringLiteral(" Balork's Evil"));
    writeDocument(path, QStringLiteral("Old text\nthat was longer"));
    const QByteArray listBefore = fileBytes(Store::customQuestListPath());
    MessageLog messages;
    messages.answer = answer;
    Owned<CreatorWindow> form(new CreatorWindow);
    child<QLineEdit>(form.get(), "Text1")->setText(typed);
    editor(form.get(), "RichTextBox1")->showText(QStringLiteral("New"));
    editor(form.get(), "RichTextBox2")->showText(QStringLiteral("edited list"));
    child<QPushButton>(form.get(), "Command1")->click();

    // For example, the "no" row has answer false and asked true, so nothing is written. The
    // other-case row has asked false, so it writes with no question.
    const bool writes = answer || !asked;
    QCOMPARE(messages.questions.size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(messages.titles.first(), QStringLiteral("Brindlemark"));
        // The question quotes the stored name, leading blank included, even when another letter
        // case was typed.
        QVERIFY2(messages.questions.first().contains(QStringLiteral("\" Balork's Evil\"")),
                 qPrintable(messages.questions.first()));
    }
    QCOMPARE(messages.texts, writes ? QStringList{kCreated} : QStringList());
    // The old document is replaced only after a Yes. Where no question was asked, the new quest
    // went to its own file and the old one is untouched, which is why two files are counted below.
    QCOMPARE(readDocument(path),
             writes && asked ? QStringLiteral("New") : QStringLiteral("Old text\nthat was longer"));
    if (writes)
        QCOMPARE(readDocument(Store::customQuestListPath()), QStringLiteral("edited list"));
    else
        QCOMPARE(fileBytes(Store::customQuestListPath()), listBefore);
    QCOMPARE(QDir(QStringLiteral("Data/Custom Quests")).entryList(QDir::Files).size(),
             asked ? 1 : 2);
}

// F10 opens the first menu and Alt alone marks the bar; from there the keyboard reaches every
// command. Return on the focused "Create Quest" button creates; in the name box it does not.
void CreatorMainTest::keyboard() {
    SeededFolder folder(kList, QStringLiteral("0"));
    MessageLog messages;
    Owned<CreatorWindow> form(new CreatorWindow);
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    auto* name = child<QLineEdit>(form.get(), "Text1");
    name->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), name);

    auto* fileMenu = child<QMenu>(form.get(), "m_File");
    auto* editMenu = child<QMenu>(form.get(), "m_Edit");
    QTest::keyClick(name, Qt::Key_F10);
    QTRY_VERIFY(fileMenu->isVisible());
    QTest::keyClick(fileMenu, Qt::Key_Escape);
    QTRY_VERIFY(!fileMenu->isVisible());
    // Escape can close the menu but leave its bar entry marked, and a second Escape to the bar
    // clears that.
    if (form->menuBar()->activeAction())
        QTest::keyClick(form->menuBar(), Qt::Key_Escape);
    QTRY_VERIFY(!form->menuBar()->activeAction());

    name->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), name);
    // Press and release are sent apart, with the release going to whatever has focus then, since
    // pressing Alt may move the focus to the bar.
    QTest::keyPress(name, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt, Qt::NoModifier);
    QTRY_COMPARE(form->menuBar()->activeAction(), fileMenu->menuAction());
    // Right moves from File to Edit, and Down opens that menu.
    QTest::keyClick(form->menuBar(), Qt::Key_Right);
    QTest::keyClick(form->menuBar(), Qt::Key_Down);
    QTRY_VERIFY(editMenu->isVisible());
    // "Settings", the Edit menu's only command, opens its window.
    QTest::keyClick(editMenu, Qt::Key_Return);
    QTRY_VERIFY(testsupport::visibleWindow(QStringLiteral("Form2")));
    // The settings window is closed and deleted before the main window is used again, so that it
    // cannot keep the focus.
    testsupport::visibleWindow(QStringLiteral("Form2"))->close();
    flushDeletes();

    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    name->setFocus();
    name->setText(QStringLiteral("By Keyboard"));
    // Return in the name box must not create, because the button is not a default button.
    QTest::keyClick(name, Qt::Key_Return);
    QVERIFY(!QFile::exists(Store::customQuestPath(QStringLiteral("By Keyboard"))));
    auto* create = child<QPushButton>(form.get(), "Command1");
    create->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), create);
    QTest::keyClick(create, Qt::Key_Return);
    QVERIFY(QFile::exists(Store::customQuestPath(QStringLiteral("By Keyboard"))));
    QCOMPARE(messages.texts, QStringList{kCreated});
}

// Started in a folder without "Data", it says so once, naming the folder, and opens all the same.
void CreatorMainTest::startedOutsideItsFolder() {
    testsupport::WorkFolder folder;
    // The work folder is emptied of "Data", so the program starts in a folder that does not look
    // like its own.
    QVERIFY(QDir(QStringLiteral("Data")).removeRecursively());
    MessageLog messages;
    Owned<CreatorWindow> form(new CreatorWindow);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // Other messages, such as those about missing files, may come too. The filter picks out just
    // the one about the folder.
    const QStringList about = messages.texts.filter(QStringLiteral("which has no \"Data\" folder"));
    QCOMPARE(about.size(), 1);
    // The folder is named with the platform's native separators and in quotes, at the very start
    // of the message.
    QVERIFY(about.first().startsWith(QStringLiteral("Brindlemark was started in the folder \"") +
                                     QDir::toNativeSeparators(QDir::currentPath()) +
                                     QLatin1Char('"')));
    QVERIFY(form->isVisible());
}

void CreatorMainTest::exitClosesWithoutSaving() {
    SeededFolder folder(kList, QStringLiteral("0"));
    const QByteArray listBefore = fileBytes(Store::customQuestListPath());
    MessageLog messages;
    Owned<CreatorWindow> form = showCreatorWindow();
    editor(form.get(), "RichTextBox2")->showText(QStringLiteral("edited"));
    child<QLineEdit>(form.get(), "Text1")->setText(QStringLiteral("Unsaved"));
    // Exit closes the window straight away, with no question about the changed list or name.
    form->findChild<QAction*>(QStringLiteral("o_Exit"))->trigger();
    flushDeletes();
    QVERIFY(!form.alive());
    QCOMPARE(messages.texts, QStringList());
    QCOMPARE(fileBytes(Store::customQuestListPath()), listBefore);
    QVERIFY(!QFile::exists(Store::customQuestPath(QStringLiteral("Unsaved"))));
}

void CreatorMainTest::formattingSurvivesSaveAndReload() {
    SeededFolder folder(kList, QStringLiteral("0"));
    MessageLog messages;
    Owned<CreatorWindow> form = showCreatorWindow();
    auto* description = editor(form.get(), "RichTextBox1");
    description->setFocus();
    // Pieces paired with a key are typed with that style on. The checks below show each style
    // covers its own piece and no other.
    typePieces(description, {{QStringLiteral("Plain ")},
                             {QStringLiteral("bold"), Qt::Key_B},
                             {QStringLiteral(" ")},
                             {QStringLiteral("italic"), Qt::Key_I},
                             {QStringLiteral(" ")},
                             {QStringLiteral("under"), Qt::Key_U},
                             {QStringLiteral(" ")}});
    // Merging into the current format colours only what is typed next, here the word "red".
    QTextCharFormat red;
    red.setForeground(QColor(0xC0, 0x10, 0x20));
    description->mergeCurrentCharFormat(red);
    QTest::keyClicks(description, QStringLiteral("red"));
    QCOMPARE(description->text(), QStringLiteral("Plain bold italic under red"));

    child<QLineEdit>(form.get(), "Text1")->setText(QStringLiteral("Styled"));
    child<QPushButton>(form.get(), "Command1")->click();
    QCOMPARE(messages.texts, QStringList{kCreated});

    // On disk, each piece keeps its own look.
    const QString path = Store::customQuestPath(QStringLiteral("Styled"));
    // The saved file is read back through the document layer itself, apart from any editor.
    questfiles::RichTextDocument saved;
    saved.setFileName(path);
    QCOMPARE(saved.text(), QStringLiteral("Plain bold italic under red"));
    const auto* plain = formatWith(saved.content(), QStringLiteral("Plain"));
    const auto* bold = formatWith(saved.content(), QStringLiteral("bold"));
    const auto* italic = formatWith(saved.content(), QStringLiteral("italic"));
    const auto* under = formatWith(saved.content(), QStringLiteral("under"));
    const auto* coloured = formatWith(saved.content(), QStringLiteral("red"));
    QVERIFY(plain && bold && italic && under && coloured);
    QVERIFY(!plain->bold && !plain->italic && !plain->underline);
    QVERIFY(bold->bold && !bold->italic);
    QVERIFY(italic->italic && !italic->bold);
    QVERIFY(under->underline && !under->italic);
    // The colour is stored as 0xRRGGBB: 0xC0, 0x10 and 0x20 give 0xC01020.
    QCOMPARE(coloured->color, std::optional<quint32>(0xC01020));

    // Loaded again into an editor, it looks the same.
    creator::DocumentEditor reloaded;
    reloaded.loadFile(path);
    QCOMPARE(formatAt(reloaded.document(), QStringLiteral("bold")).fontWeight(), int(QFont::Bold));
    QVERIFY(formatAt(reloaded.document(), QStringLiteral("italic")).fontItalic());
    QVERIFY(formatAt(reloaded.document(), QStringLiteral("under")).fontUnderline());
    QVERIFY(!formatAt(reloaded.document(), QStringLiteral("Plain")).fontItalic());
    QCOMPARE(formatAt(reloaded.document(), QStringLiteral("red")).foreground().color(),
             QColor(0xC0, 0x10, 0x20));
}

void CreatorMainTest::pastedRichTextKeepsFontsSizesAndColours_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("HTML, as browsers offer it")
        << "text/html"
        << QByteArray("<p>Talk to <span style=\"font-family:'DejaVu Serif'; font-size:14pt; "
                      "color:#2040a0\">Gunthar</span> in <b>Lighthaven</b>.</p>");
    // A quest document holds text only: pictures (a 1 x 1 PNG inline, one by file name) leave
    // nothing behind.
    QTest::newRow("HTML with pictures, which are dropped")
        << "text/html"
        << QByteArray("<p>Talk to <img src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAAB"
                      "CAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==\"/><span "
                      "style=\"font-family:'DejaVu Serif'; font-size:14pt; color:#2040a0\">"
                      "Gunthar</span> in <img src=\"map.png\" width=\"20\" height=\"20\"/>"
                      "<b>Lighthaven</b>.</p>");
    // In RTF, \fs counts half-points, so \fs28 gives 14 pt like the HTML row. Colour 1 in the
    // table is red 32, green 64, blue 160, which is #2040a0.
    QTest::newRow("RTF only, as word processors offer it")
        << "text/rtf"
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 DejaVu Serif;}}"
                      "{\\colortbl;\\red32\\green64\\blue160;}"
                      "\\f0\\fs20 Talk to {\\f1\\fs28\\cf1 Gunthar} in {\\b Lighthaven}.\\par}");
}

void CreatorMainTest::pastedRichTextKeepsFontsSizesAndColours() {
    QFETCH(QString, format);
    QFETCH(QByteArray, data);
    SeededFolder folder(kList, QStringLiteral("0"));
    MessageLog messages;
    Owned<CreatorWindow> form(new CreatorWindow);
    auto* description = editor(form.get(), "RichTextBox1");

    auto* mime = new QMimeData;
    mime->setData(format, data);
    // HTML from browsers comes with a plain-text copy, so the HTML rows carry one as well. The RTF
    // row has none.
    if (format == QLatin1String("text/html"))
        mime->setText(QStringLiteral("Talk to Gunthar in Lighthaven."));
    QGuiApplication::clipboard()->setMimeData(mime);
    // Some platforms, such as offscreen test runs, keep no clipboard, and then nothing can be
    // pasted.
    if (!QGuiApplication::clipboard()->mimeData()->hasFormat(format))
        QSKIP("this platform offers no clipboard to paste from");
    description->paste();
    // The text must match exactly, which shows the pictures left no object or replacement
    // character behind.
    QCOMPARE(description->text(), QStringLiteral("Talk to Gunthar in Lighthaven."));

    child<QLineEdit>(form.get(), "Text1")->setText(QStringLiteral("Pasted"));
    child<QPushButton>(form.get(), "Command1")->click();
    QCOMPARE(messages.texts, QStringList{kCreated});

    creator::DocumentEditor reloaded;
    reloaded.loadFile(Store::customQuestPath(QStringLiteral("Pasted")));
    QCOMPARE(reloaded.text(), QStringLiteral("Talk to Gunthar in Lighthaven."));
    const QTextCharFormat name = formatAt(reloaded.document(), QStringLiteral("Gunthar"));
    QCOMPARE(name.fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Serif"));
    QCOMPARE(name.fontPointSize(), 14.0);
    QCOMPARE(name.foreground().color(), QColor(0x20, 0x40, 0xa0));
    QCOMPARE(formatAt(reloaded.document(), QStringLiteral("Lighthaven")).fontWeight(),
             int(QFont::Bold));
    // The colour must stay on "Gunthar" and not spread to the text around it.
    QVERIFY(formatAt(reloaded.document(), QStringLiteral("Talk")).foreground().color() !=
            QColor(0x20, 0x40, 0xa0));
}

// Lines copied inside an editor and pasted back stay paragraphs, and are saved as paragraphs, at
// every size: a long list shares blocks between paragraphs, and neither that nor a paste of more
// than a long list's worth may turn a paragraph break into a line break. A line break copied
// with them stays one.
void CreatorMainTest::copiedLinesPasteAsParagraphs_data() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("first"); // the first line copied
    QTest::addColumn<int>("count"); // how many lines are copied, each with its break
    QTest::addColumn<int>("at");    // the line the paste goes in front of
    QTest::newRow("a short list") << 20 << 5 << 10 << 2;
    QTest::newRow("3,000 lines, ten copied") << 3000 << 1000 << 10 << 2500;
    QTest::newRow("3,000 lines, ten across a block's end") << 3000 << 1020 << 10 << 7;
    QTest::newRow("3,000 lines, 2,100 copied") << 3000 << 100 << 2100 << 2999;
}

void CreatorMainTest::copiedLinesPasteAsParagraphs() {
    QFETCH(int, lines);
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(int, at);
    WorkFolder folder;
    QStringList entries;
    for (int i = 0; i < lines; ++i)
        entries << QStringLiteral("Custom quest %1").arg(i);
    // This places a line break inside an entry, and because it is entry first + 1, every row
    // copies that entry.
    entries[first + 1] = QString::fromUtf16(u"two\u2028lines"); // a line break of the document
    questfiles::RichTextDocument list;
    list.setText(entries.join(u'\n'));
    list.saveFile(QStringLiteral("list.tqd"));

    creator::DocumentEditor editor;
    editor.loadFile(QStringLiteral("list.tqd"));
    // Positions in the editor count every paragraph's text and its break.
    const auto startOf = [&entries](int line) {
        qsizetype position = 0;
        for (int i = 0; i < line; ++i)
            position += entries[i].size() + 1;
        return int(position);
    };
    QTextCursor cursor(editor.document());
    cursor.setPosition(startOf(first));
    // The selection runs from the start of line first to the start of line first + count, so it
    // takes count whole lines and each line's break.
    cursor.setPosition(startOf(first + count), QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
    editor.copy();
    if (!QGuiApplication::clipboard()->mimeData() ||
        QGuiApplication::clipboard()->mimeData()->formats().isEmpty())
        QSKIP("this platform offers no clipboard to paste from");
    // Other programs get the lines as paragraphs too: a line each in plain text, a block each in
    // HTML (and an empty one after the last break).
    const QStringList copied = entries.mid(first, count);
    const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
    // The copied text ends in \n because the last line's break was copied with it.
    QString copiedText = copied.join(u'\n') + u'\n';
    // In plain text, the line break inside an entry is offered as \n, the same as a paragraph
    // break.
    QCOMPARE(offered->text(), copiedText.replace(QChar::LineSeparator, u'\n'));
    QTextDocument html;
    html.setHtml(offered->html());
    // The HTML holds one block per copied line, plus an empty block after the last break.
    QCOMPARE(html.blockCount(), count + 1);
    cursor.setPosition(startOf(at));
    editor.setTextCursor(cursor);
    editor.paste();

    QStringList expected = entries;
    // Each line is inserted at the same index, from the last copied line back to the first, so
    // they end up in their original order in front of line at.
    for (int i = count - 1; i >= 0; --i)
        expected.insert(at, copied[i]);
    QCOMPARE(editor.text(), expected.join(u'\n').replace(QChar::LineSeparator, u'\n'));
    editor.toDocument().saveFile(QStringLiteral("list.tqd"));
    QFile saved(QStringLiteral("list.tqd"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    QCOMPARE(bytes.count("\\line"), 2); // the one in the list and its copy
    const questfiles::RichText back = questfiles::readRtf(bytes);
    // The paragraph count read back from the RTF proves that no paragraph break turned into a line
    // break, since that would merge two entries.
    QCOMPARE(back.paragraphs.size(), std::size_t(expected.size()));
    for (qsizetype i = 0; i < expected.size(); ++i)
        QCOMPARE(back.paragraphs[std::size_t(i)].text, expected[i]);
}

// Two Brindlemarks on one list: the second to save finds the file changed since it loaded it and
// asks before replacing it. No writes nothing at all; yes writes as usual, and the next creation
// does not ask again.
void CreatorMainTest::listChangedByAnotherWindow_data() {
    // One row answers the list question with Yes and the other with No.
    testsupport::addTrueFalseRows("replace", "yes", "no");
}

void CreatorMainTest::listChangedByAnotherWindow() {
    QFETCH(bool, replace);
    SeededFolder folder(QStringLiteral("Old Mill"), QStringLiteral("0"));
    MessageLog messages;
    Owned<CreatorWindow> first(new CreatorWindow);
    // Both windows load the list before either saves, so each holds the same picture of the file.
    Owned<CreatorWindow> second(new CreatorWindow);
    const auto fill = [](CreatorWindow* form, const QString& quest) {
        child<QLineEdit>(form, "Text1")->setText(quest);
        editor(form, "RichTextBox1")->showText(quest + QStringLiteral(" description"));
        editor(form, "RichTextBox2")->showText(QStringLiteral("Old Mill\n") + quest);
    };
    fill(first.get(), QStringLiteral("Spider Nest"));
    fill(second.get(), QStringLiteral("Bat Cave"));

    // The first window's save is what both loaded over: no question.
    child<QPushButton>(first.get(), "Command1")->click();
    QCOMPARE(messages.questions, QStringList());
    QCOMPARE(messages.texts, QStringList{kCreated});

    messages.answer = replace;
    child<QPushButton>(second.get(), "Command1")->click();
    QCOMPARE(messages.questions.size(), 1);
    // The question names the list's path and says another program changed it.
    QVERIFY(messages.questions[0].contains(Store::customQuestListPath()));
    QVERIFY(messages.questions[0].contains(QStringLiteral("another program")));
    QCOMPARE(messages.titles.last(), QStringLiteral("Brindlemark"));
    const QString list = readDocument(Store::customQuestListPath());
    // After No, the first window's list is still on disk and the second quest was not written
    // either.
    if (!replace) {
        QCOMPARE(messages.texts, QStringList{kCreated});
        QCOMPARE(list, QStringLiteral("Old Mill\nSpider Nest"));
        QVERIFY(!QFile::exists(Store::customQuestPath(QStringLiteral("Bat Cave"))));
        return;
    }
    QCOMPARE(messages.texts, QStringList({kCreated, kCreated}));
    QCOMPARE(list, QStringLiteral("Old Mill\nBat Cave"));
    QCOMPARE(readDocument(Store::customQuestPath(QStringLiteral("Bat Cave"))),
             QStringLiteral("Bat Cave description"));
    // The second window now holds what is on disk: saving again asks only about the quest of
    // that name, which now exists, not about the list.
    child<QPushButton>(second.get(), "Command1")->click();
    QCOMPARE(messages.questions.size(), 2);
    QCOMPARE(messages.questions[1], creator::replaceQuestQuestion(QStringLiteral("Bat Cave")));
    QCOMPARE(messages.texts.size(), 3);
}

// A removal window that loaded the list before another Brindlemark saved it asks too; No removes
// nothing and writes nothing.
void CreatorMainTest::removalAsksWhenTheListChanged() {
    SeededFolder folder(QStringLiteral("Old Mill"), QStringLiteral("0"));
    writeDocument(Store::customQuestPath(QStringLiteral("Old Mill")), QStringLiteral("m"));
    MessageLog messages;
    Owned<CreatorWindow> first(new CreatorWindow);
    first->show();
    // "Remove Quest" opens the removal window. It is found among the top-level windows by its
    // object name.
    first->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    QPointer<QWidget> removal;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmQuestRemove"))
            removal = w;
    QVERIFY(removal);

    Owned<CreatorWindow> second(new CreatorWindow);
    child<QLineEdit>(second.get(), "Text1")->setText(QStringLiteral("Bat Cave"));
    editor(second.get(), "RichTextBox2")->showText(QStringLiteral("Old Mill\nBat Cave"));
    // The second window saves the list after the removal window loaded it, so the removal window's
    // copy is now out of date.
    child<QPushButton>(second.get(), "Command1")->click();

    editor(removal, "RichTextBox1")->showText(QString());
    child<QLineEdit>(removal, "Text1")->setText(QStringLiteral("Old Mill"));
    child<QPushButton>(removal, "Command1")->click();
    // MessageLog's answer is left as it was, and the case then checks that the list and the quest
    // file are unchanged and the removal window is still open.
    QCOMPARE(messages.questions.size(), 1);
    QCOMPARE(readDocument(Store::customQuestListPath()), QStringLiteral("Old Mill\nBat Cave"));
    QVERIFY(QFile::exists(Store::customQuestPath(QStringLiteral("Old Mill"))));
    QVERIFY(removal && removal->isVisible());
    removal->close();
}

QTEST_MAIN(CreatorMainTest)
#include "tst_creator_main.moc"
