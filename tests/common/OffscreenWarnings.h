#pragma once

#include <QString>
#include <QtGlobal>

namespace testsupport {

// The offscreen platform cannot raise a window and warns each time a window is brought to the
// front, which the windows do by design. Call from initTestCase(): Qt Test installs its own message
// handler when the run starts, and this one sits in front of it, dropping that one warning and
// passing every other message on.
inline void ignoreOffscreenRaiseWarning() {
    static QtMessageHandler next = nullptr;
    static const QtMessageHandler filter = [](QtMsgType type, const QMessageLogContext& context,
                                              const QString& message) {
        if (type == QtWarningMsg &&
            message == QLatin1String("This plugin does not support raise()"))
            return;
        if (next)
            next(type, context, message);
    };
    const QtMessageHandler previous = qInstallMessageHandler(filter);
    if (previous != filter)
        next = previous;
}

} // namespace testsupport
