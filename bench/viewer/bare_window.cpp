// The yardstick of the start benchmark: a bare Qt main window of Kestrune's size with a title
// and an empty menu bar, shown at the centre of the screen.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Bare"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.menuBar()->addMenu(QStringLiteral("File"));
    window.setFixedSize(666, 474);
    window.show();
    return app.exec();
}
