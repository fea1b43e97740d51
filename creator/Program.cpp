#include "creator/Program.h"

#include "creator/CreatorWindow.h"
#include "forms/CenterOnScreen.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace creator {

WindowWatch::WindowWatch(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
}

bool WindowWatch::anyWindowVisible() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget* window : windows) {
        switch (window->windowType()) {
        case Qt::Popup:
        case Qt::ToolTip:
        case Qt::SplashScreen:
        case Qt::Desktop:
            continue;
        default:
            if (window->isVisible())
                return true;
        }
    }
    return false;
}

bool WindowWatch::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::Hide || event->type() == QEvent::Close) &&
        watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow() && !checkPending_) {
        checkPending_ = true;
        QMetaObject::invokeMethod(this, &WindowWatch::check, Qt::QueuedConnection);
    }
    return false;
}

void WindowWatch::check() {
    checkPending_ = false;
    if (!anyWindowVisible())
        emit noWindowLeft();
}

CreatorWindow* startProgram() {
    QApplication::setApplicationName(kProgramName);
    QApplication::setQuitOnLastWindowClosed(false);
    if (!qApp->findChild<WindowWatch*>(QString(), Qt::FindDirectChildrenOnly)) {
        auto* watch = new WindowWatch(qApp);
        QObject::connect(watch, &WindowWatch::noWindowLeft, qApp, &QCoreApplication::quit);
    }
    auto* window = new CreatorWindow;
    window->adjustSize();
    forms::centerOnScreen(window);
    window->show();
    return window;
}

} // namespace creator
