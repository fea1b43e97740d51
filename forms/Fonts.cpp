#include "forms/Fonts.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

namespace forms {
namespace {

// Where Debian's fonts-wine puts its Tahoma, drawn to Tahoma's metrics, for the Linux build. Its
// bold companion (tahomabd.ttf) is left out: its strokes are regular weight, so bold captions would
// lose their weight. Bold is drawn from the regular face instead, a little narrower than Tahoma
// Bold. The Windows build takes the faces the system has: under a Wine that shows no Tahoma, the
// stand-ins below.
const char* const kTahomaFiles[] = {
#ifndef Q_OS_WIN
    "/usr/share/wine/fonts/tahoma.ttf",
#endif
    nullptr};

struct Substitute {
    const char* face;
    QStringList standIns; // in order of preference
};

// Microsoft Sans Serif has no free twin; Tahoma is the nearest in width (Wine uses it in the same
// place), then Arial's metric twin. A condensed face is the last resort: the platform's default
// sans is much wider than the faces the windows were laid out for.
const QStringList kSansStandIns{QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"),
                                QStringLiteral("Arimo"), QStringLiteral("Arial"),
                                QStringLiteral("DejaVu Sans Condensed")};
const Substitute kSubstitutes[] = {
    {"Microsoft Sans Serif", kSansStandIns},
    {"Tahoma",
     {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial"),
      QStringLiteral("DejaVu Sans Condensed")}},
    {"Arial", {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")}},
    {"Times New Roman", {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos")}},
};

QStringList presentOf(const QStringList& faces) {
    QStringList present;
    for (const QString& face : faces)
        if (QFontDatabase::hasFamily(face))
            present << face;
    return present;
}

#ifdef Q_OS_WIN
// The classes Qt gives a face of the platform's own (menus, message boxes, tooltips, buttons,
// lists...), besides the application's face that every other widget takes.
const char* const kThemedClasses[] = {"QMenu",
                                      "QMenuBar",
                                      "QMenuItem",
                                      "QMessageBox",
                                      "QLabel",
                                      "QTipLabel",
                                      "QStatusBar",
                                      "QMdiSubWindowTitleBar",
                                      "QDockWidgetTitle",
                                      "QPushButton",
                                      "QCheckBox",
                                      "QRadioButton",
                                      "QToolButton",
                                      "QAbstractItemView",
                                      "QListView",
                                      "QHeaderView",
                                      "QListBox",
                                      "QComboMenuItem",
                                      "QComboLineEdit",
                                      "QSmallFont",
                                      "QMiniFont"};

// Whether a face the platform names is drawn as itself or as a sans face the windows are made
// for. Windows names its interface face (Segoe UI; MS Shell Dlg under Wine, drawn as Tahoma);
// where that face is missing, the system draws whatever it finds first, often a serif.
bool drawnAsMeant(const QFont& font) {
    const QString drawn = QFontInfo(font).family();
    return drawn.compare(font.family(), Qt::CaseInsensitive) == 0 ||
           kSansStandIns.contains(drawn, Qt::CaseInsensitive) ||
           drawn == QLatin1String("Microsoft Sans Serif") || drawn == QLatin1String("Segoe UI");
}

// The platform's faces that would come out as something else take the design face's stand-in,
// at the platform's sizes and weights.
void replaceMissingPlatformFaces() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    const QStringList present = presentOf(kSansStandIns);
    if (present.isEmpty())
        return;
    const auto mended = [&present](QFont font) {
        font.setFamilies(present);
        return font;
    };
    std::vector<std::pair<const char*, QFont>> themed;
    for (const char* name : kThemedClasses)
        themed.emplace_back(name, QApplication::font(name));
    const QFont application = QApplication::font();
    if (drawnAsMeant(application) && std::all_of(themed.begin(), themed.end(), [](const auto& t) {
            return drawnAsMeant(t.second);
        }))
        return;
    // Setting the application's face forgets the classes' own, so they are set again after it.
    QApplication::setFont(drawnAsMeant(application) ? application : mended(application));
    for (const auto& [name, font] : themed)
        QApplication::setFont(drawnAsMeant(font) ? font : mended(font), name);
}
#endif

void loadDesignFaces() {
    if (!QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) {
        for (const char* const* file = kTahomaFiles; *file; ++file)
            if (QFileInfo::exists(QLatin1String(*file)))
                QFontDatabase::addApplicationFont(QLatin1String(*file));
    }
    for (const Substitute& s : kSubstitutes) {
        const QString face = QLatin1String(s.face);
        if (QFontDatabase::hasFamily(face) || !QFont::substitutes(face).isEmpty())
            continue;
        const QStringList present = presentOf(s.standIns);
        if (!present.isEmpty())
            QFont::insertSubstitutions(face, present);
    }
#ifdef Q_OS_WIN
    replaceMissingPlatformFaces();
#endif
}

} // namespace

void useDesignFaces() {
    static const bool done = (loadDesignFaces(), true);
    Q_UNUSED(done);
}

} // namespace forms
