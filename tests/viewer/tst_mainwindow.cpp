// Kestrune's main window on the offscreen platform, in a scratch working folder.
#include "forms/Colors.h"
#include "forms/MessageBox.h"
#include "tests/common/OffscreenWarnings.h"
#include "tests/common/TestSupport.h"
#include "tests/common/WindowTestRun.h"
#include "viewer/MainWindow.h"
#include "viewer/QuestCatalogue.h"
#include "viewer/QuestLoading.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>
#include <algorithm>
#include <memory>

using namespace viewer;

namespace {

using testsupport::writeDocument;

// The companion's file name in the working folder.
#ifdef Q_OS_WIN
const QString kCompanion = QStringLiteral("Brindlemark.exe");
#else
const QString kCompanion = QStringLiteral("Brindlemark");
#endif

// Made absolute before the test changes the current folder: on Windows a path without a drive
// letter would name a file on the drive of the current folder.
const QString kStandIn = QFileInfo(QStringLiteral(COMPANION_STANDIN)).absoluteFilePath();

// Puts a program at path that, when started, appends "<its working folder> <argument count>" to
// ran.log in its working folder.
void writeStandIn(const QString& path) {
    QFile::remove(path);
    QVERIFY(QFile::copy(kStandIn, path));
}

QStringList readLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private:
    testsupport::WindowTestRun<MainWindow> run_;

    template <typename T = QWidget> T* child(const char* name) {
        T* found = run_.window->findChild<T*>(QLatin1String(name));
        if (!found)
            qWarning("no child %s", name);
        return found;
    }
    QListWidget* list() { return child<QListWidget>("List1"); }
    QString display() { return child<QPlainTextEdit>("Text2")->toPlainText(); }
    QAction* action(const char* name) { return child<QAction>(name); }

    void doubleClickEntry(int row) {
        QListWidget* l = list();
        l->scrollToItem(l->item(row));
        const QPoint at = l->visualItemRect(l->item(row)).center();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, at);
    }

