#pragma once

#include <QPointer>
#include <QWidget>

class QCheckBox;

namespace creator {

class CreatorWindow;

// The settings window: one check box for the close-after-add flag held by the main window. The
// box is set from the flag when the window is created, and every change of it writes "0" or "1"
// into the flag; nothing is saved here. Once the main window has closed the flag is gone with it,
// and the box can no longer be changed. A secondary window (forms::setUpSecondaryWindow): centred
// when first shown, destroyed when it closes.
class SettingsWindow : public QWidget {
    Q_OBJECT
public:
    explicit SettingsWindow(CreatorWindow* mainWindow);

private:
    void showSetting();
    void chooseCloseAfterAdd(bool closeAfterAdd);
    void settingGone();

    QPointer<CreatorWindow> mainWindow_;
    QCheckBox* closeAfterAddBox_ = nullptr;
};

} // namespace creator
