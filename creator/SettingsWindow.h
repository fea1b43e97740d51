#pragma once

#include <QWidget>

class QCheckBox;

namespace creator {

// The settings window: one check box for the close-after-add setting. The box starts as the
// setting stands when the window is created, and every change of it is handed on
// (closeAfterAddChosen), and saved by the main window; nothing is saved here. Escape closes it. A
// secondary window (forms::setUpSecondaryWindow): centred when first shown, destroyed when it
// closes.
class SettingsWindow : public QWidget {
    Q_OBJECT
public:
    explicit SettingsWindow(bool closeAfterAdd);

    // The setting has gone with the window that kept it: the box can no longer be changed.
    void settingGone();

signals:
    // The user switched the box.
    void closeAfterAddChosen(bool closeAfterAdd);

private:
    QCheckBox* closeAfterAddBox_ = nullptr;
};

} // namespace creator
