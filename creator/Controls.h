#pragma once

#include <QString>

class QFont;
class QLineEdit;
class QPushButton;
class QWidget;

namespace creator {

class RichTextBox;

// The controls of Brindlemark's windows, each placed in twips within its window's client area and
// named for assistive technology by its caption, or by what it holds. Labels come from
// forms::makeLabel.

// A button that reacts to a click, Space or its accessible action only: never to Enter or Escape
// pressed elsewhere in its window.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int left,
                        int top, int width, int height, const QFont& font);

QLineEdit* makeTextBox(QWidget* parent, const char* name, const QString& accessibleName, int left,
                       int top, int width, int height);

RichTextBox* makeEditor(QWidget* parent, const char* name, const QString& accessibleName, int left,
                        int top, int width, int height);

// Fixes a window's client area to a size in twips.
void fixClientSize(QWidget* client, int width, int height);

} // namespace creator
