#pragma once

#include <QMainWindow>

class QAction;
class QLabel;

namespace viewer {

// The walkthrough window: how to load an official quest and a custom quest, in white on black,
// with a single "Close" command on its menu bar. A secondary window (forms::setUpSecondaryWindow):
// centred when first shown, destroyed when it closes.
class WalkthroughWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit WalkthroughWindow(QWidget* parent = nullptr);

    QAction* closeAction() const { return closeAction_; }

private:
    QAction* closeAction_ = nullptr;
};

// The texts of the window, kept apart so that what the user reads is written once.
extern const QString kWalkthroughCaption;
extern const QString kWalkthroughTitle;
extern const QString kWalkthroughOfficial;
extern const QString kWalkthroughCustom;
extern const QString kWalkthroughContact;

} // namespace viewer
