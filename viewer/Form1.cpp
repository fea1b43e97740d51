#include "Form1.h"

#include "Accessibility.h"
#include "Assets.h"
#include "CenterOnScreen.h"
#include "Colors.h"
#include "Fonts.h"
#include "Form2.h"
#include "Form3.h"
#include "Line.h"
#include "MessageBox.h"
#include "PlainText.h"
#include "ProgramVersion.h"
#include "QuestCatalogue.h"
#include "QuestLoading.h"
#include "SingleInstance.h"
#include "Themes.h"
#include "Twips.h"
#include "Widgets.h"
#include "frmDirections.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QDir>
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

QLineEdit* makeHiddenField(QWidget* parent, const char* name, const QString& accessibleName,
                           const QString& text, int left) {
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(QLatin1String(name));
    field->setAccessibleName(accessibleName);
    forms::placeTwips(field, left, 120, 375, 285);
    field->setVisible(false);
    // It holds state and is never seen, so screen readers do not see it either.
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

} // namespace

Form1::Form1(QWidget* parent) : QMainWindow(parent) {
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
    setWindowIcon(assets::programIcon());

    // Themes, the inverse check box and the typeface toggle act on these controls.
    ThemeControls themes;
    themes.Check1 = Check1_;
    themes.List1 = List1_;
    themes.Text2 = Text2_;
    themes.Text3 = Text3_;
    themes.pictures = {whitetheme_, greentheme_, redtheme_, bluetheme_};
    themes.Text4 = Text4_;
    themes.Text5 = Text5_;
    themes.Text6 = Text6_;
    themes.Label1 = Label1_;
    themes.Text1 = Text1_;
    themes.Command1 = Command1_;
    themes.o_applyt4cfont = o_applyt4cfont_;
    themes.loadTheme = loadTheme_;
    themes.o_unloadtheme = o_unloadtheme_;
    setThemePictures(themes, picturesAhead);
    connectThemes(themes);

    // The window's load step: the custom quest list, before the window first shows.
    CheckWorkingFolder([this](const QString& text) { message(text); });
    LoadCustomQuestList(state_, [this](const QString& text) { message(text); });
    showState();

    adjustSize();
    forms::centerOnScreen(this);
}

Form1::~Form1() = default;

