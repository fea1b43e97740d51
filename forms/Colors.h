#pragma once

#include <QColor>
#include <QPalette>
#include <QtGlobal>

class QWidget;

namespace forms {

// Colour values as the window designs write them: 0x800000nn is system colour nn, mapped to the
// platform palette; anything else is a direct colour 0x00BBGGRR.
QColor colorFromValue(quint32 value, const QPalette& palette);
QColor colorFromValue(quint32 value);

// Sets a control's back or fore colour from such a value and remembers the value itself in the
// widget's "backColor" / "foreColor" property, so it can be read back exactly.
void setBackColor(QWidget* widget, quint32 value);
void setForeColor(QWidget* widget, quint32 value);
quint32 backColor(const QWidget* widget);
quint32 foreColor(const QWidget* widget);

namespace SystemColor {
inline constexpr quint32 WindowBackground = 0x80000005;
inline constexpr quint32 WindowFrame = 0x80000006;
inline constexpr quint32 WindowText = 0x80000008;
inline constexpr quint32 HighlightText = 0x8000000E;
inline constexpr quint32 ButtonText = 0x80000012;
inline constexpr quint32 ThreeDHighlight = 0x80000014;
inline constexpr quint32 InfoBackground = 0x80000018;
} // namespace SystemColor

} // namespace forms
