#pragma once

#include "Widgets.h"

#include <QString>

class QWidget;

namespace creator {

class RichTextBox;

// The controls of Brindlemark's windows come from forms/Widgets.h; the rich-text editor is its own.
using forms::fixClientSize;
using forms::makeButton;
using forms::makeTextBox;

// A rich-text editor placed in twips within its window's client area, named for assistive
// technology by what it holds.
RichTextBox* makeEditor(QWidget* parent, const char* name, const QString& accessibleName, int left,
                        int top, int width, int height);

} // namespace creator
