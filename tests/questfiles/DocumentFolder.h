#pragma once

// What the document tests share: a scratch working folder with Data/Custom Quests/, made current
// for one test function, and small file helpers.

#include "QuestFileError.h"
#include "RichTextDocument.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace testdocs {

inline QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

inline void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

inline questfiles::RichTextDocument documentWithText(const QString& text) {
    questfiles::RichTextDocument doc;
    doc.SetText(text);
    return doc;
}

inline QStringList folderEntries(const QString& dir) {
    return QDir(dir).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A failed load raises an error naming the path, and leaves the document with no path and no
// content, whatever it held before.
inline void expectFailedLoad(const QString& path) {
    documentWithText(QStringLiteral("old quest")).SaveFile(QStringLiteral("Data/Old.tqd"));
    questfiles::RichTextDocument doc;
    doc.SetFileName(QStringLiteral("Data/Old.tqd"));
    QCOMPARE(doc.Text(), QStringLiteral("old quest"));
    try {
        doc.SetFileName(path);
        QFAIL("the load did not fail");
    } catch (const questfiles::QuestFileError& e) {
        QCOMPARE(e.path(), path);
        QVERIFY(!e.reason().isEmpty());
        QVERIFY(QString::fromStdString(e.what()).contains(path));
    }
    QCOMPARE(doc.FileName(), QString());
    QCOMPARE(doc.Text(), QString());
    QVERIFY(doc.content().paragraphs.empty());
}

// Call enter() from the test's init() and leave() from its cleanup().
class DocumentFolder {
public:
    void enter() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        previous_ = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir_->path()));
        QVERIFY(QDir().mkpath(QStringLiteral("Data/Custom Quests")));
    }

    void leave() {
        QDir::setCurrent(previous_);
        // Give back write permission to whatever a test protected, so the folder can go.
        QDirIterator it(dir_->path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        QFile::setPermissions(dir_->path(), QFile::permissions(dir_->path()) |
                                                QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner);
        while (it.hasNext()) {
            const QString path = it.next();
            if (it.fileInfo().isSymLink())
                continue;
            auto permissions =
                QFile::permissions(path) | QFileDevice::ReadOwner | QFileDevice::WriteOwner;
            if (it.fileInfo().isDir())
                permissions |= QFileDevice::ExeOwner;
            QFile::setPermissions(path, permissions);
        }
        dir_.reset();
    }

    QString path() const { return dir_->path(); }

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString previous_;
};

} // namespace testdocs
