#pragma once

// What the document tests share: small file helpers. Each test function runs in its own scratch
// working folder (testsupport::WorkFolder).

#include "questfiles/QuestFileError.h"
#include "questfiles/RichTextDocument.h"
#include "tests/common/WorkFolder.h"

#include <QDir>
#include <QFile>
#include <QTest>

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
    doc.setText(text);
    return doc;
}

inline QStringList folderEntries(const QString& dir) {
    return QDir(dir).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A failed load raises an error naming the path, and leaves the document with no path and no
// content, whatever it held before.
inline void expectFailedLoad(const QString& path) {
    documentWithText(QStringLiteral("old quest")).saveFile(QStringLiteral("Data/Old.tqd"));
    questfiles::RichTextDocument doc;
    doc.setFileName(QStringLiteral("Data/Old.tqd"));
    QCOMPARE(doc.text(), QStringLiteral("old quest"));
    try {
        doc.setFileName(path);
        QFAIL("the load did not fail");
    } catch (const questfiles::QuestFileError& e) {
        QCOMPARE(e.path(), path);
        QVERIFY(!e.reason().isEmpty());
        QVERIFY(QString::fromStdString(e.what()).contains(path));
    }
    QCOMPARE(doc.fileName(), QString());
    QCOMPARE(doc.text(), QString());
    QVERIFY(doc.content().paragraphs.empty());
}

} // namespace testdocs
