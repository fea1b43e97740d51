#include "forms/SecondaryWindow.h"

#include "forms/CenterOnScreen.h"

#include <QEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace forms {
namespace {

// Places its window at the first show, then goes away. The show event comes before the window
// reaches the screen, so it never appears elsewhere first.
class PlaceOnFirstShow : public QObject {
public:
    PlaceOnFirstShow(QWidget* window, FirstShow firstShow)
        : QObject(window), firstShow_(firstShow) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == parent()) {
            watched->removeEventFilter(this);
            auto* window = static_cast<QWidget*>(watched);
            if (firstShow_ == FirstShow::FitAndCentre)
                fitIntoScreen(window);
            centerOnScreen(window);
            deleteLater();
        }
        return false;
    }

private:
    FirstShow firstShow_;
};

} // namespace

void setUpSecondaryWindow(QWidget* window, FirstShow firstShow) {
    window->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Qt leaves tool windows out when it looks for the last open window; these count.
    window->setAttribute(Qt::WA_QuitOnClose, true);
    new PlaceOnFirstShow(window, firstShow);

    // Escape closes the window, whichever of its controls has the focus.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setObjectName(QStringLiteral("closeOnEscape"));
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
}

} // namespace forms
