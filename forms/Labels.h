#pragma once

#include <QString>
#include <Qt>

class QFont;
class QLabel;
class QWidget;

namespace forms {

// A label placed in twips within its window's client area, its text at the top left, named for
// assistive technology by the text it shows (runs of blanks that lay it out on screen read as
// one). Rich text is shown as such and named by its plain text. The first label made sets up the
// stand-ins for the design faces (forms::useDesignFaces).
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                  int width, int height, const QFont& font, Qt::TextFormat format = Qt::PlainText);

// A label that shows a picture, placed in twips and named for assistive technology.
QLabel* makePicture(QWidget* parent, const char* name, const QString& accessibleName, int left,
                    int top, int width, int height);

} // namespace forms
