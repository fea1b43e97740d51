#pragma once

#include <QFont>

namespace forms {

// Makes the faces that the windows are laid out for available, once per program: where one is not
// installed (Linux), its metric-compatible stand-in is loaded from the installed font files or
// named as its substitute, so that every caption keeps the width it was laid out with. Where the
// real faces are installed (Windows), nothing changes. designFont() calls it; a program may call it
// earlier. Needs the application object.
void useDesignFaces();

// A font as the window designs name it: face, size in points, weight.
inline QFont designFont(const QString& family, double points, bool bold = false,
                        bool underline = false) {
    useDesignFaces();
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

inline QFont sansSerif(double points, bool bold = false, bool underline = false) {
    return designFont(QStringLiteral("Microsoft Sans Serif"), points, bold, underline);
}

} // namespace forms
