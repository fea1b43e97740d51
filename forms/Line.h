#pragma once

#include <QWidget>

#include <initializer_list>

namespace forms {

// A one-pixel line between two points given in twips, drawn in a colour value (see Colors.h). A
// horizontal or vertical line stays one device-independent pixel wide, and visible, at every
// scale factor.
// It takes no input: mouse presses pass through to whatever lies beneath, and screen readers do
// not see it.
class Line : public QWidget {
public:
    Line(QWidget* parent, int x1, int y1, int x2, int y2, quint32 color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint from_;
    QPoint to_;
    quint32 color_;
};

// One line of a window's frame drawing: its object name and its end points in twips.
struct LineDef {
    const char* name;
    int x1, y1, x2, y2;
};

// Draws each line of the table on the parent in the given colour value.
void addLines(QWidget* parent, std::initializer_list<LineDef> lines, quint32 color);

} // namespace forms
