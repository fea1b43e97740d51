#include "tools/data/picturegen/Pictures.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

namespace pictures {
namespace {

const char* const kSerifBold = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";
const char* const kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

QString serifFamily;
QString sansFamily;

QString loadFamily(const char* path) {
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(path));
    if (id < 0)
        return {};
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.first();
}

// Pixel sizes, not point sizes: the pictures must not depend on the screen's dots per inch.
QFont pixelFont(const QString& family, int pixels, bool bold) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// ---------------------------------------------------------------------------------------------
// The rune mark: a staff with two branches, the program's sign. Drawn in a box of side `size`.

void drawRune(QPainter& p, const QRectF& box, const QColor& color, qreal width) {
    const qreal x = box.left(), y = box.top(), w = box.width(), h = box.height();
    QPen pen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The staff.
    p.drawLine(QPointF(x + 0.36 * w, y + 0.12 * h), QPointF(x + 0.36 * w, y + 0.88 * h));
    // Upper branch, bent like a K's arm that turns back into a hook.
    QPainterPath upper;
    upper.moveTo(x + 0.36 * w, y + 0.52 * h);
    upper.lineTo(x + 0.70 * w, y + 0.16 * h);
    upper.lineTo(x + 0.70 * w, y + 0.30 * h);
    p.drawPath(upper);
    // Lower branch.
    p.drawLine(QPointF(x + 0.36 * w, y + 0.52 * h), QPointF(x + 0.70 * w, y + 0.88 * h));
}

// ---------------------------------------------------------------------------------------------
// Theme backgrounds: 670 x 458, black, lettering and rules in the theme's colour. Positions fit
// the main window's controls: the list column ends at x = 193, the quest text starts at x = 232
// and runs from y = 80 down to y = 441, the list runs from y = 128 to y = 327, the custom quest
// name box and button sit at y = 360, their list display at y = 392. The top line carries the
// window's own labels ("F1 For Help.", the check box caption, the release note).

// A picture of width x height points at this scale, filled with `background`.
QImage blankPicture(int width, int height, int scale, QImage::Format format,
                    Qt::GlobalColor background) {
    QImage image(width * scale, height * scale, format);
    image.fill(background);
    return image;
}

// Draws in points, with smooth lines and text.
void smoothInPoints(QPainter& p, int scale) {
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
}

// A rule of two lines, a strong one in the ink and a thin one beside it in the dim ink; the brush
// is left in the ink, pen off, for the ornaments at its ends.
void doubleRule(QPainter& p, const QColor& ink, const QColor& dim, const QLineF& strong,
                const QLineF& thin) {
    p.setPen(QPen(ink, 2));
    p.drawLine(strong);
    p.setPen(QPen(dim, 1));
    p.drawLine(thin);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
}

// The title's right edge and its face.
constexpr qreal kTitleRight = 660;

QFont titleFont() {
    return pixelFont(serifFamily, 28, true);
}

qreal titleLeft() {
    return kTitleRight - QFontMetricsF(titleFont()).horizontalAdvance(QStringLiteral("Kestrune"));
}

} // namespace

std::vector<Lettering> themeLettering(const QColor& ink) {
    const qreal left = titleLeft();
    return {
        // Title at the top right, clear of the release note (x < 490), the rune mark before it.
        {QStringLiteral("Kestrune"), QRectF(left, 2, kTitleRight - left + 2, 40),
         Qt::AlignLeft | Qt::AlignVCenter, titleFont(), ink},
        // The tagline under it, in the full ink: the glow behind the title lightens the black, and
        // any dimmer shade of the blue or red ink is too faint to read at this size.
        {QStringLiteral("quest browser for T4C"),
         QRectF(left - 26, 40, kTitleRight - left + 26, 13), Qt::AlignRight | Qt::AlignVCenter,
         pixelFont(sansFamily, 10, false), ink},
        // Caption over the quest list.
        {QStringLiteral("Official Quests"), QRectF(8, 100, 190, 22),
         Qt::AlignLeft | Qt::AlignBottom, pixelFont(serifFamily, 15, true), ink},
        // Caption over the quest text.
        {QStringLiteral("Double-click a quest to read it here"), QRectF(234, 65, 300, 14),
         Qt::AlignLeft | Qt::AlignVCenter, pixelFont(sansFamily, 11, false), ink},
        // Caption near the custom quest controls, between the list and the name box (last: the
        // rule after it is drawn from its width).
        {QStringLiteral("Custom Quests"), QRectF(8, 338, 190, 20), Qt::AlignLeft | Qt::AlignVCenter,
         pixelFont(serifFamily, 13, true), ink},
    };
}

