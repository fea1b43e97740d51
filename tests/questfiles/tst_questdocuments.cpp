// Documents on disk: loading and what a failed load leaves, saves that never leave a broken file,
// the quest paths, and the deletion of a custom quest.
#include "questfiles/QuestDocumentStore.h"
#include "questfiles/QuestFileError.h"
#include "questfiles/RichTextDocument.h"
#include "questfiles/Rtf.h"
#include "tests/questfiles/DocumentFolder.h"
#include "tests/questfiles/TestDocuments.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace questfiles;
using namespace testdocs;
namespace Store = questfiles::QuestDocumentStore;

class QuestDocumentsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fileNameAndText();
    void loadsRtfAndPlainText();
    void modelOnlyWhenAskedFor_data();
    void modelOnlyWhenAskedFor();
    void failedLoad_data();
    void failedLoad();
    void binaryDataIsRefused_data();
    void binaryDataIsRefused();

    void savedOneReadsAsNumberOne();
    void saveReplacesTheWholeFile();
    void saveRefusesWriteProtectedFile();
    void saveNeedsTheFolder_data();
    void saveNeedsTheFolder();

    void paths_data();
    void paths();
    void refusedNames_data();
    void refusedNames();
    void nameRules_data();
    void nameRules();
    void letterCaseFollowsTheFileSystem();
    void deleteCustomQuest();

private:
    std::optional<testsupport::WorkFolder> folder_;
};

void QuestDocumentsTest::init() {
    folder_.emplace();
    QVERIFY(folder_->isValid());
}

void QuestDocumentsTest::cleanup() {
    folder_.reset();
}

void QuestDocumentsTest::fileNameAndText() {
    RichTextDocument doc;
    QCOMPARE(doc.fileName(), QString());
    QCOMPARE(doc.text(), QString());

    doc.setText(QStringLiteral("kept"));
    doc.setFileName(QString());
    QCOMPARE(doc.fileName(), QString());
    QCOMPARE(doc.text(), QStringLiteral("kept"));

    documentWithText(QStringLiteral("on disk")).saveFile(QStringLiteral("a.tqd"));
    doc.setFileName(QStringLiteral("a.tqd"));
    QCOMPARE(doc.fileName(), QStringLiteral("a.tqd"));
    QCOMPARE(doc.text(), QStringLiteral("on disk"));

    // Unloading: "" forgets the path and keeps the content until the text is cleared.
    doc.setFileName(QString());
    QCOMPARE(doc.fileName(), QString());
    QCOMPARE(doc.text(), QStringLiteral("on disk"));
    doc.setText(QString());
    QCOMPARE(doc.text(), QString());
}

void QuestDocumentsTest::loadsRtfAndPlainText() {
    writeAll(QStringLiteral("Data/Errand.tqd"), "{\\rtf1\\ansi Go to {\\b Lighthaven}\\par Done}");
    writeAll(QStringLiteral("Data/Typed.tqd"), "typed in an editor\r\ncaf\xc3\xa9");
    RichTextDocument doc;
    doc.setFileName(Store::officialQuestPath(QStringLiteral("Errand")));
    QCOMPARE(doc.text(), QStringLiteral("Go to Lighthaven\nDone"));
    QVERIFY(doc.content().format(doc.content().paragraphs.at(0).spans.at(1)).bold);
    doc.setFileName(Store::officialQuestPath(QStringLiteral("Typed")));
    QCOMPARE(doc.text(), QString::fromUtf16(u"typed in an editor\ncafé"));
}

// A loaded document gives its text, and says whether it has character formatting, without
// building the model; the model is built when its formats are asked for (or for a save) and then
// says the same. A save writes what reading and writing the file gives.
void QuestDocumentsTest::modelOnlyWhenAskedFor_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("formatted");
    QTest::newRow("plain RTF") << QByteArray("{\\rtf1\\ansi {\\fs40 Go} east\\par Done}")
                               << "Go east\nDone" << false;
    QTest::newRow("bold RTF") << QByteArray("{\\rtf1\\ansi Go {\\b east}\\line now}")
                              << "Go east\nnow" << true;
    QTest::newRow("struck out") << QByteArray("{\\rtf1 \\strike x}") << "x" << true;
    QTest::newRow("text file") << QByteArray("Go east\r\nDone\r\n") << "Go east\nDone" << false;
    QTest::newRow("empty file") << QByteArray() << "" << false;
}