private slots:
    void initTestCase() {
        QVERIFY(run_.startRun(kProgramName));
        writeDocument(QStringLiteral("Data/Errand.tqd"), QStringLiteral("Errand walkthrough"));
        writeDocument(QStringLiteral("Data/Plane Walking Quest.tqd"), QStringLiteral("Planes"));
        writeDocument(QStringLiteral("Data/Custom Quests/Mine.tqd"), QStringLiteral("my quest"));
        writeDocument(QStringLiteral("customquestlist.tqd"), QStringLiteral("Mine\nOther"));
    }

    void cleanupTestCase() { run_.endRun(); }
    void init() { QVERIFY(run_.startTest()); }
    void cleanup() { run_.endTest(); }

    void windowAtStart() {
        QCOMPARE(run_.window->objectName(), QStringLiteral("Form1"));
        QCOMPARE(run_.window->windowTitle(), QStringLiteral("Kestrune    |Current Quest: None|"));
        QCOMPARE(run_.window->centralWidget()->size(), QSize(666, 453));
        // Kestrune's own icon, not its companion's.
        const auto argb = [](const QImage& image) {
            return image.convertToFormat(QImage::Format_ARGB32);
        };
        QCOMPARE(argb(run_.window->windowIcon().pixmap(QSize(32, 32)).toImage()),
                 argb(QImage(QStringLiteral(":/assets/icon/kestrune-32.png"))));
        QCOMPARE(run_.window->minimumSize(), run_.window->maximumSize());
        const Qt::WindowFlags flags = run_.window->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window); // a taskbar entry, not a tool window

        // The load step read the custom quest list before the window showed.
        QCOMPARE(child<QPlainTextEdit>("Text3")->toPlainText(), QStringLiteral("Mine\nOther"));
        QCOMPARE(run_.window->state().customListText, QStringLiteral("Mine\nOther"));
        QStringList entries;
        for (int i = 0; i < list()->count(); ++i)
            entries << list()->item(i)->text();
        QCOMPARE(entries, questCatalogue());
        QVERIFY(list()->selectedItems().isEmpty());
        QVERIFY(!child<QCheckBox>("Check1")->isChecked());
        QVERIFY(display().isEmpty());
        QVERIFY(run_.messages.isEmpty());
    }

    void startWithoutAReadableList() {
        // The window still opens, with an empty list display; only an unreadable list is reported.
        for (const bool present : {false, true}) {
            const testsupport::WorkFolder other(testsupport::WorkFolder::Layout::Empty);
            QVERIFY(other.isValid());
            QVERIFY(QDir().mkdir(QStringLiteral("Data")));
            if (present)
                QVERIFY(QDir().mkdir(QStringLiteral("customquestlist.tqd")));
            run_.messages.clear();
            MainWindow window;
            window.show();
            QVERIFY(QDir::setCurrent(run_.folder->path()));
            QVERIFY(window.isVisible());
            QCOMPARE(window.findChild<QPlainTextEdit*>(QStringLiteral("Text3"))->toPlainText(),
                     QString());
            QCOMPARE(run_.messages.size(), present ? 1 : 0);
        }
    }

    void startInAFolderWithoutData() {
        // Said once, before the window shows, naming the folder; the window opens all the same.
        const testsupport::WorkFolder other(testsupport::WorkFolder::Layout::Empty);
        QVERIFY(other.isValid());
        const QString here = QDir::currentPath();
        run_.messages.clear();
        MainWindow window;
        window.show();
        QVERIFY(QDir::setCurrent(run_.folder->path()));
        QVERIFY(window.isVisible());
        QCOMPARE(run_.messages, QStringList{Messages::noQuestFolder(here)});
        QVERIFY(run_.messages.first().contains(QDir::toNativeSeparators(here)));
    }

    void controls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry"); // pixels, 15 twips each
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("visible");

        const QString sans = QStringLiteral("Microsoft Sans Serif");
        QTest::newRow("Label2") << "Label2" << QRect(3, 3, 89, 17) << "F1 For Help." << sans << 9.0
                                << true << true;
        QTest::newRow("Label3") << "Label3" << QRect(424, 8, 65, 25) << "release: 2.1 build: 6"
                                << "Tahoma" << 8.25 << true << true;
        QTest::newRow("Text6") << "Text6" << QRect(512, 8, 25, 19) << "1" << QString() << 0.0
                               << false << false;
        QTest::newRow("Text5") << "Text5" << QRect(544, 8, 25, 19) << "0" << QString() << 0.0
                               << false << false;
        QTest::newRow("Text4") << "Text4" << QRect(576, 8, 25, 19) << "0" << QString() << 0.0
                               << false << false;
        QTest::newRow("Check1") << "Check1" << QRect(8, 32, 17, 17) << "Check1" << QString() << 0.0
                                << false << true;
        QTest::newRow("Label1") << "Label1" << QRect(32, 32, 457, 17)
                                << "Apply Inverse Theme To Textboxes" << sans << 9.0 << false
                                << true;
        QTest::newRow("Text2") << "Text2" << QRect(232, 80, 425, 361) << QString() << sans << 9.0
                               << false << true;
        QTest::newRow("List1") << "List1" << QRect(8, 128, 185, 199) << QString() << sans << 9.0
                               << false << true;
        QTest::newRow("Label8") << "Label8" << QRect(8, 320, 145, 17)
                                << "Custom Quests Available:" << sans << 9.0 << false << true;
        QTest::newRow("Text1") << "Text1" << QRect(8, 360, 121, 19) << "Quest Name Here" << sans
                               << 9.0 << false << true;
        QTest::newRow("Command1") << "Command1" << QRect(144, 360, 41, 25) << "Load" << sans << 9.0
                                  << false << true;
        QTest::newRow("Text3") << "Text3" << QRect(8, 392, 185, 49) << "Mine\nOther" << sans << 9.0
                               << false << true;
        for (const char* picture : {"whitetheme", "greentheme", "redtheme", "bluetheme"})
            QTest::newRow(picture) << picture << QRect(0, 0, 670, 458) << QString() << QString()
                                   << 0.0 << false << (qstrcmp(picture, "whitetheme") == 0);
    }

    void controls() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(QString, family);
        QFETCH(double, points);
        QFETCH(bool, bold);
        QFETCH(bool, visible);

        QWidget* w = run_.window->findChild<QWidget*>(name);
        QVERIFY(w);
        QCOMPARE(w->parentWidget(), run_.window->centralWidget());
        // A wrapping label grows downwards where its face needs more lines' height than laid out
        // (the release label in a face taller than Tahoma), and only then.
        auto* wrapping = qobject_cast<QLabel*>(w);
        if (wrapping && wrapping->wordWrap())
            geometry.setHeight(
                std::max(geometry.height(), wrapping->heightForWidth(geometry.width())));
        QCOMPARE(w->geometry(), geometry);
        QCOMPARE(w->isVisibleTo(run_.window.get()), visible);
        QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(name));
        QString shown;
        if (auto* label = qobject_cast<QLabel*>(w))
            shown = label->text();
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            shown = edit->text();
        else if (auto* box = qobject_cast<QPlainTextEdit*>(w))
            shown = box->toPlainText();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            shown = button->text();
        QCOMPARE(shown, text);
        if (!family.isEmpty()) {
            QCOMPARE(w->font().family(), family);
            QCOMPARE(w->font().pointSizeF(), points);
            QCOMPARE(w->font().bold(), bold);
        }
    }

    void settingsOfTheTable() {
        QCOMPARE(forms::foreColor(child("Label2")), forms::SystemColor::ThreeDHighlight);
        QCOMPARE(forms::foreColor(child("Label3")), forms::SystemColor::InfoBackground);
        QCOMPARE(forms::foreColor(child("Label1")), forms::SystemColor::HighlightText);
        QCOMPARE(forms::backColor(child("Check1")), forms::SystemColor::ButtonText);
        QCOMPARE(child("Label1")->toolTip(),
                 QStringLiteral("Must be checked before the theme is applied to be effective, if "
                                "theme already applied, check this box and re-apply the desired "
                                "theme."));
        QCOMPARE(child("Text2")->toolTip(), QStringLiteral("Double Click to Maximize."));
        QVERIFY(child<QLabel>("Label3")->wordWrap());
        for (const char* name : {"Text2", "Text3"}) {
            auto* box = child<QPlainTextEdit>(name);
            QVERIFY(box->isReadOnly());
            QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            QVERIFY(box->textInteractionFlags() & Qt::TextSelectableByMouse);
        }
        QCOMPARE(list()->selectionMode(), QAbstractItemView::SingleSelection);
        QVERIFY(!list()->isSortingEnabled());
        auto* load = child<QPushButton>("Command1");
        QVERIFY(!load->isDefault() && !load->autoDefault());
        // Every control tells a screen reader what it is.
        for (QWidget* w : run_.window->centralWidget()->findChildren<QWidget*>(
                 QString(), Qt::FindDirectChildrenOnly))
            QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
    }

    void stacking() {
        // Bottom to top among the pictures, labels and line; every windowed control above them.
        const QStringList lowerOrder = {"greentheme", "redtheme", "bluetheme", "Line3", "Label8",
                                        "whitetheme", "Label1",   "Label2",    "Label3"};
        QStringList order;
        for (QObject* o : run_.window->centralWidget()->children())
            if (o->isWidgetType())
                order << o->objectName();
        QCOMPARE(order.mid(0, lowerOrder.size()), lowerOrder);
        QStringList upper = order.mid(lowerOrder.size());
        upper.sort();
        QCOMPARE(upper, QStringList({"Check1", "Command1", "List1", "Text1", "Text2", "Text3",
                                     "Text4", "Text5", "Text6"}));
    }

    void tabOrder() {
        list()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), list());
        QStringList visited;
        for (int i = 0; i < 6; ++i) {
            visited << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(visited, QStringList({"List1", "Check1", "Text1", "Command1", "Text2", "Text3"}));
        QCOMPARE(QApplication::focusWidget(), list());
    }

    void menus() {
        // Each menu as "caption [name]", its items indented beneath it, shortcuts in braces.
        QStringList lines;
        std::function<void(const QList<QAction*>&, int)> walk = [&](const QList<QAction*>& items,
                                                                    int depth) {
            for (QAction* a : items) {
                const QString name = a->menu() ? a->menu()->objectName() : a->objectName();
                QString line = QString(depth * 2, u' ') + a->text() + " [" + name + "]";
                if (!a->shortcut().isEmpty())
                    line += " {" + a->shortcut().toString() + "}";
                lines << line;
                if (a->menu())
                    walk(a->menu()->actions(), depth + 1);
            }
        };
        walk(run_.window->menuBar()->actions(), 0);
        QCOMPARE(lines, QStringList({
                            "File [m_file]",
                            "  Official Quests [sb_officialquests]",
                            "    Unload Quest [o_unloadq] {Ctrl+U}",
                            "    Maximize Quest Screen [o_mqs] {Ctrl+M}",
                            "    Find Quest... [o_findquest] {Ctrl+F}",
                            "  Custom Quests [sb_customquests]",
                            "    Add/Remove Custom Quest [o_createcustomquest]",
                            "  Exit [o_Exit]",
                            "Themes [m_Themes]",
                            "  Apply T4C Font [o_applyt4cfont]",
                            "  Load Theme [sm_Lt]",
                            "    White Theme (Default) [o_loadwhitetheme]",
                            "    Green Theme [o_loadgreentheme]",
                            "    Red Theme [o_loadredtheme]",
                            "    Blue Theme [o_loadbluetheme]",
                            "  Unload Theme (Goto Default) [o_unloadtheme]",
                            "Help [m_Help]",
                            "  Walkthrough [o_tsd] {F1}",
                            "About [o_Author]",
                        }));
        lines.clear();
        auto* rcmenu = child<QMenu>("rcmenu");
        QVERIFY(rcmenu->title().isEmpty());
        QVERIFY(!rcmenu->isVisible());
        walk(rcmenu->actions(), 0);
        QCOMPARE(lines, QStringList({"Help [o_rcmenuhelp]", "Unload Quest [o_unquestrcmenu]",
                                     "Maximize Quest [o_rcmenumaxquest]",
                                     "Find Quest... [o_rcmenufindquest]"}));
    }

    void popupMenu_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("opens");
        QTest::newRow("list, right") << "List1" << Qt::RightButton << true;
        QTest::newRow("list, left") << "List1" << Qt::LeftButton << false;
        QTest::newRow("list, middle") << "List1" << Qt::MiddleButton << false;
        QTest::newRow("white picture, right") << "whitetheme" << Qt::RightButton << true;
        QTest::newRow("white picture, left") << "whitetheme" << Qt::LeftButton << false;
        QTest::newRow("green picture shown, right") << "greentheme" << Qt::RightButton << true;
        for (const char* name : {"Text2", "Text1", "Text3", "Check1", "Command1", "Label1",
                                 "Label2", "Label3", "Label8"})
            QTest::addRow("%s, right", name) << name << Qt::RightButton << false;
    }

    void popupMenu() {
        QFETCH(QString, target);
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, opens);

        QWidget* w = run_.window->findChild<QWidget*>(target);
        QVERIFY(w);
        if (target == QLatin1String("greentheme")) {
            // As after the green theme: its picture shows and the white one hides.
            w->show();
            child("whitetheme")->hide();
        }
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w))
            w = area->viewport();
        const QPoint at(5, 5);
        QTest::mousePress(w, button, {}, at);
        auto* rcmenu = child<QMenu>("rcmenu");
        QCOMPARE(rcmenu->isVisible(), opens);
        if (opens) {
            QCOMPARE(rcmenu->pos(), w->mapToGlobal(at));
            QVERIFY(!rcmenu->defaultAction());
            rcmenu->hide();
        }
        QTest::mouseRelease(w, button, {}, at);
        QVERIFY(run_.messages.isEmpty());
    }

    void rightPressKeepsSelection() {
        list()->setCurrentRow(1);
        const QPoint other = list()->visualItemRect(list()->item(3)).center();
        QTest::mousePress(list()->viewport(), Qt::RightButton, {}, other);
        child<QMenu>("rcmenu")->hide();
        QCOMPARE(list()->selectedItems().value(0)->text(), QStringLiteral("Errand"));
    }

    void popupItemsAct() {
        doubleClickEntry(1);
        QCOMPARE(display(), QStringLiteral("Errand walkthrough"));
        QSignalSpy help(action("o_rcmenuhelp"), &QAction::triggered);
        QSignalSpy maximize(action("o_rcmenumaxquest"), &QAction::triggered);
        action("o_unquestrcmenu")->trigger();
        QCOMPARE(run_.window->windowTitle(), QStringLiteral("Kestrune    |Current Quest: None|"));
        QVERIFY(display().isEmpty());
        QCOMPARE(run_.window->state().questDocument.fileName(), QString());
        QCOMPARE(help.size() + maximize.size(), 0);
    }

    // Resting the mouse on an entry that the list cuts off shows it whole in a tooltip; an entry
    // that fits shows none. The list's face at twice its size stands for a face wider than the
    // one the list was laid out for (the platform's own in place of a missing one).
    void cutOffEntryShowsWhole_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("enlarge");
        QTest::addColumn<bool>("cutOff");
        QTest::newRow("short name") << QStringLiteral("Errand") << 1 << false;
        QTest::newRow("wide face, long name")
            << QStringLiteral("Lost Helm of the Dragon Quest") << 2 << true;
        QTest::newRow("wide face, longest name")
            << QStringLiteral("Lost Blade of the Dragon Quest") << 2 << true;
        QTest::newRow("wide face, short name") << QStringLiteral("Errand") << 2 << false;
    }
    void cutOffEntryShowsWhole() {
        QFETCH(QString, entry);
        QFETCH(int, enlarge);
        QFETCH(bool, cutOff);
        QListWidget* l = list();
        QFont face = l->font();
        face.setPointSizeF(face.pointSizeF() * enlarge);
        l->setFont(face);
        const QList<QListWidgetItem*> found = l->findItems(entry, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        l->scrollToItem(found.first());
        const QPoint at = l->visualItemRect(found.first()).center();
        // The case is what it claims: the name is wider than the list, or well inside it.
        const int width = l->fontMetrics().horizontalAdvance(entry);
        if (cutOff)
            QVERIFY(width > l->viewport()->width());
        else
            QVERIFY(width + 20 < l->viewport()->width());

        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        QHelpEvent rest(QEvent::ToolTip, at, l->viewport()->mapToGlobal(at));
        QApplication::sendEvent(l->viewport(), &rest);
        if (cutOff) {
            QTRY_VERIFY(QToolTip::isVisible());
            QCOMPARE(QToolTip::text(), entry);
        } else {
            QTRY_VERIFY(!QToolTip::isVisible());
        }
        QToolTip::hideText();
    }

    // The entry is loaded by a double-click or by Enter (either key) on the selected entry, with
    // the same outcome.
    void loadEntry_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        const QString none = QStringLiteral("Kestrune    |Current Quest: None|");
        for (const char* how : {"double-click", "Return", "keypad Enter"}) {
            QTest::addRow("%s, quest", how)
                << how << 1 << QString() << "Kestrune    |Current Quest: Errand|"
                << "Errand walkthrough";
            QTest::addRow("%s, divider", how)
                << how << 0 << Messages::DividerSelected << none << QString();
            QTest::addRow("%s, blank", how)
                << how << 23 << Messages::BlankSelected << none << QString();
            QTest::addRow("%s, last", how)
                << how << 71 << QString() << "Kestrune    |Current Quest: Plane Walking Quest|"
                << "Planes";
        }
        // Enter with nothing selected reads the empty text, as a double-click below the entries.
        for (const char* how : {"Return", "keypad Enter"})
            QTest::addRow("%s, nothing selected", how)
                << how << -1 << Messages::BlankSelected << none << QString();
    }

    void loadEntry() {
        QFETCH(QString, how);
        QFETCH(int, row);
        QFETCH(QString, message);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        if (how == QLatin1String("double-click")) {
            doubleClickEntry(row);
        } else {
            list()->setFocus();
            if (row >= 0)
                list()->setCurrentRow(row);
            else
                list()->clearSelection();
            if (how == QLatin1String("Return"))
                QTest::keyClick(list(), Qt::Key_Return);
            else
                QTest::keyClick(list(), Qt::Key_Enter, Qt::KeypadModifier);
        }
        QCOMPARE(run_.messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(run_.window->windowTitle(), caption);
        QCOMPARE(display(), text);
        QCOMPARE(run_.window->state().caption, caption);
    }

    void doubleClickBelowTheEntries() {
        // Make room below the last entry: the list as laid out is filled by its entries.
        QListWidget* l = list();
        l->resize(l->width(), l->sizeHintForRow(0) * l->count() + 60);
        l->scrollToTop();
        const QRect last = l->visualItemRect(l->item(l->count() - 1));
        const QPoint below(5, last.bottom() + 20);
        QVERIFY(below.y() < l->viewport()->height());

        // Nothing selected: the empty text, so the blank-space message.
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, below);
        QCOMPARE(run_.messages, QStringList{Messages::BlankSelected});
        QCOMPARE(run_.window->windowTitle(), QStringLiteral("Kestrune    |Current Quest: None|"));

        // With an entry selected, a click below the entries keeps it and the double-click loads it.
        run_.messages.clear();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {},
                          l->visualItemRect(l->item(1)).center());
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, below);
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, below);
        QVERIFY(run_.messages.isEmpty());
        QCOMPARE(run_.window->windowTitle(), QStringLiteral("Kestrune    |Current Quest: Errand|"));
        QCOMPARE(display(), QStringLiteral("Errand walkthrough"));
    }

    void longWalkthroughReadsBackWhole() {
        // 1000 lines: shown, scrolled to the end and copied as the document's text.
        QStringList lines;
        for (int i = 1; i <= 1000; ++i)
            lines << QStringLiteral("line %1 of the long walkthrough").arg(i);
        const QString text = lines.join(u'\n');
        writeDocument(QStringLiteral("Data/Trust.tqd"), text);
        doubleClickEntry(int(questCatalogue().indexOf(QStringLiteral("Trust"))));
        auto* box = child<QPlainTextEdit>("Text2");
        QCOMPARE(box->toPlainText(), text);

        box->selectAll();
        box->copy();
        QCOMPARE(QApplication::clipboard()->text(), text);

        box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
        QApplication::processEvents();
        const QPoint bottom(5, box->viewport()->height() - 5);
        QTextCursor at = box->cursorForPosition(bottom);
        at.select(QTextCursor::LineUnderCursor);
        QCOMPARE(at.selectedText(), QStringLiteral("line 1000 of the long walkthrough"));

        // A refused entry leaves the text where it was; loading the quest again starts at its top.
        const int scrolled = box->verticalScrollBar()->value();
        QVERIFY(scrolled > 0);
        doubleClickEntry(0);
        QCOMPARE(run_.messages, QStringList{Messages::DividerSelected});
        QCOMPARE(box->verticalScrollBar()->value(), scrolled);
        doubleClickEntry(int(questCatalogue().indexOf(QStringLiteral("Trust"))));
        QCOMPARE(box->verticalScrollBar()->value(), 0);
        QFile::remove(QStringLiteral("Data/Trust.tqd"));
    }

    // The quest display, the custom quest list display and the maximized window each show a
    // document from its first line, with the cursor at the start.
    void displaysOpenAtTheTop() {
        QStringList lines;
        for (int i = 1; i <= 3000; ++i)
            lines << QStringLiteral("line %1 of a long document").arg(i);
        const QString text = lines.join(u'\n');
        writeDocument(QStringLiteral("customquestlist.tqd"), text);
        writeDocument(QStringLiteral("Data/Trust.tqd"), text);
        QVERIFY(run_.window.open());
        doubleClickEntry(int(questCatalogue().indexOf(QStringLiteral("Trust"))));
        run_.window->findChild<QAction*>(QStringLiteral("o_mqs"))->trigger();
        QWidget* maximized = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("Form3") && w->isVisible())
                maximized = w;
        QVERIFY(maximized);
        QVERIFY(QTest::qWaitForWindowExposed(maximized));
        for (QPlainTextEdit* box :
             {child<QPlainTextEdit>("Text2"), child<QPlainTextEdit>("Text3"),
              maximized->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))}) {
            QVERIFY(box);
            QCOMPARE(box->toPlainText(), text);
            QCOMPARE(box->textCursor().position(), 0);
            QCOMPARE(box->verticalScrollBar()->value(), 0);
            QTextCursor first = box->cursorForPosition(QPoint(5, 5));
            first.select(QTextCursor::LineUnderCursor);
            QCOMPARE(first.selectedText(), QStringLiteral("line 1 of a long document"));
        }
        writeDocument(QStringLiteral("customquestlist.tqd"), QStringLiteral("Mine\nOther"));
        QFile::remove(QStringLiteral("Data/Trust.tqd"));
    }

    void otherKeysOnlyMoveTheSelection() {
        list()->setFocus();
        list()->setCurrentRow(0);
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Space})
            QTest::keyClick(list(), key);
        QCOMPARE(list()->currentRow(), 1);
        // Enter with a modifier is not Enter.
        QTest::keyClick(list(), Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClick(list(), Qt::Key_Return, Qt::AltModifier);
        QVERIFY(run_.messages.isEmpty());
        QCOMPARE(run_.window->windowTitle(), QStringLiteral("Kestrune    |Current Quest: None|"));
        QVERIFY(display().isEmpty());
        QVERIFY(!child<QMenu>("rcmenu")->isVisible());
    }

    void popupMenuFromTheKeyboard_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("row");
        QTest::newRow("Menu key") << Qt::Key_Menu << Qt::KeyboardModifiers() << 5;
        QTest::newRow("Shift+F10") << Qt::Key_F10 << Qt::KeyboardModifiers(Qt::ShiftModifier) << 5;
        QTest::newRow("Menu key, entry out of view")
            << Qt::Key_Menu << Qt::KeyboardModifiers() << 60;
        QTest::newRow("Shift+F10, nothing selected")
            << Qt::Key_F10 << Qt::KeyboardModifiers(Qt::ShiftModifier) << -1;
    }

    void popupMenuFromTheKeyboard() {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, row);
        QListWidget* l = list();
        l->setFocus();
        l->scrollToTop();
        if (row >= 0)
            l->setCurrentRow(row);
        else
            l->clearSelection();
        auto* rcmenu = child<QMenu>("rcmenu");
        QTest::keyClick(l, key, modifiers);
        QVERIFY(rcmenu->isVisible());
        // It opens at the selected entry, which is scrolled into view; else at the list's corner.
        const QRect shown = row >= 0 ? l->visualItemRect(l->item(row))
                                     : QRect(l->viewport()->rect().topLeft(), QSize(1, 1));
        QVERIFY(l->viewport()->rect().intersects(shown));
        const QRect global(l->viewport()->mapToGlobal(shown.topLeft()), shown.size());
        QVERIFY2(
            global.contains(rcmenu->pos()),
            qPrintable(
                QStringLiteral("menu at %1,%2").arg(rcmenu->pos().x()).arg(rcmenu->pos().y())));
        QVERIFY(!rcmenu->defaultAction());
        // The selection stays; the menu works from the keyboard too.
        QCOMPARE(l->currentRow(), row >= 0 ? row : l->currentRow());
        QSignalSpy help(action("o_rcmenuhelp"), &QAction::triggered);
        QTest::keyClick(rcmenu, Qt::Key_Down);
        QTest::keyClick(rcmenu, Qt::Key_Return);
        QCOMPARE(help.size(), 1);
        QVERIFY(!rcmenu->isVisible());
        QVERIFY(run_.messages.isEmpty());
    }

    void nameBox() {
        auto* name = child<QLineEdit>("Text1");
        name->setFocus();
        name->setText(QStringLiteral("Mine"));
        QTest::keyClick(name, Qt::Key_Return);
        QTest::keyClick(name, Qt::Key_Enter);
        QCOMPARE(run_.window->windowTitle(), QStringLiteral("Kestrune    |Current Quest: None|"));
        QVERIFY(run_.messages.isEmpty());

        QTest::mouseClick(child("Command1"), Qt::LeftButton);
        QCOMPARE(run_.window->windowTitle(),
                 QStringLiteral("Kestrune    |Current Quest: Mine|  (Custom Quest)"));
        QCOMPARE(display(), QStringLiteral("my quest"));
        QCOMPARE(run_.window->state().questDocument.fileName(),
                 QStringLiteral("Data/Custom Quests/Mine.tqd"));

        // A quest that is not found leaves the one shown, caption and text alike.
        name->setText(QStringLiteral("Nobody"));
        QTest::mouseClick(child("Command1"), Qt::LeftButton);
        QCOMPARE(run_.messages, QStringList{Messages::InvalidCustomQuest +
                                            Messages::lookedIn(QDir::current().absoluteFilePath(
                                                QStringLiteral("Data/Custom Quests")))});
        QCOMPARE(run_.window->windowTitle(),
                 QStringLiteral("Kestrune    |Current Quest: Mine|  (Custom Quest)"));
        QCOMPARE(display(), QStringLiteral("my quest"));
        QCOMPARE(run_.window->state().questDocument.fileName(),
                 QStringLiteral("Data/Custom Quests/Mine.tqd"));

        // The placeholder changes nothing.
        run_.messages.clear();
        name->setText(QStringLiteral("Quest Name Here"));
        QTest::mouseClick(child("Command1"), Qt::LeftButton);
        QCOMPARE(run_.messages, QStringList{Messages::PlaceholderName});
    }

    // Return or Enter on the focused Load button presses it; in the name box they load nothing.
    void returnPressesTheFocusedButton_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("loads");
        QTest::newRow("Return") << Qt::Key_Return << Qt::KeyboardModifiers() << true;
        QTest::newRow("keypad Enter")
            << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier) << true;
        QTest::newRow("Ctrl+Return")
            << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
        QTest::newRow("Space") << Qt::Key_Space << Qt::KeyboardModifiers() << true;
    }

    void returnPressesTheFocusedButton() {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, loads);
        auto* name = child<QLineEdit>("Text1");
        name->setFocus();
        name->setText(QStringLiteral("Mine"));
        QTest::keyClick(name, key, modifiers);
        QCOMPARE(run_.window->windowTitle(), QStringLiteral("Kestrune    |Current Quest: None|"));

        name->setText(QStringLiteral("Mine"));
        auto* load = child<QPushButton>("Command1");
        load->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), load);
        QTest::keyClick(load, key, modifiers);
        QCOMPARE(run_.window->windowTitle(),
                 loads ? QStringLiteral("Kestrune    |Current Quest: Mine|  (Custom Quest)")
                       : QStringLiteral("Kestrune    |Current Quest: None|"));
        QCOMPARE(display(), loads ? QStringLiteral("my quest") : QString());
        QVERIFY(run_.messages.isEmpty());
    }

    // F10 opens the first menu; Alt pressed alone marks the bar, whose menus then open from the
    // keyboard. Escape leaves either way, and nothing runs on the way.
    void menuBarFromTheKeyboard() {
        QMenuBar* bar = run_.window->menuBar();
        auto* fileMenu = child<QMenu>("m_file");
        auto* themesMenu = child<QMenu>("m_Themes");
        list()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), list());

        QTest::keyClick(list(), Qt::Key_F10);
        QTRY_VERIFY(fileMenu->isVisible());
        QCOMPARE(bar->activeAction(), fileMenu->menuAction());
        QTest::keyClick(fileMenu, Qt::Key_Right);
        QTRY_VERIFY(themesMenu->isVisible());
        QVERIFY(!fileMenu->isVisible());
        QTest::keyClick(themesMenu, Qt::Key_Escape);
        QTRY_VERIFY(!themesMenu->isVisible());
        if (bar->activeAction()) // a menu closed by Escape may leave its title marked
            QTest::keyClick(bar, Qt::Key_Escape);
        QTRY_VERIFY(!bar->activeAction());

        // Alt alone: the bar takes the keyboard with "File" marked and no menu open yet.
        list()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), list());
        QTest::keyPress(list(), Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt, Qt::NoModifier);
        QTRY_COMPARE(bar->activeAction(), fileMenu->menuAction());
        QVERIFY(!fileMenu->isVisible());
        QTest::keyClick(bar, Qt::Key_Right);
        QCOMPARE(bar->activeAction(), themesMenu->menuAction());
        QTest::keyClick(bar, Qt::Key_Down);
        QTRY_VERIFY(themesMenu->isVisible());
        QTest::keyClick(themesMenu, Qt::Key_Escape);
        QTRY_VERIFY(!themesMenu->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!bar->activeAction());
        QVERIFY(!bar->hasFocus());

        // Alt used with another key is a chord, not a way into the bar.
        QTest::keyPress(list(), Qt::Key_Alt, Qt::AltModifier);
        QTest::keyClick(list(), Qt::Key_X, Qt::AltModifier);
        QTest::keyRelease(list(), Qt::Key_Alt, Qt::NoModifier);
        QVERIFY(!bar->activeAction());

        QVERIFY(run_.messages.isEmpty());
        QCOMPARE(run_.window->windowTitle(), QStringLiteral("Kestrune    |Current Quest: None|"));
    }

    // The walkthrough, About and maximized windows close with Escape, wherever their focus is.
    void escapeClosesSecondaryWindows_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::newRow("walkthrough") << "o_tsd"
                                     << "frmDirections";
        QTest::newRow("About") << "o_Author"
                               << "Form2";
        QTest::newRow("maximized quest") << "o_mqs"
                                         << "Form3";
    }

    void escapeClosesSecondaryWindows() {
        QFETCH(QString, command);
        QFETCH(QString, window);
        doubleClickEntry(1);
        action(command.toLatin1().constData())->trigger();
        QPointer<QWidget> opened = testsupport::visibleWindow(window);
        QVERIFY(opened);
        opened->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(opened));
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : opened.data();
        QTest::keyClick(focus, Qt::Key_Escape);
        testsupport::flushDeletes();
        QVERIFY2(opened.isNull(), "Escape destroys the window");
        // The main window stays as it was.
        QVERIFY(run_.window->isVisible());
        QCOMPARE(run_.window->windowTitle(), QStringLiteral("Kestrune    |Current Quest: Errand|"));
    }

    // While the maximized window is open, each load or unload in the main window shows in it as
    // if it had been opened again: text, caption and look. A refused entry changes nothing.
    void maximizedWindowFollowsTheQuest() {
        doubleClickEntry(1);
        action("o_mqs")->trigger();
        QPointer<QWidget> maximized = testsupport::visibleWindow("Form3");
        QVERIFY(maximized);
        auto* text = maximized->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
        QCOMPARE(text->toPlainText(), QStringLiteral("Errand walkthrough"));
        const QPoint placed = maximized->pos();

        struct Step {
            const char* what;
            std::function<void()> act;
            QString caption;
            QString text;
        };
        const QString mine = QStringLiteral("Kestrune    |Current Quest: Mine|  (Custom Quest)");
        const std::vector<Step> steps = {
            {"custom quest",
             [&] {
                 child<QLineEdit>("Text1")->setText(QStringLiteral("Mine"));
                 QTest::mouseClick(child("Command1"), Qt::LeftButton);
             },
             mine, "my quest"},
            {"custom quest not found",
             [&] {
                 child<QLineEdit>("Text1")->setText(QStringLiteral("Nobody"));
                 QTest::mouseClick(child("Command1"), Qt::LeftButton);
             },
             mine, "my quest"},
            {"divider", [&] { doubleClickEntry(0); }, mine, "my quest"},
            {"official quest", [&] { doubleClickEntry(int(questCatalogue().size()) - 1); },
             "Kestrune    |Current Quest: Plane Walking Quest|", "Planes"},
            {"unload", [&] { action("o_unloadq")->trigger(); }, "Kestrune    |Current Quest: None|",
             QString()},
        };
        for (const Step& step : steps) {
            step.act();
            QVERIFY2(maximized, step.what);
            QVERIFY2(maximized->windowTitle() == step.caption, step.what);
            QVERIFY2(text->toPlainText() == step.text, step.what);
            QVERIFY2(maximized->windowTitle() == run_.window->windowTitle(), step.what);
        }
        // It stays where it was; only what it shows changes.
        QCOMPARE(maximized->pos(), placed);

        // The look as well: the inverse blue theme and the game's typeface, then back.
        child<QCheckBox>("Check1")->setChecked(true);
        action("o_loadbluetheme")->trigger();
        action("o_applyt4cfont")->trigger();
        doubleClickEntry(1);
        QCOMPARE(forms::backColor(text), quint32(0x80000006));
        QCOMPARE(text->font().family(), QStringLiteral("T4C Beaulieux"));
        action("o_unloadtheme")->trigger();
        action("o_applyt4cfont")->trigger();
        action("o_unloadq")->trigger();
        QCOMPARE(forms::backColor(text), forms::SystemColor::WindowBackground);
        QCOMPARE(forms::foreColor(text), forms::SystemColor::WindowText);
        QCOMPARE(text->font().family(), QStringLiteral("Microsoft Sans Serif"));
        QCOMPARE(text->font().pointSizeF(), 9.75);
    }

    // A quest Brindlemark adds (or removes) shows in the list display without a restart. The
    // list file is replaced whole, as the programs save it.
    void customQuestListFollowsTheFile() {
        auto* shown = child<QPlainTextEdit>("Text3");
        QCOMPARE(shown->toPlainText(), QStringLiteral("Mine\nOther"));
        writeDocument(QStringLiteral("customquestlist.tqd"), QStringLiteral("Mine\nOther\nNew"));
        QTRY_COMPARE(shown->toPlainText(), QStringLiteral("Mine\nOther\nNew"));
        QVERIFY(QFile::remove(QStringLiteral("customquestlist.tqd")));
        QTRY_COMPARE(shown->toPlainText(), QString());
        // Watched again once it is back.
        writeDocument(QStringLiteral("customquestlist.tqd"), QStringLiteral("Back"));
        QTRY_COMPARE(shown->toPlainText(), QStringLiteral("Back"));
        writeDocument(QStringLiteral("customquestlist.tqd"), QStringLiteral("Mine\nOther"));
        QTRY_COMPARE(shown->toPlainText(), QStringLiteral("Mine\nOther"));
        QVERIFY(run_.messages.isEmpty());
        QCOMPARE(run_.window->windowTitle(), QStringLiteral("Kestrune    |Current Quest: None|"));
    }

    // Bold, italic, underline and strike-out of a custom quest show in the quest display and the
    // maximized window; the face and colours stay the window's. Walkthroughs stay plain.
    void customQuestKeepsItsLooks() {
        questfiles::RichText looks;
        const auto append = [&looks](questfiles::Paragraph& paragraph, const char* text, bool bold,
                                     bool italic, bool underline, bool strike) {
            questfiles::CharFormat format;
            format.bold = bold;
            format.italic = italic;
            format.underline = underline;
            format.strikeOut = strike;
            format.family = QStringLiteral("Courier New"); // never shown: the box decides
            format.pointSize = 20;
            format.color = 0xFF0000;
            paragraph.append(QString::fromLatin1(text), looks.addFormat(format));
        };
        questfiles::Paragraph first;
        append(first, "plain ", false, false, false, false);
        append(first, "bold", true, false, false, false);
        questfiles::Paragraph second;
        append(second, "italic", false, true, false, false);
        append(second, "under", false, false, true, false);
        append(second, "struck", false, false, false, true);
        looks.paragraphs = {first, second};
        questfiles::RichTextDocument doc;
        doc.setContent(looks);
        doc.saveFile(QStringLiteral("Data/Custom Quests/Styled.tqd"));

        child<QLineEdit>("Text1")->setText(QStringLiteral("Styled"));
        QTest::mouseClick(child("Command1"), Qt::LeftButton);
        action("o_mqs")->trigger();
        QWidget* maximized = testsupport::visibleWindow("Form3");
        QVERIFY(maximized);
        for (QPlainTextEdit* box :
             {child<QPlainTextEdit>("Text2"),
              maximized->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))}) {
            QCOMPARE(box->toPlainText(), QStringLiteral("plain bold\nitalicunderstruck"));
            const QString box_name = box->window()->objectName();
            auto formatAt = [box](int position) {
                QTextCursor cursor(box->document());
                cursor.setPosition(position + 1); // the format of the character before it
                return cursor.charFormat();
            };
            QVERIFY2(formatAt(0).fontWeight() <= QFont::Normal, qPrintable(box_name));
            QVERIFY(!formatAt(0).fontItalic());
            QCOMPARE(formatAt(6).fontWeight(), int(QFont::Bold));
            QVERIFY(formatAt(11).fontItalic());
            QVERIFY(formatAt(17).fontUnderline());
            QVERIFY(!formatAt(17).fontItalic());
            QVERIFY(formatAt(22).fontStrikeOut());
            QVERIFY(!formatAt(22).fontUnderline());
            for (int position : {0, 6, 11, 17, 22}) {
                // Face, size and colour come from the box, so that the theme and typeface toggle
                // still decide them.
                QVERIFY(!formatAt(position).hasProperty(QTextFormat::FontFamilies));
                QVERIFY(!formatAt(position).hasProperty(QTextFormat::FontPointSize));
                QVERIFY(!formatAt(position).hasProperty(QTextFormat::ForegroundBrush));
            }
        }
        action("o_applyt4cfont")->trigger();
        QCOMPARE(child<QPlainTextEdit>("Text2")->document()->defaultFont().family(),
                 QStringLiteral("T4C Beaulieux"));
        action("o_applyt4cfont")->trigger();

        // An official walkthrough, loaded next, is plain text, shown without building a model of
        // its formatting; so is a custom quest without looks.
        doubleClickEntry(1);
        QTextCursor cursor(child<QPlainTextEdit>("Text2")->document());
        cursor.setPosition(1);
        QVERIFY(!cursor.charFormat().hasProperty(QTextFormat::FontWeight));
        QVERIFY(!run_.window->state().questDocument.hasModel());
        child<QLineEdit>("Text1")->setText(QStringLiteral("Mine"));
        QTest::mouseClick(child("Command1"), Qt::LeftButton);
        QCOMPARE(display(), QStringLiteral("my quest"));
        QVERIFY(!run_.window->state().questDocument.hasModel());
        QFile::remove(QStringLiteral("Data/Custom Quests/Styled.tqd"));
    }

    void shortcuts_data() {
        QTest::addColumn<QString>("focus");
        QTest::newRow("name box") << "Text1";
        QTest::newRow("quest text") << "Text2";
        QTest::newRow("list") << "List1";
        QTest::newRow("custom quest list") << "Text3";
    }

    void shortcuts() {
        QFETCH(QString, focus);
        doubleClickEntry(1);
        QWidget* w = run_.window->findChild<QWidget*>(focus);
        w->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), w);
        const QString typed = child<QLineEdit>("Text1")->text();

        QSignalSpy maximize(action("o_mqs"), &QAction::triggered);
        QSignalSpy walkthrough(action("o_tsd"), &QAction::triggered);
        QTest::keyClick(w, Qt::Key_M, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_F1);
        QCOMPARE(maximize.size(), 1);
        QCOMPARE(walkthrough.size(), 1);

        // Back on the main window, in case a window opened above it.
        run_.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(run_.window.get()));
        w->setFocus();
        QTest::keyClick(w, Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(run_.window->windowTitle(), QStringLiteral("Kestrune    |Current Quest: None|"));
        QVERIFY(display().isEmpty());
        QCOMPARE(child<QLineEdit>("Text1")->text(), typed); // the name box kept its text
    }

    void exitAndCloseBox_data() { testsupport::addTrueFalseRows("viaExit", "Exit", "close box"); }

    void exitAndCloseBox() {
        QFETCH(bool, viaExit);
        action("o_tsd")->trigger();
        action("o_mqs")->trigger();
        action("o_Author")->trigger();
        const QPointer<QWidget> walkthrough = testsupport::visibleWindow("frmDirections");
        const QPointer<QWidget> maximized = testsupport::visibleWindow("Form3");
        const QPointer<QWidget> about = testsupport::visibleWindow("Form2");
        QVERIFY2(walkthrough && maximized && about, "the three secondary windows should be open");

        if (viaExit)
            action("o_Exit")->trigger();
        else
            run_.window->close();
        testsupport::flushDeletes();
        QVERIFY(!run_.window->isVisible());
        // Exit closes the walkthrough window too; the close box leaves it open. Neither closes
        // the maximized quest window or the About window, and they keep the program running.
        QCOMPARE(walkthrough && walkthrough->isVisible(), !viaExit);
        if (viaExit)
            QVERIFY2(walkthrough.isNull(), "Exit destroys the walkthrough window");
        QVERIFY(maximized && maximized->isVisible());
        QVERIFY(about && about->isVisible());
        QVERIFY(maximized->testAttribute(Qt::WA_QuitOnClose));
        QVERIFY(about->testAttribute(Qt::WA_QuitOnClose));
    }

    void startsTheCompanion() {
        const QString log = run_.folder->filePath(QStringLiteral("ran.log"));
        writeStandIn(kCompanion);
        action("o_createcustomquest")->trigger();
        action("o_createcustomquest")->trigger();
        // Each use starts another instance, in this working folder, without arguments.
        QTRY_COMPARE(readLines(log).size(), 2);
        const QString expected = QDir::currentPath() + QStringLiteral(" 0");
        QCOMPARE(readLines(log), QStringList({expected, expected}));
        QVERIFY(run_.messages.isEmpty());
        QCOMPARE(run_.window->windowTitle(), QStringLiteral("Kestrune    |Current Quest: None|"));
        QFile::remove(kCompanion);
        QFile::remove(log);
    }

    void companionCannotStart_data() {
        QTest::addColumn<QString>("setup");
        QTest::newRow("missing") << "missing";
        QTest::newRow("not executable") << "plain file";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("only on the search path") << "path";
    }

    void companionCannotStart() {
        QFETCH(QString, setup);
        const QString log = run_.folder->filePath(QStringLiteral("ran.log"));
        QTemporaryDir elsewhere;
        const QByteArray oldPath = qgetenv("PATH");
        // Nothing of an earlier case in the way.
        QFile::remove(kCompanion);
        QDir().rmdir(kCompanion);
        QFile::remove(log);
        if (setup == QLatin1String("plain file")) {
            QFile file(kCompanion);
            QVERIFY(file.open(QIODevice::WriteOnly));
#ifdef Q_OS_WIN
            file.write("MZ, but no program");
#else
            // A script that would run, were it executable.
            file.write("#!/bin/sh\necho started >> ran.log\n");
#endif
            file.close();
            QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        } else if (setup == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(kCompanion));
        } else if (setup == QLatin1String("path")) {
            writeStandIn(elsewhere.filePath(kCompanion));
            qputenv("PATH", QDir::toNativeSeparators(elsewhere.path()).toLocal8Bit() +
                                QDir::listSeparator().toLatin1() + oldPath);
        }

        action("o_createcustomquest")->trigger();
        qputenv("PATH", oldPath);
        QFile::remove(kCompanion);
        QDir().rmdir(kCompanion);

        QCOMPARE(run_.messages.size(), 1);
        QVERIFY(
            run_.messages.first().startsWith(QStringLiteral("Brindlemark could not be started")));
        // The folder as the platform writes it, with the program's own file name.
        QVERIFY(run_.messages.first().contains(QDir::toNativeSeparators(QDir::currentPath())));
        QVERIFY(run_.messages.first().contains(QLatin1Char('"') + kCompanion + QLatin1Char('"')));
        // The message says that the start failed, so nothing can have written the log.
        QVERIFY(!QFile::exists(log));
        QVERIFY(run_.window->isVisible());
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
