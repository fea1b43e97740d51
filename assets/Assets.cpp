#include "assets/Assets.h"

namespace assets {

QImage picture(const QString& file, qreal devicePixelRatio) {
    if (devicePixelRatio > 1) {
        const qsizetype dot = file.lastIndexOf(u'.');
        QImage sharp(file.left(dot) + QStringLiteral("@2x") + file.mid(dot));
        if (!sharp.isNull()) {
            sharp.setDevicePixelRatio(2);
            return sharp;
        }
    }
    return QImage(file);
}

namespace {

QIcon iconNamed(const QString& name) {
    QIcon icon;
    // 64 and 128 are 32 and 48 (and more) for screens of twice the density.
    for (int size : {16, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/assets/icon/%1-%2.png").arg(name).arg(size),
                     QSize(size, size));
    return icon;
}

} // namespace

QIcon kestruneIcon() {
    return iconNamed(QStringLiteral("kestrune"));
}

QIcon brindlemarkIcon() {
    return iconNamed(QStringLiteral("brindlemark"));
}

} // namespace assets
