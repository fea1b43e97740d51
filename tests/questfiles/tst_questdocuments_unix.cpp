// Documents on disk, the cases only a POSIX system can set up: named pipes and devices, a file
// the user may not read, a save stopped by the file-size limit, saves killed mid-write, and
// symbolic links.
#include "questfiles/QuestDocumentStore.h"
#include "questfiles/QuestFileError.h"
#include "questfiles/RichTextDocument.h"
#include "tests/questfiles/DocumentFolder.h"
#include "tests/questfiles/TestDocuments.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace questfiles;
using namespace testdocs;
namespace Store = questfiles::QuestDocumentStore;

class UnixDocumentsTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        folder_.emplace();
        QVERIFY(folder_->isValid());
    }
    void cleanup() { folder_.reset(); }

    void failedLoad_data();
    void failedLoad();
    void unreadableFile();
    void failedSaveKeepsTheOldFile();
    void killedSavesLeaveOldOrNew();
    void deleteCustomQuestRemovesLinksNotTargets();

private:
    std::optional<testsupport::WorkFolder> folder_;
};

void UnixDocumentsTest::failedLoad_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("dangling symlink") << "Data/Dangling.tqd";
    QTest::newRow("named pipe") << "Data/Pipe.tqd";
    QTest::newRow("device") << "/dev/zero";
}

// A pipe with no writer would block a plain read for ever and a device never ends: both are
// refused, as is a link to nothing.
void UnixDocumentsTest::failedLoad() {
    QFETCH(QString, path);
    QVERIFY(QFile::link(QStringLiteral("Data/Nothing.tqd"), QStringLiteral("Data/Dangling.tqd")));
    QCOMPARE(::mkfifo("Data/Pipe.tqd", 0644), 0);
    expectFailedLoad(path);
}

// A file the user may not read. As root every file is readable, so the load then runs in the
// helper program under the unprivileged user "nobody".
void UnixDocumentsTest::unreadableFile() {
    const QString path = QStringLiteral("Data/Locked.tqd");
    documentWithText(QStringLiteral("secret")).saveFile(path);
    QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));

    if (::geteuid() != 0) {
        RichTextDocument doc;
        doc.setText(QStringLiteral("before"));
        QVERIFY_THROWS_EXCEPTION(QuestFileError, doc.setFileName(path));
        QCOMPARE(doc.fileName(), QString());
        QCOMPARE(doc.text(), QString());
        return;
    }
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty())
        QSKIP("running as root and setpriv is missing: cannot make a file unreadable");
    QVERIFY(::chmod(qPrintable(folder_->path()), 0755) == 0);
    QProcess helper;
    helper.start(setpriv, {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                           QStringLiteral("--clear-groups"), QStringLiteral(QUESTFILES_HELPER),
                           QStringLiteral("load"), path});
    QVERIFY(helper.waitForFinished(60000));
    const QString out = QString::fromLocal8Bit(helper.readAllStandardOutput()).trimmed();
    if (!out.startsWith(QLatin1String("error|")) && !out.startsWith(QLatin1String("loaded|")))
        QSKIP(qPrintable(QStringLiteral("the helper cannot run as user nobody here (%1): %2")
                             .arg(helper.exitCode())
                             .arg(QString::fromLocal8Bit(helper.readAllStandardError()))));
    // Path of the error, then fileName() and text() afterwards: both empty.
    QCOMPARE(out, QStringLiteral("error|%1||").arg(path));
    QCOMPARE(helper.exitCode(), 3);
}

