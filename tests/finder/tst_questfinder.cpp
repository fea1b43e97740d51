// The finder's words, queries, index and search, on a small working folder of quests.
#include "finder/FinderLogic.h"
#include "finder/LiveQuestIndex.h"
#include "finder/QuestIndex.h"
#include "finder/QuestSources.h"
#include "finder/SearchQuery.h"
#include "finder/Words.h"
#include "tests/common/TestSupport.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace finder;

namespace {

// Builds a catalogue divider entry: five backslashes, the island name, then five more backslashes.
// Both catalogue() and dividers() build their entries through this, so the two lists hold the same
// strings for the same island.
QString divider(const QString& island) {
    const QString rule(5, u'\\');
    return rule + island + rule;
}

// A catalogue laid out like Kestrune's list, one of its quests without a walkthrough.
const QStringList& catalogue() {
    // Built once on first call, so the returned reference stays valid for the whole run. No
    // document is written for "Missing Walkthrough", so readQuestTexts reports it as unreadable,
    // and readsTheFolder expects exactly that. The blank entries separate the island groups and
    // belong to no quest.
    static const QStringList entries = {
        divider("Arakas"),
        "Errand",
        "Evil Seraph",
        "",
        divider("Raven's Dust"),
        "Tarantula Eyes",
        "Orcish Wristband",
        "Missing Walkthrough",
        "",
        divider("Stoneheim"),
        "Kalastor's Request",
    };
    return entries;
}

// "Add-On" is listed as a divider but never appears in catalogue(). readsTheFolder and
// choicesOfIsland expect islands() and islandChoices() to leave it out, which shows that a divider
// with no quests under it produces no island.
const QStringList& dividers() {
    static const QStringList list = {divider("Arakas"), divider("Raven's Dust"),
                                     divider("Stoneheim"), divider("Add-On")};
    return list;
}

// One line of 8021 characters: 4000 characters of "x ", then "hidden treasure here " (21
// characters), then 4000 characters of "y ". "treasure" therefore starts at offset 4007.
// longLineShownInPart uses this line to check that a shown line is cut around its match.
const QString kLongRoad = QStringLiteral("x ").repeated(2000) +
                          QStringLiteral("hidden treasure here ") +
                          QStringLiteral("y ").repeated(2000);

// The quests of the folder: name, then text.
const QList<QPair<QString, QString>>& officialTexts() {
    // Each text is written to Data/<name>.tqd. The texts place "kalastor" at a different rank in
    // each quest: the name of Kalastor's Request, the start line of Evil Seraph, a quoted word in
    // Tarantula Eyes (keyword), and unquoted text in Errand (anywhere). The accented words check
    // that case and accent folding apply to the text as well as to the query.
    static const QList<QPair<QString, QString>> texts = {
        {"Errand", "Errand\nIsland: Arakas\n\nStart: Gregor the guard, at the gate of Lighthaven.\n"
                   "1. Say \"errand\" to Gregor.\n2. Kalastor may help you on the way.\n"
                   "Reward: 50 gold."},
        {"Evil Seraph", QString::fromUtf8("Evil Seraph\nStart: Brother Kalastor, in the temple of "
                                          "Silversky.\nBring the séraph's feather.")},
        {"Tarantula Eyes", "Tarantula Eyes\nStart: Aloysius, in the castle of Silversky.\n"
                           "1. Say \"tarantula eyes\" to him, or \"kalastor\" for news.\n"
                           "Reward: 3000 gold for each pair of Tarantula Eyes."},
        {"Orcish Wristband", "Orcish Wristband\nStart: Ghundarg Rumblefoot, at the orc camp.\n"
                             "Bring him two pairs of tarantula eyes.\nSay \"wristband\"."},
        {"Kalastor's Request",
         QString::fromUtf8("Kalastor's Request\nStart: Mithanna, in Stonecrest.\n"
                           "The Ünïcödé scroll lies in the crypt.")},
    };
    return texts;
}

// Written under Data/Custom Quests/. Dragon Hunt quotes “kalastor” with curly quotes, so it ranks
// as a keyword. aardvark quotes "dig". Long Road holds the single over-long line. The lower-case
// "aardvark" is listed before "Dragon Hunt" in readsTheFolder, which shows that custom quests come
// in case-insensitive name order.
const QList<QPair<QString, QString>>& customTexts() {
    static const QList<QPair<QString, QString>> texts = {
        {"Dragon Hunt", QString::fromUtf8("Kill the dragon near Silversky.\n"
                                          "Then say “kalastor” to the hermit.")},
        {"aardvark", "An aardvark digs near the Stonecrest gate.\nSay \"dig\"."},
        {"Long Road", kLongRoad},
    };
    return texts;
}

// Looks the name up in the official texts first, then in the custom texts. It returns an empty
// string for an unknown name, so a comparison against a quest that was never written fails instead
// of crashing.
QString textOf(const QString& name) {
    for (const auto& list : {officialTexts(), customTexts()})
        for (const auto& [quest, text] : list)
            if (quest == name)
                return text;
    return {};
}

// The return after the switch is reached only for a value outside the four enumerators.
QString placeName(Place place) {
    switch (place) {
    case Place::Name:
        return QStringLiteral("name");
    case Place::StartLine:
        return QStringLiteral("start");
    case Place::Keyword:
        return QStringLiteral("keyword");
    case Place::Anywhere:
        return QStringLiteral("anywhere");
    }
    return {};
}

// Turns results into "name / place" strings in the order the index returned them. A QCOMPARE
// against this list therefore checks both which quests matched and how they were ranked.
QStringList describe(const std::vector<Match>& matches) {
    QStringList list;
    for (const Match& match : matches)
        list << match.name + QStringLiteral(" / ") + placeName(match.place);
    return list;
}

// The shown line with its marks in brackets.
QString marked(const Match& match) {
    // Brackets are inserted from the last mark back to the first, so marks not yet handled keep
    // their offsets. Within one mark, ']' goes in before '[' for the same reason. Example: "ab"
    // with the mark {0,1} becomes "a]b" and then "[a]b". This relies on the marks being in
    // increasing order and not overlapping.
    QString text = match.lineText;
    for (qsizetype i = match.marks.size() - 1; i >= 0; --i) {
        text.insert(match.marks[i].start + match.marks[i].length, u']');
        text.insert(match.marks[i].start, u'[');
    }
    return text;
}

// Maps the test column to a choice: "custom" means custom quests only, an empty string means all
// quests, and anything else is an island name. The name is passed through even when no such island
// exists, as in the "Atlantis" row.
IslandChoice choiceFrom(const QString& spec) {
    if (spec == QLatin1String("custom"))
        return IslandChoice::custom();
    if (spec.isEmpty())
        return IslandChoice::all();
    return IslandChoice::only(spec);
}

// Every file under the folder with its size, time and permissions.
QStringList snapshot(const QString& folder) {
    // Lists every entry under the folder, recursively, including hidden and system entries. Each
    // entry records its path, size, modification time in milliseconds and permission bits. Sorting
    // makes two snapshots comparable whatever order the iterator walked in.
    QStringList list;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        list << QStringLiteral("%1 %2 %3 %4")
                    .arg(info.filePath())
                    .arg(info.size())
                    .arg(info.lastModified().toMSecsSinceEpoch())
                    .arg(int(info.permissions()));
    }
    list.sort();
    return list;
}

} // namespace

