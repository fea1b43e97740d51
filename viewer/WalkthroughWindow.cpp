/*
 * Builds the walkthrough window: a fixed-size black client area holding four word-wrapped labels
 * in highlight-text colour, under a menu bar with a single Close command. The user-visible texts
 * are the constants defined here, so the header's declarations share one copy. addLabel gives
 * every label the same styling and keeps its text from running past the window's right edge.
 */
#include "viewer/WalkthroughWindow.h"

#include "forms/Colors.h"
#include "forms/Fonts.h"
#include "forms/SecondaryWindow.h"
#include "forms/Twips.h"
#include "forms/Widgets.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>

namespace viewer {

const QString kWalkthroughCaption = QStringLiteral("Kestrune : Walkthrough");
const QString kWalkthroughTitle = QStringLiteral("Kestrune Walkthrough");
const QString kWalkthroughOfficial = QStringLiteral(
    "1.  To Load a Quest:  Select the quest from the list menu, clicking it causes the quest to "
    "appear, click another quest to load that one and so on, Unload quests from the \"File\" "
    "Menu.");
const QString kWalkthroughCustom = QStringLiteral(
    "2.  To Load a Custom Quest:  Type the quest name in the blank provided then press the "
    "\"Load\" button and the quest  will appear, a completely invalid entry will error the "
    "program so check the name before loading.");
const QString kWalkthroughContact =
    QStringLiteral("Further questions? E-mail them to kestrune@example.org");

namespace {

// Sizes the right margin from the parent's width at call time, so the parent must already have its
// final width.
QLabel* addLabel(QWidget* parent, const char* name, const QString& text, const QFont& font,
                 int left, int top, int width, int height) {
    QLabel* label = forms::makeLabel(parent, name, text, left, top, width, height, font);
    label->setWordWrap(true);
    forms::setForeColor(label, forms::SystemColor::HighlightText);
    // A label may reach past the window's right edge; its text wraps where the window ends.
    const int overhang = label->geometry().right() + 1 - parent->width();
    if (overhang > 0)
        label->setContentsMargins(0, 0, overhang + 2, 0);
    return label;
}

} // namespace

WalkthroughWindow::WalkthroughWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmDirections"));
    setWindowTitle(kWalkthroughCaption);
    forms::setUpSecondaryWindow(this);

    closeAction_ = menuBar()->addAction(QStringLiteral("Close"));
    closeAction_->setObjectName(QStringLiteral("o_Close"));
    connect(closeAction_, &QAction::triggered, this, &QWidget::close);
    // The menu bar belongs to the window on every platform, never to a global one.
    menuBar()->setNativeMenuBar(false);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    // This must come before the labels, because addLabel measures its overhang against this width.
    client->setFixedSize(forms::twips(3960), forms::twips(4200));
    client->setAutoFillBackground(true);
    forms::setBackColor(client, forms::SystemColor::WindowText);
    setCentralWidget(client);
    // The window then takes the fixed size of its client area and menu bar, and the user cannot
    // resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    addLabel(client, "Label1", kWalkthroughTitle, forms::sansSerif(9.75, true, true), 120, 120,
             3135, 255);
    addLabel(client, "Label2", kWalkthroughOfficial, forms::sansSerif(9), 240, 480, 3495, 1215);
    addLabel(client, "Label3", kWalkthroughCustom, forms::sansSerif(9), 240, 1920, 3495, 1455);
    // This label starts at 120 and is 3975 wide, ending at 4095, which is past the client's 3960.
    // Its contents margin is what keeps its text inside the window.
    addLabel(client, "Label4", kWalkthroughContact, forms::sansSerif(8.25, true), 120, 3720, 3975,
             495);
}

} // namespace viewer
