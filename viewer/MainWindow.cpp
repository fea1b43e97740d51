#include "viewer/MainWindow.h"

#include "assets/Assets.h"
#include "cmake/ProgramVersion.h"
#include "finder/LiveQuestIndex.h"
#include "finder/QuestSources.h"
#include "forms/Accessibility.h"
#include "forms/CenterOnScreen.h"
#include "forms/Colors.h"
#include "forms/Fonts.h"
#include "forms/Line.h"
#include "forms/MenuBarKeys.h"
#include "forms/MessageBox.h"
#include "forms/PlainText.h"
#include "forms/SingleInstance.h"
#include "forms/Twips.h"
#include "forms/Widgets.h"
#include "questfiles/QuestDocumentStore.h"
#include "viewer/AboutWindow.h"
#include "viewer/FindQuestWindow.h"
#include "viewer/MaximizedQuestWindow.h"
#include "viewer/QuestCatalogue.h"
#include "viewer/QuestLoading.h"
#include "viewer/QuestLooks.h"
#include "viewer/Themes.h"
#include "viewer/WalkthroughWindow.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTextCursor>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

namespace viewer {
namespace {

using namespace forms::SystemColor;

// The companion program, started from the working folder.
#ifdef Q_OS_WIN
const QString kCreatorFile = QStringLiteral("Brindlemark.exe");
#else
const QString kCreatorFile = QStringLiteral("Brindlemark");
#endif

// A theme picture: the whole client area, shown or hidden with its theme.
QLabel* makePicture(QWidget* parent, const char* name, const QString& accessibleName,
                    bool visible) {
    QLabel* picture = forms::makePicture(parent, name, accessibleName, 0, 0, 10050, 6870);
    picture->setVisible(visible);
    return picture;
}

// A field that shows one of the state's choices to automation, never to the user.
QLineEdit* makeHiddenField(QWidget* parent, const char* name, const QString& accessibleName,
                           int left) {
    QLineEdit* field = forms::makeTextBox(parent, name, accessibleName, left, 120, 375, 285);
    field->setVisible(false);
    // It is never seen, so screen readers do not see it either.
    forms::hideFromAccessibility(field);
    return field;
}

// A read-only text box of the main window, in its list's font.
QPlainTextEdit* makeReadOnlyBox(QWidget* parent, const char* name, const QString& accessibleName,
                                int left, int top, int width, int height) {
    return forms::makeReadOnlyTextBox(parent, name, accessibleName, left, top, width, height,
                                      forms::sansSerif(9));
}

QAction* makeAction(QObject* parent, const char* name, const QString& caption,
                    const QKeySequence& shortcut = {}) {
    auto* action = new QAction(caption, parent);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    return action;
}

QMenu* makeMenu(QWidget* parent, const char* name, const QString& caption) {
    auto* menu = new QMenu(caption, parent);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

// A screen reader reads an island divider by its text, ten backslashes and all, and a blank entry
// as nothing: each gets a description of what it is.
void describeEntries(QListWidget* list) {
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* item = list->item(row);
        const QString entry = item->text();
        switch (entryKind(entry)) {
        case EntryKind::Divider: {
            const QString island = entry.mid(5, entry.size() - 10);
            item->setData(Qt::AccessibleDescriptionRole,
                          QStringLiteral("%1: the quests of this island follow").arg(island));
            break;
        }
        case EntryKind::Blank:
            item->setData(Qt::AccessibleDescriptionRole, QStringLiteral("Separator"));
            break;
        case EntryKind::Quest:
            break;
        }
    }
}

// The whole text of the entry at `at` (viewport coordinates) when the list shows it cut off,
// narrower than its text; else nothing. The list's own item delegate tells the width it needs.
QString cutOffEntry(const QListWidget* list, const QPoint& at) {
    const QModelIndex index = list->indexAt(at);
    if (!index.isValid())
        return {};
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.font = list->font();
    option.fontMetrics = list->fontMetrics();
    option.widget = list;
    const int needs = list->itemDelegateForIndex(index)->sizeHint(option, index).width();
    const int shown = list->visualRect(index).intersected(list->viewport()->rect()).width();
    return needs > shown ? index.data(Qt::DisplayRole).toString() : QString();
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    // Fixed single border: a caption with the close box, no minimize or maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    // The background that shows at start decodes on another thread while the controls are made.
    std::array<std::shared_future<QImage>, 4> picturesAhead;
    picturesAhead[size_t(Picture::White)] = decodeAhead(Picture::White);

    buildControls();
    buildMenus();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setWindowIcon(assets::kestruneIcon());

    // Themes, the inverse check box and the typeface toggle act on these controls.
    ThemeControls themes;
    themes.inverseBox = inverseBox_;
    themes.questList = questList_;
    themes.questText = questText_;
    themes.customList = customList_;
    themes.pictures = {whitePicture_, greenPicture_, redPicture_, bluePicture_};
    themes.fontField = fontField_;
    themes.inverseField = inverseField_;
    themes.themeField = themeField_;
    themes.inverseLabel = inverseLabel_;
    themes.nameBox = nameBox_;
    themes.loadButton = loadButton_;
    themes.fontToggle = fontToggleAction_;
    themes.themeCommands = loadThemeActions_;
    themes.unloadThemeCommand = unloadThemeAction_;
    setThemePictures(themes, picturesAhead);
    connectThemes(state_, themes);
    showChoices(state_, themes);

    // The window's load step: the custom quest list, before the window first shows.
    viewer::checkWorkingFolder(messageSink());
    viewer::loadCustomQuestList(state_, messageSink());
    showState();
    watchCustomQuestList();

    adjustSize();
    forms::centerOnScreen(this);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    forms::fixClientSize(client, 9990, 6795);
    setCentralWidget(client);

    // Pictures, labels and the line, created bottom first so that they stack in this order;
    // every windowed control is raised above them afterwards.
    greenPicture_ = makePicture(client, "greentheme", QStringLiteral("Green theme picture"), false);
    redPicture_ = makePicture(client, "redtheme", QStringLiteral("Red theme picture"), false);
    bluePicture_ = makePicture(client, "bluetheme", QStringLiteral("Blue theme picture"), false);
    topRule_ = new forms::Line(client, 0, 0, 9120, 0, WindowText);
    topRule_->setObjectName(QStringLiteral("Line3"));
    topRule_->setAccessibleName(QStringLiteral("Top rule"));
    customListLabel_ =
        forms::makeLabel(client, "Label8", QStringLiteral("Custom Quests Available:"), 120, 4800,
                         2175, 255, forms::sansSerif(9));
    whitePicture_ = makePicture(client, "whitetheme", QStringLiteral("White theme picture"), true);
    inverseLabel_ =
        forms::makeLabel(client, "Label1", QStringLiteral("Apply Inverse Theme To Textboxes"), 480,
                         480, 6855, 255, forms::sansSerif(9));
    forms::setForeColor(inverseLabel_, HighlightText);
    inverseLabel_->setToolTip(QStringLiteral(
        "Must be checked before the theme is applied to be effective, if theme already applied, "
        "check this box and re-apply the desired theme."));
    helpHint_ = forms::makeLabel(client, "Label2", QStringLiteral("F1 For Help."), 50, 50, 1335,
                                 255, forms::sansSerif(9, true));
    forms::setForeColor(helpHint_, ThreeDHighlight);
    releaseLabel_ = forms::makeLabel(
        client, "Label3", QStringLiteral("release: " PROGRAM_RELEASE " build: " PROGRAM_BUILD),
        6360, 120, 975, 375, forms::designFont(QStringLiteral("Tahoma"), 8.25, true));
    releaseLabel_->setWordWrap(true);
    // Its two lines take 26 pixels in a face that stands taller than Tahoma (the stand-in under a
    // Wine without Tahoma, or Tahoma itself as Windows draws it): then the label grows downwards
    // into the picture's empty corner, never narrower or shorter than laid out.
    releaseLabel_->resize(
        releaseLabel_->width(),
        std::max(releaseLabel_->height(), releaseLabel_->heightForWidth(releaseLabel_->width())));
    forms::setForeColor(releaseLabel_, InfoBackground);
    for (QLabel* picture : {greenPicture_, redPicture_, bluePicture_, whitePicture_})
        picture->installEventFilter(this);

    // The windowed controls.
    // The three hidden fields, written from the state (showChoices) and never read.
    themeField_ = makeHiddenField(client, "Text6", QStringLiteral("Theme number"), 7680);
    inverseField_ = makeHiddenField(client, "Text5", QStringLiteral("Inverse flag"), 8160);
    fontField_ = makeHiddenField(client, "Text4", QStringLiteral("Font flag"), 8640);

    inverseBox_ = new QCheckBox(QStringLiteral("Check1"), client);
    inverseBox_->setObjectName(QStringLiteral("Check1"));
    inverseBox_->setAccessibleName(inverseLabel_->text());
    inverseBox_->setAutoFillBackground(true);
    forms::setBackColor(inverseBox_, ButtonText);
    forms::placeTwips(inverseBox_, 120, 480, 255, 255);
    inverseLabel_->setBuddy(inverseBox_);

    questText_ =
        makeReadOnlyBox(client, "Text2", QStringLiteral("Quest text"), 3480, 1200, 6375, 5415);
    questText_->setToolTip(QStringLiteral("Double Click to Maximize."));
    questText_->viewport()->installEventFilter(this);

    questList_ = new QListWidget(client);
    questList_->setObjectName(QStringLiteral("List1"));
    questList_->setAccessibleName(QStringLiteral("Official Quests")); // the caption above it
    questList_->setFont(forms::sansSerif(9));
    questList_->setSelectionMode(QAbstractItemView::SingleSelection);
    questList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    questList_->setSortingEnabled(false);
    questList_->setContextMenuPolicy(Qt::PreventContextMenu);
    questList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Every entry is one line in the same font: the list measures one, not all 72.
    questList_->setUniformItemSizes(true);
    questList_->addItems(questCatalogue());
    describeEntries(questList_);
    forms::setBackColor(questList_, WindowBackground);
    forms::setForeColor(questList_, WindowText);
    forms::placeTwips(questList_, 120, 1920, 2775, 2985);
    questList_->viewport()->installEventFilter(this);

    nameBox_ =
        forms::makeTextBox(client, "Text1", QStringLiteral("Quest name"), 120, 5400, 1815, 285);
    nameBox_->setFont(forms::sansSerif(9));
    nameBox_->setText(state_.questName);
    connect(nameBox_, &QLineEdit::textChanged, this,
            [this](const QString& t) { state_.questName = t; });

    // Not a default button: Enter in the name box loads nothing.
    loadButton_ = forms::makeButton(client, "Command1", QStringLiteral("Load"), 2160, 5400, 615,
                                    375, forms::sansSerif(9));
    connect(loadButton_, &QPushButton::clicked, this, &MainWindow::loadCustomQuest);

    // Named by the label above the custom quest controls, without its colon.
    customList_ = makeReadOnlyBox(client, "Text3", QStringLiteral("Custom Quests Available"), 120,
                                  5880, 2775, 735);
    customListLabel_->setBuddy(customList_);

    for (QWidget* w : {static_cast<QWidget*>(themeField_), static_cast<QWidget*>(inverseField_),
                       static_cast<QWidget*>(fontField_), static_cast<QWidget*>(inverseBox_),
                       static_cast<QWidget*>(questText_), static_cast<QWidget*>(questList_),
                       static_cast<QWidget*>(nameBox_), static_cast<QWidget*>(loadButton_),
                       static_cast<QWidget*>(customList_)})
        w->raise();

    // The window's own shortcuts win over the text boxes' editing keys.
    for (QWidget* w : {static_cast<QWidget*>(nameBox_), static_cast<QWidget*>(questText_),
                       static_cast<QWidget*>(customList_), static_cast<QWidget*>(questList_)})
        w->installEventFilter(this);

    setTabOrder(questList_, inverseBox_);
    setTabOrder(inverseBox_, nameBox_);
    setTabOrder(nameBox_, loadButton_);
    setTabOrder(loadButton_, questText_);
    setTabOrder(questText_, customList_);
}

void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();

