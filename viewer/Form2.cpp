#include "Form2.h"

#include "Accessibility.h"
#include "Assets.h"
#include "Colors.h"
#include "Fonts.h"
#include "ProgramVersion.h"
#include "SingleInstance.h"
#include "Twips.h"

#include <QLabel>
#include <QPainter>

namespace viewer {

const QString kAboutCaption = QStringLiteral("About The Program");

// The lines beside the banner get a left margin as wide as the banner; the rest runs full width
// beneath it.
const QString kAboutCredits = QStringLiteral(
    "<div style=\"margin-left:176px; margin-right:4px\"><b>Kestrune " PROGRAM_RELEASE "</b><br>"
    "A quest browser for players of T4C, with its companion Brindlemark.<br>"
    "Written by the Kestrune team, 2026, in C++ with Qt 6.</div>"
    "<div style=\"margin-top:10px; margin-right:4px\">Walkthroughs are written in our own words "
    "from what players "
    "share about the quests. The theme pictures, the icon and this parchment are drawn by our own "
    "picture generator. Thanks to every player who keeps the old quests alive.</div>");

const QString kAboutNotice = QStringLiteral("Free, unofficial fan program.");

namespace {

QLabel* addPicture(QWidget* parent, const char* name, const QString& accessibleName,
                   const QPixmap& pixmap, int left, int top, int width, int height) {
    auto* image = new QLabel(parent);
    image->setObjectName(QString::fromLatin1(name));
    image->setAccessibleName(accessibleName);
    image->setPixmap(pixmap);
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    forms::placeTwips(image, left, top, width, height);
    return image;
}

} // namespace

Form2::Form2(QWidget* parent) : QWidget(parent), background_(assets::kParchment) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(kAboutCaption);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    // Qt leaves tool windows out when it looks for the last open window; this one counts, so the
    // program runs on while it is open.
    setAttribute(Qt::WA_QuitOnClose, true);
    setFixedSize(forms::twips(4920), forms::twips(3375));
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
    addPicture(this, "Image8", QStringLiteral("Kestrune credits banner"),
               QPixmap(assets::kCreditsBanner), 0, 0, 2715, 1905);

    auto* credits = new QLabel(kAboutCredits, this);
    credits->setObjectName(QStringLiteral("Label1"));
    credits->setTextFormat(Qt::RichText);
    credits->setWordWrap(true);
    credits->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    credits->setFont(forms::sansSerif(9));
    forms::setForeColor(credits, forms::SystemColor::ButtonText);
    forms::placeTwips(credits, 120, 120, 4815, 3735);

    auto* notice = new QLabel(kAboutNotice, this);
    notice->setObjectName(QStringLiteral("Label2"));
    notice->setTextFormat(Qt::PlainText);
    notice->setFont(forms::sansSerif(8.25, true));
    forms::setForeColor(notice, forms::SystemColor::ButtonText);
    forms::placeTwips(notice, 1800, 3120, 3135, 255);
}

void Form2::paintEvent(QPaintEvent*) {
    // The window's own background picture: drawn once, at the top-left corner.
    QPainter painter(this);
    painter.drawPixmap(0, 0, background_);
}

void Form2::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!placed_) {
        placed_ = true;
        forms::centerOnScreen(this);
    }
}

} // namespace viewer