// Each picture is drawn at a scale of 1 and, for screens at twice the density, of 2 (the "@2x" file
// beside it): the same drawing in the same coordinates, with twice the pixels.
QImage themePicture(const QColor& ink, int scale, const QString& leaveOut) {
    QImage image = blankPicture(670, 458, scale, QImage::Format_RGB32, Qt::black);
    QPainter p(&image);
    smoothInPoints(p, scale);

    QColor dim = ink;
    dim.setAlpha(110);
    QColor faint = ink;
    faint.setAlpha(45);

    // A faint glow behind the title.
    QRadialGradient glow(QPointF(585, 28), 120);
    QColor glowInk = ink;
    glowInk.setAlpha(40);
    glow.setColorAt(0, glowInk);
    glow.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(440, 0, 230, 56), glow);

    // The rune mark before the title.
    drawRune(p, QRectF(titleLeft() - 24, 7, 22, 33), ink, 2.4);

    // Horizontal rule beneath the title, across the window, with small diamonds at its ends.
    doubleRule(p, ink, dim, QLineF(14, 58, 656, 58), QLineF(14, 62.5, 656, 62.5));
    for (qreal cx : {8.0, 662.0}) {
        QPainterPath diamond;
        diamond.moveTo(cx, 54);
        diamond.lineTo(cx + 5, 59);
        diamond.lineTo(cx, 64);
        diamond.lineTo(cx - 5, 59);
        diamond.closeSubpath();
        p.drawPath(diamond);
    }

    // Vertical rule between the list column and the quest text.
    doubleRule(p, ink, dim, QLineF(212, 72, 212, 446), QLineF(216.5, 90, 216.5, 434));
    p.drawEllipse(QPointF(212, 72), 3.5, 3.5);
    p.drawEllipse(QPointF(212, 446), 3.5, 3.5);

    const std::vector<Lettering> lettering = themeLettering(ink);
    // Thin rules under the list's caption and after the custom quests' one, clear of its letters.
    p.setPen(QPen(dim, 1));
    p.drawLine(QPointF(8, 124.5), QPointF(193, 124.5));
    const Lettering& custom = lettering.back();
    const qreal customEnd =
        custom.box.left() + QFontMetricsF(custom.font).horizontalAdvance(custom.text);
    p.drawLine(QPointF(customEnd + 6, 348.5), QPointF(193, 348.5));

    for (const Lettering& line : lettering) {
        if (line.text == leaveOut)
            continue;
        p.setPen(line.color);
        p.setFont(line.font);
        p.drawText(line.box, line.alignment, line.text);
    }

    // A quiet frame round the whole field.
    p.setPen(QPen(faint, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(2.5, 2.5, 661, 447));
    p.end();
    return image;
}

