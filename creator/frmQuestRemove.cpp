#include "frmQuestRemove.h"

#include "Accessibility.h"
#include "Colors.h"
#include "Controls.h"
#include "CreatorLogic.h"
#include "Fonts.h"
#include "Form1.h"
#include "Widgets.h"
#include "Line.h"
#include "MessageBox.h"
#include "QuestDocumentStore.h"
#include "RichTextBox.h"
#include "SecondaryWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace creator {
namespace Store = questfiles::QuestDocumentStore;

frmQuestRemove::frmQuestRemove(Form1* mainWindow) : QWidget(nullptr), mainWindow_(mainWindow) {
    setObjectName(QStringLiteral("frmQuestRemove"));
    setWindowTitle(QStringLiteral("Custom Quest Removal"));
    forms::setUpSecondaryWindow(this);
    fixClientSize(this, 5640, 3120);
    forms::exposeAsWindow(this, QAccessible::Dialog);

    const QFont heading = forms::sansSerif(9, true);
    forms::makeLabel(this, "Label1", QStringLiteral("Instructions:"), 240, 240, 1215, 255, heading);
    QLabel* label2 = forms::makeLabel(this, "Label2",
                                      QStringLiteral("1.  Backspace quest from the quest list.") +
                                          QString(69, QLatin1Char(' ')) +
                                          QStringLiteral("2.  Specify a quest name to be removed."),
                                      240, 600, 2055, 975, forms::sansSerif(8.25));
    label2->setWordWrap(true);
    QLabel* label5 = forms::makeLabel(this, "Label5", QStringLiteral("Quest List:"), 2640, 240,
                                      1095, 255, heading);
    list_ = makeEditor(this, "RichTextBox1", QStringLiteral("Quest List"), 2640, 480, 2895, 1455);
    label5->setBuddy(list_);
    QLabel* label3 = forms::makeLabel(this, "Label3", QStringLiteral("Quest Name:"), 240, 2160,
                                      1335, 255, heading);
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

    Form_Load();
}

void frmQuestRemove::Form_Load() {
    RemovalState loaded;
    LoadRemovalList(loaded, [](const QString& text) { forms::showMessage(text, nullptr); });
    list_->showDocument(loaded.RichTextBox1);
    listOnDisk_ = loaded.listOnDisk;
}

void frmQuestRemove::Command1_Click() {
    RemovalState state;
    state.Text1 = name_->text();
    state.RichTextBox1 = list_->toDocument();
    state.listOnDisk = listOnDisk_;
    // Once the main window has closed there is no list editor left to refresh.
    WindowStep reloadMainList;
    if (mainWindow_)
        reloadMainList = [this] { mainWindow_->reloadList(); };
    RemoveQuest(
        state, reloadMainList, [this] { close(); },
        [this](const QString& text) { forms::showMessage(text, isVisible() ? this : nullptr); },
        [this](const QString& text) { return forms::askYesNo(text, this); });
    listOnDisk_ = state.listOnDisk;
}

} // namespace creator
