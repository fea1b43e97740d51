#pragma once

#include <QPointer>
#include <QWidget>

class QCheckBox;

namespace creator {

class Form1;

// The settings window: one check box for the close-after-add flag held by the main window. The
// box is set from the flag when the window is created, and every change of it writes "0" or "1"
// into the flag; nothing is saved here. Once the main window has closed the flag is gone with it,
// and the box can no longer be changed. A secondary window (forms::setUpSecondaryWindow): centred
// when first shown, destroyed when it closes.
class Form2 : public QWidget {
    Q_OBJECT
public:
    explicit Form2(Form1* mainWindow);

private:
    void Form_Load();
    void Check1_Click(bool checked);
    void mainWindowGone();

    QPointer<Form1> mainWindow_;
    QCheckBox* check_ = nullptr;
};

} // namespace creator
