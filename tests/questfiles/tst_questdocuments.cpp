// Documents on disk: loading and what a failed load leaves, saves that never leave a broken file,
// the quest paths, and the deletion of a custom quest.
#include "QuestDocumentStore.h"
#include "QuestFileError.h"
#include "RichTextDocument.h"
#include "Rtf.h"
#include "TestDocuments.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace questfiles;
namespace Store = questfiles::QuestDocumentStore;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

RichTextDocument documentWithText(const QString& text) {
    RichTextDocument doc;
    doc.SetText(text);
    return doc;
}

QStringList folderEntries(const QString& dir) {
    return QDir(dir).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class QuestDocumentsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fileNameAndText();
    void loadsRtfAndPlainText();
    void failedLoad_data();
    void failedLoad();
    void unreadableFile();

    void savedOneReadsAsNumberOne();
    void saveReplacesTheWholeFile();
    void saveRefusesWriteProtectedFile();
    void saveNeedsTheFolder_data();
    void saveNeedsTheFolder();
    void failedSaveKeepsTheOldFile();
    void killedSavesLeaveOldOrNew();

    void paths_data();
    void paths();
    void refusedNames_data();
    void refusedNames();
    void deleteCustomQuest();
    void deleteCustomQuestRemovesLinksNotTargets();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString previousDir_;
};

void QuestDocumentsTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    previousDir_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir_->path()));
    QVERIFY(QDir().mkpath(QStringLiteral("Data/Custom Quests")));
}

void QuestDocumentsTest::cleanup() {
    QDir::setCurrent(previousDir_);
    // Give back write permission to whatever a test protected, so the folder can go.
    QProcess::execute(QStringLiteral("chmod"),
                      {QStringLiteral("-R"), QStringLiteral("u+rwX"), dir_->path()});
    dir_.reset();
}

void QuestDocumentsTest::fileNameAndText() {
    RichTextDocument doc;
    QCOMPARE(doc.FileName(), QString());
    QCOMPARE(doc.Text(), QString());

    doc.SetText(QStringLiteral("kept"));
    doc.SetFileName(QString());
    QCOMPARE(doc.FileName(), QString());
    QCOMPARE(doc.Text(), QStringLiteral("kept"));

    documentWithText(QStringLiteral("on disk")).SaveFile(QStringLiteral("a.tqd"));
    doc.SetFileName(QStringLiteral("a.tqd"));
    QCOMPARE(doc.FileName(), QStringLiteral("a.tqd"));
    QCOMPARE(doc.Text(), QStringLiteral("on disk"));

    // Unloading: "" forgets the path and keeps the content until the text is cleared.
    doc.SetFileName(QString());
    QCOMPARE(doc.FileName(), QString());
    QCOMPARE(doc.Text(), QStringLiteral("on disk"));
    doc.SetText(QString());
    QCOMPARE(doc.Text(), QString());
}

void QuestDocumentsTest::loadsRtfAndPlainText() {
    writeAll(QStringLiteral("Data/Errand.tqd"), "{\\rtf1\\ansi Go to {\\b Lighthaven}\\par Done}");
    writeAll(QStringLiteral("Data/Typed.tqd"), "typed in an editor\r\ncaf\xc3\xa9");
    RichTextDocument doc;
    doc.SetFileName(Store::OfficialQuestPath(QStringLiteral("Errand")));
    QCOMPARE(doc.Text(), QStringLiteral("Go to Lighthaven\nDone"));
    QVERIFY(doc.content().paragraphs.at(0).runs.at(1).format.bold);
    doc.SetFileName(Store::OfficialQuestPath(QStringLiteral("Typed")));
    QCOMPARE(doc.Text(), QString::fromUtf16(u"typed in an editor\ncafé"));
}

void QuestDocumentsTest::failedLoad_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("missing file") << "Data/Missing.tqd";
    QTest::newRow("missing folder") << "Nowhere/x.tqd";
    QTest::newRow("folder in place of the file") << "Data/Folder.tqd";
    QTest::newRow("dangling symlink") << "Data/Dangling.tqd";
    QTest::newRow("named pipe") << "Data/Pipe.tqd";
    QTest::newRow("device") << "/dev/zero";
    QTest::newRow("over 256 MiB") << "Data/Huge.tqd";
}

