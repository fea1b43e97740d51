#include "Assets.h"

namespace assets {

QIcon programIcon() {
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addFile(QStringLiteral(":/assets/icon/kestrune-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace assets
