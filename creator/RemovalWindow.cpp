#include "creator/RemovalWindow.h"

#include "creator/CreatorLogic.h"
#include "creator/DocumentEditor.h"
#include "forms/Accessibility.h"
#include "forms/Colors.h"
#include "forms/Fonts.h"
#include "forms/Line.h"
#include "forms/MessageBox.h"
#include "forms/SecondaryWindow.h"
#include "forms/Widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

namespace creator {

RemovalWindow::RemovalWindow(WindowStep reloadMainList)
    : QWidget(nullptr), reloadMainList_(std::move(reloadMainList)) {
    setObjectName(QStringLiteral("frmQuestRemove"));
    setWindowTitle(QStringLiteral("Custom Quest Removal"));
    forms::setUpSecondaryWindow(this);
    forms::fixClientSize(this, 5640, 3120);
    forms::exposeAsWindow(this, QAccessible::Dialog);

    const QFont heading = forms::sansSerif(9, true);
    forms::makeLabel(this, "Label1", QStringLiteral("Instructions:"), 240, 240, 1215, 255, heading);
    QLabel* instructionsLabel = forms::makeLabel(
        this, "Label2",
        QStringLiteral("1.  Backspace quest from the quest list.") + QString(69, QLatin1Char(' ')) +
            QStringLiteral("2.  Specify a quest name to be removed."),
        240, 600, 2055, 975, forms::sansSerif(8.25));
    instructionsLabel->setWordWrap(true);
    QLabel* listLabel = forms::makeLabel(this, "Label5", QStringLiteral("Quest List:"), 2640, 240,
                                         1095, 255, heading);
    listEditor_ = forms::makeControl<DocumentEditor>(
        this, "RichTextBox1", QStringLiteral("Quest List"), 2640, 480, 2895, 1455);
    listLabel->setBuddy(listEditor_);
    QLabel* nameLabel = forms::makeLabel(this, "Label3", QStringLiteral("Quest Name:"), 240, 2160,
                                         1335, 255, heading);
    nameBox_ =
        forms::makeTextBox(this, "Text1", QStringLiteral("Quest Name"), 1560, 2160, 2655, 285);
    nameLabel->setBuddy(nameBox_);
    const QFont buttons = forms::sansSerif(9);
    QPushButton* removeButton = forms::makeButton(this, "Command1", QStringLiteral("Remove Quest"),
                                                  4080, 2640, 1455, 375, buttons);
    QPushButton* cancelButton = forms::makeButton(this, "Command2", QStringLiteral("Cancel"), 2760,
                                                  2640, 975, 375, buttons);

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

    setTabOrder(listEditor_, nameBox_);
    setTabOrder(nameBox_, removeButton);
    setTabOrder(removeButton, cancelButton);
    listEditor_->setFocus();

    connect(removeButton, &QPushButton::clicked, this, &RemovalWindow::removeQuest);
    connect(cancelButton, &QPushButton::clicked, this, &QWidget::close);

    loadList();
}

void RemovalWindow::loadList() {
    RemovalState loaded;
    loadRemovalList(loaded, [](const QString& text) { forms::showMessage(text, nullptr); });
    listEditor_->showDocument(loaded.questList);
    listOnDisk_ = loaded.listOnDisk;
}

void RemovalWindow::removeQuest() {
    RemovalState state;
    state.questName = nameBox_->text();
    state.questList = listEditor_->toDocument();
    state.listOnDisk = listOnDisk_;
    creator::removeQuest(
        state, reloadMainList_, [this] { close(); },
        [this](const QString& text) { forms::showMessage(text, isVisible() ? this : nullptr); },
        [this](const QString& text) { return forms::askYesNo(text, this); });
    listOnDisk_ = state.listOnDisk;
}

} // namespace creator