void Form1::buildControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    forms::fixClientSize(client, 9990, 6795);
    setCentralWidget(client);

    // Pictures, labels and the line, created bottom first so that they stack in this order;
    // every windowed control is raised above them afterwards.
    greentheme_ = makePicture(client, "greentheme", QStringLiteral("Green theme picture"), false);
    redtheme_ = makePicture(client, "redtheme", QStringLiteral("Red theme picture"), false);
    bluetheme_ = makePicture(client, "bluetheme", QStringLiteral("Blue theme picture"), false);
    Line3_ = new forms::Line(client, 0, 0, 9120, 0, WindowText);
    Line3_->setObjectName(QStringLiteral("Line3"));
    Line3_->setAccessibleName(QStringLiteral("Top rule"));
    Label8_ = forms::makeLabel(client, "Label8", QStringLiteral("Custom Quests Available:"), 120,
                               4800, 2175, 255, forms::sansSerif(9));
    whitetheme_ = makePicture(client, "whitetheme", QStringLiteral("White theme picture"), true);
    Label1_ = forms::makeLabel(client, "Label1", QStringLiteral("Apply Inverse Theme To Textboxes"),
                               480, 480, 6855, 255, forms::sansSerif(9));
    forms::setForeColor(Label1_, HighlightText);
    Label1_->setToolTip(QStringLiteral(
        "Must be checked before the theme is applied to be effective, if theme already applied, "
        "check this box and re-apply the desired theme."));
    Label2_ = forms::makeLabel(client, "Label2", QStringLiteral("F1 For Help."), 50, 50, 1335, 255,
                               forms::sansSerif(9, true));
    forms::setForeColor(Label2_, ThreeDHighlight);
    Label3_ = forms::makeLabel(
        client, "Label3", QStringLiteral("release: " PROGRAM_RELEASE " build: " PROGRAM_BUILD),
        6360, 120, 975, 375, forms::designFont(QStringLiteral("Tahoma"), 8.25, true));
    Label3_->setWordWrap(true);
    forms::setForeColor(Label3_, InfoBackground);
    for (QLabel* picture : {greentheme_, redtheme_, bluetheme_, whitetheme_})
        picture->installEventFilter(this);

    // The windowed controls.
    Text6_ = makeHiddenField(client, "Text6", QStringLiteral("Theme number"), state_.Text6, 7680);
    Text5_ = makeHiddenField(client, "Text5", QStringLiteral("Inverse flag"), state_.Text5, 8160);
    Text4_ = makeHiddenField(client, "Text4", QStringLiteral("Font flag"), state_.Text4, 8640);
    connect(Text4_, &QLineEdit::textChanged, this, [this](const QString& t) { state_.Text4 = t; });
    connect(Text5_, &QLineEdit::textChanged, this, [this](const QString& t) { state_.Text5 = t; });
    connect(Text6_, &QLineEdit::textChanged, this, [this](const QString& t) { state_.Text6 = t; });

    Check1_ = new QCheckBox(QStringLiteral("Check1"), client);
    Check1_->setObjectName(QStringLiteral("Check1"));
    Check1_->setAccessibleName(Label1_->text());
    Check1_->setAutoFillBackground(true);
    forms::setBackColor(Check1_, ButtonText);
    forms::placeTwips(Check1_, 120, 480, 255, 255);
    Label1_->setBuddy(Check1_);

    Text2_ = makeReadOnlyBox(client, "Text2", QStringLiteral("Quest text"), 3480, 1200, 6375, 5415);
    Text2_->setToolTip(QStringLiteral("Double Click to Maximize."));
    Text2_->viewport()->installEventFilter(this);

    List1_ = new QListWidget(client);
    List1_->setObjectName(QStringLiteral("List1"));
    List1_->setAccessibleName(QStringLiteral("Official Quests")); // the caption above it
    List1_->setFont(forms::sansSerif(9));
    List1_->setSelectionMode(QAbstractItemView::SingleSelection);
    List1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List1_->setSortingEnabled(false);
    List1_->setContextMenuPolicy(Qt::PreventContextMenu);
    List1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Every entry is one line in the same font: the list measures one, not all 72.
    List1_->setUniformItemSizes(true);
    List1_->addItems(questCatalogue());
    describeEntries(List1_);
    forms::setBackColor(List1_, WindowBackground);
    forms::setForeColor(List1_, WindowText);
    forms::placeTwips(List1_, 120, 1920, 2775, 2985);
    List1_->viewport()->installEventFilter(this);

    Text1_ =
        forms::makeTextBox(client, "Text1", QStringLiteral("Quest name"), 120, 5400, 1815, 285);
    Text1_->setFont(forms::sansSerif(9));
    Text1_->setText(state_.Text1);
    connect(Text1_, &QLineEdit::textChanged, this, [this](const QString& t) { state_.Text1 = t; });

    // Not a default button: Enter in the name box loads nothing.
    Command1_ = forms::makeButton(client, "Command1", QStringLiteral("Load"), 2160, 5400, 615, 375,
                                  forms::sansSerif(9));
    connect(Command1_, &QPushButton::clicked, this, &Form1::loadCustomQuest);

    // Named by the label above the custom quest controls, without its colon.
    Text3_ = makeReadOnlyBox(client, "Text3", QStringLiteral("Custom Quests Available"), 120, 5880,
                             2775, 735);
    Label8_->setBuddy(Text3_);

    for (QWidget* w : {static_cast<QWidget*>(Text6_), static_cast<QWidget*>(Text5_),
                       static_cast<QWidget*>(Text4_), static_cast<QWidget*>(Check1_),
                       static_cast<QWidget*>(Text2_), static_cast<QWidget*>(List1_),
                       static_cast<QWidget*>(Text1_), static_cast<QWidget*>(Command1_),
                       static_cast<QWidget*>(Text3_)})
        w->raise();

    // The window's own shortcuts win over the text boxes' editing keys.
    for (QWidget* w : {static_cast<QWidget*>(Text1_), static_cast<QWidget*>(Text2_),
                       static_cast<QWidget*>(Text3_), static_cast<QWidget*>(List1_)})
        w->installEventFilter(this);

    setTabOrder(List1_, Check1_);
    setTabOrder(Check1_, Text1_);
    setTabOrder(Text1_, Command1_);
    setTabOrder(Command1_, Text2_);
    setTabOrder(Text2_, Text3_);
}

