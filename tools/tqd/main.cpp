// tqd: reads, writes, checks and searches quest documents (.tqd) from a terminal.
//
//   tqd text FILE...   prints each document's plain text as UTF-8 ("-": standard input)
//   tqd new FILE       writes standard input (UTF-8, one paragraph per line) as a document
//   tqd check FILE...  says for each file whether it loads, and why not
//   tqd find WORDS... [--in FOLDER]
//                      lists the quests that hold every word, best first
//
// Exit status: 0 when everything worked, 1 when any file failed, 2 for a usage error; `find`
// gives 0 when a quest was found, 1 when none was.

#include "cmake/ProgramVersion.h"
#include "finder/QuestIndex.h"
#include "finder/QuestSources.h"
#include "finder/SearchQuery.h"
#include "finder/Words.h"
#include "questfiles/QuestDocumentStore.h"
#include "questfiles/QuestFileError.h"
#include "questfiles/RichTextDocument.h"
#include "questfiles/Rtf.h"
#include "viewer/QuestCatalogue.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringDecoder>

#include <cstdio>
#include <cstring>
#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif
#include <algorithm>
#include <new>
#include <span>
#include <string_view>

using questfiles::QuestFileError;

namespace {

constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

constexpr std::string_view UsageText =
    "Usage: tqd text FILE...    print each document's plain text (UTF-8) to standard output;\n"
    "                           \"-\" reads a document from standard input\n"
    "       tqd new FILE        write standard input (UTF-8 text, a paragraph per line) as a\n"
    "                           document, replacing FILE; its folder must exist\n"
    "       tqd check FILE...   say for each file whether it loads as a document, and if not why\n"
    "       tqd find WORDS... [--in FOLDER]\n"
    "                           list the quests of FOLDER (default: the current folder, with its\n"
    "                           Data/ and Data/Custom Quests/) that hold every word, best first;\n"
    "                           \"a phrase\" in quotes, an argument with blanks is a phrase too\n"
    "       tqd --help          show this help\n"
    "       tqd --version       show the version\n"
    "\n"
    "A file that does not begin with \"{\\rtf\" is read as plain text. \"--\" before the file\n"
    "names lets a name begin with \"-\".\n"
    "Exit status: 0 on success, 1 when any file failed, 2 for a usage error; find gives 0 when\n"
    "a quest was found, 1 when none was.\n";

void writeErr(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

int usageError(const QString& why) {
    writeErr(QStringLiteral("tqd: ") + why + QStringLiteral("\n"));
    writeErr(QString::fromUtf8(UsageText.data(), static_cast<qsizetype>(UsageText.size())));
    return ExitUsage;
}

// False when standard output could not take the bytes (a full disk, a closed pipe).
bool writeOut(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return true;
    return std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout) ==
           static_cast<size_t>(bytes.size());
}

// Flushes standard output; a failure there is a failure of the whole command.
int finishOutput(int status) {
    if (std::fflush(stdout) != 0) {
        writeErr(QStringLiteral("tqd: cannot write to standard output\n"));
        return ExitFailed;
    }
    return status;
}

bool stdinIsTerminal() {
#ifdef Q_OS_WIN
    return _isatty(_fileno(stdin)) != 0;
#else
    return isatty(fileno(stdin)) != 0;
#endif
}

// All of standard input; false when it could not be read.
bool readStandardInput(QByteArray& input) {
    char buffer[65536];
    for (;;) {
        const size_t n = std::fread(buffer, 1, sizeof buffer, stdin);
        input.append(buffer, static_cast<qsizetype>(n));
        if (n < sizeof buffer)
            break;
    }
    return !std::ferror(stdin);
}

// The bytes of a document named on the command line; "-" is standard input.
QByteArray documentBytes(const QString& path) {
    if (path != QLatin1String("-"))
        return questfiles::readDocumentBytes(path);
    const QString name = QStringLiteral("standard input");
    QByteArray bytes;
    if (!readStandardInput(bytes))
        throw QuestFileError(name, QStringLiteral("read error"));
    questfiles::refuseBinaryData(name, bytes);
    return bytes;
}

int commandText(std::span<const QString> files) {
    int status = ExitOk;
    for (const QString& path : files) {
        QString text;
        try {
            text = questfiles::rtfToPlainText(documentBytes(path));
        } catch (const QuestFileError& e) {
            writeErr(QStringLiteral("tqd: cannot read ") + e.message() + QStringLiteral("\n"));
            status = ExitFailed;
            continue;
        } catch (const std::bad_alloc&) {
            writeErr(QStringLiteral("tqd: cannot read ") + path +
                     QStringLiteral(": not enough memory to read it\n"));
            status = ExitFailed;
            continue;
        }
        // Every line printed ends with a line break (as `tqd new` reads them), so a blank last
        // paragraph stays visible and several documents do not run together.
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        if (!writeOut(text.toUtf8())) {
            writeErr(QStringLiteral("tqd: cannot write to standard output\n"));
            return ExitFailed;
        }
    }
    return finishOutput(status);
}

int commandNew(const QString& path) {
    // Someone typing at a terminal needs to know how the text ends.
    if (stdinIsTerminal())
#ifdef Q_OS_WIN
        writeErr(QStringLiteral("tqd: type the document, a paragraph per line; end it with Ctrl-Z "
                                "and Enter on a line of its own\n"));
#else
        writeErr(QStringLiteral("tqd: type the document, a paragraph per line; end it with Ctrl-D "
                                "on a line of its own\n"));
#endif
    QByteArray input;
    if (!readStandardInput(input)) {
        writeErr(QStringLiteral("tqd: cannot read standard input\n"));
        return ExitFailed;
    }

    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(input);
    if (decoder.hasError()) {
        writeErr(QStringLiteral("tqd: standard input is not UTF-8 text; nothing was written to ") +
                 path + QStringLiteral("\n"));
        return ExitFailed;
    }
    // The line break that ends the last line does not open another paragraph.
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    else if (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);

    questfiles::RichTextDocument document;
    document.setText(text);
    try {
        document.saveFile(path);
    } catch (const QuestFileError& e) {
        writeErr(QStringLiteral("tqd: cannot write ") + e.message() + QStringLiteral("\n"));
        return ExitFailed;
    }
    return ExitOk;
}

int commandCheck(std::span<const QString> files) {
    int status = ExitOk;
    for (const QString& path : files) {
        // The file is read once: its bytes tell the kind and give the document.
        QByteArray bytes;
        questfiles::RichText document;
        try {
            bytes = questfiles::readDocumentBytes(path);
            try {
                document = questfiles::readRtf(bytes);
            } catch (const std::bad_alloc&) {
                throw QuestFileError(path, QStringLiteral("not enough memory to read it"));
            }
        } catch (const QuestFileError& e) {
            writeErr(QStringLiteral("tqd: ") + e.path() + QStringLiteral(": does not load: ") +
                     e.reason() + QStringLiteral("\n"));
            status = ExitFailed;
            continue;
        }
        const std::size_t paragraphs = document.paragraphs.size();
        const QString kind = bytes.startsWith("{\\rtf") ? QStringLiteral("RTF")
                                                        : QStringLiteral("plain text, not RTF");
        const QString line =
            path + QStringLiteral(": loads (") + kind + QStringLiteral(", ") +
            QString::number(paragraphs) +
            (paragraphs == 1 ? QStringLiteral(" paragraph)\n") : QStringLiteral(" paragraphs)\n"));
        if (!writeOut(line.toUtf8())) {
            writeErr(QStringLiteral("tqd: cannot write to standard output\n"));
            return ExitFailed;
        }
    }
    return finishOutput(status);
}

// The words of `tqd find` as one query: an argument with a blank in it, as a shell passes
// "tarantula eyes", is a phrase.
QString queryOf(const QStringList& words) {
    QStringList parts;
    for (const QString& word : words) {
        const bool blank =
            std::any_of(word.begin(), word.end(), [](QChar c) { return c.isSpace(); });
        const bool quote = std::any_of(word.begin(), word.end(),
                                       [](QChar c) { return finder::isQuoteMark(c.unicode()); });
        parts << (blank && !quote ? QLatin1Char('"') + word + QLatin1Char('"') : word);
    }
    return parts.join(QLatin1Char(' '));
}

int commandFind(const QStringList& args) {
    QStringList words;
    QString folder;
    bool folderGiven = false;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (optionsEnded || !arg.startsWith(QLatin1Char('-')) || arg.size() == 1) {
            words << arg;
        } else if (arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (arg == QLatin1String("--in")) {
            if (folderGiven)
                return usageError(QStringLiteral("find: --in given twice"));
            if (i + 1 == args.size() || args[i + 1].isEmpty())
                return usageError(QStringLiteral("find: --in needs a folder"));
            folder = args[++i];
            folderGiven = true;
        } else {
            return usageError(QStringLiteral("find: unknown option \"") + arg +
                              QStringLiteral("\" (put \"--\" before a word that begins with "
                                             "\"-\")"));
        }
    }
    if (words.isEmpty())
        return usageError(QStringLiteral("find: no words given"));
    const finder::SearchQuery query = finder::SearchQuery::parse(queryOf(words));
    if (query.isEmpty())
        return usageError(QStringLiteral("find: the words hold no letter or digit to look for"));

    const QString shownFolder = folderGiven ? folder : QStringLiteral(".");
    if (!QFileInfo(QDir(shownFolder).filePath(QStringLiteral("Data"))).isDir()) {
        writeErr(QStringLiteral("tqd: find: the folder \"") +
                 QDir::toNativeSeparators(shownFolder) +
                 QStringLiteral("\" has no \"Data\" folder, so it holds no quests\n"));
        return ExitFailed;
    }

    const std::vector<finder::OfficialQuest> official =
        finder::officialQuests(viewer::questCatalogue(), viewer::islandDividers());
    finder::QuestTexts texts = finder::readQuestTexts(folderGiven ? folder : QString(), official);
    // A quest document that is there but cannot be read is named; walkthroughs missing from the
    // folder are counted in one line. The other quests are still searched.
    int missing = 0;
    for (const finder::UnreadableQuest& quest : texts.unreadable) {
        QString path;
        try {
            path = quest.custom ? questfiles::QuestDocumentStore::customQuestPath(quest.name)
                                : questfiles::QuestDocumentStore::officialQuestPath(quest.name);
        } catch (const QuestFileError&) {
            path = quest.name;
        }
        if (folderGiven)
            path = QDir(folder).filePath(path);
        const QFileInfo file(path);
        if (!quest.custom && !file.exists() && !file.isSymLink()) {
            ++missing;
            continue;
        }
        writeErr(QStringLiteral("tqd: cannot read ") + QDir::toNativeSeparators(path) +
                 QStringLiteral(": ") + quest.reason + QStringLiteral("\n"));
    }
    if (missing > 0)
        writeErr(
            QStringLiteral("tqd: find: %1 of the %2 official walkthroughs %3 missing from "
                           "\"%4\"\n")
                .arg(missing)
                .arg(official.size())
                .arg(missing == 1 ? QStringLiteral("is") : QStringLiteral("are"))
                .arg(QDir::toNativeSeparators(QDir(shownFolder).filePath(QStringLiteral("Data")))));

    const finder::QuestIndex index(std::move(texts));
    const std::vector<finder::Match> matches = index.search(query);
    for (const finder::Match& match : matches) {
        QString line = match.name + QStringLiteral(" (") + match.where() + QLatin1Char(')');
        if (!match.lineText.trimmed().isEmpty())
            line += QStringLiteral(": ") + match.lineText.trimmed();
        if (!writeOut((line + QLatin1Char('\n')).toUtf8())) {
            writeErr(QStringLiteral("tqd: cannot write to standard output\n"));
            return ExitFailed;
        }
    }
    return finishOutput(matches.empty() ? ExitFailed : ExitOk);
}

} // namespace