    fileMenu_ = makeMenu(this, "m_file", QStringLiteral("File"));
    officialQuestsMenu_ =
        makeMenu(fileMenu_, "sb_officialquests", QStringLiteral("Official Quests"));
    unloadQuestAction_ = makeAction(this, "o_unloadq", QStringLiteral("Unload Quest"),
                                    QKeySequence(Qt::CTRL | Qt::Key_U));
    maximizeAction_ = makeAction(this, "o_mqs", QStringLiteral("Maximize Quest Screen"),
                                 QKeySequence(Qt::CTRL | Qt::Key_M));
    findQuestAction_ = makeAction(this, "o_findquest", QStringLiteral("Find Quest..."),
                                  QKeySequence(Qt::CTRL | Qt::Key_F));
    officialQuestsMenu_->addActions({unloadQuestAction_, maximizeAction_, findQuestAction_});
    customQuestsMenu_ = makeMenu(fileMenu_, "sb_customquests", QStringLiteral("Custom Quests"));
    startCreatorAction_ =
        makeAction(this, "o_createcustomquest", QStringLiteral("Add/Remove Custom Quest"));
    customQuestsMenu_->addAction(startCreatorAction_);
    exitAction_ = makeAction(this, "o_Exit", QStringLiteral("Exit"));
    fileMenu_->addMenu(officialQuestsMenu_);
    fileMenu_->addMenu(customQuestsMenu_);
    fileMenu_->addAction(exitAction_);
    bar->addMenu(fileMenu_);