void QuestDocumentsTest::modelOnlyWhenAskedFor() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(bool, formatted);
    writeAll(QStringLiteral("doc.tqd"), bytes);

    RichTextDocument doc;
    doc.setFileName(QStringLiteral("doc.tqd"));
    QCOMPARE(doc.text(), text);
    QCOMPARE(doc.hasCharacterFormatting(), formatted);
    QVERIFY(!doc.hasModel());

    RichTextDocument asked;
    asked.setFileName(QStringLiteral("doc.tqd"));
    QCOMPARE(asked.hasCharacterFormatting(), formatted); // before the text was read
    QVERIFY(!asked.hasModel());
    QVERIFY(asked.content() == readRtf(bytes));
    QVERIFY(asked.hasModel());
    QCOMPARE(asked.text(), text);
    QCOMPARE(asked.hasCharacterFormatting(), formatted);

    doc.saveFile(QStringLiteral("saved.tqd"));
    QVERIFY(doc.hasModel());
    QCOMPARE(readAll(QStringLiteral("saved.tqd")), writeRtf(readRtf(bytes)));

    // Whatever was loaded before, the model and what is known about it belong to the new file.
    writeAll(QStringLiteral("other.tqd"), "{\\rtf1 {\\i other}}");
    doc.setFileName(QStringLiteral("other.tqd"));
    QVERIFY(!doc.hasModel());
    QVERIFY(doc.hasCharacterFormatting());
    QCOMPARE(doc.text(), QStringLiteral("other"));
    doc.setText(QStringLiteral("plain now"));
    QVERIFY(!doc.hasCharacterFormatting());
}

// What cannot be loaded on every platform; a named pipe, a device and a dangling symbolic link are
// in tst_questdocuments_unix.
void QuestDocumentsTest::failedLoad_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("missing file") << "Data/Missing.tqd";
    QTest::newRow("missing folder") << "Nowhere/x.tqd";
    QTest::newRow("folder in place of the file") << "Data/Folder.tqd";
    // One byte over the size limit.
    QTest::newRow("over 256 MiB") << "Data/Huge.tqd";
}

void QuestDocumentsTest::failedLoad() {
    QFETCH(QString, path);
    QVERIFY(QDir().mkdir(QStringLiteral("Data/Folder.tqd")));
    // One byte over the limit, and sparse: it costs no disk space.
    QFile huge(QStringLiteral("Data/Huge.tqd"));
    QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize((qint64(256) << 20) + 1));
    huge.close();
    expectFailedLoad(path);
    QVERIFY(QFileInfo(QStringLiteral("Data/Folder.tqd")).isDir());
}

// NUL bytes outside RTF and without a UTF-16 or UTF-32 byte order mark: not a text document.
void QuestDocumentsTest::binaryDataIsRefused_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("refused");
    QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << true;
    QTest::newRow("one NUL in text") << QByteArray("quest\0text", 10) << true;
    QTest::newRow("UTF-8 BOM, then NUL") << QByteArray("\xef\xbb\xbf"
                                                       "a\0b",
                                                       6)
                                         << true;
    QTest::newRow("UTF-16 text") << QByteArray("\xff\xfe\x41\x00\x42\x00", 6) << false;
    QTest::newRow("UTF-32 text") << QByteArray("\xff\xfe\x00\x00\x41\x00\x00\x00", 8) << false;
    QTest::newRow("RTF with a NUL") << QByteArray("{\\rtf1 a\0b}", 11) << false;
    QTest::newRow("plain text") << QByteArray("no NUL here") << false;
}

