/*
 * Runs the tqd program as a child process and checks its exit status, standard output and standard
 * error for the new, text, check and find commands, for usage errors and for help. Every test goes
 * through tqd(), which starts the binary (or setpriv running it as another user), writes the given
 * input, closes standard input and waits up to a minute. Test files are written with relative
 * names, and tqd runs without a working folder unless one is given, so both resolve against the
 * current folder; only find passes a folder under folder_. Files stay between tests, since folder_
 * is made once in initTestCase and dropped in cleanupTestCase.
 */
#include "tests/common/WorkFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// exitCode stays -1 when the program does not start, times out or crashes, so an expected code of
// 0, 1 or 2 cannot match in those cases.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Made absolute before the test changes the current folder: on Windows a path without a drive
// letter would name a file on the drive of the current folder.
const QString& tqdBinary() {
    // A function-local static, computed on the first call and then kept; initTestCase calls it
    // before making folder_, which fixes the path first.
    static const QString path = QFileInfo(QStringLiteral(TQD_BINARY)).absoluteFilePath();
    return path;
}

// When asUser is given, setpriv receives it as both user and group id; an empty workingFolder
// keeps the current folder.
Run tqd(const QStringList& args, const QByteArray& input = {}, const QString& asUser = {},
        const QString& workingFolder = {}) {
    QProcess process;
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    if (asUser.isEmpty()) {
        process.setProgram(tqdBinary());
        process.setArguments(args);
    } else {
        // setpriv sets the real and effective user and group ids and clears supplementary groups,
        // then runs tqd with the same arguments.
        process.setProgram(QStringLiteral("setpriv"));
        process.setArguments(QStringList{QStringLiteral("--reuid=") + asUser,
                                         QStringLiteral("--regid=") + asUser,
                                         QStringLiteral("--clear-groups"), tqdBinary()} +
                             args);
    }
    process.start();
    // A process that cannot start gives the default Run, with exitCode -1.
    if (!process.waitForStarted())
        return {};
    // Closing the write channel gives tqd end of input after these bytes, even when there are
    // none; without it, a command reading standard input would wait until the timeout.
    process.write(input);
    process.closeWriteChannel();
    // Sixty seconds; on timeout the process is killed and waited for, so it has ended before
    // QProcess is destroyed.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    Run run;
    // A crash reports -1 instead of whatever exitCode() holds.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // Read after the process ends, so both streams are complete.
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
#ifdef Q_OS_WIN
    // A console program's text ends its lines with CR LF there.
    run.out.replace("\r\n", "\n");
    run.err.replace("\r\n", "\n");
#endif
    return run;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // WriteOnly truncates an existing file; a failing QVERIFY here records the failure but returns
    // only from writeFile, so the calling test goes on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class TestTqd : public QObject {
    Q_OBJECT

    testsupport::HeldFolder folder_;

private slots:
    void initTestCase() {
        // Checked first, so tqdBinary() fixes its absolute path before folder_ is made.
        QVERIFY(QFileInfo(tqdBinary()).isExecutable());
        QVERIFY(folder_.make(testsupport::WorkFolder::Layout::Empty));
    }
    void cleanupTestCase() { folder_.drop(); }

    // What `new` reads is what `text` prints: one paragraph per line, the text kept exactly.
    void newThenText_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("printed");
        QTest::newRow("lines") << QByteArray("Errand\nIsland: Arakas\n")
                               << QByteArray("Errand\nIsland: Arakas\n");
        QTest::newRow("blank lines kept") << QByteArray("a\n\n\nb\n") << QByteArray("a\n\n\nb\n");
        QTest::newRow("blank last line kept") << QByteArray("a\n\n") << QByteArray("a\n\n");
        // Braces and backslashes are RTF's own characters; they must come back as typed, not be
        // read as RTF groups or control words.
        QTest::newRow("RTF's own characters")
            << QByteArray("{braces} \\back\\slash\\ \\par {\\rtf1}\n")
            << QByteArray("{braces} \\back\\slash\\ \\par {\\rtf1}\n");
        QTest::newRow("tab") << QByteArray("Reward:\t500 gold\n")
                             << QByteArray("Reward:\t500 gold\n");
        QTest::newRow("beyond ASCII")
            << QByteArray("Élan, Müller, “quoted” – ÿ €\n日本語 한국어 Ωμέγα\n")
            << QByteArray("Élan, Müller, “quoted” – ÿ €\n日本語 한국어 Ωμέγα\n");
        QTest::newRow("beyond the BMP")
            << QByteArray("dragon 🐉 and 𝄞\n") << QByteArray("dragon 🐉 and 𝄞\n");
        // CR LF pairs become LF, and input without a final break gains one: "1" prints as "1\n".
        QTest::newRow("CRLF lines") << QByteArray("one\r\ntwo\r\n") << QByteArray("one\ntwo\n");
        QTest::newRow("no final line break") << QByteArray("1") << QByteArray("1\n");
        // A leading byte order mark is dropped, and empty input prints nothing at all.
        QTest::newRow("BOM dropped") << QByteArray("\xEF\xBB\xBFStart\n") << QByteArray("Start\n");
        QTest::newRow("empty input") << QByteArray() << QByteArray();
    }
    void newThenText() {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, printed);
        // The apostrophe and the space reach tqd unchanged, since QProcess passes arguments
        // without a shell.
        const QString file = QStringLiteral("Balork's Evil.tqd");
        // Written twice: the second write replaces the first document whole.
        QCOMPARE(tqd({QStringLiteral("new"), file}, "something else\nentirely\n").exitCode, 0);
        const Run made = tqd({QStringLiteral("new"), file}, input);
        QCOMPARE(made.exitCode, 0);
        QCOMPARE(made.err, QByteArray());
        // Even plain input is stored as RTF; on failure the first 40 bytes are shown.
        QVERIFY2(readFile(file).startsWith("{\\rtf1"), readFile(file).left(40).constData());

        const Run shown = tqd({QStringLiteral("text"), file});
        QCOMPARE(shown.exitCode, 0);
        QCOMPARE(shown.err, QByteArray());
        // Compared as strings, so a failure prints readable text.
        QCOMPARE(QString::fromUtf8(shown.out), QString::fromUtf8(printed));
    }

    void newRefusesWhatItCannotWrite() {
        writeFile(QStringLiteral("keep.tqd"), "{\\rtf1 old}");
        // Not UTF-8: nothing is written, the old document stays.
        Run run = tqd({QStringLiteral("new"), QStringLiteral("keep.tqd")}, "caf\xE9\n");
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("UTF-8"), run.err.constData());
        QCOMPARE(readFile(QStringLiteral("keep.tqd")), QByteArray("{\\rtf1 old}"));

        // A folder that does not exist is not created.
        run = tqd({QStringLiteral("new"), QStringLiteral("Data/Custom Quests/x.tqd")}, "x\n");
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("Data/Custom Quests/x.tqd"), run.err.constData());
        QVERIFY(!QFileInfo::exists(QStringLiteral("Data")));

        // A folder where the document should be.
        QVERIFY(QDir().mkpath(QStringLiteral("folder.tqd")));
        // A folder in the document's place gives exit 1 and stays a folder.
        run = tqd({QStringLiteral("new"), QStringLiteral("folder.tqd")}, "x\n");
        QCOMPARE(run.exitCode, 1);
        QVERIFY(QFileInfo(QStringLiteral("folder.tqd")).isDir());
    }

    void textGoesOnPastABadFile() {
        writeFile(QStringLiteral("one.tqd"), "{\\rtf1\\ansi first\\par}");
        writeFile(QStringLiteral("two.txt"), "second, typed in an editor");
        // bad lists the names expected on standard error; one.tqd and two.txt are readable.
        QStringList files{QStringLiteral("one.tqd"), QStringLiteral("missing.tqd")};
        QByteArrayList bad{"missing.tqd"};
#ifdef Q_OS_UNIX
        // A pipe with no writer would block a plain read for ever: it is refused instead.
        QCOMPARE(::mkfifo("pipe.tqd", 0600), 0);
        files << QStringLiteral("pipe.tqd");
        bad << "pipe.tqd";
#endif
        files << QStringLiteral("two.txt");
        // All files go in one run, with the bad ones in the middle.
        const Run run = tqd(QStringList{QStringLiteral("text")} + files);
        QCOMPARE(run.exitCode, 1);
        // Output from files on both sides of the bad ones shows that tqd went on: the RTF of
        // one.tqd prints "first\n", and the plain text gains a final line break.
        QVERIFY(run.out.startsWith("first\n"));
        QVERIFY(run.out.endsWith("second, typed in an editor\n"));
        for (const QByteArray& name : bad)
            QVERIFY2(run.err.contains(name), run.err.constData());
        // One error line per bad file, and no more.
        QCOMPARE(run.err.count('\n'), bad.size());
    }

    // "-" reads the document from standard input; a plain-text file's last line break opens no
    // blank line, so `text` prints a file "a\nb\n" as it is, and `check` counts two paragraphs.
    void textFromStandardInput() {
        // \par ends a paragraph, so this RTF prints "one\ntwo\n".
        Run run = tqd({QStringLiteral("text"), QStringLiteral("-")}, "{\\rtf1\\ansi one\\par two}");
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray("one\ntwo\n"));
        run = tqd({QStringLiteral("text"), QStringLiteral("-")}, "a\nb\n");
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray("a\nb\n"));
        writeFile(QStringLiteral("typed.txt"), "a\nb\n");
        run = tqd({QStringLiteral("check"), QStringLiteral("typed.txt")});
        // The file's final break opens no third paragraph.
        QVERIFY2(run.out.contains("2 paragraphs"), run.out.constData());
        QCOMPARE(tqd({QStringLiteral("text"), QStringLiteral("typed.txt")}).out,
                 QByteArray("a\nb\n"));
    }

    // Binary data is refused, not printed: from a file and from standard input.
    void binaryIsRefused() {
        // Split into two literals so that E is not read as part of the hex escape; the explicit
        // length of 10 keeps the three zero bytes, which would otherwise end the array at the
        // first one.
        const QByteArray binary("\x7f"
                                "ELF\x02\x01\x01\0\0\0",
                                10);
        writeFile(QStringLiteral("program.tqd"), binary);
        for (const QStringList& args :
             {QStringList{QStringLiteral("text"), QStringLiteral("program.tqd")},
              QStringList{QStringLiteral("check"), QStringLiteral("program.tqd")},
              QStringList{QStringLiteral("text"), QStringLiteral("-")}}) {
            // The same bytes go to standard input each time; only the "-" case reads them.
            const Run run = tqd(args, binary);
            QCOMPARE(run.exitCode, 1);
            QCOMPARE(run.out, QByteArray());
            QVERIFY2(run.err.contains("not a quest document: it holds binary data"),
                     run.err.constData());
        }
    }

    void check() {
        writeFile(QStringLiteral("good.tqd"), "{\\rtf1\\ansi a\\par b}");
        writeFile(QStringLiteral("typed.tqd"), "just text\n");
        writeFile(QStringLiteral("empty.tqd"), "");
        QVERIFY(QDir().mkpath(QStringLiteral("afolder")));

        // One output line per file, in argument order, with nothing on standard error; the empty
        // file also loads.
        Run run = tqd({QStringLiteral("check"), QStringLiteral("good.tqd"),
                       QStringLiteral("typed.tqd"), QStringLiteral("empty.tqd")});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QByteArray());
        const QList<QByteArray> lines = run.out.trimmed().split('\n');
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines[0].startsWith("good.tqd: loads (RTF"), lines[0].constData());
        QVERIFY2(lines[1].startsWith("typed.tqd: loads (plain text"), lines[1].constData());
        QVERIFY2(lines[2].startsWith("empty.tqd: loads"), lines[2].constData());

        // A missing file and a folder make the exit status 1, while good.tqd is still reported on
        // standard output.
        run = tqd({QStringLiteral("check"), QStringLiteral("good.tqd"),
                   QStringLiteral("nothing.tqd"), QStringLiteral("afolder")});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.out.startsWith("good.tqd: loads"));
        QVERIFY2(run.err.contains("nothing.tqd: does not load"), run.err.constData());
        QVERIFY2(run.err.contains("afolder: does not load"), run.err.constData());
        QVERIFY(run.err.contains("folder"));
    }

