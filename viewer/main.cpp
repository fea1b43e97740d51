/*
 * Runs the startup check before any QApplication exists and exits with its status if it gives one;
 * otherwise it shows the main window and runs the event loop.
 */
#include "forms/Startup.h"
#include "viewer/MainWindow.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    if (const std::optional<int> status = forms::startupCheck(argc, argv, viewer::kProgramName))
        return *status;
    QApplication app(argc, argv);
    QApplication::setApplicationName(viewer::kProgramName);

    viewer::MainWindow window;
    window.show();
    return app.exec();
}
