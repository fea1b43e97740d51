#pragma once

// What the benchmark probes preloaded into a program share: how one is installed, how it writes
// its report, and the peak memory it reports.

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>

// Installs a probe, an event filter of type Probe on the whole application, when the variable
// `reportVariable` names the file to report to; otherwise the program runs untouched. Call it from
// the function given to Q_COREAPP_STARTUP_FUNCTION.
template <class Probe> void installProbeIfAsked(const char* reportVariable) {
    if (qEnvironmentVariableIsEmpty(reportVariable))
        return;
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new Probe(app));
}

// Writes a line of figures to the file that the variable names, in place of what it held, or
// after it with `append`.
inline void writeReport(const char* reportVariable, const QByteArray& line, bool append = false) {
    QFile out(QString::fromLocal8Bit(qgetenv(reportVariable)));
    if (out.open(QIODevice::WriteOnly | (append ? QIODevice::Append : QIODevice::Truncate)))
        out.write(line);
    out.close();
}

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