void Form1::buildMenus() {
    QMenuBar* bar = menuBar();

    m_file_ = makeMenu(this, "m_file", QStringLiteral("File"));
    sb_officialquests_ = makeMenu(m_file_, "sb_officialquests", QStringLiteral("Official Quests"));
    o_unloadq_ = makeAction(this, "o_unloadq", QStringLiteral("Unload Quest"),
                            QKeySequence(Qt::CTRL | Qt::Key_U));
    o_mqs_ = makeAction(this, "o_mqs", QStringLiteral("Maximize Quest Screen"),
                        QKeySequence(Qt::CTRL | Qt::Key_M));
    sb_officialquests_->addActions({o_unloadq_, o_mqs_});
    sb_customquests_ = makeMenu(m_file_, "sb_customquests", QStringLiteral("Custom Quests"));
    o_createcustomquest_ =
        makeAction(this, "o_createcustomquest", QStringLiteral("Add/Remove Custom Quest"));
    sb_customquests_->addAction(o_createcustomquest_);
    o_Exit_ = makeAction(this, "o_Exit", QStringLiteral("Exit"));
    m_file_->addMenu(sb_officialquests_);
    m_file_->addMenu(sb_customquests_);
    m_file_->addAction(o_Exit_);
    bar->addMenu(m_file_);

    m_Themes_ = makeMenu(this, "m_Themes", QStringLiteral("Themes"));
    o_applyt4cfont_ = makeAction(this, "o_applyt4cfont", QStringLiteral("Apply T4C Font"));
    sm_Lt_ = makeMenu(m_Themes_, "sm_Lt", QStringLiteral("Load Theme"));
    // One command a theme, in the order and with the names and captions of the theme table.
    for (size_t i = 0; i < kThemes.size(); ++i) {
        loadTheme_[i] = makeAction(this, kThemes[i].action, QLatin1String(kThemes[i].caption));
        sm_Lt_->addAction(loadTheme_[i]);
    }
    o_unloadtheme_ =
        makeAction(this, "o_unloadtheme", QStringLiteral("Unload Theme (Goto Default)"));
    m_Themes_->addAction(o_applyt4cfont_);
    m_Themes_->addMenu(sm_Lt_);
    m_Themes_->addAction(o_unloadtheme_);
    bar->addMenu(m_Themes_);

    m_Help_ = makeMenu(this, "m_Help", QStringLiteral("Help"));
    o_tsd_ = makeAction(this, "o_tsd", QStringLiteral("Walkthrough"), QKeySequence(Qt::Key_F1));
    m_Help_->addAction(o_tsd_);
    bar->addMenu(m_Help_);

    // "About" is a command on the bar itself.
    o_Author_ = makeAction(this, "o_Author", QStringLiteral("About"));
    bar->addAction(o_Author_);

    // The popup menu: never on the bar, opened only by a right-button press.
    rcmenu_ = makeMenu(this, "rcmenu", QString());
    rcmenu_->setAccessibleName(QStringLiteral("Quest menu"));
    o_rcmenuhelp_ = makeAction(this, "o_rcmenuhelp", QStringLiteral("Help"));
    o_unquestrcmenu_ = makeAction(this, "o_unquestrcmenu", QStringLiteral("Unload Quest"));
    o_rcmenumaxquest_ = makeAction(this, "o_rcmenumaxquest", QStringLiteral("Maximize Quest"));
    rcmenu_->addActions({o_rcmenuhelp_, o_unquestrcmenu_, o_rcmenumaxquest_});

    // The shortcuts work while this window is active, whichever control has the focus.
    addActions({o_unloadq_, o_mqs_, o_tsd_});

    connect(o_unloadq_, &QAction::triggered, this, &Form1::unloadQuest);
    connect(o_unquestrcmenu_, &QAction::triggered, this, &Form1::unloadQuest);
    connect(o_mqs_, &QAction::triggered, this, &Form1::openMaximizedQuest);
    connect(o_rcmenumaxquest_, &QAction::triggered, this, &Form1::openMaximizedQuest);
    connect(o_tsd_, &QAction::triggered, this, &Form1::openWalkthrough);
    connect(o_rcmenuhelp_, &QAction::triggered, this, &Form1::openWalkthrough);
    connect(o_Author_, &QAction::triggered, this, &Form1::openAbout);
    connect(o_createcustomquest_, &QAction::triggered, this, &Form1::startCreator);
    connect(o_Exit_, &QAction::triggered, this, &Form1::exitProgram);
}

