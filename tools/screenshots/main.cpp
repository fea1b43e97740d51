// Renders Kestrune's main window to a PNG for the README, on any platform plugin (run it with
// QT_QPA_PLATFORM=offscreen). It runs in a working folder like the program does, so that the
// custom quest list and the walkthrough it shows are the real ones:
//   cd build/run && QT_QPA_PLATFORM=offscreen ../bin/kestrune-screenshot main.png [quest]
#include "Form1.h"

#include <QApplication>
#include <QListWidget>
#include <QPixmap>
#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(viewer::kProgramName);
    const QStringList args = QApplication::arguments();
    if (args.size() < 2 || args.size() > 3) {
        std::fprintf(stderr, "usage: kestrune-screenshot OUTPUT.png [QUEST]\n");
        return 2;
    }
    const QString quest = args.size() == 3 ? args[2] : QStringLiteral("Errand");

    viewer::Form1 window;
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
    QApplication::processEvents();

    if (!window.grab().save(args[1])) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args[1]));
        return 1;
    }
    return 0;
}
