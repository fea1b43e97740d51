#include "Form1.h"

#include "Accessibility.h"
#include "Assets.h"
#include "Colors.h"
#include "Controls.h"
#include "Fonts.h"
#include "Form2.h"
#include "Widgets.h"
#include "Line.h"
#include "MessageBox.h"
#include "ProgramVersion.h"
#include "QuestDocumentStore.h"
#include "RichTextBox.h"
#include "SingleInstance.h"
#include "frmQuestRemove.h"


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

Form1::Form1(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowIcon(assets::programIcon());

    auto* fileMenu = menuBar()->addMenu(QStringLiteral("File"));
    fileMenu->setObjectName(QStringLiteral("m_File"));
    QAction* exitAction = fileMenu->addAction(QStringLiteral("Exit"));
    exitAction->setObjectName(QStringLiteral("o_Exit"));
    auto* editMenu = menuBar()->addMenu(QStringLiteral("Edit"));
    editMenu->setObjectName(QStringLiteral("m_Edit"));
    QAction* settingsAction = editMenu->addAction(QStringLiteral("Settings"));
    settingsAction->setObjectName(QStringLiteral("o_Settings"));

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    fixClientSize(client, 5565, 7440);
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    const QFont heading = forms::sansSerif(9, true);
    const QFont small = forms::sansSerif(8.25);
    forms::makeLabel(client, "Label1", QStringLiteral("Instructions:"), 240, 240, 1335, 255,
                     heading);
    QLabel* label2 =
        forms::makeLabel(client, "Label2", instructions(), 240, 600, 2295, 2775, small);
    label2->setWordWrap(true);
    QLabel* label3 = forms::makeLabel(client, "Label3", QStringLiteral("New Quest Name:"), 120,
                                      4200, 1815, 255, heading);
    name_ = makeTextBox(client, "Text1", QStringLiteral("New Quest Name"), 2040, 4200, 3375, 285);
    label3->setBuddy(name_);
    QLabel* label4 = forms::makeLabel(client, "Label4", QStringLiteral("Description:"), 120, 4680,
                                      1215, 255, heading);
    description_ =
        makeEditor(client, "RichTextBox1", QStringLiteral("Description"), 120, 4920, 5295, 1935);
    label4->setBuddy(description_);
    create_ = makeButton(client, "Command1", QStringLiteral("Create Quest"), 3840, 6960, 1575, 375,
                         small);
    QLabel* label5 = forms::makeLabel(client, "Label5", QStringLiteral("Quest List:"), 2880, 240,
                                      1095, 255, heading);
    list_ = makeEditor(client, "RichTextBox2", QStringLiteral("Quest List"), 2880, 480, 2535, 2895);
    list_->setFont(forms::sansSerif(9));
    label5->setBuddy(list_);
    flag_ = makeEditor(client, "RichTextBox3", QStringLiteral("Close Program After Quest Add"),
                       2280, 120, 375, 255);
    flag_->setFocusPolicy(Qt::NoFocus);
    flag_->setVisible(false);
    forms::hideFromAccessibility(flag_);
    remove_ =
        makeButton(client, "Command2", QStringLiteral("Remove Quest"), 600, 3480, 1455, 375, small);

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

    setTabOrder(name_, description_);
    setTabOrder(description_, create_);
    setTabOrder(create_, list_);
    setTabOrder(list_, remove_);
    name_->setFocus();

    connect(create_, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(remove_, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(exitAction, &QAction::triggered, this, &QWidget::close);
    connect(settingsAction, &QAction::triggered, this, &Form1::o_Settings_Click);

    Form_Load();
}

Form1::~Form1() = default;

void Form1::Form_Load() {
    CreatorState loaded;
    LoadCreatorDocuments(loaded, [](const QString& text) { forms::showMessage(text, nullptr); });
    list_->showDocument(loaded.RichTextBox2);
    flag_->showDocument(loaded.RichTextBox3);
    listOnDisk_ = loaded.listOnDisk;
}

void Form1::reloadList() {
    const FileStamp before = FileStamp::of(Store::CustomQuestListPath());
    list_->SetFileName(Store::CustomQuestListPath());
    listOnDisk_ = before;
}

void Form1::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    for (QWidget* window :
         {static_cast<QWidget*>(removeWindow_), static_cast<QWidget*>(settingsWindow_)})
        if (window)
            window->close();
}

CreatorState Form1::state() const {
    CreatorState state;
    state.Text1 = name_->text();
    state.RichTextBox1 = description_->toDocument();
    state.RichTextBox2 = list_->toDocument();
    state.RichTextBox3 = flag_->toDocument();
    state.listOnDisk = listOnDisk_;
    return state;
}

void Form1::Command1_Click() {
    // Once the window has closed, the program's last message stands without it.
    CreatorState current = state();
    CreateQuest(
        current, [this] { close(); },
        [this](const QString& text) { forms::showMessage(text, isVisible() ? this : nullptr); },
        [this](const QString& text) { return forms::askYesNo(text, this); });
    listOnDisk_ = current.listOnDisk;
}

void Form1::Command2_Click() {
    forms::openSingle(removeWindow_, [this] { return new frmQuestRemove(this); });
}

void Form1::o_Settings_Click() {
    forms::openSingle(settingsWindow_, [this] { return new Form2(this); });
}

} // namespace creator
