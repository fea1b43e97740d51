#include "forms/MenuBarKeys.h"

#include <QAction>
#include <QKeySequence>
#include <QMenuBar>
#include <QShortcut>

namespace forms {

void enableMenuBarKeys(QMenuBar* bar) {
    // No style opens the bar with F10: a shortcut of the bar's window does.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), bar->window());
    f10->setObjectName(QStringLiteral("menuBarOnF10"));
    f10->setContext(Qt::WindowShortcut);
    QObject::connect(f10, &QShortcut::activated, bar, [bar] {
        for (QAction* action : bar->actions()) {
            if (action->isVisible() && action->isEnabled() && !action->isSeparator()) {
                bar->setActiveAction(action);
                return;
            }
        }
    });
}

} // namespace forms