#ifdef Q_OS_UNIX
    // Permission bits stop nothing for root, so the unreadable case runs as an unprivileged user.
    void checkUnreadable() {
        if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
            QSKIP("setpriv is not installed: cannot run as an unprivileged user");
        // Made under /tmp rather than in the test folder, so the unprivileged user can reach it;
        // the XXXXXX part is replaced by a unique name.
        QTemporaryDir open(QStringLiteral("/tmp/tqd-unreadable-XXXXXX"));
        QVERIFY(open.isValid());
        // Mode 0705: others may enter and list the folder but not write in it.
        QVERIFY(QFile::setPermissions(open.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                       QFile::ExeOwner | QFile::ReadOther |
                                                       QFile::ExeOther));
        const QString secret = open.filePath(QStringLiteral("secret.tqd"));
        writeFile(secret, "{\\rtf1 hidden}");
        // Mode 0600: readable by its owner only.
        QVERIFY(QFile::setPermissions(secret, QFile::ReadOwner | QFile::WriteOwner));
        // The probe runs as user id 65534; if tqd cannot even print its help there, the test is
        // skipped.
        const Run probe = tqd({QStringLiteral("--help")}, {}, QStringLiteral("65534"));
        if (probe.exitCode != 0)
            QSKIP("cannot run tqd as the unprivileged user 65534 here");

        const Run run = tqd({QStringLiteral("check"), secret}, {}, QStringLiteral("65534"));
        // If that user can read the file anyway, the test is skipped instead of failing.
        if (run.exitCode == 0)
            QSKIP("an unprivileged user can read a file of mode 0600 here");
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("secret.tqd: does not load"), run.err.constData());
        // "ermission" matches both "Permission" and "permission".
        QVERIFY2(run.err.contains("ermission"), run.err.constData());
    }
