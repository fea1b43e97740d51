#pragma once

#include <QFont>
#include <QStringList>

namespace forms {

// A font as the window designs name it: face, size in points, weight.
inline QFont designFont(const QString& family, double points, bool bold = false,
                        bool underline = false) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

// The windows are laid out for a narrow sans-serif face. Where "Microsoft Sans Serif" is missing, a
// condensed face keeps every caption inside its control instead of the platform's wider default.
// Idempotent; the label and button factories call it.
inline void useNarrowFallbackFont() {
    static const bool done = [] {
        const QString family = QStringLiteral("Microsoft Sans Serif");
        if (QFont::substitutes(family).isEmpty())
            QFont::insertSubstitutions(family, {QStringLiteral("DejaVu Sans Condensed"),
                                                QStringLiteral("Liberation Sans"),
                                                QStringLiteral("Arimo")});
        return true;
    }();
    Q_UNUSED(done);
}

inline QFont sansSerif(double points, bool bold = false, bool underline = false) {
    return designFont(QStringLiteral("Microsoft Sans Serif"), points, bold, underline);
}

} // namespace forms
