#include "Form2.h"

#include "Accessibility.h"
#include "Controls.h"
#include "CreatorLogic.h"
#include "Fonts.h"
#include "Form1.h"
#include "Widgets.h"
#include "RichTextBox.h"
#include "SecondaryWindow.h"
#include "Twips.h"

#include <QCheckBox>
#include <QLabel>

namespace creator {
namespace {

const QString kCaption = QStringLiteral("Close Program After Quest Add");

} // namespace

Form2::Form2(Form1* mainWindow) : QWidget(nullptr), mainWindow_(mainWindow) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Brindlemark Settings"));
    forms::setUpSecondaryWindow(this);
    fixClientSize(this, 2925, 750);
    forms::exposeAsWindow(this, QAccessible::Dialog);

    QLabel* label =
        forms::makeLabel(this, "Label1", kCaption, 120, 240, 2295, 255, forms::sansSerif(8.25));
    check_ = new QCheckBox(this);
    check_->setObjectName(QStringLiteral("Check1"));
    check_->setAccessibleName(kCaption);
    forms::placeTwips(check_, 2520, 240, 255, 255);
    label->setBuddy(check_);
    check_->setFocus();

    connect(check_, &QCheckBox::toggled, this, &Form2::Check1_Click);
    if (mainWindow_)
        connect(mainWindow_, &QObject::destroyed, this, &Form2::mainWindowGone);

    Form_Load();
}

void Form2::Form_Load() {
    if (!mainWindow_) {
        mainWindowGone();
        return;
    }
    // Only a flag that reads as 1 ticks the box. Any other text leaves it clear and the flag as it
    // is, until the user switches the box.
    const std::optional<double> flag = readFlag(mainWindow_->RichTextBox3()->Text());
    check_->setChecked(flag && *flag == 1);
}

void Form2::Check1_Click(bool checked) {
    if (mainWindow_)
        mainWindow_->RichTextBox3()->SetText(checked ? QStringLiteral("1") : QStringLiteral("0"));
}

void Form2::mainWindowGone() {
    check_->setEnabled(false);
    const QString why = QStringLiteral("The main window has closed: there is no setting left to "
                                       "change.");
    check_->setToolTip(why);
    check_->setAccessibleDescription(why);
}

} // namespace creator
