#include "creator/CreatorWindow.h"

#include "assets/Assets.h"
#include "cmake/ProgramVersion.h"
#include "creator/DocumentEditor.h"
#include "creator/RemovalWindow.h"
#include "creator/SettingsWindow.h"
#include "forms/Accessibility.h"
#include "forms/Colors.h"
#include "forms/Fonts.h"
#include "forms/Line.h"
#include "forms/MenuBarKeys.h"
#include "forms/MessageBox.h"
#include "forms/SingleInstance.h"
#include "forms/Widgets.h"
#include "questfiles/QuestDocumentStore.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace creator {
namespace Store = questfiles::QuestDocumentStore;

namespace {

const QString kCaption = QStringLiteral("Brindlemark   --Release " PROGRAM_RELEASE "--");

// The instructions; the runs of blanks push each part onto a line of its own in the label.
QString instructions() {
    const QString blanks = QStringLiteral(" ");
    return QStringLiteral("Quest List:") + blanks.repeated(54) +
           QStringLiteral("Add your entry to the quest list in whichever form you want, but you "
                          "must add it for it to show in the list in the program.") +
           blanks.repeated(76) + QStringLiteral("General:") + blanks.repeated(53) +
           QStringLiteral("Just put a name for the quest, and the quest description information "
                          "and press the \"Create Quest\" button.") +
           blanks.repeated(66) + QStringLiteral("Quest Removal:") + blanks.repeated(51);
}

} // namespace

CreatorWindow::CreatorWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowIcon(assets::brindlemarkIcon());

    buildMenus();
    buildControls();
    checkWorkingFolder([](const QString& text) { forms::showMessage(text, nullptr); });
    loadDocuments();
}

void CreatorWindow::buildMenus() {
    auto* fileMenu = menuBar()->addMenu(QStringLiteral("File"));
    fileMenu->setObjectName(QStringLiteral("m_File"));
    QAction* exitAction = fileMenu->addAction(QStringLiteral("Exit"));
    exitAction->setObjectName(QStringLiteral("o_Exit"));
    auto* editMenu = menuBar()->addMenu(QStringLiteral("Edit"));
    editMenu->setObjectName(QStringLiteral("m_Edit"));
    QAction* settingsAction = editMenu->addAction(QStringLiteral("Settings"));
    settingsAction->setObjectName(QStringLiteral("o_Settings"));

    connect(exitAction, &QAction::triggered, this, &QWidget::close);
    connect(settingsAction, &QAction::triggered, this, &CreatorWindow::openSettingsWindow);

    forms::enableMenuBarKeys(menuBar());
}

void CreatorWindow::buildControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    forms::fixClientSize(client, 5565, 7440);
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    const QFont heading = forms::sansSerif(9, true);
    const QFont small = forms::sansSerif(8.25);
    forms::makeLabel(client, "Label1", QStringLiteral("Instructions:"), 240, 240, 1335, 255,
                     heading);
    QLabel* instructionsLabel =
        forms::makeLabel(client, "Label2", instructions(), 240, 600, 2295, 2775, small);
    instructionsLabel->setWordWrap(true);
    QLabel* nameLabel = forms::makeLabel(client, "Label3", QStringLiteral("New Quest Name:"), 120,
                                         4200, 1815, 255, heading);
    nameBox_ = forms::makeTextBox(client, "Text1", QStringLiteral("New Quest Name"), 2040, 4200,
                                  3375, 285);
    nameLabel->setBuddy(nameBox_);
    QLabel* descriptionLabel = forms::makeLabel(client, "Label4", QStringLiteral("Description:"),
                                                120, 4680, 1215, 255, heading);
    descriptionEditor_ = forms::makeControl<DocumentEditor>(
        client, "RichTextBox1", QStringLiteral("Description"), 120, 4920, 5295, 1935);
    descriptionLabel->setBuddy(descriptionEditor_);
    createButton_ = forms::makeButton(client, "Command1", QStringLiteral("Create Quest"), 3840,
                                      6960, 1575, 375, small);
    QLabel* listLabel = forms::makeLabel(client, "Label5", QStringLiteral("Quest List:"), 2880, 240,
                                         1095, 255, heading);
    listEditor_ = forms::makeControl<DocumentEditor>(
        client, "RichTextBox2", QStringLiteral("Quest List"), 2880, 480, 2535, 2895);
    listEditor_->setFont(forms::sansSerif(9));
    listLabel->setBuddy(listEditor_);
    closeAfterAddHolder_ = forms::makeControl<DocumentEditor>(
        client, "RichTextBox3", QStringLiteral("Close Program After Quest Add"), 2280, 120, 375,
        255);
    closeAfterAddHolder_->setFocusPolicy(Qt::NoFocus);
    closeAfterAddHolder_->setVisible(false);
    forms::hideFromAccessibility(closeAfterAddHolder_);
    removeButton_ = forms::makeButton(client, "Command2", QStringLiteral("Remove Quest"), 600, 3480,
                                      1455, 375, small);

    forms::addLines(client,
                    {
                        {"Line1", 120, 240, 120, 480},
                        {"Line2", 1680, 240, 120, 240},
                        {"Line3", 120, 480, 1680, 480},
                        {"Line4", 1680, 240, 1680, 480},
                        {"Line5", 120, 480, 120, 3960},
                        {"Line6", 1680, 480, 2640, 480},
                        {"Line7", 2640, 480, 2640, 3960},
                        {"Line8", 120, 3960, 2640, 3960},
                    },
                    forms::SystemColor::WindowText);

    setTabOrder(nameBox_, descriptionEditor_);
    setTabOrder(descriptionEditor_, createButton_);
    setTabOrder(createButton_, listEditor_);
    setTabOrder(listEditor_, removeButton_);
    nameBox_->setFocus();

    connect(createButton_, &QPushButton::clicked, this, &CreatorWindow::createQuest);
    connect(removeButton_, &QPushButton::clicked, this, &CreatorWindow::openRemovalWindow);
}

