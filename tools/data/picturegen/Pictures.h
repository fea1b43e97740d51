#pragma once

// The drawings of every picture the two programs carry, kept apart from the program that writes
// them (picturegen) so that tests can draw them too and look at what they show.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

#include <vector>

namespace pictures {

// Loads the DejaVu faces the lettering is drawn with, from the files of the fonts-dejavu-core
// package, so that the same machine set-up draws the same pixels. False when a file is missing.
bool loadFaces();

// A theme background and the colour of its lettering and rules.
struct Theme {
    const char* file; // the picture's file name in themes/, without ".jpg"
    QColor ink;
};
const std::vector<Theme>& themes();

// A line of lettering on a theme background: what it says, the box it is drawn into (in the
// picture's coordinates at a scale of 1), how it is aligned there, its face and its colour.
struct Lettering {
    QString text;
    QRectF box;
    int alignment;
    QFont font;
    QColor color;
};

// Every line of lettering of the background of this ink, the title and its tagline first.
std::vector<Lettering> themeLettering(const QColor& ink);

// A theme background, 670 x 458 times `scale`, black with lettering and rules in `ink`. With
// `leaveOut` set, the lettering that says it is not drawn (what lies beneath it shows).
QImage themePicture(const QColor& ink, int scale, const QString& leaveOut = QString());

// The programs' icons, drawn afresh at each size: Kestrune's rune on a blue shield, and
// Brindlemark's quill on a green one.
QImage kestruneIcon(int size);
QImage brindlemarkIcon(int size);

// The About window's parchment (128 x 128 times `scale`, seamless) and credits banner (181 x 127
// times `scale`).
QImage parchment(int scale);
QImage banner(int scale);

} // namespace pictures
