// Stands in for Brindlemark in Kestrune's tests: appends a line with its working folder and the
// number of its arguments to ran.log in that folder.
#include <QDir>
#include <QFile>

int main(int argc, char**) {
    QFile log(QStringLiteral("ran.log"));
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        return 1;
    const QString line = QDir::currentPath() + QLatin1Char(' ') + QString::number(argc - 1);
    log.write(line.toUtf8() + '\n');
    return 0;
}
