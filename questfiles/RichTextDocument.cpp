#include "questfiles/RichTextDocument.h"

#include "questfiles/PlainTextFile.h"
#include "questfiles/QuestFileError.h"
#include "questfiles/Rtf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <new>

namespace questfiles {
namespace {

// Quest documents are a few kilobytes; anything this large is not one.
constexpr qint64 kMaxDocumentSize = qint64(256) << 20;

} // namespace

QByteArray readDocumentBytes(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir())
        throw QuestFileError(path, QStringLiteral("is a folder, not a document"));
    if (!info.exists())
        throw QuestFileError(path, QStringLiteral("no such file"));
    // Pipes and devices could block or never end; a document is an ordinary file.
    if (!info.isFile())
        throw QuestFileError(path, QStringLiteral("is not an ordinary file"));
    if (info.size() > kMaxDocumentSize)
        throw QuestFileError(path, QStringLiteral("is too large to be a quest document"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw QuestFileError(path, file.errorString());
    try {
        QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw QuestFileError(path, file.errorString());
        refuseBinaryData(path, bytes);
        return bytes;
    } catch (const std::bad_alloc&) {
        throw QuestFileError(path, QStringLiteral("not enough memory to read it"));
    }
}

void refuseBinaryData(const QString& name, QByteArrayView bytes) {
    if (holdsBinaryData(bytes))
        throw QuestFileError(name, QStringLiteral("not a quest document: it holds binary data"));
}

void RichTextDocument::setFileName(const QString& path) {
    if (path.isEmpty()) {
        fileName_.clear();
        return;
    }
    // A failed load leaves a clean "nothing loaded" state behind: no path, no content.
    fileName_.clear();
    setContent(RichText{});

    source_ = readDocumentBytes(path);
    pending_ = true;
    fileName_ = path;
}

QString RichTextDocument::text() const {
    if (!pending_)
        return content_.plainText();
    try {
        bool formatted = false;
        QString text = rtfToPlainText(source_, &formatted);
        formatted_ = formatted;
        return text;
    } catch (const std::bad_alloc&) {
        throw QuestFileError(fileName_, QStringLiteral("not enough memory to read it"));
    }
}

void RichTextDocument::setText(const QString& text) {
    setContent(RichText::fromPlainText(text));
}

bool RichTextDocument::hasCharacterFormatting() const {
    if (!formatted_) {
        if (pending_)
            text();
        else
            formatted_ = content_.hasCharacterFormatting();
    }
    return *formatted_;
}

const RichText& RichTextDocument::content() const {
    if (pending_) {
        try {
            content_ = readRtf(source_);
        } catch (const std::bad_alloc&) {
            throw QuestFileError(fileName_, QStringLiteral("not enough memory to read it"));
        }
        source_ = QByteArray();
        pending_ = false;
    }
    return content_;
}

void RichTextDocument::setContent(RichText content) {
    content_ = std::move(content);
    source_ = QByteArray();
    pending_ = false;
    formatted_.reset();
}

void RichTextDocument::saveFile(const QString& path) const {
    if (path.isEmpty())
        throw QuestFileError(path, QStringLiteral("no file name given"));
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        throw QuestFileError(path, QStringLiteral("the folder does not exist"));
    if (info.isDir())
        throw QuestFileError(path, QStringLiteral("is a folder, not a document"));
    // Renaming over a write-protected file would succeed on this platform, even for a user who
    // may not write it; refuse it instead. A file without any write permission bit counts as
    // write-protected for everyone, the administrator included.
    if (info.exists()) {
        const QFileDevice::Permissions p = info.permissions();
        const bool anyWriteBit =
            p & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther);
        if (!anyWriteBit || !(p & QFileDevice::WriteUser))
            throw QuestFileError(path, QStringLiteral("the file is write-protected"));
    }

    const QByteArray bytes = writeRtf(content());
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        throw QuestFileError(path, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw QuestFileError(path, reason);
    }
    if (!file.commit())
        throw QuestFileError(path, file.errorString());
}

} // namespace questfiles
