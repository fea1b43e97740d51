#include "forms/Colors.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QWidget>

namespace forms {

QColor colorFromValue(quint32 value, const QPalette& palette) {
    if (value & 0x80000000u) {
        switch (value & 0xFFu) {
        case 5: // window background: the background of text boxes and lists
            return palette.color(QPalette::Active, QPalette::Base);
        case 6: { // window frame
            // The darkest line colour the platform draws: black in the standard light scheme
            // (where the shadow is a mid grey), the shadow colour in a dark one.
            const QColor shadow = palette.color(QPalette::Active, QPalette::Shadow);
            const QColor text = palette.color(QPalette::Active, QPalette::WindowText);
            return text.lightness() < shadow.lightness() ? text : shadow;
        }
        case 8: // window text
            return palette.color(QPalette::Active, QPalette::Text);
        case 14: // highlight text
            return palette.color(QPalette::Active, QPalette::HighlightedText);
        case 18: // button text
            return palette.color(QPalette::Active, QPalette::ButtonText);
        case 20: // 3-D highlight
            return palette.color(QPalette::Active, QPalette::Light);
        case 24: // info (tooltip) background
            return palette.color(QPalette::Active, QPalette::ToolTipBase);
        default:
            return palette.color(QPalette::Active, QPalette::WindowText);
        }
    }
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QColor colorFromValue(quint32 value) {
    return colorFromValue(value, QApplication::palette());
}

namespace {

void applyRoles(QWidget* widget, quint32 value, std::initializer_list<QPalette::ColorRole> roles) {
    QPalette pal = widget->palette();
    const QColor color = colorFromValue(value);
    for (QPalette::ColorRole role : roles) {
        pal.setColor(QPalette::Active, role, color);
        pal.setColor(QPalette::Inactive, role, color);
    }
    widget->setPalette(pal);
}

} // namespace

void setBackColor(QWidget* widget, quint32 value) {
    if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
        // The back colour of a check box or option button is the field round its box; the box
        // itself keeps the platform's colour, so that the tick shows on any back colour.
        applyRoles(widget, value, {QPalette::Window, QPalette::Button});
        widget->setProperty("backColor", QVariant::fromValue(value));
        return;
    }
    applyRoles(widget, value, {QPalette::Base, QPalette::Window, QPalette::Button});
    widget->setProperty("backColor", QVariant::fromValue(value));
}

void setForeColor(QWidget* widget, quint32 value) {
    applyRoles(widget, value, {QPalette::Text, QPalette::WindowText, QPalette::ButtonText});
    widget->setProperty("foreColor", QVariant::fromValue(value));
}

quint32 backColor(const QWidget* widget) {
    return widget->property("backColor").value<quint32>();
}

quint32 foreColor(const QWidget* widget) {
    return widget->property("foreColor").value<quint32>();
}

} // namespace forms
