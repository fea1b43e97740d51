#pragma once

#include "forms/Twips.h"

#include <QString>
#include <Qt>

class QFont;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace forms {

// The controls both programs' windows are made of, each placed in twips within its window's
// client area, given the object name that tests, automation and accessibility find it by, and
// named for assistive technology by what a sighted user sees: its caption, or the label beside it.

// Any control, made as all of these are: a program's own kind of control comes from here too.
template <typename Control>
Control* makeControl(QWidget* parent, const char* name, const QString& accessibleName, int left,
                     int top, int width, int height) {
    auto* control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    control->setAccessibleName(accessibleName);
    placeTwips(control, left, top, width, height);
    return control;
}

// A label, its text at the top left, named by the text it shows (runs of blanks that lay it out
// on screen read as one). Rich text is shown as such and named by its plain text. The first label
// made sets up the stand-ins for the design faces (forms::useDesignFaces).
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                  int width, int height, const QFont& font, Qt::TextFormat format = Qt::PlainText);

// A label that shows a picture.
QLabel* makePicture(QWidget* parent, const char* name, const QString& accessibleName, int left,
                    int top, int width, int height);

// A button that reacts to a click, to Space, Return or Enter while it has the focus, or to its
// accessible action: never to Enter or Escape pressed elsewhere in its window. Named by its
// caption.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int left,
                        int top, int width, int height, const QFont& font);

// A single-line text box the user types in, empty, in the window's font.
QLineEdit* makeTextBox(QWidget* parent, const char* name, const QString& accessibleName, int left,
                       int top, int width, int height);

// A multi-line text box that shows a text the user cannot edit, but can scroll, select and copy
// with mouse and keyboard. Its vertical scroll bar always shows, lines wrap at its width, and it
// starts in the laid-out colours: window background behind window text.
QPlainTextEdit* makeReadOnlyTextBox(QWidget* parent, const char* name,
                                    const QString& accessibleName, int left, int top, int width,
                                    int height, const QFont& font);

// Fixes a window's client area to a size in twips.
void fixClientSize(QWidget* client, int width, int height);

} // namespace forms