#endif

    // `find` over a quest folder: one line per quest, best first, and the exit status says
    // whether anything was found.
    void find_data() {
        QTest::addColumn<QStringList>("args");
        // An empty folder runs tqd in the current folder; a name runs it in that folder under
        // folder_.
        QTest::addColumn<QString>("folder"); // where tqd runs, under the test folder
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("lines");
        const QString quests = QStringLiteral("quests");
        const QStringList kalastor{
            QStringLiteral("Kalastor Again (Custom Quest): Kalastor is back."),
            QStringLiteral("Orcish Wristband (Raven's Dust): Start: Kalastor, at the orc camp."),
            QStringLiteral("Errand (Arakas): Say \"kalastor\" to him.")};
        // Three quests match, the custom one first and then the two official ones; the broken
        // custom quest never appears, although its bytes contain the word.
        QTest::newRow("best first")
            << QStringList{"find", "kalastor", "--in", quests} << QString() << 0 << kalastor;
        // Matching ignores case, and without --in tqd searches the folder it runs in.
        QTest::newRow("the current folder")
            << QStringList{"find", "KALASTOR"} << quests << 0 << kalastor;
        QTest::newRow("folder first, words after")
            << QStringList{"find", "--in", quests, "eye", "tarantula"} << QString() << 0
            << QStringList{QStringLiteral("Tarantula Eyes (Raven's Dust): Say \"tarantula eyes\"."),
                           QStringLiteral("Orcish Wristband (Raven's Dust): He wants two pairs "
                                          "of tarantula eyes.")};
        // A single argument with a blank is taken as a phrase, and "eyes tarantula" appears in no
        // document, so the exit status is 1.
        QTest::newRow("an argument with a blank is a phrase")
            << QStringList{"find", "eyes tarantula"} << quests << 1 << QStringList{};
        QTest::newRow("a quoted phrase")
            << QStringList{"find", "\"pairs of tarantula\""} << quests << 0
            << QStringList{QStringLiteral("Orcish Wristband (Raven's Dust): He wants two pairs "
                                          "of tarantula eyes.")};
        // After -- a leading dash is part of the word, not an option.
        QTest::newRow("a word after --")
            << QStringList{"find", "--", "-orc"} << quests << 0
            << QStringList{QStringLiteral("Orcish Wristband (Raven's Dust): Start: "
                                          "Kalastor, at the orc camp.")};
        QTest::newRow("nothing found")
            << QStringList{"find", "zebra"} << quests << 1 << QStringList{};
        // The folder "nowhere" does not exist, so tqd finds nothing and exits 1.
        QTest::newRow("a folder without quests")
            << QStringList{"find", "kalastor", "--in", "nowhere"} << QString() << 1
            << QStringList{};
    }
    void find() {
        QFETCH(QStringList, args);
        QFETCH(QString, folder);
        QFETCH(int, exitCode);
        QFETCH(QStringList, lines);
        const QString quests = QStringLiteral("quests/");
        // The same quests are written for every row, replacing the files each time.
        QVERIFY(QDir().mkpath(quests + QStringLiteral("Data/Custom Quests")));
        writeFile(quests + QStringLiteral("Data/Errand.tqd"),
                  "Errand\nStart: Gregor, at the gate.\nSay \"kalastor\" to him.\n");
        writeFile(quests + QStringLiteral("Data/Tarantula Eyes.tqd"),
                  "Tarantula Eyes\nStart: Aloysius, in the castle of Silversky.\n"
                  "Say \"tarantula eyes\".\n");
        writeFile(quests + QStringLiteral("Data/Orcish Wristband.tqd"),
                  "Orcish Wristband\nStart: Kalastor, at the orc camp.\n"
                  "He wants two pairs of tarantula eyes.\n");
        writeFile(quests + QStringLiteral("Data/Custom Quests/Kalastor Again.tqd"),
                  "{\\rtf1\\ansi Kalastor is back.\\par}");
        writeFile(quests + QStringLiteral("Data/Custom Quests/Broken.tqd"),
                  QByteArray("\0\1kalastor\0", 11));

        const Run run = tqd(args, {}, {}, folder.isEmpty() ? QString() : folder_->filePath(folder));
        QCOMPARE(run.exitCode, exitCode);
        const QString out = QString::fromUtf8(run.out);
        // An empty output compares as an empty list; splitting an empty string would give one
        // empty entry.
        QCOMPARE(out.isEmpty() ? QStringList() : out.trimmed().split(u'\n'), lines);
        // With no Data folder, only that message is checked.
        if (args.contains(QStringLiteral("nowhere"))) {
            QVERIFY2(run.err.contains("has no \"Data\" folder"), run.err.constData());
            return;
        }
        // The binary custom quest is named; the 62 missing walkthroughs are counted in one line.
        QVERIFY2(run.err.contains("Broken.tqd: not a quest document"), run.err.constData());
        // 62 of 65 missing leaves 3, the three plain-text quests written in Data.
        QVERIFY2(run.err.contains("62 of the 65 official walkthroughs are missing"),
                 run.err.constData());
        // Exactly two lines: the broken quest and the count.
        QCOMPARE(run.err.count('\n'), 2);
    }

    void usage_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("nothing") << QStringList{};
        QTest::newRow("unknown command")
            << QStringList{QStringLiteral("print"), QStringLiteral("a")};
        QTest::newRow("text without file") << QStringList{QStringLiteral("text")};
        QTest::newRow("check without file") << QStringList{QStringLiteral("check")};
        QTest::newRow("new without file") << QStringList{QStringLiteral("new")};
        QTest::newRow("new with two files")
            << QStringList{QStringLiteral("new"), QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("unknown option")
            << QStringList{QStringLiteral("text"), QStringLiteral("-x")};
        QTest::newRow("find without words") << QStringList{QStringLiteral("find")};
        QTest::newRow("find with a folder, no words")
            << QStringList{QStringLiteral("find"), QStringLiteral("--in"), QStringLiteral("a")};
        QTest::newRow("find --in without folder")
            << QStringList{QStringLiteral("find"), QStringLiteral("x"), QStringLiteral("--in")};
        QTest::newRow("find --in twice")
            << QStringList{QStringLiteral("find"), QStringLiteral("x"),    QStringLiteral("--in"),
                           QStringLiteral("a"),    QStringLiteral("--in"), QStringLiteral("b")};
        QTest::newRow("find, unknown option")
            << QStringList{QStringLiteral("find"), QStringLiteral("-x"), QStringLiteral("y")};
        QTest::newRow("find, punctuation only")
            << QStringList{QStringLiteral("find"), QStringLiteral("..."), QStringLiteral("-")};
    }
    void usage() {
        QFETCH(QStringList, args);
        // Input is given so that a command wrongly taken as new would have something to write;
        // afterwards no file a or b may exist.
        const Run run = tqd(args, "would be a document\n");
        QCOMPARE(run.exitCode, 2);
        // Each error starts with the program name and includes the usage text, and nothing goes to
        // standard output.
        QVERIFY2(run.err.startsWith("tqd: "), run.err.constData());
        QVERIFY(run.err.contains("Usage:"));
        QCOMPARE(run.out, QByteArray());
        QVERIFY(!QFileInfo::exists(QStringLiteral("a")) && !QFileInfo::exists(QStringLiteral("b")));
    }

    void help() {
        const Run run = tqd({QStringLiteral("--help")});
        QCOMPARE(run.exitCode, 0);
        // Help goes to standard output with exit status 0, unlike the usage errors.
        QVERIFY(run.out.contains("tqd text FILE..."));
        QVERIFY(run.out.contains("tqd new FILE"));
        QVERIFY(run.out.contains("tqd check FILE..."));
        QVERIFY(run.out.contains("tqd find WORDS... [--in FOLDER]"));
    }

    void dashDashEndsOptions() {
        QCOMPARE(
            tqd({QStringLiteral("new"), QStringLiteral("--"), QStringLiteral("-odd.tqd")}, "odd\n")
                .exitCode,
            0);
        // After -- the dash-led name is a file name: it was written above and is read back here
        // with the same guard.
        const Run run =
            tqd({QStringLiteral("text"), QStringLiteral("--"), QStringLiteral("-odd.tqd")});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray("odd\n"));
    }
};

// Runs without a GUI; a core application is enough for QProcess and files.
QTEST_GUILESS_MAIN(TestTqd)
#include "test_tqd.moc"