void Form1::showState() {
    // The caption is also the window's name for a screen reader: it names the current quest.
    forms::setCaption(this, state_.caption);
    // A text the logic has set again, even an equal one, shows afresh from its top; a text it
    // left alone (a refused entry, say) keeps its place.
    if (state_.Text2Changes != shownText2Changes_) {
        shownText2Changes_ = state_.Text2Changes;
        forms::showPlainText(Text2_, state_.Text2);
    }
    if (state_.Text3Changes != shownText3Changes_) {
        shownText3Changes_ = state_.Text3Changes;
        forms::showPlainText(Text3_, state_.Text3);
    }
}

void Form1::message(const QString& text) {
    // What the operation has done so far shows behind its message. At start, before the window
    // shows, the message stands on its own.
    showState();
    forms::showMessage(text, isVisible() ? this : nullptr);
}

void Form1::loadSelectedQuest() {
    const QList<QListWidgetItem*> selected = List1_->selectedItems();
    const QString entry = selected.isEmpty() ? QString() : selected.first()->text();
    LoadOfficialQuest(state_, entry, [this](const QString& text) { message(text); });
    showState();
}

void Form1::loadCustomQuest() {
    state_.Text1 = Text1_->text();
    LoadCustomQuest(state_, state_.Text1, [this](const QString& text) { message(text); });
    showState();
}

void Form1::unloadQuest() {
    UnloadQuest(state_);
    showState();
}

void Form1::startCreator() {
    // An absolute name, so that only the working folder is looked in, never the search path.
    const QString program = QDir::current().absoluteFilePath(kCreatorFile);
    if (!QProcess::startDetached(program, {}, QDir::currentPath())) {
        forms::showMessage(QStringLiteral("Brindlemark could not be started, please check that "
                                          "\"%1\" is in the folder \"%2\" and try again.")
                               .arg(kCreatorFile, QDir::toNativeSeparators(QDir::currentPath())),
                           this);
    }
}

void Form1::exitProgram() {
    close();
    if (frmDirections_)
        frmDirections_->close();
}

void Form1::openMaximizedQuest() {
    forms::openSingle(Form3_, [this] { return new Form3(state_); });
}

void Form1::openWalkthrough() {
    forms::openSingle(frmDirections_, [] { return new frmDirections; });
}

void Form1::openAbout() {
    forms::openSingle(Form2_, [] { return new Form2; });
}

void Form1::popupAt(const QPoint& globalPos) {
    rcmenu_->popup(globalPos);
}

void Form1::popupAtSelection() {
    // At the selected entry, brought into view first; with nothing selected, at the list's
    // top-left corner.
    QPoint at(List1_->viewport()->rect().topLeft());
    const QList<QListWidgetItem*> selected = List1_->selectedItems();
    if (!selected.isEmpty()) {
        List1_->scrollToItem(selected.first());
        const QRect entry = List1_->visualItemRect(selected.first());
        at = QPoint(entry.left() + entry.height() / 2, entry.center().y());
    }
    popupAt(List1_->viewport()->mapToGlobal(at));
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();

    if (type == QEvent::ShortcutOverride) {
        // Editing keys of the text boxes (Ctrl+U deletes a line on some desktops) give way to
        // the window's shortcuts.
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const QAction* action : {o_unloadq_, o_mqs_, o_tsd_}) {
            if (action->shortcut() == pressed) {
                event->ignore();
                return true;
            }
        }
        return false;
    }

    if (type == QEvent::KeyPress && watched == List1_) {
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

    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
        return QMainWindow::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);

    const bool onList = watched == List1_->viewport();
    const bool onPicture = watched == whitetheme_ || watched == greentheme_ ||
                           watched == redtheme_ || watched == bluetheme_;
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
        if (!List1_->indexAt(mouse->position().toPoint()).isValid())
            return true;
        return false;
    }

    if (watched == Text2_->viewport() && type == QEvent::MouseButtonDblClick &&
        mouse->button() == Qt::LeftButton) {
        openMaximizedQuest();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace viewer