// A save that fails while writing (here: the file-size limit of the process is too small for
// the new document) raises an error, keeps the old file and leaves no temporary file behind.
void UnixDocumentsTest::failedSaveKeepsTheOldFile() {
    const QString path = Store::customQuestPath(QStringLiteral("Big"));
    documentWithText(QStringLiteral("old and small")).saveFile(path);
    const QByteArray before = readAll(path);
    RichTextDocument large;
    large.setContent(testdocs::largeDocument(5, 2000));

    rlimit saved{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 64 * 1024;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool threw = false;
    try {
        large.saveFile(path);
    } catch (const QuestFileError&) {
        threw = true;
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(threw);
    QCOMPARE(readAll(path), before);
    QCOMPARE(folderEntries(QStringLiteral("Data/Custom Quests")),
             QStringList(QStringLiteral("Big.tqd")));
}

// A process saving a large document again and again is killed at random moments: the file on
// disk is always one whole document, the old or the new one, never a mix or a piece. The moments
// spread over about three saves, however long a save takes on this build.
void UnixDocumentsTest::killedSavesLeaveOldOrNew() {
    const QString path = Store::customQuestPath(QStringLiteral("Killed"));
    constexpr int kParagraphs = 6000; // as in the helper
    const QByteArray a = writeRtf(testdocs::largeDocument(1, kParagraphs));
    const QByteArray b = writeRtf(testdocs::largeDocument(2, kParagraphs));
    writeAll(path, a);

    QRandomGenerator random(4242);
    qint64 saveMicroseconds = 0;
    int sawA = 0;
    int sawB = 0;
    for (int round = 0; round < 30; ++round) {
        QProcess helper;
        helper.start(QStringLiteral(QUESTFILES_HELPER), {QStringLiteral("save-loop"), path});
        QVERIFY2(helper.waitForStarted(), qPrintable(helper.errorString()));
        while (!helper.canReadLine())
            QVERIFY(helper.waitForReadyRead(60000));
        QCOMPARE(helper.readLine(), QByteArray("ready\n"));
        if (round == 0) {
            // The first round measures how long one save takes.
            QElapsedTimer timer;
            timer.start();
            while (!helper.canReadLine())
                QVERIFY(helper.waitForReadyRead(60000));
            saveMicroseconds = std::max<qint64>(timer.nsecsElapsed() / 1000, 1000);
        } else {
            QThread::usleep(quint64(random.bounded(3 * saveMicroseconds)));
        }
        ::kill(pid_t(helper.processId()), SIGKILL);
        QVERIFY(helper.waitForFinished(60000));
        QCOMPARE(helper.exitStatus(), QProcess::CrashExit);

        const QByteArray now = readAll(path);
        if (now == a)
            ++sawA;
        else if (now == b)
            ++sawB;
        else
            QFAIL(qPrintable(QStringLiteral("round %1: the file is neither document (%2 bytes)")
                                 .arg(round)
                                 .arg(now.size())));
    }
    qInfo("one save takes %lld us; old document %d times, new document %d times", saveMicroseconds,
          sawA, sawB);
}

// Symbolic links: the link goes, never what it points to.
void UnixDocumentsTest::deleteCustomQuestRemovesLinksNotTargets() {
    const QString folder = QStringLiteral("Data/Custom Quests");
    documentWithText(QStringLiteral("kept")).saveFile(QStringLiteral("Data/Target.tqd"));
    QVERIFY(
        QFile::link(QStringLiteral("../Nothing.tqd"), folder + QStringLiteral("/Dangling.tqd")));
    QVERIFY(QFile::link(QStringLiteral("../Target.tqd"), folder + QStringLiteral("/Linked.tqd")));
    Store::deleteCustomQuest(QStringLiteral("Dangling"));
    Store::deleteCustomQuest(QStringLiteral("Linked"));
    QVERIFY(!QFileInfo(folder + QStringLiteral("/Dangling.tqd")).isSymLink());
    QVERIFY(!QFileInfo(folder + QStringLiteral("/Linked.tqd")).isSymLink());
    RichTextDocument target;
    target.setFileName(QStringLiteral("Data/Target.tqd"));
    QCOMPARE(target.text(), QStringLiteral("kept"));
    QVERIFY_THROWS_EXCEPTION(QuestFileError, Store::deleteCustomQuest(QStringLiteral("Dangling")));
}

QTEST_GUILESS_MAIN(UnixDocumentsTest)
#include "tst_questdocuments_unix.moc"
