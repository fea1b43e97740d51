#pragma once

#include "creator/CreatorLogic.h"

#include <QObject>
#include <QString>

namespace creator {

class CreatorWindow;

// Ends the program when none of its windows is on screen any more, a message box included.
//
// Qt's own rule (quit as the last window closes) would end the program the moment a creation
// closes the main window, taking away the success message that follows it. The check here runs
// only once the event loop is idle again, so a window that closes just before a message opens
// leaves the program running until the user has pressed OK.
class WindowWatch : public QObject {
    Q_OBJECT
public:
    explicit WindowWatch(QObject* parent = nullptr);

    // True while a top-level window (not a menu or tooltip) is visible.
    static bool anyWindowVisible();

signals:
    void noWindowLeft();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void check();

    bool checkPending_ = false;
};

// The program's start: names the application, puts the watch in charge of ending it, creates the
// main window (which loads the list and the setting) and shows it at the centre of the screen.
CreatorWindow* startProgram();

} // namespace creator
