// Preloaded into a Qt program (LD_PRELOAD) by the start benchmarks: when the first top-level
// window has painted, it writes the wall-clock time in nanoseconds, the peak resident memory in
// KiB and the processor time spent so far in microseconds to the file named by SHOWN_PROBE_OUT, and
// ends the process. With SHOWN_PROBE_LINGER_MS set, the program runs on for that many milliseconds
// first (work it left for later, such as laying out a long document, goes on meanwhile) and a
// second line gives the same three figures at the end. The program itself is not changed and
// reads nothing new; only this probe looks at the variables.
#include "bench/ProbeSupport.h"
#include <QCoreApplication>
#include <QEvent>

#include <QFile>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <ctime>

namespace {

class ShownProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!fired_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            fired_ = true;
            // Runs once the whole window, children included, has been painted and flushed.
            QTimer::singleShot(0, [] { report(); });
        }
        return false;
    }

private:
    static QByteArray figures() {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        const qint64 ns = qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
        timespec cpu{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        const qint64 cpuUs = qint64(cpu.tv_sec) * 1000000 + cpu.tv_nsec / 1000;
        return QByteArray::number(ns) + ' ' + QByteArray::number(peakResidentKiB()) + ' ' +
               QByteArray::number(cpuUs) + '\n';
    }

    static void report() {
        writeReport("SHOWN_PROBE_OUT", figures());
        const int linger = qEnvironmentVariableIntValue("SHOWN_PROBE_LINGER_MS");
        if (linger <= 0)
            std::_Exit(0);
        QTimer::singleShot(linger, [] {
            writeReport("SHOWN_PROBE_OUT", figures(), true);
            std::_Exit(0);
        });
    }

    bool fired_ = false;
};

void installProbe() {
    installProbeIfAsked<ShownProbe>("SHOWN_PROBE_OUT");
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