// The folder, the index and the list of unreadable quests are set up once in initTestCase. They
// are shared by every test after it, so the tests read the same files and the same index.
class QuestFinderTest : public QObject {
    Q_OBJECT

    testsupport::HeldFolder folder_;
    // A pointer to const so that countLine can hand the same index to FinderState without copying
    // it.
    std::shared_ptr<const QuestIndex> index_;
    // Names of the custom quests made unreadable on purpose. They are appended in the order
    // readQuestTexts reports them (Broken, then Gone and Pipe), because readsTheFolder compares
    // this list element by element.
    QStringList unreadableCustom_;

private slots:
    // The documents are written through relative paths under Data/. These are the same paths
    // readQuestTexts reads when it is given an empty folder argument below.
    void initTestCase() {
        QVERIFY(folder_.make());
        for (const auto& [name, text] : officialTexts())
            testsupport::writeDocument("Data/" + name + ".tqd", text);
        for (const auto& [name, text] : customTexts())
            testsupport::writeDocument("Data/Custom Quests/" + name + ".tqd", text);
        // Not quests to list: a folder, and a document without a name to load it by.
        QVERIFY(QDir().mkpath("Data/Custom Quests/Folder.tqd"));
        testsupport::writeDocument("Data/Custom Quests/.tqd", "nameless treasure");
        // Left out and counted: binary data, and on Unix a pipe and a quest that vanished.
        QFile binary("Data/Custom Quests/Broken.tqd");
        QVERIFY(binary.open(QIODevice::WriteOnly));
        // The length must be given because the literal contains NUL bytes: 2 leading bytes, 8
        // letters and a trailing NUL make 11. The word "treasure" inside means a search for
        // "treasure" would find this quest if it were not left out.
        binary.write(QByteArray("\x00\x01treasure\x00", 11));
        binary.close();
        // Broken is counted on every platform. Gone and Pipe are added only where they can be
        // created.
        unreadableCustom_ << "Broken";
#ifdef Q_OS_UNIX
        // Opening a FIFO for reading blocks until a writer appears. A pipe named like a quest
        // therefore checks that reading the folder does not hang on it and counts it as
        // unreadable.
        QCOMPARE(::mkfifo("Data/Custom Quests/Pipe.tqd", 0600), 0);
        // A symbolic link whose target does not exist. It is listed in the folder, but no text can
        // be read through it.
        QCOMPARE(::symlink("Gone elsewhere.tqd", "Data/Custom Quests/Gone.tqd"), 0);
        unreadableCustom_ << "Gone"
                          << "Pipe";
#endif
        // officialQuests pairs each catalogue quest with the divider above it. readQuestTexts then
        // loads the official and custom documents, and the index is built from the result.
        index_ = std::make_shared<const QuestIndex>(
            readQuestTexts(QString(), officialQuests(catalogue(), dividers())));
    }
    // The index is released before the folder it was read from is removed.
    void cleanupTestCase() {
        index_.reset();
        folder_.drop();
    }