CreatorWindow::~CreatorWindow() = default;

void CreatorWindow::loadDocuments() {
    CreatorState loaded;
    loadCreatorDocuments(loaded, [](const QString& text) { forms::showMessage(text, nullptr); });
    listEditor_->showDocument(loaded.questList);
    setting_ = loaded.setting;
    showSetting();
    listOnDisk_ = loaded.listOnDisk;
}

void CreatorWindow::chooseCloseAfterAdd(bool closeAfterAdd) {
    setting_ = Setting{closeAfterAdd, std::nullopt};
    showSetting();
    // Kept at once, so that it outlives a run without a creation.
    saveSetting(setting_, [this](const QString& text) {
        forms::showMessage(text, isVisible() ? this : nullptr);
    });
}

void CreatorWindow::showSetting() {
    closeAfterAddHolder_->showText(setting_.text());
}

void CreatorWindow::reloadList() {
    const FileStamp before = FileStamp::of(Store::customQuestListPath());
    listEditor_->loadFile(Store::customQuestListPath());
    listOnDisk_ = before;
}

void CreatorWindow::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    for (QWidget* window :
         {static_cast<QWidget*>(removalWindow_), static_cast<QWidget*>(settingsWindow_)})
        if (window)
            window->close();
}

CreatorState CreatorWindow::state() const {
    CreatorState state;
    state.questName = nameBox_->text();
    state.description = descriptionEditor_->toDocument();
    state.questList = listEditor_->toDocument();
    state.setting = setting_;
    state.listOnDisk = listOnDisk_;
    return state;
}

void CreatorWindow::createQuest() {
    // Once the window has closed, the program's last message stands without it.
    CreatorState current = state();
    creator::createQuest(
        current, [this] { close(); },
        [this](const QString& text) { forms::showMessage(text, isVisible() ? this : nullptr); },
        [this](const QString& text) { return forms::askYesNo(text, this); });
    listOnDisk_ = current.listOnDisk;
}

void CreatorWindow::openRemovalWindow() {
    forms::openSingle(removalWindow_, [this] {
        // The removal window may outlive this one; then it has no list to reload.
        return new RemovalWindow([window = QPointer<CreatorWindow>(this)] {
            if (window)
                window->reloadList();
        });
    });
}

void CreatorWindow::openSettingsWindow() {
    forms::openSingle(settingsWindow_, [this] {
        auto* window = new SettingsWindow(setting_.closeAfterAdd);
        connect(window, &SettingsWindow::closeAfterAddChosen, this,
                &CreatorWindow::chooseCloseAfterAdd);
        connect(this, &QObject::destroyed, window, &SettingsWindow::settingGone);
        return window;
    });
}

} // namespace creator
