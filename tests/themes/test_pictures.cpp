// What the picture generator draws: lettering on every theme background that reads against what
// lies beneath it, and two program icons a player tells apart.

#include "tools/data/picturegen/Pictures.h"

#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

// Relative luminance of an sRGB colour, as the accessibility guidelines define it.
double luminance(QRgb rgb) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

double contrast(QRgb a, QRgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `color` laid over the opaque `under`, as the painter lays a translucent pen.
QRgb over(const QColor& color, QRgb under) {
    const double a = color.alphaF();
    const auto mix = [a](int top, int bottom) {
        return int(std::lround(top * a + bottom * (1 - a)));
    };
    return qRgb(mix(color.red(), qRed(under)), mix(color.green(), qGreen(under)),
                mix(color.blue(), qBlue(under)));
}

const pictures::Lettering* findLettering(const std::vector<pictures::Lettering>& all,
                                         const QString& text) {
    for (const pictures::Lettering& line : all)
        if (line.text == text)
            return &line;
    return nullptr;
}

} // namespace

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(pictures::loadFaces(), "the DejaVu fonts are missing"); }

    void letteringReadsOnEveryTheme_data() {
        QTest::addColumn<QColor>("ink");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QString>("text");
        QVERIFY(pictures::themes().size() == 4);
        for (const pictures::Theme& theme : pictures::themes())
            for (int scale : {1, 2})
                for (const pictures::Lettering& line : pictures::themeLettering(theme.ink))
                    QTest::addRow("%s@%dx: %s", theme.file, scale, qPrintable(line.text))
                        << theme.ink << scale << line.text;
    }
    // Each line of lettering stands in its box and nowhere else, and its colour is at least 4.5:1
    // against the background it sits on: every pixel of the picture drawn without it, where the
    // lettering is drawn or next to that.
    void letteringReadsOnEveryTheme() {
        QFETCH(QColor, ink);
        QFETCH(int, scale);
        QFETCH(QString, text);
        const std::vector<pictures::Lettering> all = pictures::themeLettering(ink);
        const pictures::Lettering* line = findLettering(all, text);
        QVERIFY(line);

        const QImage whole = pictures::themePicture(ink, scale);
        const QImage beneath = pictures::themePicture(ink, scale, text);
        QCOMPARE(whole.size(), beneath.size());
        const QRect box =
            QRectF(line->box.topLeft() * scale, line->box.size() * scale).toAlignedRect();
        // Antialiasing may touch a pixel beyond the box's edge.
        const QRect reach = box.adjusted(-scale, -scale, scale, scale);

        QImage drawn(whole.size(), QImage::Format_Mono);
        drawn.fill(0);
        int count = 0;
        for (int y = 0; y < whole.height(); ++y) {
            for (int x = 0; x < whole.width(); ++x) {
                if (whole.pixel(x, y) == beneath.pixel(x, y))
                    continue;
                QVERIFY2(
                    reach.contains(x, y),
                    qPrintable(QStringLiteral("drawn outside its box at %1,%2").arg(x).arg(y)));
                drawn.setPixel(x, y, 1);
                ++count;
            }
        }
        QVERIFY2(count > 20 * scale * scale, "the lettering is not drawn");

        double worst = 21;
        const QRect picture = whole.rect();
        for (int y = reach.top(); y <= reach.bottom(); ++y) {
            for (int x = reach.left(); x <= reach.right(); ++x) {
                const QRect near =
                    QRect(x - scale, y - scale, 2 * scale + 1, 2 * scale + 1) & picture;
                bool sits = false;
                for (int ny = near.top(); ny <= near.bottom() && !sits; ++ny)
                    for (int nx = near.left(); nx <= near.right() && !sits; ++nx)
                        sits = drawn.pixelIndex(nx, ny) == 1;
                if (!sits)
                    continue;
                const QRgb under = beneath.pixel(x, y);
                worst = std::min(worst, contrast(over(line->color, under), under));
            }
        }
        qInfo("%.2f:1 at the least", worst);
        QVERIFY2(worst >= 4.5, qPrintable(QStringLiteral("%1:1").arg(worst, 0, 'f', 2)));
    }

    void iconsTellTheProgramsApart_data() {
        QTest::addColumn<int>("size");
        for (int size : {16, 32, 48, 64, 128, 256})
            QTest::addRow("%d px", size) << size;
    }
    // The two programs' icons, side by side in a menu or a task bar: both fill their square, and
    // they differ in colour over most of it, at every size.
    void iconsTellTheProgramsApart() {
        QFETCH(int, size);
        const QImage kestrune = pictures::kestruneIcon(size);
        const QImage brindlemark = pictures::brindlemarkIcon(size);
        QCOMPARE(kestrune.size(), QSize(size, size));
        QCOMPARE(brindlemark.size(), QSize(size, size));
        int opaque = 0, unlike = 0;
        double hueGap = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QColor k = kestrune.pixelColor(x, y), b = brindlemark.pixelColor(x, y);
                if (k.alpha() < 128 || b.alpha() < 128)
                    continue;
                ++opaque;
                const int distance = std::abs(k.red() - b.red()) + std::abs(k.green() - b.green()) +
                                     std::abs(k.blue() - b.blue());
                if (distance > 60)
                    ++unlike;
                if (k.hsvHue() >= 0 && b.hsvHue() >= 0) {
                    const int gap = std::abs(k.hsvHue() - b.hsvHue());
                    hueGap += std::min(gap, 360 - gap);
                }
            }
        }
        QVERIFY2(opaque > size * size / 2, qPrintable(QString::number(opaque)));
        QVERIFY2(unlike > opaque / 2,
                 qPrintable(QStringLiteral("%1 of %2").arg(unlike).arg(opaque)));
        // The fields are of different colours, not only of different shades.
        QVERIFY2(hueGap / opaque > 40, qPrintable(QString::number(hueGap / opaque)));
    }
};

QTEST_MAIN(PicturesTest)
#include "test_pictures.moc"