    themesMenu_ = makeMenu(this, "m_Themes", QStringLiteral("Themes"));
    fontToggleAction_ = makeAction(this, "o_applyt4cfont", QStringLiteral("Apply T4C Font"));
    loadThemeMenu_ = makeMenu(themesMenu_, "sm_Lt", QStringLiteral("Load Theme"));
    // One command a theme, in the order and with the names and captions of the theme table.
    for (size_t i = 0; i < kThemes.size(); ++i) {
        loadThemeActions_[i] =
            makeAction(this, kThemes[i].action, QLatin1String(kThemes[i].caption));
        loadThemeMenu_->addAction(loadThemeActions_[i]);
    }
    unloadThemeAction_ =
        makeAction(this, "o_unloadtheme", QStringLiteral("Unload Theme (Goto Default)"));
    themesMenu_->addAction(fontToggleAction_);
    themesMenu_->addMenu(loadThemeMenu_);
    themesMenu_->addAction(unloadThemeAction_);
    bar->addMenu(themesMenu_);

    helpMenu_ = makeMenu(this, "m_Help", QStringLiteral("Help"));
    walkthroughAction_ =
        makeAction(this, "o_tsd", QStringLiteral("Walkthrough"), QKeySequence(Qt::Key_F1));
    helpMenu_->addAction(walkthroughAction_);
    bar->addMenu(helpMenu_);