void QuestDocumentsTest::binaryDataIsRefused() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, refused);
    writeAll(QStringLiteral("Data/Odd.tqd"), bytes);
    RichTextDocument doc;
    try {
        doc.setFileName(QStringLiteral("Data/Odd.tqd"));
        QVERIFY2(!refused, "binary data was loaded");
    } catch (const QuestFileError& e) {
        QVERIFY2(refused, qPrintable(e.reason()));
        QCOMPARE(e.reason(), QStringLiteral("not a quest document: it holds binary data"));
        QCOMPARE(doc.text(), QString());
    }
}

void QuestDocumentsTest::savedOneReadsAsNumberOne() {
    documentWithText(QStringLiteral("1")).saveFile(Store::settingsPath());
    RichTextDocument settings;
    settings.setFileName(Store::settingsPath());
    bool ok = false;
    QCOMPARE(settings.text().toInt(&ok), 1);
    QVERIFY(ok);
}

void QuestDocumentsTest::saveReplacesTheWholeFile() {
    const QString path = Store::customQuestListPath();
    writeAll(path, QByteArray(100000, 'x'));
    const RichTextDocument doc = documentWithText(QStringLiteral("Short list"));
    doc.saveFile(path);
    QCOMPARE(readAll(path), writeRtf(doc.content()));
    QCOMPARE(folderEntries(QStringLiteral(".")),
             QStringList({QStringLiteral("Data"), QStringLiteral("customquestlist.tqd")}));
}

// Renaming over a read-only file would work on this platform (for root even writing it would):
// the save is refused and the file stays as it was, still read-only.
void QuestDocumentsTest::saveRefusesWriteProtectedFile() {
    const QString path = Store::customQuestPath(QStringLiteral("Guarded"));
    documentWithText(QStringLiteral("original")).saveFile(path);
    const QByteArray before = readAll(path);
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QVERIFY(QFile::setPermissions(path, readOnly));

    QVERIFY_THROWS_EXCEPTION(QuestFileError,
                             documentWithText(QStringLiteral("replaced")).saveFile(path));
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
        documentWithText(QStringLiteral("x")).saveFile(path);
        QFAIL("the save did not fail");
    } catch (const QuestFileError& e) {
        QCOMPARE(e.path(), path);
        QVERIFY(!e.reason().isEmpty());
    }
    if (!mustNotExist.isEmpty())
        QVERIFY2(!QFileInfo::exists(mustNotExist), "a folder was created");
    QVERIFY(QFileInfo(QStringLiteral("Data/Custom Quests")).isDir());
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
    // Windows refuses a name ending in a blank or a dot (see nameRules).
    if (Store::isUsableQuestName(QStringLiteral(" x ")))
        QTest::newRow("blanks kept") << " x "
                                     << "Data/ x .tqd"
                                     << "Data/Custom Quests/ x .tqd";
    QTest::newRow("empty name") << ""
                                << "Data/.tqd"
                                << "Data/Custom Quests/.tqd";
    QTest::newRow("case kept") << "LoWeR"
                               << "Data/LoWeR.tqd"
                               << "Data/Custom Quests/LoWeR.tqd";
    QTest::newRow("brackets are characters") << "[a]"
                                             << "Data/[a].tqd"
                                             << "Data/Custom Quests/[a].tqd";
    if (Store::isUsableQuestName(QStringLiteral("..")))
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
    QCOMPARE(Store::officialQuestPath(name), official);
    QCOMPARE(Store::customQuestPath(name), custom);
    QCOMPARE(Store::customQuestListPath(), QStringLiteral("customquestlist.tqd"));
    QCOMPARE(Store::settingsPath(), QStringLiteral("settings.tqd"));
    // The name is usable as given: a document saved under it loads back.
    documentWithText(QStringLiteral("ok")).saveFile(custom);
    RichTextDocument doc;
    doc.setFileName(custom);
    QCOMPARE(doc.text(), QStringLiteral("ok"));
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
    documentWithText(QStringLiteral("list")).saveFile(Store::customQuestListPath());
    QVERIFY(!Store::isUsableQuestName(name));
    QVERIFY_THROWS_EXCEPTION(QuestFileError, Store::officialQuestPath(name));
    QVERIFY_THROWS_EXCEPTION(QuestFileError, Store::customQuestPath(name));
    QVERIFY_THROWS_EXCEPTION(QuestFileError, Store::deleteCustomQuest(name));
    QVERIFY(QFileInfo::exists(Store::customQuestListPath()));
}