    void words_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("words"); // folded word, then where it stands
        QTest::newRow("case and blanks")
            << "  Tarantula EYES\t" << QStringList{"tarantula@2-11", "eyes@12-16"};
        QTest::newRow("accents") << QString::fromUtf8("Séraph ÉLAN Ünïcödé")
                                 << QStringList{"seraph@0-6", "elan@7-11", "unicode@12-19"};
        QTest::newRow("combining marks belong to the word")
            << QString::fromUtf16(u"se\u0301raph x\u0308") << QStringList{"seraph@0-7", "x@8-10"};
        QTest::newRow("apostrophe and hyphen split")
            << QString::fromUtf8("Balork's half-orc l’elfe")
            << QStringList{"balork@0-6", "s@7-8",   "half@9-13",
                           "orc@14-17",  "l@18-19", "elfe@20-24"};
        QTest::newRow("digits are words")
            << "(1370, 2380)." << QStringList{"1370@1-5", "2380@7-11"};
        QTest::newRow("full width and sharp s")
            << QString::fromUtf8("Ａｂｃ Straße")
            << QStringList{"abc@0-3", QString::fromUtf8("straße@4-10")};
        QTest::newRow("scripts without case")
            << QString::fromUtf8("日本語 한국어")
            << QStringList{QString::fromUtf8("日本語@0-3"), QString::fromUtf8("한국어@4-7")};
        QTest::newRow("beyond the BMP")
            << QString::fromUtf8("🐉dragon 𝐀b") << QStringList{"dragon@2-8", "ab@9-12"};
        QTest::newRow("a lone surrogate separates") << QString::fromUtf16(u"ab\xD800"
                                                                          "cd")
                                                    << QStringList{"ab@0-2", "cd@3-5"};
        QTest::newRow("a mark alone is nothing")
            << QString::fromUtf16(u"\u0301 a") << QStringList{"a@2-3"};
        QTest::newRow("long words are cut for comparing")
            << QString(100, u'w') << QStringList{QString(kMaxWordLength, u'w') + "@0-100"};
        QTest::newRow("punctuation only") << " !?.,;:-_/\\\"'()" << QStringList{};
    }
    // Besides collecting the words, this checks that wordEnd, starting from each word's start,
    // finds the same end that forEachWord reported.
    void words() {
        QFETCH(QString, text);
        QFETCH(QStringList, words);
        QStringList found;
        forEachWord(text, [&](std::u16string_view word, qsizetype start, qsizetype end, bool) {
            found << QStringLiteral("%1@%2-%3")
                         .arg(QStringView(word.data(), qsizetype(word.size())))
                         .arg(start)
                         .arg(end);
            // wordEnd finds the same end from the start.
            QCOMPARE(wordEnd(text, start, text.size()), end);
        });
        QCOMPARE(found, words);
    }

    // The inQuotes flag is set for words between straight or curly quotes. This includes "open"
    // after a quote that is never closed, so an unclosed quote runs to the end of the line.
    void quotedWords() {
        QStringList quoted;
        const QString line = QString::fromUtf8("Say \"tarantula eyes\" or “teach” to him, \"open");
        forEachWord(line, [&](std::u16string_view word, qsizetype, qsizetype, bool inQuotes) {
            if (inQuotes)
                quoted << QString::fromStdU16String(std::u16string(word));
        });
        QCOMPARE(quoted, (QStringList{"tarantula", "eyes", "teach", "open"}));
    }

    // A term is shown as its folded words joined by single blanks. Punctuation inside a chunk
    // splits it into a phrase ("half-orc" becomes "half orc"). Terms that fold to the same words
    // are kept once: "eye EYE \"Eye\"" gives a single "eye", while "eyes" stays separate. A
    // no-break space counts as a blank.
    void parse_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("terms"); // a phrase's words joined by blanks
        QTest::newRow("one word") << "Eye" << QStringList{"eye"};
        QTest::newRow("words") << "tarantula  eyes" << QStringList{"tarantula", "eyes"};
        QTest::newRow("phrase") << "\"Tarantula Eyes\"" << QStringList{"tarantula eyes"};
        QTest::newRow("phrase not closed")
            << "kill \"tarantula ey" << QStringList{"kill", "tarantula ey"};
        QTest::newRow("curly quotes")
            << QString::fromUtf8("“good seraph” quest") << QStringList{"good seraph", "quest"};
        QTest::newRow("quotes inside a chunk") << "a\"b c\"d" << QStringList{"a", "b c", "d"};
        QTest::newRow("punctuation joins a phrase")
            << "Balork's half-orc" << QStringList{"balork s", "half orc"};
        QTest::newRow("punctuation around words")
            << "(tarantula), [eyes]!" << QStringList{"tarantula", "eyes"};
        QTest::newRow("a term given twice") << "eye EYE \"Eye\" eyes" << QStringList{"eye", "eyes"};
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("blanks") << QString::fromUtf16(u"  \t \u00A0 ") << QStringList{};
        QTest::newRow("punctuation") << "!!! ... --- ?" << QStringList{};
        QTest::newRow("empty quotes") << "\"\" \"   \"" << QStringList{};
    }
    void parse() {
        QFETCH(QString, query);
        QFETCH(QStringList, terms);
        QStringList found;
        const SearchQuery parsed = SearchQuery::parse(query);
        for (const SearchTerm& term : parsed.terms()) {
            QStringList words;
            for (const std::u16string& word : term.words)
                words << QString::fromStdU16String(word);
            found << words.join(u' ');
        }
        QCOMPARE(found, terms);
    }

    // Official quests come first, in catalogue order and with their island. Custom quests follow
    // with an empty island and the custom flag set. Folder.tqd and the nameless ".tqd" appear
    // neither as quests nor as unreadable quests. Unreadable quests list the official "Missing
    // Walkthrough" first, then the custom ones, and each carries a non-empty reason.
    void readsTheFolder() {
        const QuestTexts texts = readQuestTexts(QString(), officialQuests(catalogue(), dividers()));
        QStringList read;
        for (const QuestText& quest : texts.quests) {
            read << quest.name + "|" + quest.island + (quest.custom ? "|custom" : "");
            QCOMPARE(quest.text, textOf(quest.name));
        }
        QCOMPARE(read,
                 (QStringList{"Errand|Arakas", "Evil Seraph|Arakas", "Tarantula Eyes|Raven's Dust",
                              "Orcish Wristband|Raven's Dust", "Kalastor's Request|Stoneheim",
                              "aardvark||custom", "Dragon Hunt||custom", "Long Road||custom"}));
        QStringList unreadable;
        QStringList expected{"Missing Walkthrough"};
        for (const UnreadableQuest& quest : texts.unreadable) {
            unreadable << quest.name + (quest.custom ? "|custom" : "");
            QVERIFY2(!quest.reason.isEmpty(), qPrintable(quest.name));
        }
        for (const QString& name : unreadableCustom_)
            expected << name + "|custom";
        QCOMPARE(unreadable, expected);
        // The index counts only the custom unreadable quests. "Missing Walkthrough" is not
        // included in this number.
        QCOMPARE(index_->unreadableCustomQuests(), unreadableCustom_.size());
        // Islands appear in catalogue order. "Add-On" has no quests and is absent.
        QCOMPARE(index_->islands(), (QStringList{"Arakas", "Raven's Dust", "Stoneheim"}));
    }

    // The expected lists encode the ranking: a match in the name ranks above the start line, which
    // ranks above a quoted keyword, which ranks above a match anywhere. Equal places keep
    // catalogue order with official quests before custom ones, which is why Tarantula Eyes comes
    // before Dragon Hunt for "kalastor". The last word acts as a prefix ("eye" finds "eyes"), but
    // no word is matched from its middle ("antula").
    void search_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("island"); // "" all, "custom", or an island
        QTest::addColumn<QStringList>("found");

        QTest::newRow("name, start line, keywords, anywhere; custom after official")
            << "kalastor"
            << ""
            << QStringList{"Kalastor's Request / name", "Evil Seraph / start",
                           "Tarantula Eyes / keyword", "Dragon Hunt / keyword",
                           "Errand / anywhere"};
        QTest::newRow("letter case")
            << "KaLaStOr"
            << ""
            << QStringList{"Kalastor's Request / name", "Evil Seraph / start",
                           "Tarantula Eyes / keyword", "Dragon Hunt / keyword",
                           "Errand / anywhere"};
        QTest::newRow("apostrophe makes a phrase")
            << "kalastor's"
            << "" << QStringList{"Kalastor's Request / name"};
        QTest::newRow("prefix") << "eye"
                                << ""
                                << QStringList{"Tarantula Eyes / name",
                                               "Orcish Wristband / anywhere"};
        QTest::newRow("no match inside a word") << "antula"
                                                << "" << QStringList{};
        QTest::newRow("words in any order")
            << "eyes tarantula"
            << "" << QStringList{"Tarantula Eyes / name", "Orcish Wristband / anywhere"};
        QTest::newRow("phrase keeps its order") << "\"eyes tarantula\""
                                                << "" << QStringList{};
        QTest::newRow("phrase being typed")
            << "\"tarantula ey"
            << "" << QStringList{"Tarantula Eyes / name", "Orcish Wristband / anywhere"};
        // In Dragon Hunt "Silversky." ends one line and "Then" starts the next. A phrase spanning
        // that line break finds nothing.
        QTest::newRow("phrase stays in one line") << "\"silversky then\""
                                                  << "" << QStringList{};
        QTest::newRow("accent in the query")
            << QString::fromUtf8("SÉRAPH") << "" << QStringList{"Evil Seraph / name"};
        QTest::newRow("accents in the text") << "unicode scroll"
                                             << "" << QStringList{"Kalastor's Request / anywhere"};
        QTest::newRow("start line names giver and place")
            << "aloysius silversky"
            << "" << QStringList{"Tarantula Eyes / start"};
        QTest::newRow("every word must appear") << "aloysius dragon"
                                                << "" << QStringList{};
        QTest::newRow("words spread over name and text")
            << "hunt hermit"
            << "" << QStringList{"Dragon Hunt / anywhere"};
        QTest::newRow("only in the name") << "hunt"
                                          << "" << QStringList{"Dragon Hunt / name"};
        QTest::newRow("keyword beats the same line unquoted")
            << "dig"
            << "" << QStringList{"aardvark / keyword"};
        QTest::newRow("ties in catalogue order")
            << "gold"
            << "" << QStringList{"Errand / anywhere", "Tarantula Eyes / anywhere"};
        QTest::newRow("digits") << "3000"
                                << "" << QStringList{"Tarantula Eyes / anywhere"};
        QTest::newRow("punctuation around words")
            << "(tarantula), [eyes]!"
            << "" << QStringList{"Tarantula Eyes / name", "Orcish Wristband / anywhere"};
        QTest::newRow("all islands") << "silversky"
                                     << ""
                                     << QStringList{"Evil Seraph / start", "Tarantula Eyes / start",
                                                    "Dragon Hunt / anywhere"};
        QTest::newRow("one island") << "silversky"
                                    << "Raven's Dust" << QStringList{"Tarantula Eyes / start"};
        QTest::newRow("custom quests") << "silversky"
                                       << "custom" << QStringList{"Dragon Hunt / anywhere"};
        QTest::newRow("an island without a match") << "silversky"
                                                   << "Stoneheim" << QStringList{};
        QTest::newRow("an island that is not there") << "silversky"
                                                     << "Atlantis" << QStringList{};
        QTest::newRow("a long line") << "treasure"
                                     << "" << QStringList{"Long Road / anywhere"};
        QTest::newRow("unreadable quests are left out") << "missing walkthrough"
                                                        << "" << QStringList{};
        QTest::newRow("binary quest left out") << "broken"
                                               << "" << QStringList{};
        QTest::newRow("nameless document left out") << "nameless"
                                                    << "" << QStringList{};
        QTest::newRow("empty") << ""
                               << "" << QStringList{};
        QTest::newRow("blanks only") << "   \t  "
                                     << "" << QStringList{};
        QTest::newRow("punctuation only") << "!!! ... --- ?"
                                          << "" << QStringList{};
        // Each row here is a query of 5000 characters. In the last row, "dragon " (7 characters)
        // plus 4993 characters of the pasted text make 5000. Because "dragon" does not occur in
        // Orcish Wristband, that row finds nothing even though every other word does.
        QTest::newRow("5,000 characters of one word again")
            << QString("eye ").repeated(1250) << ""
            << QStringList{"Tarantula Eyes / name", "Orcish Wristband / anywhere"};
        QTest::newRow("5,000 characters without a blank")
            << QString(5000, u'x') << "" << QStringList{};
        QTest::newRow("5,000 characters of a pasted walkthrough")
            << (textOf("Orcish Wristband") + u' ').repeated(40).left(5000) << ""
            << QStringList{"Orcish Wristband / anywhere"};
        QTest::newRow("5,000 characters, one word missing")
            << "dragon " + (textOf("Orcish Wristband") + u' ').repeated(40).left(4993) << ""
            << QStringList{};
    }
    // The island column is turned into an IslandChoice by choiceFrom, and the ranked results are
    // compared through describe.
    void search() {
        QFETCH(QString, query);
        QFETCH(QString, island);
        QFETCH(QStringList, found);
        QCOMPARE(describe(index_->search(SearchQuery::parse(query), choiceFrom(island))), found);
    }

    // What each result shows: the line with its marks, and the first match in the whole text.
    void shownLine_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("quest");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("selected");
        QTest::newRow("start line") << "kalastor"
                                    << "Evil Seraph"
                                    << "Start: Brother [Kalastor], in the temple of Silversky."
                                    << "Kalastor";
        // The first line "Tarantula Eyes" repeats the name and is skipped for display. The
        // expected selection is lower-case "tarantula", so it also skips that line: cutting the
        // name line would give "Tarantula".
        QTest::newRow("a first line that repeats the name is passed over")
            << "tarantula eyes"
            << "Tarantula Eyes"
            << "1. Say \"[tarantula] [eyes]\" to him, or \"kalastor\" for news."
            << "tarantula";
        // The only hit is the name, because the first line repeating it is passed over. The start
        // line is then shown without marks and with an empty selection.
        QTest::newRow("only the name: the start line, unmarked")
            << "kalastor"
            << "Kalastor's Request"
            << "Start: Mithanna, in Stonecrest."
            << "";
        QTest::newRow("keyword line")
            << "kalastor"
            << "Tarantula Eyes"
            << "1. Say \"tarantula eyes\" to him, or \"[kalastor]\" for news."
            << "kalastor";
        QTest::newRow("whole word marked for a prefix")
            << "eye"
            << "Orcish Wristband"
            << "Bring him two pairs of tarantula [eyes]."
            << "eyes";
        QTest::newRow("phrase marked whole") << "\"tarantula eyes\""
                                             << "Orcish Wristband"
                                             << "Bring him two pairs of [tarantula eyes]."
                                             << "tarantula eyes";
        QTest::newRow("every word marked") << "silversky dragon"
                                           << "Dragon Hunt"
                                           << "Kill the [dragon] near [Silversky]."
                                           << "dragon";
        QTest::newRow("accents") << "unicode"
                                 << "Kalastor's Request"
                                 << QString::fromUtf8("The [Ünïcödé] scroll lies in the crypt.")
                                 << QString::fromUtf8("Ünïcödé");
        // Dragon Hunt has no start line, so a match on the name alone shows no line and selects
        // nothing.
        QTest::newRow("only the name matched") << "hunt"
                                               << "Dragon Hunt"
                                               << ""
                                               << "";
        QTest::newRow("the line with the most words when none has all")
            << "hunt hermit"
            << "Dragon Hunt" << QString::fromUtf8("Then say “kalastor” to the [hermit].")
            << "hermit";
    }
    // Searches across all quests and picks the result for the named quest. The selection is
    // checked by cutting it from the full text. When a line is shown, match->line must index that
    // same line in the text split at '\n'. where() must give the custom label for custom quests
    // and the island name otherwise.
    void shownLine() {
        QFETCH(QString, query);
        QFETCH(QString, quest);
        QFETCH(QString, line);
        QFETCH(QString, selected);
        const std::vector<Match> matches = index_->search(SearchQuery::parse(query));
        const auto match = std::find_if(matches.begin(), matches.end(),
                                        [&](const Match& m) { return m.name == quest; });
        QVERIFY(match != matches.end());
        QCOMPARE(marked(*match), line);
        QCOMPARE(textOf(quest).mid(match->selection.start, match->selection.length), selected);
        if (!line.isEmpty())
            QCOMPARE(textOf(quest).split(u'\n').value(match->line), match->lineText);
        QCOMPARE(match->where(), match->custom ? kCustomQuestLabel : match->island);
    }

    // A line too long for a list entry is shown around its first match, cut with ellipses.
    void longLineShownInPart() {
        // "treasure" occurs only in Long Road, among the readable quests. The shown line may be up
        // to kShownLineLength long plus one ellipsis at each end. The selection still points into
        // the uncut text, at offset 4007.
        const std::vector<Match> matches = index_->search(SearchQuery::parse(u"treasure"));
        QCOMPARE(matches.size(), size_t(1));
        const Match& match = matches.front();
        const QString ellipsis = QString::fromUtf16(u"\u2026");
        QVERIFY(match.lineText.startsWith(ellipsis));
        QVERIFY(match.lineText.endsWith(ellipsis));
        QVERIFY(match.lineText.size() <= QuestIndex::kShownLineLength + 2);
        QVERIFY2(marked(match).contains("hidden [treasure] here"), qPrintable(marked(match)));
        QCOMPARE(kLongRoad.mid(match.selection.start, match.selection.length), QString("treasure"));
    }

    // The count line, and what a screen reader hears: the count whenever it changes, only then.
    void countLine() {
        // With no index set yet, the count line reads Reading and there are no results.
        FinderState state;
        QStringList heard;
        const Announcer announce = [&](const QString& text) { heard << text; };
        state.query = "kalastor";
        updateResults(state, announce);
        QCOMPARE(state.countLine, FinderTexts::Reading);
        QVERIFY(state.results.empty());

        state.index = index_;
        // The suffix reports the unreadable custom quests and its plural depends on their count.
        // That is three on Unix ("3 custom quests") and one elsewhere ("1 custom quest").
        const QString unreadable = QStringLiteral("; %1 custom quest%2 could not be read")
                                       .arg(unreadableCustom_.size())
                                       .arg(unreadableCustom_.size() == 1 ? "" : "s");
        updateResults(state, announce);
        QCOMPARE(state.countLine, "5 quests match" + unreadable);
        QCOMPARE(state.results.size(), size_t(5));
        // "kalasto" matches the same five quests as "kalastor". The count line does not change, so
        // nothing new is announced, and the heard list below holds "5 quests match" only once.
        state.query = "kalasto";
        updateResults(state, announce);
        state.island = IslandChoice::custom();
        updateResults(state, announce);
        QCOMPARE(state.countLine, "1 quest matches" + unreadable);
        state.query = "zebra";
        updateResults(state, announce);
        state.query = "  ";
        updateResults(state, announce);
        QCOMPARE(state.countLine, FinderTexts::TypeToSearch + unreadable);
        QCOMPARE(heard, (QStringList{FinderTexts::Reading, "5 quests match" + unreadable,
                                     "1 quest matches" + unreadable, "0 quests match" + unreadable,
                                     FinderTexts::TypeToSearch + unreadable}));

        // An index with no unreadable quests gives a count line with no suffix.
        QuestTexts allRead;
        allRead.quests.push_back({"Errand", "Arakas", false, "Errand"});
        state.index = std::make_shared<const QuestIndex>(std::move(allRead));
        state.island = IslandChoice::all();
        state.query = "errand";
        updateResults(state, announce);
        QCOMPARE(state.countLine, QString("1 quest matches"));
    }

    // "All" comes first, then the islands in catalogue order without the empty "Add-On", then the
    // custom quest choice last.
    void choicesOfIsland() {
        QStringList labels;
        for (const IslandChoiceItem& item : islandChoices(officialQuests(catalogue(), dividers())))
            labels << item.label;
        QCOMPARE(labels,
                 (QStringList{"All", "Arakas", "Raven's Dust", "Stoneheim", "Custom Quests"}));
    }

    // The match to select once the quest is loaded: where the index found it while the document
    // is unchanged, found again in a document that changed since.
    void locate_data() {
        // In the "changed" row, "New first line.\n" is 16 characters, so the expected start moves
        // by 16. When the query finds nothing, or the query is empty, the expected range is {0,
        // 0}.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        const QString orcish = textOf("Orcish Wristband");
        QTest::newRow("unchanged")
            << orcish << "tarantula" << int(orcish.indexOf("tarantula")) << 9;
        QTest::newRow("changed") << "New first line.\n" + orcish << "tarantula"
                                 << int(orcish.indexOf("tarantula")) + 16 << 9;
        QTest::newRow("at the very start") << "tarantula eyes"
                                           << "tarantula" << 0 << 9;
        QTest::newRow("gone") << QString("Nothing left here.") << "tarantula" << 0 << 0;
        QTest::newRow("empty query") << orcish << "" << 0 << 0;
    }
    // The hint is the selection of the last search result. For "tarantula" that is Orcish
    // Wristband, ranked after Tarantula Eyes, so the hint points into the Orcish text that the
    // rows are built from. With no results the hint is an empty TextRange.
    void locate() {
        QFETCH(QString, text);
        QFETCH(QString, query);
        QFETCH(int, start);
        QFETCH(int, length);
        const SearchQuery parsed = SearchQuery::parse(query);
        const std::vector<Match> found = index_->search(parsed);
        const TextRange hint = found.empty() ? TextRange{} : found.back().selection;
        const TextRange range = locateMatch(text, parsed, hint);
        QCOMPARE(range, (TextRange{start, length}));
    }

    // Reading the quests and searching them change nothing in the folder.
    void searchingWritesNothing() {
        const QStringList before = snapshot(folder_->path());
        QTest::qWait(20); // a write would show in the times
        // A fresh index is built here instead of reusing index_, so that reading the folder is
        // covered as well as searching. The empty query is included too.
        const QuestIndex index(readQuestTexts(QString(), officialQuests(catalogue(), dividers())));
        for (const char16_t* query : {u"kalastor", u"\"tarantula eyes\"", u"treasure", u""})
            index.search(SearchQuery::parse(query));
        QCOMPARE(snapshot(folder_->path()), before);
    }

    // The index built in the background follows the folder: a quest written, removed, or put in
    // a custom quest folder made only later, is found or gone without building anew by hand.
    void followsTheFolder() {
        // A separate temporary folder with one official document and no Custom Quests folder yet.
        // The index starts empty and is filled by a background build. The first changed signal is
        // waited for before any search.
        QTemporaryDir other;
        QVERIFY(other.isValid());
        const QDir dir(other.path());
        QVERIFY(dir.mkpath("Data"));
        testsupport::writeDocument(dir.filePath("Data/Errand.tqd"), "Errand: fetch the dragon egg");
        LiveQuestIndex live(officialQuests(catalogue(), dividers()), other.path());
        QVERIFY(!live.index());
        QSignalSpy changed(&live, &LiveQuestIndex::changed);
        QVERIFY(changed.wait(20000));
        const auto found = [&](const QString& query) {
            return live.index() ? describe(live.index()->search(SearchQuery::parse(query)))
                                : QStringList{"(no index)"};
        };
        QCOMPARE(found("dragon"), QStringList{"Errand / anywhere"});

        // The custom folder is created only after the live index exists, so this checks that a
        // folder appearing later is picked up.
        QVERIFY(dir.mkpath("Data/Custom Quests"));
        testsupport::writeDocument(dir.filePath("Data/Custom Quests/Dragon Slayer.tqd"),
                                   "Slay the dragon.");
        QTRY_COMPARE_WITH_TIMEOUT(
            found("dragon"), (QStringList{"Dragon Slayer / name", "Errand / anywhere"}), 20000);
        testsupport::writeDocument(dir.filePath("Data/Custom Quests/Wyrm.tqd"), "A dragon too.");
        // Only the count is checked here: Dragon Slayer, Errand and Wyrm.
        QTRY_COMPARE_WITH_TIMEOUT(found("dragon").size(), 3, 20000);
        QVERIFY(QFile::remove(dir.filePath("Data/Custom Quests/Dragon Slayer.tqd")));
        QTRY_COMPARE_WITH_TIMEOUT(found("dragon"),
                                  (QStringList{"Errand / anywhere", "Wyrm / anywhere"}), 20000);
        // If a build is still running, the test waits for it to finish before live and then other
        // go out of scope.
        QVERIFY(!live.isBuilding() || changed.wait(20000));
    }

    // A quest folder elsewhere, named by path, is read like the working folder.
    void readsAnotherFolder() {
        // The relative write below lands in other's folder, so other is the current folder at that
        // point. Switching the current folder to folder_, whose own Errand has different text,
        // shows that readQuestTexts reads from the path it is given. The last line makes other's
        // folder current again.
        testsupport::WorkFolder other;
        QVERIFY(other.isValid());
        testsupport::writeDocument("Data/Errand.tqd", "Errand elsewhere");
        const QString path = other.path();
        QVERIFY(QDir::setCurrent(folder_->path()));
        const QuestTexts texts = readQuestTexts(path, officialQuests(catalogue(), dividers()));
        QCOMPARE(texts.quests.size(), size_t(1));
        QCOMPARE(texts.quests.front().text, QString("Errand elsewhere"));
        QVERIFY(QDir::setCurrent(path));
    }
};

// Produces a main that runs with a QCoreApplication and no GUI. The event loop that
// QSignalSpy::wait and the QTRY macros spin comes from this application.
QTEST_GUILESS_MAIN(QuestFinderTest)
#include "tst_questfinder.moc"
