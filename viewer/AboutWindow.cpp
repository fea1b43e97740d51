#include "viewer/AboutWindow.h"

#include "assets/Assets.h"
#include "cmake/ProgramVersion.h"
#include "forms/Accessibility.h"
#include "forms/Colors.h"
#include "forms/Fonts.h"
#include "forms/SecondaryWindow.h"
#include "forms/Twips.h"
#include "forms/Widgets.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QtMath>

namespace viewer {

const QString kAboutCaption = QStringLiteral("About The Program");

// The lines beside the banner get a left margin as wide as the banner; the rest runs full width
// beneath it; the gap before that second paragraph (%1) is filled in when the window is laid out.
const QString kAboutCredits = QStringLiteral(
    "<div style=\"margin-left:176px; margin-right:4px\"><b>Kestrune " PROGRAM_RELEASE "</b><br>"
    "A quest browser for players of T4C, with its companion Brindlemark.<br>"
    "Written by the Kestrune team, 2026, in C++ with Qt 6.</div>"
    "<div style=\"margin-top:%1px; margin-right:4px\">Walkthroughs are written in our own words "
    "from what players "
    "share about the quests. The theme pictures, the icon and this parchment are drawn by our own "
    "picture generator. Thanks to every player who keeps the old quests alive.</div>");

const QString kAboutNotice = QStringLiteral("Free, unofficial fan program.");

namespace {

QLabel* addPicture(QWidget* parent, const char* name, const QString& accessibleName,
                   const QPixmap& pixmap, int left, int top, int width, int height) {
    QLabel* image = forms::makePicture(parent, name, accessibleName, left, top, width, height);
    image->setPixmap(pixmap);
    return image;
}

// The credits with their second paragraph starting below the banner, however many lines the
// face needs beside it.
QString creditsBelowBanner(const QFont& font, int width, int bannerBottom) {
    const int usualGap = 10;
    QTextDocument doc;
    doc.setDocumentMargin(0);
    doc.setDefaultFont(font);
    doc.setHtml(kAboutCredits.arg(usualGap));
    doc.setTextWidth(width);
    const QRectF beside = doc.documentLayout()->blockBoundingRect(doc.firstBlock());
    const int below = qCeil(beside.bottom()) + usualGap;
    return kAboutCredits.arg(usualGap + qMax(0, bannerBottom - below));
}

} // namespace

AboutWindow::AboutWindow(QWidget* parent)
    : QWidget(parent), background_(QPixmap::fromImage(
                           assets::picture(assets::kParchment, qApp->devicePixelRatio()))) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(kAboutCaption);
    forms::setUpSecondaryWindow(this);
    forms::fixClientSize(this, 4920, 3375);
    forms::exposeAsWindow(this, QAccessible::Dialog);

    // Bottom of the stack first: the seven texture copies, the banner, then the two labels.
    struct Tile {
        const char* name;
        int left, top;
    };
    const Tile tiles[] = {{"Image7", 1920, 3720}, {"Image6", 3840, 1800}, {"Image5", 0, 3720},
                          {"Image4", 3840, 0},    {"Image3", 1920, 1800}, {"Image2", 1920, -120},
                          {"Image1", 0, 1800}};
    // The texture is decoration: screen readers see the banner and the texts only.
    for (const Tile& tile : tiles)
        forms::hideFromAccessibility(addPicture(this, tile.name, QStringLiteral("Parchment"),
                                                background_, tile.left, tile.top, 1920, 1920));
    addPicture(
        this, "Image8", QStringLiteral("Kestrune credits banner"),
        QPixmap::fromImage(assets::picture(assets::kCreditsBanner, qApp->devicePixelRatio())), 0, 0,
        2715, 1905);

    const QFont creditsFont = forms::sansSerif(9);
    QLabel* credits = forms::makeLabel(
        this, "Label1",
        creditsBelowBanner(creditsFont, forms::twips(4815), forms::twips(1905) - forms::twips(120)),
        120, 120, 4815, 3735, creditsFont, Qt::RichText);
    credits->setWordWrap(true);
    forms::setForeColor(credits, forms::SystemColor::ButtonText);
    QLabel* notice = forms::makeLabel(this, "Label2", kAboutNotice, 1800, 3120, 3135, 255,
                                      forms::sansSerif(8.25, true));
    forms::setForeColor(notice, forms::SystemColor::ButtonText);
}

void AboutWindow::paintEvent(QPaintEvent*) {
    // The window's own background picture: drawn once, at the top-left corner.
    QPainter painter(this);
    painter.drawPixmap(0, 0, background_);
}

} // namespace viewer