    // "About" is a command on the bar itself.
    aboutAction_ = makeAction(this, "o_Author", QStringLiteral("About"));
    bar->addAction(aboutAction_);

    // The popup menu: never on the bar, opened only by a right-button press.
    popupMenu_ = makeMenu(this, "rcmenu", QString());
    popupMenu_->setAccessibleName(QStringLiteral("Quest menu"));
    popupHelpAction_ = makeAction(this, "o_rcmenuhelp", QStringLiteral("Help"));
    popupUnloadAction_ = makeAction(this, "o_unquestrcmenu", QStringLiteral("Unload Quest"));
    popupMaximizeAction_ = makeAction(this, "o_rcmenumaxquest", QStringLiteral("Maximize Quest"));
    popupFindQuestAction_ = makeAction(this, "o_rcmenufindquest", QStringLiteral("Find Quest..."));
    popupMenu_->addActions(
        {popupHelpAction_, popupUnloadAction_, popupMaximizeAction_, popupFindQuestAction_});

    // The shortcuts work while this window is active, whichever control has the focus.
    addActions({unloadQuestAction_, maximizeAction_, findQuestAction_, walkthroughAction_});

    connect(unloadQuestAction_, &QAction::triggered, this, &MainWindow::unloadQuest);
    connect(popupUnloadAction_, &QAction::triggered, this, &MainWindow::unloadQuest);
    connect(maximizeAction_, &QAction::triggered, this, &MainWindow::openMaximizedQuest);
    connect(popupMaximizeAction_, &QAction::triggered, this, &MainWindow::openMaximizedQuest);
    connect(findQuestAction_, &QAction::triggered, this, &MainWindow::openFinder);
    connect(popupFindQuestAction_, &QAction::triggered, this, &MainWindow::openFinder);
    connect(walkthroughAction_, &QAction::triggered, this, &MainWindow::openWalkthrough);
    connect(popupHelpAction_, &QAction::triggered, this, &MainWindow::openWalkthrough);
    connect(aboutAction_, &QAction::triggered, this, &MainWindow::openAbout);
    connect(startCreatorAction_, &QAction::triggered, this, &MainWindow::startCreator);
    connect(exitAction_, &QAction::triggered, this, &MainWindow::exitProgram);

