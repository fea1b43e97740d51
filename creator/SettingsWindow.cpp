#include "SettingsWindow.h"

#include "Accessibility.h"
#include "CreatorLogic.h"
#include "CreatorWindow.h"
#include "DocumentEditor.h"
#include "Fonts.h"
#include "SecondaryWindow.h"
#include "Widgets.h"

#include <QCheckBox>
#include <QLabel>

namespace creator {
namespace {

const QString kCaption = QStringLiteral("Close Program After Quest Add");

} // namespace

SettingsWindow::SettingsWindow(CreatorWindow* mainWindow)
    : QWidget(nullptr), mainWindow_(mainWindow) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Brindlemark Settings"));
    forms::setUpSecondaryWindow(this);
    forms::fixClientSize(this, 2925, 750);
    forms::exposeAsWindow(this, QAccessible::Dialog);

    QLabel* label =
        forms::makeLabel(this, "Label1", kCaption, 120, 240, 2295, 255, forms::sansSerif(8.25));
    closeAfterAddBox_ =
        forms::makeControl<QCheckBox>(this, "Check1", kCaption, 2520, 240, 255, 255);
    label->setBuddy(closeAfterAddBox_);
    closeAfterAddBox_->setFocus();

    connect(closeAfterAddBox_, &QCheckBox::toggled, this, &SettingsWindow::chooseCloseAfterAdd);
    if (mainWindow_)
        connect(mainWindow_, &QObject::destroyed, this, &SettingsWindow::settingGone);

    showSetting();
}

void SettingsWindow::showSetting() {
    if (!mainWindow_) {
        settingGone();
        return;
    }
    // Only a flag that reads as 1 ticks the box. Any other text leaves it clear and the flag as it
    // is, until the user switches the box.
    const std::optional<double> flag = readFlag(mainWindow_->closeAfterAddHolder()->text());
    closeAfterAddBox_->setChecked(flag && *flag == 1);
}

void SettingsWindow::chooseCloseAfterAdd(bool closeAfterAdd) {
    if (mainWindow_)
        mainWindow_->closeAfterAddHolder()->showText(closeAfterAdd ? QStringLiteral("1")
                                                                   : QStringLiteral("0"));
}

void SettingsWindow::settingGone() {
    closeAfterAddBox_->setEnabled(false);
    const QString why = QStringLiteral("The main window has closed: there is no setting left to "
                                       "change.");
    closeAfterAddBox_->setToolTip(why);
    closeAfterAddBox_->setAccessibleDescription(why);
}

} // namespace creator