int main(int argc, char** argv) {
    // Qt takes the arguments from the system as Unicode, so that on Windows a file name outside
    // the ANSI code page arrives whole.
    const QCoreApplication application(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();

    if (args.isEmpty())
        return usageError(QStringLiteral("no command given"));
    const QString command = args.takeFirst();
    if (command == QLatin1String("--help") || command == QLatin1String("-h") ||
        command == QLatin1String("help")) {
        writeOut(QByteArray(UsageText.data(), static_cast<qsizetype>(UsageText.size())));
        return std::fflush(stdout) == 0 ? ExitOk : ExitFailed;
    }
    if (command == QLatin1String("--version")) {
        writeOut(QByteArray("tqd " PROGRAM_RELEASE "." PROGRAM_BUILD "\n"));
        return std::fflush(stdout) == 0 ? ExitOk : ExitFailed;
    }

    // Words to find may begin with "-" after "--", and "--in" may stand anywhere among them.
    if (command == QLatin1String("find"))
        return commandFind(args);

    if (!args.isEmpty() && args.first() == QLatin1String("--"))
        args.removeFirst();
    else
        for (const QString& arg : args)
            if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1)
                return usageError(QStringLiteral("unknown option \"") + arg +
                                  QStringLiteral("\" (put \"--\" before a file name that begins "
                                                 "with \"-\")"));

    const std::span<const QString> files(args.constData(), static_cast<size_t>(args.size()));
    if (command == QLatin1String("text")) {
        if (files.empty())
            return usageError(QStringLiteral("text: no file given"));
        return commandText(files);
    }
    if (command == QLatin1String("new")) {
        if (files.size() != 1)
            return usageError(QStringLiteral("new: give exactly one file"));
        return commandNew(files.front());
    }
    if (command == QLatin1String("check")) {
        if (files.empty())
            return usageError(QStringLiteral("check: no file given"));
        return commandCheck(files);
    }
    return usageError(QStringLiteral("unknown command \"") + command + QStringLiteral("\""));
}