void QuestDocumentsTest::nameRules_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("posix");
    QTest::addColumn<bool>("windows");
    const auto row = [](const char* what, const QString& name, bool posix, bool windows) {
        QTest::newRow(what) << name << posix << windows;
    };
    row("plain", QStringLiteral("Old Mill"), true, true);
    row("apostrophe, brackets, dots inside", QStringLiteral("Balork's [2] v1.2"), true, true);
    row("empty: the document .tqd", QString(), true, true);
    row("device name inside a longer name", QStringLiteral("Console"), true, true);
    row("device-like with a digit too many", QStringLiteral("COM10"), true, true);
    row("COM0 is no device", QStringLiteral("COM0"), true, true);
    row("non-ASCII", QString::fromUtf16(u"Ærø 日本"), true, true);
    row("leading blank", QStringLiteral(" x"), true, true);
    row("slash", QStringLiteral("a/b"), false, false);
    row("backslash", QStringLiteral("a\\b"), false, false);
    row("NUL", QStringLiteral("a") + QChar(u'\0'), false, false);
    for (const char c : {'<', '>', ':', '"', '|', '?', '*'})
        row(qPrintable(QStringLiteral("character %1").arg(QLatin1Char(c))),
            QStringLiteral("a") + QLatin1Char(c) + QStringLiteral("b"), true, false);
    row("tab", QStringLiteral("a\tb"), true, false);
    row("line break", QStringLiteral("a\nb"), true, false);
    row("escape", QStringLiteral("a\x1b"), true, false);
    row("CON", QStringLiteral("CON"), true, false);
    row("con, lower case", QStringLiteral("con"), true, false);
    row("NUL with an extension", QStringLiteral("nul.txt"), true, false);
    row("AUX, blank before the extension", QStringLiteral("AUX .x"), true, false);
    row("PRN", QStringLiteral("Prn"), true, false);
    row("COM1", QStringLiteral("COM1"), true, false);
    row("COM9 with an extension", QStringLiteral("com9.quest"), true, false);
    row("LPT1", QStringLiteral("LPT1"), true, false);
    row("LPT superscript", QString::fromUtf16(u"LPT\u00B2"), true, false);
    row("ends in a dot", QStringLiteral("Quest."), true, false);
    row("ends in a blank", QStringLiteral("Quest "), true, false);
    row("only dots", QStringLiteral(".."), true, false);
}

// Both sets of rules, whichever this build uses; the store checks names with this build's set.
void QuestDocumentsTest::nameRules() {
    QFETCH(QString, name);
    QFETCH(bool, posix);
    QFETCH(bool, windows);
    QCOMPARE(Store::isUsableQuestName(name, Store::NameRules::Posix), posix);
    QCOMPARE(Store::isUsableQuestName(name, Store::NameRules::Windows), windows);
    const bool here = Store::kPlatformNameRules == Store::NameRules::Windows ? windows : posix;
    QCOMPARE(Store::isUsableQuestName(name), here);
    if (here) {
        QCOMPARE(Store::customQuestPath(name),
                 QStringLiteral("Data/Custom Quests/") + name + QStringLiteral(".tqd"));
        return;
    }
    // Refused before the file system is touched, with the rule in the message.
    try {
        Store::customQuestPath(name);
        QFAIL("the name was not refused");
    } catch (const QuestFileError& e) {
        QVERIFY2(e.reason().contains(Store::questNameRule()), qPrintable(e.reason()));
    }
    QVERIFY_THROWS_EXCEPTION(QuestFileError, Store::deleteCustomQuest(name));
    QCOMPARE(folderEntries(QStringLiteral("Data/Custom Quests")), QStringList());
}

