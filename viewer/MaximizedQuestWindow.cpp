#include "viewer/MaximizedQuestWindow.h"

#include "forms/Accessibility.h"
#include "forms/Colors.h"
#include "forms/Fonts.h"
#include "forms/MessageBox.h"
#include "forms/PlainText.h"
#include "forms/SecondaryWindow.h"
#include "forms/Widgets.h"
#include "questfiles/QuestFileError.h"
#include "viewer/QuestLooks.h"
#include "viewer/Themes.h"
#include "viewer/ViewerState.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace viewer {

MaximizedQuestWindow::MaximizedQuestWindow(const ViewerState& state, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("Form3"));
    // Fitted into a screen smaller than itself when it first shows.
    forms::setUpSecondaryWindow(this, forms::FirstShow::FitAndCentre);
    forms::fixClientSize(this, 17505, 13560);
    forms::exposeAsWindow(this, QAccessible::Window);

    // In the laid-out colours, which the inverse look may replace below.
    text_ = forms::makeReadOnlyTextBox(this, "Text1", QStringLiteral("Quest text"), 0, 0, 17535,
                                       13575, forms::sansSerif(9.75));
    text_->viewport()->installEventFilter(this);
    // The text box reaches a little past the client area; it keeps doing so if the window is
    // fitted into a smaller screen.
    overhang_ = text_->size() - size();

    load(state);
}

void MaximizedQuestWindow::follow(const ViewerState& state) {
    load(state);
}

void MaximizedQuestWindow::resizeEvent(QResizeEvent* event) {
    if (text_)
        text_->resize(size() + overhang_);
    QWidget::resizeEvent(event);
}

void MaximizedQuestWindow::load(const ViewerState& state) {
    // The laid-out look first, so that loading again starts from where opening starts; then the
    // main window's inverse look and game face, where chosen.
    forms::setBackColor(text_, forms::SystemColor::WindowBackground);
    forms::setForeColor(text_, forms::SystemColor::WindowText);
    text_->setFont(forms::sansSerif(9.75));
    takeMainLook(text_, state);
    setWindowTitle(state.caption);

    // The quest document as it is on disk now; "" loads nothing, and nothing shows.
    const QString path = state.questDocument.fileName();
    document_ = questfiles::RichTextDocument();
    try {
        document_.setFileName(path);
    } catch (const questfiles::QuestFileError& error) {
        // The file went away or went bad since the main window loaded it (Brindlemark may have
        // removed the custom quest). Show the text the main window still holds, and say why it
        // is not fresh from disk.
        showQuestText(text_, state.questDocument, state.questText, state.questIsCustom);
        forms::showMessage(
            QStringLiteral("The quest document \"%1\" could not be read again (%2). This window "
                           "shows the quest text as it was loaded before.")
                .arg(path, error.reason()));
        return;
    }
    // A custom quest keeps its bold, italic, underline and strike-out; anything else is plain.
    showQuestText(text_, document_, document_.text(), state.questIsCustom);
}

bool MaximizedQuestWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace viewer