    forms::enableMenuBarKeys(bar);
}

void MainWindow::watchCustomQuestList() {
    // The programs that write the list replace the file (a new one is renamed over the old), which
    // ends a watch on the file itself: the folder is watched too, and the file again whenever
    // it is back.
    listFile_ = QFileInfo(questfiles::QuestDocumentStore::customQuestListPath()).absoluteFilePath();
    listWatcher_ = new QFileSystemWatcher(this);
    listWatcher_->addPath(QFileInfo(listFile_).absolutePath());
    if (QFileInfo::exists(listFile_))
        listWatcher_->addPath(listFile_);
    // A save is several changes in a row: the list is read once they have settled.
    listSettle_ = new QTimer(this);
    listSettle_->setSingleShot(true);
    listSettle_->setInterval(100);
    connect(listWatcher_, &QFileSystemWatcher::fileChanged, listSettle_,
            qOverload<>(&QTimer::start));
    connect(listWatcher_, &QFileSystemWatcher::directoryChanged, listSettle_,
            qOverload<>(&QTimer::start));
    connect(listSettle_, &QTimer::timeout, this, &MainWindow::reloadCustomQuestList);
}

void MainWindow::reloadCustomQuestList() {
    if (!listWatcher_->files().contains(listFile_) && QFileInfo::exists(listFile_))
        listWatcher_->addPath(listFile_);
    viewer::reloadCustomQuestList(state_);
    showState();
}

void MainWindow::showState() {
    // The caption is also the window's name for a screen reader: it names the current quest.
    forms::setCaption(this, state_.caption);
    // A text the logic has set again, even an equal one, shows afresh from its top; a text it
    // left alone (a refused entry, say) keeps its place.
    if (state_.questTextChanges != shownQuestTextChanges_) {
        shownQuestTextChanges_ = state_.questTextChanges;
        // A custom quest shows its bold, italic, underline and strike-out; everything else takes
        // the plain path.
        showQuestText(questText_, state_.questDocument, state_.questText, state_.questIsCustom);
        // An open maximized window follows the quest loaded or unloaded here.
        if (auto* maximized = qobject_cast<MaximizedQuestWindow*>(maximizedWindow_.data()))
            maximized->follow(state_);
    }
    if (state_.customListTextChanges != shownCustomListChanges_) {
        shownCustomListChanges_ = state_.customListTextChanges;
        forms::showPlainText(customList_, state_.customListText);
    }
}

MessageSink MainWindow::messageSink() {
    return [this](const QString& text) { message(text); };
}

void MainWindow::message(const QString& text) {
    // What the operation has done so far shows behind its message. At start, before the window
    // shows, the message stands on its own.
    showState();
    forms::showMessage(text, isVisible() ? this : nullptr);
}

void MainWindow::loadSelectedQuest() {
    const QList<QListWidgetItem*> selected = questList_->selectedItems();
    const QString entry = selected.isEmpty() ? QString() : selected.first()->text();
    viewer::loadOfficialQuest(state_, entry, messageSink());
    showState();
}

void MainWindow::loadCustomQuest() {
    state_.questName = nameBox_->text();
    viewer::loadCustomQuest(state_, state_.questName, messageSink());
    showState();
}

void MainWindow::unloadQuest() {
    viewer::unloadQuest(state_);
    showState();
}

void MainWindow::startCreator() {
    // An absolute name, so that only the working folder is looked in, never the search path.
    const QString program = QDir::current().absoluteFilePath(kCreatorFile);
    if (!QProcess::startDetached(program, {}, QDir::currentPath())) {
        forms::showMessage(QStringLiteral("Brindlemark could not be started, please check that "
                                          "\"%1\" is in the folder \"%2\" and try again.")
                               .arg(kCreatorFile, QDir::toNativeSeparators(QDir::currentPath())),
                           this);
    }
}

void MainWindow::exitProgram() {
    close();
    if (walkthroughWindow_)
        walkthroughWindow_->close();
}

void MainWindow::openMaximizedQuest() {
    forms::openSingle(maximizedWindow_, [this] { return new MaximizedQuestWindow(state_); });
}

void MainWindow::openWalkthrough() {
    forms::openSingle(walkthroughWindow_, [] { return new WalkthroughWindow; });
}

void MainWindow::openAbout() {
    forms::openSingle(aboutWindow_, [] { return new AboutWindow; });
}

void MainWindow::openFinder() {
    const std::vector<finder::OfficialQuest> official =
        finder::officialQuests(questCatalogue(), islandDividers());
    if (!questIndex_)
        questIndex_ = new finder::LiveQuestIndex(official, QString(), this);
    forms::openSingle(finderWindow_, [&] {
        auto* window = new FindQuestWindow(state_, questIndex_, official, this);
        connect(window, &FindQuestWindow::questChosen, this, &MainWindow::openFoundQuest);
        return window;
    });
}

void MainWindow::openFoundQuest(const finder::Match& match, const QString& query) {
    if (match.custom) {
        nameBox_->setText(match.name);
        loadCustomQuest();
    } else {
        const QList<QListWidgetItem*> entries = questList_->findItems(match.name, Qt::MatchExactly);
        if (entries.isEmpty())
            return;
        questList_->setCurrentItem(entries.first());
        questList_->scrollToItem(entries.first());
        loadSelectedQuest();
    }
    const QString loaded =
        match.custom ? customQuestCaption(match.name) : officialQuestCaption(match.name);
    if (state_.caption != loaded)
        return; // refused or failed, and already said so

    // The match, selected and brought into view in the quest text, which takes the focus.
    const finder::TextRange found =
        finder::locateMatch(state_.questText, finder::SearchQuery::parse(query), match.selection);
    activateWindow();
    raise();
    questText_->setFocus(Qt::OtherFocusReason);
    if (found.length == 0)
        return;
    QTextCursor cursor(questText_->document());
    cursor.setPosition(int(found.start));
    cursor.setPosition(int(found.start + found.length), QTextCursor::KeepAnchor);
    questText_->setTextCursor(cursor);
    questText_->centerCursor();
}

void MainWindow::popupAt(const QPoint& globalPos) {
    popupMenu_->popup(globalPos);
}

void MainWindow::popupAtSelection() {
    // At the selected entry, brought into view first; with nothing selected, at the list's
    // top-left corner.
    QPoint at(questList_->viewport()->rect().topLeft());
    const QList<QListWidgetItem*> selected = questList_->selectedItems();
    if (!selected.isEmpty()) {
        questList_->scrollToItem(selected.first());
        const QRect entry = questList_->visualItemRect(selected.first());
        at = QPoint(entry.left() + entry.height() / 2, entry.center().y());
    }
    popupAt(questList_->viewport()->mapToGlobal(at));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();

    if (type == QEvent::ShortcutOverride) {
        // Editing keys of the text boxes (Ctrl+U deletes a line on some desktops) give way to
        // the window's shortcuts.
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const QAction* action :
             {unloadQuestAction_, maximizeAction_, findQuestAction_, walkthroughAction_}) {
            if (action->shortcut() == pressed) {
                event->ignore();
                return true;
            }
        }
        return false;
    }