// A failed load raises an error naming the path, and leaves the document with no path and no
// content, whatever it held before.
void QuestDocumentsTest::failedLoad() {
    QFETCH(QString, path);
    QVERIFY(QDir().mkdir(QStringLiteral("Data/Folder.tqd")));
    QVERIFY(QFile::link(QStringLiteral("Data/Nothing.tqd"), QStringLiteral("Data/Dangling.tqd")));
    QCOMPARE(::mkfifo("Data/Pipe.tqd", 0644), 0);
    // One byte over the limit, and sparse: it costs no disk space.
    QFile huge(QStringLiteral("Data/Huge.tqd"));
    QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize((qint64(256) << 20) + 1));
    huge.close();

    documentWithText(QStringLiteral("old quest")).SaveFile(QStringLiteral("Data/Old.tqd"));
    RichTextDocument doc;
    doc.SetFileName(QStringLiteral("Data/Old.tqd"));
    QCOMPARE(doc.Text(), QStringLiteral("old quest"));
    try {
        doc.SetFileName(path);
        QFAIL("the load did not fail");
    } catch (const QuestFileError& e) {
        QCOMPARE(e.path(), path);
        QVERIFY(!e.reason().isEmpty());
        QVERIFY(QString::fromStdString(e.what()).contains(path));
    }
    QCOMPARE(doc.FileName(), QString());
    QCOMPARE(doc.Text(), QString());
    QVERIFY(doc.content().paragraphs.empty());
    QVERIFY(QFileInfo(QStringLiteral("Data/Folder.tqd")).isDir());
}

// A file the user may not read. As root every file is readable, so the load then runs in the
// helper program under the unprivileged user "nobody".
void QuestDocumentsTest::unreadableFile() {
    const QString path = QStringLiteral("Data/Locked.tqd");
    documentWithText(QStringLiteral("secret")).SaveFile(path);
    QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));

    if (::geteuid() != 0) {
        RichTextDocument doc;
        doc.SetText(QStringLiteral("before"));
        QVERIFY_THROWS_EXCEPTION(QuestFileError, doc.SetFileName(path));
        QCOMPARE(doc.FileName(), QString());
        QCOMPARE(doc.Text(), QString());
        return;
    }
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty())
        QSKIP("running as root and setpriv is missing: cannot make a file unreadable");
    QVERIFY(::chmod(qPrintable(dir_->path()), 0755) == 0);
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
    // Path of the error, then FileName and Text afterwards: both empty.
    QCOMPARE(out, QStringLiteral("error|%1||").arg(path));
    QCOMPARE(helper.exitCode(), 3);
}

void QuestDocumentsTest::savedOneReadsAsNumberOne() {
    documentWithText(QStringLiteral("1")).SaveFile(Store::SettingsPath());
    RichTextDocument settings;
    settings.SetFileName(Store::SettingsPath());
    bool ok = false;
    QCOMPARE(settings.Text().toInt(&ok), 1);
    QVERIFY(ok);
}

void QuestDocumentsTest::saveReplacesTheWholeFile() {
    const QString path = Store::CustomQuestListPath();
    writeAll(path, QByteArray(100000, 'x'));
    const RichTextDocument doc = documentWithText(QStringLiteral("Short list"));
    doc.SaveFile(path);
    QCOMPARE(readAll(path), WriteRtf(doc.content()));
    QCOMPARE(folderEntries(QStringLiteral(".")),
             QStringList({QStringLiteral("Data"), QStringLiteral("customquestlist.tqd")}));
}

// Renaming over a read-only file would work on this platform (for root even writing it would):
// the save is refused and the file stays as it was, still read-only.
void QuestDocumentsTest::saveRefusesWriteProtectedFile() {
    const QString path = Store::CustomQuestPath(QStringLiteral("Guarded"));
    documentWithText(QStringLiteral("original")).SaveFile(path);
    const QByteArray before = readAll(path);
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QVERIFY(QFile::setPermissions(path, readOnly));

    QVERIFY_THROWS_EXCEPTION(QuestFileError,
                             documentWithText(QStringLiteral("replaced")).SaveFile(path));
    QCOMPARE(readAll(path), before);
    const auto writeBits =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    QVERIFY(!(QFile::permissions(path) & writeBits));
    QCOMPARE(folderEntries(QStringLiteral("Data/Custom Quests")),
             QStringList(QStringLiteral("Guarded.tqd")));
}

