#include "viewer/MaximizedQuestWindow.h"

#include "forms/Accessibility.h"
#include "forms/Colors.h"
#include "forms/Fonts.h"
#include "forms/MessageBox.h"
#include "forms/PlainText.h"
#include "forms/SecondaryWindow.h"
#include "forms/Widgets.h"
#include "questfiles/QuestFileError.h"
#include "viewer/Themes.h"
#include "viewer/ViewerState.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace viewer {

MaximizedQuestWindow::MaximizedQuestWindow(const ViewerState& state, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("Form3"));
    forms::setUpSecondaryWindow(this);
    forms::fixClientSize(this, 17505, 13560);
    forms::exposeAsWindow(this, QAccessible::Window);

    // In the laid-out colours, which the inverse look may replace below.
    text_ = forms::makeReadOnlyTextBox(this, "Text1", QStringLiteral("Quest text"), 0, 0, 17535,
                                       13575, forms::sansSerif(9.75));
    text_->viewport()->installEventFilter(this);

    load(state);
}

void MaximizedQuestWindow::load(const ViewerState& state) {
    takeMainLook(text_, state);
    setWindowTitle(state.caption);

    // The quest document as it is on disk now; "" loads nothing.
    const QString path = state.questDocument.fileName();
    try {
        document_.setFileName(path);
    } catch (const questfiles::QuestFileError& error) {
        // The file went away or went bad since the main window loaded it (Brindlemark may have
        // removed the custom quest). Show the text the main window still holds, and say why it
        // is not fresh from disk.
        forms::showPlainText(text_, state.questText);
        forms::showMessage(
            QStringLiteral("The quest document \"%1\" could not be read again (%2). This window "
                           "shows the quest text as it was loaded before.")
                .arg(path, error.reason()));
        return;
    }
    forms::showPlainText(text_, document_.text());
}

bool MaximizedQuestWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace viewer