// Windows file names ignore letter case, so there a name in other letters is the same quest:
// loading reads it, saving replaces it (one file stays), removing removes it. Elsewhere it is
// another quest, which does not exist.
void QuestDocumentsTest::letterCaseFollowsTheFileSystem() {
    documentWithText(QStringLiteral("the mill"))
        .saveFile(Store::customQuestPath(QStringLiteral("Old Mill")));
    const QString other = Store::customQuestPath(QStringLiteral("old mill"));
#ifdef Q_OS_WIN
    RichTextDocument doc;
    doc.setFileName(other);
    QCOMPARE(doc.text(), QStringLiteral("the mill"));
    documentWithText(QStringLiteral("rewritten")).saveFile(other);
    QCOMPARE(folderEntries(QStringLiteral("Data/Custom Quests")).size(), 1);
    doc.setFileName(Store::customQuestPath(QStringLiteral("OLD MILL")));
    QCOMPARE(doc.text(), QStringLiteral("rewritten"));
    Store::deleteCustomQuest(QStringLiteral("old mill"));
    QCOMPARE(folderEntries(QStringLiteral("Data/Custom Quests")), QStringList());
#else
    RichTextDocument doc;
    QVERIFY_THROWS_EXCEPTION(QuestFileError, doc.setFileName(other));
    QVERIFY_THROWS_EXCEPTION(QuestFileError, Store::deleteCustomQuest(QStringLiteral("old mill")));
    documentWithText(QStringLiteral("another")).saveFile(other);
    QCOMPARE(folderEntries(QStringLiteral("Data/Custom Quests")),
             QStringList({QStringLiteral("Old Mill.tqd"), QStringLiteral("old mill.tqd")}));
#endif
}

void QuestDocumentsTest::deleteCustomQuest() {
    const QString folder = QStringLiteral("Data/Custom Quests");
    // A quest literally named "*" where the platform allows one (not on Windows).
    const bool star = Store::isUsableQuestName(QStringLiteral("*"));
    const QStringList starFile = star ? QStringList{QStringLiteral("*.tqd")} : QStringList{};
    for (const char* name : {"One", "Two", "", "*"})
        if (Store::isUsableQuestName(QString::fromUtf8(name)))
            documentWithText(QStringLiteral("q"))
                .saveFile(Store::customQuestPath(QString::fromUtf8(name)));
    documentWithText(QStringLiteral("official"))
        .saveFile(Store::officialQuestPath(QStringLiteral("One")));
    QVERIFY(QDir().mkdir(folder + QStringLiteral("/Folder.tqd")));

    // Exactly the one file.
    Store::deleteCustomQuest(QStringLiteral("One"));
    QCOMPARE(folderEntries(folder),
             starFile + QStringList({QStringLiteral(".tqd"), QStringLiteral("Folder.tqd"),
                                     QStringLiteral("Two.tqd")}));
    QVERIFY(QFileInfo::exists(Store::officialQuestPath(QStringLiteral("One"))));

    // A second time there is nothing to delete.
    QVERIFY_THROWS_EXCEPTION(QuestFileError, Store::deleteCustomQuest(QStringLiteral("One")));
    // Never a folder.
    QVERIFY_THROWS_EXCEPTION(QuestFileError, Store::deleteCustomQuest(QStringLiteral("Folder")));
    QVERIFY(QFileInfo(folder + QStringLiteral("/Folder.tqd")).isDir());
    // No wildcards: "T*" names no file; "*" names the file literally called "*.tqd".
    QVERIFY_THROWS_EXCEPTION(QuestFileError, Store::deleteCustomQuest(QStringLiteral("T*")));
    if (star)
        Store::deleteCustomQuest(QStringLiteral("*"));
    QCOMPARE(folderEntries(folder),
             QStringList({QStringLiteral(".tqd"), QStringLiteral("Folder.tqd"),
                          QStringLiteral("Two.tqd")}));
    QVERIFY_THROWS_EXCEPTION(QuestFileError, Store::deleteCustomQuest(QStringLiteral("*")));
    // The empty name is the document ".tqd".
    Store::deleteCustomQuest(QString());
    QCOMPARE(folderEntries(folder),
             QStringList({QStringLiteral("Folder.tqd"), QStringLiteral("Two.tqd")}));
}

// A symbolic link in the quest folder is the document the name gives: the link goes, whether its
// target is missing or is a document elsewhere, which stays.
QTEST_GUILESS_MAIN(QuestDocumentsTest)
#include "tst_questdocuments.moc"
