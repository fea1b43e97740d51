#include "frmQuestRemove.h"

#include "Accessibility.h"
#include "Colors.h"
#include "Controls.h"
#include "Fonts.h"
#include "Form1.h"
#include "Line.h"
#include "MessageBox.h"
#include "QuestDocumentStore.h"
#include "QuestFileError.h"
#include "RichTextBox.h"
#include "SingleInstance.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace creator {
namespace Store = questfiles::QuestDocumentStore;

namespace {

const QString kNoName = QStringLiteral("You need to specify the quest name to be removed.");
const QString kInvalid = QStringLiteral(
    "You have specified an invalid quest to be removed, check the name and try again.");
const QString kRemoved = QStringLiteral("Your quest has been removed.");

} // namespace

frmQuestRemove::frmQuestRemove(Form1* mainWindow) : QWidget(nullptr), mainWindow_(mainWindow) {
    setObjectName(QStringLiteral("frmQuestRemove"));
    setWindowTitle(QStringLiteral("Custom Quest Removal"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    fixClientSize(this, 5640, 3120);
    forms::exposeAsWindow(this, QAccessible::Dialog);

    const QFont heading = forms::sansSerif(9, true);
    makeLabel(this, "Label1", QStringLiteral("Instructions:"), 240, 240, 1215, 255, heading);
    QLabel* label2 = makeLabel(this, "Label2",
                               QStringLiteral("1.  Backspace quest from the quest list.") +
                                   QString(69, QLatin1Char(' ')) +
                                   QStringLiteral("2.  Specify a quest name to be removed."),
                               240, 600, 2055, 975, forms::sansSerif(8.25));
    label2->setWordWrap(true);
    QLabel* label5 =
        makeLabel(this, "Label5", QStringLiteral("Quest List:"), 2640, 240, 1095, 255, heading);
    list_ = makeEditor(this, "RichTextBox1", QStringLiteral("Quest List"), 2640, 480, 2895, 1455);
    label5->setBuddy(list_);
    QLabel* label3 =
        makeLabel(this, "Label3", QStringLiteral("Quest Name:"), 240, 2160, 1335, 255, heading);
    name_ = makeTextBox(this, "Text1", QStringLiteral("Quest Name"), 1560, 2160, 2655, 285);
    label3->setBuddy(name_);
    const QFont buttons = forms::sansSerif(9);
    QPushButton* remove = makeButton(this, "Command1", QStringLiteral("Remove Quest"), 4080, 2640,
                                     1455, 375, buttons);
    QPushButton* cancel =
        makeButton(this, "Command2", QStringLiteral("Cancel"), 2760, 2640, 975, 375, buttons);

    forms::addLines(this,
                    {
                        {"Line1", 1680, 240, 120, 240},
                        {"Line2", 120, 1680, 120, 240},
                        {"Line3", 2400, 480, 120, 480},
                        {"Line4", 1680, 240, 1680, 480},
                        {"Line5", 2400, 1680, 120, 1680},
                        {"Line6", 2400, 1680, 2400, 480},
                    },
                    forms::SystemColor::WindowText);

    setTabOrder(list_, name_);
    setTabOrder(name_, remove);
    setTabOrder(remove, cancel);
    list_->setFocus();

    connect(remove, &QPushButton::clicked, this, &frmQuestRemove::Command1_Click);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    forms::centerOnScreen(this);
    Form_Load();
}

void frmQuestRemove::Form_Load() {
    try {
        list_->SetFileName(Store::CustomQuestListPath());
    } catch (const questfiles::QuestFileError& error) {
        forms::showMessage(QStringLiteral("Could not read the custom quest list \"%1\" (%2). The "
                                          "list starts empty here; \"Remove Quest\" saves it as "
                                          "you leave it.")
                               .arg(error.path(), error.reason()),
                           nullptr);
    }
}

void frmQuestRemove::Command1_Click() {
    const QString name = name_->text();
    if (name.isEmpty()) {
        forms::showMessage(kNoName, this);
        return;
    }
    // A name that would reach outside the custom quest folder is refused before anything is
    // written.
    if (!Store::IsUsableQuestName(name)) {
        forms::showMessage(kInvalid, this);
        return;
    }
    try {
        list_->SaveFile(Store::CustomQuestListPath());
        Store::DeleteCustomQuest(name);
        // Once the main window has closed there is no list editor left to refresh.
        if (mainWindow_)
            mainWindow_->RichTextBox2()->SetFileName(Store::CustomQuestListPath());
    } catch (const questfiles::QuestFileError&) {
        forms::showMessage(kInvalid, this);
        return;
    }
    close();
    forms::showMessage(kRemoved, nullptr);
}

} // namespace creator
