#include "Form3.h"

#include "Accessibility.h"
#include "Colors.h"
#include "Fonts.h"
#include "MessageBox.h"
#include "PlainText.h"
#include "QuestFileError.h"
#include "SecondaryWindow.h"
#include "Themes.h"
#include "ViewerState.h"
#include "Widgets.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace viewer {

Form3::Form3(const ViewerState& main, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form3"));
    forms::setUpSecondaryWindow(this);
    forms::fixClientSize(this, 17505, 13560);
    forms::exposeAsWindow(this, QAccessible::Window);

    // In the laid-out colours, which the inverse look may replace below.
    Text1_ = forms::makeReadOnlyTextBox(this, "Text1", QStringLiteral("Quest text"), 0, 0, 17535,
                                        13575, forms::sansSerif(9.75));
    Text1_->viewport()->installEventFilter(this);

    load(main);
}

void Form3::load(const ViewerState& main) {
    // Colours: the inverse look of the recorded theme, only while the inverse flag is on.
    if (main.Text5.toInt() == 1) {
        if (const ThemeRow* row = themeRow(main.Text6.toInt())) {
            forms::setBackColor(Text1_, kInverseBack);
            forms::setForeColor(Text1_, row->accent);
        }
    }
    // Typeface: the face only; the size stays.
    if (main.Text4.toInt() == 1) {
        QFont font = Text1_->font();
        font.setFamily(kGameFace);
        Text1_->setFont(font);
    }
    setWindowTitle(main.caption);

    // The quest document as it is on disk now; "" loads nothing.
    const QString path = main.RichTextBox2.FileName();
    try {
        RichTextBox1_.SetFileName(path);
    } catch (const questfiles::QuestFileError& error) {
        // The file went away or went bad since the main window loaded it (Brindlemark may have
        // removed the custom quest). Show the text the main window still holds, and say why it
        // is not fresh from disk.
        forms::showPlainText(Text1_, main.Text2);
        forms::showMessage(
            QStringLiteral("The quest document \"%1\" could not be read again (%2). This window "
                           "shows the quest text as it was loaded before.")
                .arg(path, error.reason()));
        return;
    }
    forms::showPlainText(Text1_, RichTextBox1_.Text());
}

bool Form3::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace viewer