    if (type == QEvent::KeyPress && watched == questList_) {
        // Enter loads the selected entry as a double-click does; the Menu key and Shift+F10 open
        // the popup menu at it. Every other key only moves the selection.
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            modifiers == Qt::NoModifier) {
            loadSelectedQuest();
            return true;
        }
        if ((key->key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
            (key->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
            popupAtSelection();
            return true;
        }
        return false;
    }

    if (type == QEvent::ToolTip && watched == questList_->viewport()) {
        // An entry too long for the list shows whole in a tooltip; one that fits needs none.
        auto* help = static_cast<QHelpEvent*>(event);
        const QString whole = cutOffEntry(questList_, help->pos());
        if (whole.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), whole, questList_->viewport(),
                               questList_->visualRect(questList_->indexAt(help->pos())));
        return true;
    }

    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
        return QMainWindow::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);

    const bool onList = watched == questList_->viewport();
    const bool onPicture = watched == whitePicture_ || watched == greenPicture_ ||
                           watched == redPicture_ || watched == bluePicture_;
    if ((onList || onPicture) && mouse->button() == Qt::RightButton) {
        popupAt(mouse->globalPosition().toPoint());
        return true; // the selection stays as it is
    }

    if (onList && mouse->button() == Qt::LeftButton) {
        if (type == QEvent::MouseButtonDblClick) {
            loadSelectedQuest();
            return true;
        }
        // A click below the last entry keeps the selection.
        if (!questList_->indexAt(mouse->position().toPoint()).isValid())
            return true;
        return false;
    }

    if (watched == questText_->viewport() && type == QEvent::MouseButtonDblClick &&
        mouse->button() == Qt::LeftButton) {
        openMaximizedQuest();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace viewer