void QuestDocumentsTest::saveNeedsTheFolder_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("mustNotExist");
    QTest::newRow("missing folder") << "Nowhere/x.tqd"
                                    << "Nowhere";
    QTest::newRow("missing inner folder") << "Data/Gone/x.tqd"
                                          << "Data/Gone";
    QTest::newRow("folder in place of the file") << "Data/Custom Quests"
                                                 << "";
    QTest::newRow("no path") << ""
                             << "";
}

void QuestDocumentsTest::saveNeedsTheFolder() {
    QFETCH(QString, path);
    QFETCH(QString, mustNotExist);
    try {
        documentWithText(QStringLiteral("x")).SaveFile(path);
        QFAIL("the save did not fail");
    } catch (const QuestFileError& e) {
        QCOMPARE(e.path(), path);
        QVERIFY(!e.reason().isEmpty());
    }
    if (!mustNotExist.isEmpty())
        QVERIFY2(!QFileInfo::exists(mustNotExist), "a folder was created");
    QVERIFY(QFileInfo(QStringLiteral("Data/Custom Quests")).isDir());
}

// A save that fails while writing (here: the file-size limit of the process is too small for
// the new document) raises an error, keeps the old file and leaves no temporary file behind.
void QuestDocumentsTest::failedSaveKeepsTheOldFile() {
    const QString path = Store::CustomQuestPath(QStringLiteral("Big"));
    documentWithText(QStringLiteral("old and small")).SaveFile(path);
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
        large.SaveFile(path);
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
void QuestDocumentsTest::killedSavesLeaveOldOrNew() {
    const QString path = Store::CustomQuestPath(QStringLiteral("Killed"));
    constexpr int kParagraphs = 6000; // as in the helper
    const QByteArray a = WriteRtf(testdocs::largeDocument(1, kParagraphs));
    const QByteArray b = WriteRtf(testdocs::largeDocument(2, kParagraphs));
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

void QuestDocumentsTest::paths_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("official");
    QTest::addColumn<QString>("custom");
    QTest::newRow("plain") << "Errand"
                           << "Data/Errand.tqd"
                           << "Data/Custom Quests/Errand.tqd";
    QTest::newRow("apostrophe and blank") << "Balork's Evil"
                                          << "Data/Balork's Evil.tqd"
                                          << "Data/Custom Quests/Balork's Evil.tqd";
    QTest::newRow("blanks kept") << " x "
                                 << "Data/ x .tqd"
                                 << "Data/Custom Quests/ x .tqd";
    QTest::newRow("empty name") << ""
                                << "Data/.tqd"
                                << "Data/Custom Quests/.tqd";
    QTest::newRow("case kept") << "LoWeR"
                               << "Data/LoWeR.tqd"
                               << "Data/Custom Quests/LoWeR.tqd";
    QTest::newRow("wildcards are characters") << "*?[a]"
                                              << "Data/*?[a].tqd"
                                              << "Data/Custom Quests/*?[a].tqd";
    QTest::newRow("dots") << ".."
                          << "Data/...tqd"
                          << "Data/Custom Quests/...tqd";
    QTest::newRow("non-ASCII") << QString::fromUtf16(u"Ærø 日本")
                               << QString::fromUtf16(u"Data/Ærø 日本.tqd")
                               << QString::fromUtf16(u"Data/Custom Quests/Ærø 日本.tqd");
}

void QuestDocumentsTest::paths() {
    QFETCH(QString, name);
    QFETCH(QString, official);
    QFETCH(QString, custom);
    QCOMPARE(Store::OfficialQuestPath(name), official);
    QCOMPARE(Store::CustomQuestPath(name), custom);
    QCOMPARE(Store::CustomQuestListPath(), QStringLiteral("customquestlist.tqd"));
    QCOMPARE(Store::SettingsPath(), QStringLiteral("settings.tqd"));
    // The name is usable as given: a document saved under it loads back.
    documentWithText(QStringLiteral("ok")).SaveFile(custom);
    RichTextDocument doc;
    doc.SetFileName(custom);
    QCOMPARE(doc.Text(), QStringLiteral("ok"));
}

void QuestDocumentsTest::refusedNames_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("slash") << "a/b";
    QTest::newRow("leading slash") << "/etc/passwd";
    QTest::newRow("parent folder") << "../customquestlist";
    QTest::newRow("backslash") << "a\\b";
    QTest::newRow("NUL") << QString(QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b"));
}

// A name that could reach outside the quest folder is refused before the file system is touched.
void QuestDocumentsTest::refusedNames() {
    QFETCH(QString, name);
    documentWithText(QStringLiteral("list")).SaveFile(Store::CustomQuestListPath());
    QVERIFY(!Store::IsUsableQuestName(name));
    QVERIFY_THROWS_EXCEPTION(QuestFileError, Store::OfficialQuestPath(name));
    QVERIFY_THROWS_EXCEPTION(QuestFileError, Store::CustomQuestPath(name));
    QVERIFY_THROWS_EXCEPTION(QuestFileError, Store::DeleteCustomQuest(name));
    QVERIFY(QFileInfo::exists(Store::CustomQuestListPath()));
}

void QuestDocumentsTest::deleteCustomQuest() {
    const QString folder = QStringLiteral("Data/Custom Quests");
    for (const char* name : {"One", "Two", "", "*"})
        documentWithText(QStringLiteral("q"))
            .SaveFile(Store::CustomQuestPath(QString::fromUtf8(name)));
    documentWithText(QStringLiteral("official"))
        .SaveFile(Store::OfficialQuestPath(QStringLiteral("One")));
    QVERIFY(QDir().mkdir(folder + QStringLiteral("/Folder.tqd")));

    // Exactly the one file.
    Store::DeleteCustomQuest(QStringLiteral("One"));
    QCOMPARE(folderEntries(folder),
             QStringList({QStringLiteral("*.tqd"), QStringLiteral(".tqd"),
                          QStringLiteral("Folder.tqd"), QStringLiteral("Two.tqd")}));
    QVERIFY(QFileInfo::exists(Store::OfficialQuestPath(QStringLiteral("One"))));

    // A second time there is nothing to delete.
    QVERIFY_THROWS_EXCEPTION(QuestFileError, Store::DeleteCustomQuest(QStringLiteral("One")));
    // Never a folder.
    QVERIFY_THROWS_EXCEPTION(QuestFileError, Store::DeleteCustomQuest(QStringLiteral("Folder")));
    QVERIFY(QFileInfo(folder + QStringLiteral("/Folder.tqd")).isDir());
    // No wildcards: "T*" names no file; "*" names the file literally called "*.tqd".
    QVERIFY_THROWS_EXCEPTION(QuestFileError, Store::DeleteCustomQuest(QStringLiteral("T*")));
    Store::DeleteCustomQuest(QStringLiteral("*"));
    QCOMPARE(folderEntries(folder),
             QStringList({QStringLiteral(".tqd"), QStringLiteral("Folder.tqd"),
                          QStringLiteral("Two.tqd")}));
    QVERIFY_THROWS_EXCEPTION(QuestFileError, Store::DeleteCustomQuest(QStringLiteral("*")));
    // The empty name is the document ".tqd".
    Store::DeleteCustomQuest(QString());
    QCOMPARE(folderEntries(folder),
             QStringList({QStringLiteral("Folder.tqd"), QStringLiteral("Two.tqd")}));
}

// A symbolic link in the quest folder is the document the name gives: the link goes, whether its
// target is missing or is a document elsewhere, which stays.
void QuestDocumentsTest::deleteCustomQuestRemovesLinksNotTargets() {
    const QString folder = QStringLiteral("Data/Custom Quests");
    documentWithText(QStringLiteral("kept")).SaveFile(QStringLiteral("Data/Target.tqd"));
    QVERIFY(
        QFile::link(QStringLiteral("../Nothing.tqd"), folder + QStringLiteral("/Dangling.tqd")));
    QVERIFY(QFile::link(QStringLiteral("../Target.tqd"), folder + QStringLiteral("/Linked.tqd")));
    Store::DeleteCustomQuest(QStringLiteral("Dangling"));
    Store::DeleteCustomQuest(QStringLiteral("Linked"));
    QVERIFY(!QFileInfo(folder + QStringLiteral("/Dangling.tqd")).isSymLink());
    QVERIFY(!QFileInfo(folder + QStringLiteral("/Linked.tqd")).isSymLink());
    RichTextDocument target;
    target.SetFileName(QStringLiteral("Data/Target.tqd"));
    QCOMPARE(target.Text(), QStringLiteral("kept"));
    QVERIFY_THROWS_EXCEPTION(QuestFileError, Store::DeleteCustomQuest(QStringLiteral("Dangling")));
}

QTEST_GUILESS_MAIN(QuestDocumentsTest)
#include "tst_questdocuments.moc"
