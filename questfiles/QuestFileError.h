#pragma once

#include <QString>
#include <stdexcept>

namespace questfiles {

// Raised by every file operation of the quest files layer. It carries the path involved and a
// reason a person can read.
class QuestFileError : public std::runtime_error {
public:
    QuestFileError(const QString& path, const QString& reason)
        : std::runtime_error((path + QStringLiteral(": ") + reason).toStdString()), path_(path),
          reason_(reason) {}

    const QString& path() const { return path_; }
    const QString& reason() const { return reason_; }
    QString message() const { return path_ + QStringLiteral(": ") + reason_; }

private:
    QString path_;
    QString reason_;
};

} // namespace questfiles
