#pragma once

#include <QWidget>

namespace forms {

// A one-pixel line between two points given in twips, drawn in a colour value (see Colors.h).
// It takes no input: mouse presses pass through to whatever lies beneath.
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

} // namespace forms
