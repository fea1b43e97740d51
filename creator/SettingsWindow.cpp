#include "creator/SettingsWindow.h"

#include "forms/Accessibility.h"
#include "forms/Fonts.h"
#include "forms/SecondaryWindow.h"
#include "forms/Widgets.h"

#include <QCheckBox>
#include <QLabel>

namespace creator {
namespace {

const QString kCaption = QStringLiteral("Close Program After Quest Add");

} // namespace

SettingsWindow::SettingsWindow(bool closeAfterAdd) : QWidget(nullptr) {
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

    closeAfterAddBox_->setChecked(closeAfterAdd);
    connect(closeAfterAddBox_, &QCheckBox::toggled, this, &SettingsWindow::closeAfterAddChosen);
}

void SettingsWindow::settingGone() {
    closeAfterAddBox_->setEnabled(false);
    const QString why = QStringLiteral("The main window has closed: there is no setting left to "
                                       "change.");
    closeAfterAddBox_->setToolTip(why);
    closeAfterAddBox_->setAccessibleDescription(why);
}

} // namespace creator
