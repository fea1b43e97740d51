#include "forms/Fonts.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QStringList>

namespace forms {
namespace {

// Where Debian's fonts-wine puts its Tahoma, drawn to Tahoma's metrics. Its bold companion
// (tahomabd.ttf) is left out: its strokes are regular weight, so bold captions would lose their
// weight. Bold is drawn from the regular face instead, a little narrower than Tahoma Bold.
const char* const kTahomaFiles[] = {"/usr/share/wine/fonts/tahoma.ttf"};

struct Substitute {
    const char* face;
    QStringList standIns; // in order of preference
};

// Microsoft Sans Serif has no free twin; Tahoma is the nearest in width (Wine uses it in the same
// place), then Arial's metric twin. A condensed face is the last resort: the platform's default
// sans is much wider than the faces the windows were laid out for.
const Substitute kSubstitutes[] = {
    {"Microsoft Sans Serif",
     {QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
      QStringLiteral("DejaVu Sans Condensed")}},
    {"Tahoma", {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans Condensed")}},
    {"Arial", {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")}},
    {"Times New Roman", {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos")}},
};

void loadDesignFaces() {
    if (!QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) {
        for (const char* file : kTahomaFiles)
            if (QFileInfo::exists(QLatin1String(file)))
                QFontDatabase::addApplicationFont(QLatin1String(file));
    }
    for (const Substitute& s : kSubstitutes) {
        const QString face = QLatin1String(s.face);
        if (QFontDatabase::hasFamily(face) || !QFont::substitutes(face).isEmpty())
            continue;
        QStringList present;
        for (const QString& standIn : s.standIns)
            if (QFontDatabase::hasFamily(standIn))
                present << standIn;
        if (!present.isEmpty())
            QFont::insertSubstitutions(face, present);
    }
}

} // namespace

void useDesignFaces() {
    static const bool done = (loadDesignFaces(), true);
    Q_UNUSED(done);
}

} // namespace forms
