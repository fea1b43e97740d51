#include "creator/Program.h"
#include "forms/Startup.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    if (const std::optional<int> status = forms::startupCheck(argc, argv, creator::kProgramName))
        return *status;
    QApplication app(argc, argv);
    creator::startProgram();
    return app.exec();
}
