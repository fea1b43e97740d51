// picturegen: draws every picture the two programs carry and writes them into an assets folder.
//
//   picturegen <assets folder>
//
// Run it by hand after changing a drawing; commit what it writes. Everything is drawn from fixed
// numbers and a fixed-seed generator, and the lettering comes from the DejaVu font files of the
// fonts-dejavu-core package, loaded by path, so the same machine set-up writes the same bytes.

#include "tools/data/picturegen/Pictures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <vector>

namespace {

bool save(const QImage& image, const QString& path, const char* format, int quality = -1) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!image.save(path, format, quality)) {
        std::fprintf(stderr, "picturegen: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("wrote %s (%dx%d)\n", qPrintable(path), image.width(), image.height());
    return true;
}

// A Windows icon file holding each image as PNG (readable by Windows Vista and later and by the
// resource compiler): a 6-byte header, one 16-byte entry per image, then the PNG data.
bool saveIcon(const std::vector<QImage>& images, const QString& path) {
    std::vector<QByteArray> pngs;
    for (const QImage& image : images) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG"))
            return false;
        pngs.push_back(png);
    }
    QByteArray ico;
    auto put16 = [&ico](unsigned v) {
        ico.append(char(v & 0xFF));
        ico.append(char((v >> 8) & 0xFF));
    };
    auto put32 = [&put16](unsigned v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    put16(0); // reserved
    put16(1); // an icon, not a cursor
    put16(unsigned(images.size()));
    unsigned offset = 6 + 16 * unsigned(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        // A side of 256 is written as 0.
        ico.append(char(images[i].width() & 0xFF));
        ico.append(char(images[i].height() & 0xFF));
        ico.append(char(0)); // no palette
        ico.append(char(0)); // reserved
        put16(1);            // colour planes
        put16(32);           // bits per pixel
        put32(unsigned(pngs[i].size()));
        put32(offset);
        offset += unsigned(pngs[i].size());
    }
    for (const QByteArray& png : pngs)
        ico.append(png);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(ico) != ico.size()) {
        std::fprintf(stderr, "picturegen: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("wrote %s (%zu images)\n", qPrintable(path), images.size());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: picturegen <assets folder>\n");
        return 2;
    }
    if (!pictures::loadFaces()) {
        std::fprintf(stderr, "picturegen: the DejaVu fonts (package fonts-dejavu-core) are "
                             "missing\n");
        return 1;
    }

    const QString out = QString::fromLocal8Bit(argv[1]);
    bool ok = true;
    const auto named = [](const QString& base, int scale) {
        return scale == 1 ? base : base + QStringLiteral("@%1x").arg(scale);
    };
    for (int scale : {1, 2}) {
        for (const pictures::Theme& theme : pictures::themes())
            ok &= save(pictures::themePicture(theme.ink, scale),
                       out + named(QStringLiteral("/themes/") + QLatin1String(theme.file), scale) +
                           QStringLiteral(".jpg"),
                       "JPEG", 92);
        ok &= save(pictures::parchment(scale),
                   out + named(QStringLiteral("/about/parchment"), scale) + QStringLiteral(".png"),
                   "PNG");
        ok &= save(pictures::banner(scale),
                   out + named(QStringLiteral("/about/banner"), scale) + QStringLiteral(".png"),
                   "PNG");
    }
    // Each program's icon at every size a desktop asks for, and as the Windows programs' icon
    // file for the resource compiler.
    const struct {
        const char* name;
        QImage (*draw)(int);
    } icons[] = {{"kestrune", pictures::kestruneIcon}, {"brindlemark", pictures::brindlemarkIcon}};
    for (const auto& icon : icons) {
        const QString base = out + QStringLiteral("/icon/") + QLatin1String(icon.name);
        for (int size : {16, 32, 48, 64, 128, 256})
            ok &= save(icon.draw(size), base + QStringLiteral("-%1.png").arg(size), "PNG");
        ok &= saveIcon({icon.draw(16), icon.draw(32), icon.draw(48), icon.draw(256)},
                       base + QStringLiteral(".ico"));
    }
    return ok ? 0 : 1;
}
