#include "forms/Line.h"

#include "forms/Accessibility.h"
#include "forms/Colors.h"
#include "forms/Twips.h"

#include <QPainter>
#include <algorithm>

namespace forms {

Line::Line(QWidget* parent, int x1, int y1, int x2, int y2, quint32 color)
    : QWidget(parent), color_(color) {
    const QPoint a(twips(x1), twips(y1));
    const QPoint b(twips(x2), twips(y2));
    // Built from the corners rather than QRect::normalized(), which moves the edges of a rectangle
    // given right to left by one pixel and would cut a line short at its first point.
    const QRect box = QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                            QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())))
                          .adjusted(0, 0, 1, 1);
    setGeometry(box);
    from_ = a - box.topLeft();
    to_ = b - box.topLeft();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Drawing only: nothing for a screen reader to announce.
    forms::hideFromAccessibility(this);
}

void Line::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor colour = colorFromValue(color_);
    if (from_.x() == to_.x() || from_.y() == to_.y()) {
        // A frame line is filled as the row or column of pixels it covers: at a scale such as
        // 1.25 or 1.5 a one-pixel pen can fall between device pixels and vanish, a filled pixel
        // cannot.
        painter.fillRect(QRect(QPoint(std::min(from_.x(), to_.x()), std::min(from_.y(), to_.y())),
                               QPoint(std::max(from_.x(), to_.x()), std::max(from_.y(), to_.y()))),
                         colour);
        return;
    }
    painter.setPen(QPen(colour, 1));
    painter.drawLine(from_, to_);
}

void addLines(QWidget* parent, std::initializer_list<LineDef> lines, quint32 color) {
    for (const LineDef& def : lines) {
        auto* line = new Line(parent, def.x1, def.y1, def.x2, def.y2, color);
        line->setObjectName(QLatin1String(def.name));
    }
}

} // namespace forms
