#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

// Where the built-in pictures live. Link the `assets` library to have them.
namespace assets {

// The four theme backgrounds, 670 x 458.
inline const QString kWhiteTheme = QStringLiteral(":/assets/themes/white.jpg");
inline const QString kGreenTheme = QStringLiteral(":/assets/themes/green.jpg");
inline const QString kRedTheme = QStringLiteral(":/assets/themes/red.jpg");
inline const QString kBlueTheme = QStringLiteral(":/assets/themes/blue.jpg");

// The About window's parchment (128 x 128, tiles without a seam) and its credits banner (181 x
// 127).
inline const QString kParchment = QStringLiteral(":/assets/about/parchment.png");
inline const QString kCreditsBanner = QStringLiteral(":/assets/about/banner.png");

// A picture for screens of this device pixel ratio: above 1, its "@2x" file (twice the pixels,
// marked as such, so it shows at the same size and sharper). QImage, so it may be made on any
// thread; ask qApp->devicePixelRatio() on the main one.
QImage picture(const QString& file, qreal devicePixelRatio);

// Each program's icon with its 16, 32 and 48 pixel images (and those for screens of twice the
// density), which its windows carry: Kestrune's rune on a blue shield, Brindlemark's quill on a
// green one.
QIcon kestruneIcon();
QIcon brindlemarkIcon();

} // namespace assets