namespace {

// ---------------------------------------------------------------------------------------------
// The program icons: a sign in a shield with a gold edge, drawn afresh at each size. The two
// programs share the shield and tell themselves apart by its colour and its sign.

// Draws the shield filled from `top` to `bottom` and returns its edge's width.
qreal drawShield(QPainter& p, qreal s, const QColor& top, const QColor& bottom) {
    const qreal border = std::max<qreal>(1.0, s / 16.0);
    QPainterPath shield;
    const qreal m = border / 2 + s * 0.03;
    shield.moveTo(m, m);
    shield.lineTo(s - m, m);
    shield.lineTo(s - m, s * 0.55);
    shield.quadTo(s - m, s * 0.86, s / 2, s - m);
    shield.quadTo(m, s * 0.86, m, s * 0.55);
    shield.closeSubpath();

    QLinearGradient fill(0, 0, 0, s);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.setBrush(fill);
    p.setPen(QPen(QColor(214, 170, 72), border, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(shield);
    return border;
}

// A quill lying from its nib at the lower left up to its tip at the upper right, in a box of
// side `s`.
void drawQuill(QPainter& p, qreal s) {
    const QPointF nib(0.25 * s, 0.79 * s), tip(0.76 * s, 0.17 * s);
    const QPointF along = tip - nib;
    const QPointF across(along.y(), -along.x()); // towards the upper left
    const auto at = [&](qreal t, qreal side) { return nib + t * along + side * across; };

    // The vane: wide on the upper side, narrow on the lower one, pointed at both ends.
    QPainterPath vane;
    vane.moveTo(at(0.30, 0));
    vane.cubicTo(at(0.42, 0.22), at(0.84, 0.24), at(1.04, 0.01));
    vane.cubicTo(at(0.88, -0.11), at(0.50, -0.12), at(0.30, 0));
    vane.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(246, 240, 222));
    p.drawPath(vane);

    // Where there are pixels enough: the shaft through the vane and two nicks in its edge.
    if (s >= 32) {
        p.setPen(QPen(QColor(168, 146, 112), s / 40.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at(0.30, 0), at(0.98, 0));
        p.setPen(QPen(QColor(24, 70, 48), s / 36.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at(0.55, 0.17), at(0.50, 0.10));
        p.drawLine(at(0.78, 0.15), at(0.73, 0.09));
    }

    // The bare quill and its nib, in gold.
    p.setPen(
        QPen(QColor(246, 206, 104), std::max<qreal>(1.2, s / 13.0), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(at(0.02, 0), at(0.34, 0));
}

} // namespace

QImage kestruneIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    drawShield(p, s, QColor(40, 62, 120), QColor(14, 22, 52));
    const qreal inset = s * 0.2;
    drawRune(p, QRectF(inset + s * 0.02, inset * 0.85, s - 2 * inset, s - 2 * inset),
             QColor(246, 206, 104), std::max<qreal>(1.4, s / 10.0));
    p.end();
    return image;
}

QImage brindlemarkIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawShield(p, size, QColor(34, 104, 70), QColor(10, 42, 28));
    drawQuill(p, size);
    p.end();
    return image;
}

namespace {

// ---------------------------------------------------------------------------------------------
// Parchment: 128 x 128 and seamless, so tiles meet without a seam. The grain is value noise on
// lattices whose periods divide 128, and every fibre is drawn at all its wrapped positions.

class Noise {
public:
    Noise(int period, std::mt19937& rng) : period_(period), values_(period * period) {
        for (float& v : values_)
            v = float(rng() % 10000) / 10000.0f;
    }
    float at(qreal x, qreal y) const {
        const qreal fx = x * period_ / 128.0, fy = y * period_ / 128.0;
        const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
        const qreal tx = smooth(fx - x0), ty = smooth(fy - y0);
        const float a = value(x0, y0), b = value(x0 + 1, y0);
        const float c = value(x0, y0 + 1), d = value(x0 + 1, y0 + 1);
        const qreal top = a + (b - a) * tx, bottom = c + (d - c) * tx;
        return float(top + (bottom - top) * ty);
    }

private:
    static qreal smooth(qreal t) { return t * t * (3 - 2 * t); }
    float value(int x, int y) const {
        x = ((x % period_) + period_) % period_;
        y = ((y % period_) + period_) % period_;
        return values_[size_t(y * period_ + x)];
    }
    int period_;
    std::vector<float> values_;
};

} // namespace

QImage parchment(int scale) {
    std::mt19937 rng(20261213u);
    const std::array<Noise, 4> octaves{Noise(4, rng), Noise(8, rng), Noise(16, rng),
                                       Noise(64, rng)};
    const std::array<qreal, 4> weights{0.40, 0.30, 0.20, 0.10};

    QImage image(128, 128, QImage::Format_RGB32);
    for (int y = 0; y < 128; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < 128; ++x) {
            qreal n = 0;
            for (size_t i = 0; i < octaves.size(); ++i)
                n += weights[i] * octaves[i].at(x, y);
            const qreal shade = 0.84 + 0.22 * (n - 0.5);
            const int r = std::clamp(int(std::lround(236 * shade)), 0, 255);
            const int g = std::clamp(int(std::lround(216 * shade)), 0, 255);
            const int b = std::clamp(int(std::lround(172 * shade)), 0, 255);
            line[x] = qRgb(r, g, b);
        }
    }

    if (scale != 1)
        image =
            image.scaled(128 * scale, 128 * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter p(&image);
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 26; ++i) {
        const qreal x = rng() % 128, y = rng() % 128;
        const qreal length = 8 + rng() % 22;
        const qreal angle = (rng() % 360) * M_PI / 180.0;
        const bool dark = rng() % 3 != 0;
        const QColor color = dark ? QColor(150, 120, 80, 38 + int(rng() % 30))
                                  : QColor(255, 246, 220, 40 + int(rng() % 30));
        p.setPen(QPen(color, 0.8 + (rng() % 5) / 10.0, Qt::SolidLine, Qt::RoundCap));
        const QPointF a(x, y), b(x + length * std::cos(angle), y + length * std::sin(angle));
        for (int dx : {-128, 0, 128})
            for (int dy : {-128, 0, 128})
                p.drawLine(a + QPointF(dx, dy), b + QPointF(dx, dy));
    }
    p.end();
    return image;
}

namespace {

// ---------------------------------------------------------------------------------------------
// The credits banner, 181 x 127: the rune shield over a ribbon with the program's name.

// One folded end of the ribbon, from y = 72 to 98: its outer edge at x = `outer`, where it meets
// the band at x = `inner`, the notch cut into it reaching x = `notch`.
QPainterPath ribbonTail(qreal outer, qreal inner, qreal notch) {
    QPainterPath tail;
    tail.moveTo(outer, 72);
    tail.lineTo(inner, 72);
    tail.lineTo(inner, 98);
    tail.lineTo(outer, 98);
    tail.lineTo(notch, 85);
    tail.closeSubpath();
    return tail;
}

} // namespace

QImage banner(int scale) {
    QImage image = blankPicture(181, 127, scale, QImage::Format_ARGB32, Qt::transparent);
    QPainter p(&image);
    smoothInPoints(p, scale);

    // Shield with the rune, centred on the upper part.
    p.save();
    p.translate(62, 4);
    p.drawImage(QRectF(0, 0, 57, 57), kestruneIcon(57 * scale));
    p.restore();

    // Ribbon: a band with folded ends, in deep red with a gold edge.
    const QColor cloth(128, 30, 34), fold(84, 18, 22), gold(214, 170, 72);
    const QPainterPath leftTail = ribbonTail(4, 26, 13), rightTail = ribbonTail(177, 155, 168);
    p.setPen(QPen(gold, 1));
    p.setBrush(fold);
    p.drawPath(leftTail);
    p.drawPath(rightTail);

    QLinearGradient band(0, 64, 0, 92);
    band.setColorAt(0, cloth.lighter(125));
    band.setColorAt(1, cloth);
    p.setBrush(band);
    p.setPen(QPen(gold, 1.5));
    p.drawRoundedRect(QRectF(18, 64, 145, 28), 3, 3);

    p.setPen(QColor(250, 230, 180));
    p.setFont(pixelFont(serifFamily, 19, true));
    p.drawText(QRectF(18, 64, 145, 28), Qt::AlignCenter, QStringLiteral("Kestrune"));

    p.setPen(QColor(70, 44, 20));
    p.setFont(pixelFont(sansFamily, 12, true));
    p.drawText(QRectF(0, 98, 181, 16), Qt::AlignCenter, QStringLiteral("Credits"));
    p.setPen(QPen(QColor(120, 86, 46), 1));
    p.drawLine(QPointF(30, 117.5), QPointF(151, 117.5));
    p.setBrush(QColor(120, 86, 46));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(90.5, 117.5), 2.5, 2.5);
    p.end();
    return image;
}

bool loadFaces() {
    if (serifFamily.isEmpty())
        serifFamily = loadFamily(kSerifBold);
    if (sansFamily.isEmpty())
        sansFamily = loadFamily(kSans);
    static const bool sansBold = !loadFamily(kSansBold).isEmpty();
    return !serifFamily.isEmpty() && !sansFamily.isEmpty() && sansBold;
}

const std::vector<Theme>& themes() {
    static const std::vector<Theme> all{{"white", QColor(255, 255, 255)},
                                        {"green", QColor(128, 255, 128)},
                                        {"red", QColor(255, 128, 128)},
                                        {"blue", QColor(128, 128, 255)}};
    return all;
}

} // namespace pictures
