#pragma once

#include <QAccessible>

class QWidget;

namespace forms {

// What assistive technology is told about the windows beyond what Qt works out by itself.

// A top-level window that is a plain QWidget is exposed as a filler; this one is exposed as a
// window of the given role instead (QAccessible::Dialog for a small secondary window,
// QAccessible::Window for a frame), named by its caption as it changes.
void exposeAsWindow(QWidget* window, QAccessible::Role role);

// Sets a window's caption, which is also its accessible name, and tells assistive technology that
// the name changed, so that a screen reader does not keep announcing the old one.
void setCaption(QWidget* window, const QString& caption);

// Leaves a widget, and everything in it, out of the accessibility tree: a field that holds state
// but is never shown, or a picture that is only decoration. It works for widgets whose parent is
// a plain QWidget (a window's client area, or a window made of a plain QWidget).
void hideFromAccessibility(QWidget* widget);

} // namespace forms
