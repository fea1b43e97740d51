#include "forms/SecondaryWindow.h"

#include "forms/CenterOnScreen.h"

#include <QEvent>
#include <QWidget>

namespace forms {
namespace {

// Centres its window at the first show, then goes away. The show event comes before the window
// reaches the screen, so it never appears elsewhere first.
class CenterOnFirstShow : public QObject {
public:
    explicit CenterOnFirstShow(QWidget* window) : QObject(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == parent()) {
            watched->removeEventFilter(this);
            centerOnScreen(static_cast<QWidget*>(watched));
            deleteLater();
        }
        return false;
    }
};

} // namespace

void setUpSecondaryWindow(QWidget* window) {
    window->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Qt leaves tool windows out when it looks for the last open window; these count.
    window->setAttribute(Qt::WA_QuitOnClose, true);
    new CenterOnFirstShow(window);
}

} // namespace forms
