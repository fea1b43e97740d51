// Renders Kestrune's main window in every theme, plain and inverse, and its secondary windows
// (the finder with a search typed in), to PNG files for docs/. Run it in a working folder like the
// program's own, on the offscreen platform:
//   cd build/run && QT_QPA_PLATFORM=offscreen ../bin/kestrune-windowshots OUTDIR [quest]
// It drives the window through its own menu commands, as a user would.
#include "viewer/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPixmap>
#include <QThread>
#include <cstdio>

namespace {

bool save(QWidget* window, const QString& path) {
    QApplication::processEvents();
    if (!window || !window->grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("wrote %s\n", qPrintable(path));
    return true;
}

QWidget* topLevel(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    return nullptr;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(viewer::kProgramName);
    const QStringList args = QApplication::arguments();
    if (args.size() < 2 || args.size() > 3) {
        std::fprintf(stderr, "usage: kestrune-windowshots OUTDIR [QUEST]\n");
        return 2;
    }
    const QDir out(args[1]);
    if (!QDir().mkpath(out.path()))
        return 1;
    const QString quest = args.size() == 3 ? args[2] : QStringLiteral("Errand");

    viewer::MainWindow window;
    window.show();
    auto* list = window.findChild<QListWidget*>(QStringLiteral("List1"));
    const QList<QListWidgetItem*> found = list->findItems(quest, Qt::MatchExactly);
    if (found.isEmpty()) {
        std::fprintf(stderr, "no catalogue entry \"%s\"\n", qPrintable(quest));
        return 1;
    }
    list->setCurrentItem(found.first());
    list->scrollToItem(found.first(), QAbstractItemView::PositionAtCenter);
    window.loadSelectedQuest();

    const auto trigger = [&](const char* name) {
        if (auto* action = window.findChild<QAction*>(QLatin1String(name)))
            action->trigger();
    };
    auto* inverse = window.findChild<QCheckBox*>(QStringLiteral("Check1"));
    bool ok = true;
    for (const char* look : {"plain", "inverse"}) {
        inverse->setChecked(QLatin1String(look) == QLatin1String("inverse"));
        for (const char* theme : {"white", "green", "red", "blue"}) {
            trigger(qPrintable(QStringLiteral("o_load%1theme").arg(QLatin1String(theme))));
            ok &= save(&window, out.filePath(QStringLiteral("main-%1-%2.png")
                                                 .arg(QLatin1String(theme), QLatin1String(look))));
        }
    }

    // The maximized window in the inverse blue look, in the game's typeface.
    trigger("o_applyt4cfont");
    trigger("o_mqs");
    ok &= save(topLevel("Form3"), out.filePath(QStringLiteral("maximized.png")));
    trigger("o_tsd");
    ok &= save(topLevel("frmDirections"), out.filePath(QStringLiteral("walkthrough.png")));
    trigger("o_Author");
    ok &= save(topLevel("Form2"), out.filePath(QStringLiteral("about.png")));

    // The finder in the plain look, once the quests have been read, with a search typed in and
    // the first result selected.
    trigger("o_unloadtheme");
    trigger("o_applyt4cfont"); // back to the standard typeface
    trigger("o_findquest");
    QWidget* finder = topLevel("frmFindQuest");
    auto* count = finder ? finder->findChild<QLabel*>(QStringLiteral("lblCount")) : nullptr;
    const QString reading = count ? count->text() : QString();
    const QDeadlineTimer deadline(30000);
    while (count && count->text() == reading && !deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    if (finder) {
        finder->findChild<QLineEdit*>(QStringLiteral("txtFind"))
            ->setText(QStringLiteral("kalastor"));
        auto* results = finder->findChild<QListView*>(QStringLiteral("lstResults"));
        results->setCurrentIndex(results->model()->index(0, 0));
    }
    ok &= save(finder, out.filePath(QStringLiteral("finder.png")));
    return ok ? 0 : 1;
}
