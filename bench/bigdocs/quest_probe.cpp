// Preloaded into Kestrune (LD_PRELOAD) by the big-documents benchmark. Once the main window has
// painted, it selects the catalogue entry named by QUEST_PROBE_ENTRY, presses Enter on the quest
// list and waits until the quest display has painted; then it opens the maximized quest window
// (Ctrl+M's command) and waits until that window's text has painted. It writes
// "displayMicroseconds maximizedMicroseconds peakKiB" to the file named by QUEST_PROBE_OUT and
// ends the process. The program itself is not changed and reads nothing new.
#include "bench/ProbeSupport.h"
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>

#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* why) {
    qWarning("quest probe: %s", why);
    std::_Exit(3);
}

QWidget* window(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    return nullptr;
}

class QuestProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint)
            return false;
        if (stage_ == Stage::WaitMainWindow && watched == window("Form1")) {
            stage_ = Stage::Loading;
            QTimer::singleShot(0, this, [this] { pressEnter(); });
        } else if (stage_ == Stage::WaitDisplay && watched == target_) {
            stage_ = Stage::Maximizing;
            QTimer::singleShot(0, this, [this] { maximize(); });
        } else if (stage_ == Stage::WaitMaximized && watched == target_) {
            stage_ = Stage::Done;
            QTimer::singleShot(0, this, [this] { report(); });
        }
        return false;
    }

private:
    enum class Stage { WaitMainWindow, Loading, WaitDisplay, Maximizing, WaitMaximized, Done };

    void pressEnter() {
        QWidget* form = window("Form1");
        auto* list = form ? form->findChild<QListWidget*>(QStringLiteral("List1")) : nullptr;
        auto* display =
            form ? form->findChild<QAbstractScrollArea*>(QStringLiteral("Text2")) : nullptr;
        if (!list || !display)
            fail("no quest list or quest display");
        const QString entry = QString::fromLocal8Bit(qgetenv("QUEST_PROBE_ENTRY"));
        const QList<QListWidgetItem*> found = list->findItems(entry, Qt::MatchExactly);
        if (found.isEmpty())
            fail("no such entry");
        list->setCurrentItem(found.first());
        target_ = display->viewport();
        stage_ = Stage::WaitDisplay;
        clock_.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(list, &press);
    }

    void maximize() {
        displayUs_ = clock_.nsecsElapsed() / 1000;
        QWidget* form = window("Form1");
        auto* command = form->findChild<QAction*>(QStringLiteral("o_mqs"));
        if (!command)
            fail("no maximize command");
        clock_.start();
        command->trigger();
        QWidget* maximized = window("Form3");
        auto* text = maximized ? maximized->findChild<QAbstractScrollArea*>(QStringLiteral("Text1"))
                               : nullptr;
        if (!text)
            fail("no maximized quest window");
        target_ = text->viewport();
        stage_ = Stage::WaitMaximized;
    }

    void report() {
        const qint64 maximizedUs = clock_.nsecsElapsed() / 1000;
        writeReport("QUEST_PROBE_OUT", QByteArray::number(displayUs_) + ' ' +
                                           QByteArray::number(maximizedUs) + ' ' +
                                           QByteArray::number(peakResidentKiB()) + '\n');
        std::_Exit(0);
    }

    Stage stage_ = Stage::WaitMainWindow;
    QObject* target_ = nullptr;
    QElapsedTimer clock_;
    qint64 displayUs_ = 0;
};

void installProbe() {
    installProbeIfAsked<QuestProbe>("QUEST_PROBE_OUT");
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
