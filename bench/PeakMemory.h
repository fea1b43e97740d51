#pragma once

// What the preloaded benchmark probes report about the process they run in.

#include <QByteArray>
#include <QFile>

// The peak resident memory of this process so far, in KiB (Linux), or -1.
inline qint64 peakResidentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}
