#pragma once

#include <QPointer>
#include <QWidget>

namespace forms {

// A secondary window that exists at most once. The first open creates it through the factory
// (whose constructor runs the window's load step) and shows it without an owner; later opens only
// bring it to the front. Closing destroys it, so the next open creates it afresh.
template <typename Window, typename Factory>
Window* openSingle(QPointer<Window>& slot, Factory&& create) {
    if (!slot) {
        slot = create();
        slot->setAttribute(Qt::WA_DeleteOnClose);
        slot->show();
    } else {
        slot->show();
        slot->raise();
    }
    slot->activateWindow();
    return slot;
}

} // namespace forms
