#include "Form1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(viewer::kProgramName);

    viewer::Form1 window;
    window.show();
    return app.exec();
}
