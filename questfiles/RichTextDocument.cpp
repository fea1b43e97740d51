#include "RichTextDocument.h"

#include "QuestFileError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace questfiles {

void RichTextDocument::SetFileName(const QString& path) {
    if (path.isEmpty()) {
        fileName_.clear();
        return;
    }
    // A failed load leaves a clean "nothing loaded" state behind.
    fileName_.clear();
    content_ = RichText{};

    const QFileInfo info(path);
    if (info.isDir())
        throw QuestFileError(path, QStringLiteral("is a folder, not a document"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw QuestFileError(path, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw QuestFileError(path, file.errorString());
    content_ = ReadRtf(bytes);
    fileName_ = path;
}

QString RichTextDocument::Text() const {
    return content_.plainText();
}

void RichTextDocument::SetText(const QString& text) {
    content_ = RichText::fromPlainText(text);
}

void RichTextDocument::SaveFile(const QString& path) const {
    if (path.isEmpty())
        throw QuestFileError(path, QStringLiteral("no file name given"));
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        throw QuestFileError(path, QStringLiteral("the folder does not exist"));
    if (info.isDir())
        throw QuestFileError(path, QStringLiteral("is a folder, not a document"));
    // Renaming over a write-protected file would succeed on this platform; refuse it instead.
    if (info.exists() && !(info.permissions() & QFileDevice::WriteUser))
        throw QuestFileError(path, QStringLiteral("the file is write-protected"));

    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        throw QuestFileError(path, file.errorString());
    const QByteArray bytes = WriteRtf(content_);
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw QuestFileError(path, reason);
    }
    if (!file.commit())
        throw QuestFileError(path, file.errorString());
}

} // namespace questfiles
