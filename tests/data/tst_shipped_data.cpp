// The working folder that ships with the programs (data/): the official walkthroughs, the example
// custom quest, the custom quest list and the setting. Each test runs on a copy of that folder in a
// temporary working directory, through the same relative paths the programs use.

#include "questfiles/QuestDocumentStore.h"
#include "questfiles/QuestFileError.h"
#include "questfiles/RichTextDocument.h"
#include "tests/common/WorkFolder.h"
#include "viewer/QuestCatalogue.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtTest>

#include <algorithm>

using questfiles::QuestFileError;
using questfiles::RichTextDocument;
namespace Store = questfiles::QuestDocumentStore;

namespace {

// Made absolute before any test changes the current folder: on Windows a path without a drive
// letter would name a folder on the drive of the current folder.
const QString SourceData = QFileInfo(QStringLiteral(SHIPPED_DATA_DIR)).absoluteFilePath();

// Each quest of the catalogue with the island it is listed under.
QList<QPair<QString, QString>> catalogueQuests() {
    QList<QPair<QString, QString>> quests;
    QString island;
    for (const QString& entry : viewer::questCatalogue()) {
        switch (viewer::entryKind(entry)) {
        case viewer::EntryKind::Divider:
            island = entry;
            island.remove(QLatin1Char('\\'));
            break;
        case viewer::EntryKind::Quest:
            quests.append({entry, island});
            break;
        case viewer::EntryKind::Blank:
            break;
        }
    }
    return quests;
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool copyTree(const QString& from, const QString& to) {
    if (!QDir().mkpath(to))
        return false;
    const QDir source(from);
    for (const QFileInfo& info :
         source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = to + QLatin1Char('/') + info.fileName();
        if (info.isDir() ? !copyTree(info.filePath(), target)
                         : !QFile::copy(info.filePath(), target))
            return false;
    }
    return true;
}

} // namespace

class ShippedDataTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void catalogueQuestHasItsWalkthrough_data();
    void catalogueQuestHasItsWalkthrough();
    void dataFolderHoldsOnlyCatalogueDocuments();
    void documentsAreRegeneratedFromTheirSources();
    void userFilesLoad();

private:
    testsupport::HeldFolder work_;
};

void ShippedDataTest::initTestCase() {
    QVERIFY2(QFileInfo(SourceData + QStringLiteral("/Data")).isDir(), qPrintable(SourceData));
    QVERIFY(work_.make(testsupport::WorkFolder::Layout::Empty));
    QVERIFY(copyTree(SourceData + QStringLiteral("/Data"), QStringLiteral("Data")));
    for (const QString& file : {Store::customQuestListPath(), Store::settingsPath()})
        QVERIFY(QFile::copy(SourceData + QLatin1Char('/') + file, file));
}

void ShippedDataTest::cleanupTestCase() {
    work_.drop();
}

void ShippedDataTest::catalogueQuestHasItsWalkthrough_data() {
    QTest::addColumn<QString>("quest");
    QTest::addColumn<QString>("island");
    const auto quests = catalogueQuests();
    QCOMPARE(quests.size(), 65);
    for (const auto& [quest, island] : quests)
        QTest::newRow(qPrintable(quest)) << quest << island;
}

// Loads the document the way the viewer does and checks that it is a walkthrough of that quest:
// real RTF, first line the quest's own name, second line the island it is listed under.
void ShippedDataTest::catalogueQuestHasItsWalkthrough() {
    QFETCH(QString, quest);
    QFETCH(QString, island);

    const QString path = Store::officialQuestPath(quest);
    QVERIFY2(QFileInfo(path).isFile(), qPrintable(QStringLiteral("missing: ") + path));
    QVERIFY2(readBytes(path).startsWith("{\\rtf"),
             qPrintable(path + QStringLiteral(" is not RTF")));

    RichTextDocument doc;
    try {
        doc.setFileName(path);
    } catch (const QuestFileError& e) {
        QFAIL(qPrintable(e.message()));
    }
    const QStringList lines = doc.text().split(QLatin1Char('\n'));
    QVERIFY(lines.size() > 4);
    QCOMPARE(lines.at(0), quest);
    QCOMPARE(lines.at(1), QStringLiteral("Island: ") + island);
    for (const QString& prefix :
         {QStringLiteral("Start: "), QStringLiteral("1. "), QStringLiteral("Reward: ")}) {
        const bool found = std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
            return line.startsWith(prefix);
        });
        QVERIFY2(found, qPrintable(QStringLiteral("no line starting with ") + prefix));
    }
}

// Kestrune can only ever open documents the catalogue names; anything else in Data/ is dead
// weight or a misspelt name (a quest whose document would then be missing).
void ShippedDataTest::dataFolderHoldsOnlyCatalogueDocuments() {
    QSet<QString> expected;
    for (const auto& entry : catalogueQuests())
        expected.insert(entry.first + QStringLiteral(".tqd"));

    const QDir data(SourceData + QStringLiteral("/Data"));
    QStringList strays;
    for (const QFileInfo& info :
         data.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (info.isDir() && info.fileName() == QStringLiteral("Custom Quests"))
            continue;
        if (!info.isFile() || !expected.contains(info.fileName()))
            strays << info.fileName();
    }
    QVERIFY2(strays.isEmpty(), qPrintable(QStringLiteral("not in the catalogue: ") +
                                          strays.join(QStringLiteral(", "))));
}

// Every document says exactly what its source in data/walkthroughs/ says, so the reviewed text is
// the shipped text; every source has its document.
void ShippedDataTest::documentsAreRegeneratedFromTheirSources() {
    QDirIterator it(SourceData + QStringLiteral("/walkthroughs"), {QStringLiteral("*.md")},
                    QDir::Files);
    int sources = 0;
    QStringList stale;
    while (it.hasNext()) {
        const QFileInfo source(it.next());
        if (source.completeBaseName() == QStringLiteral("README"))
            continue;
        ++sources;
        QString text = QString::fromUtf8(readBytes(source.filePath()));
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);

        RichTextDocument doc;
        try {
            doc.setFileName(Store::officialQuestPath(source.completeBaseName()));
        } catch (const QuestFileError& e) {
            stale << source.fileName() + QStringLiteral(" (") + e.message() + QLatin1Char(')');
            continue;
        }
        if (doc.text() != text)
            stale << source.fileName();
    }
    QVERIFY(sources > 0);
    QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("regenerate (make walkthroughs): ") +
                                         stale.join(QStringLiteral(", "))));
}

// The example custom quest loads through the custom quest path, the list names it, and the
// setting reads as the number 0.
void ShippedDataTest::userFilesLoad() {
    const QString example = QStringLiteral("My First Quest");
    RichTextDocument quest;
    quest.setFileName(Store::customQuestPath(example));
    QVERIFY(quest.text().startsWith(example + QLatin1Char('\n')));

    RichTextDocument list;
    list.setFileName(Store::customQuestListPath());
    QVERIFY(list.text().split(QLatin1Char('\n')).contains(example));

    RichTextDocument settings;
    settings.setFileName(Store::settingsPath());
    QCOMPARE(settings.text(), QStringLiteral("0"));
    bool isNumber = false;
    QCOMPARE(settings.text().toInt(&isNumber), 0);
    QVERIFY(isNumber);
}

QTEST_GUILESS_MAIN(ShippedDataTest)
#include "tst_shipped_data.moc"
