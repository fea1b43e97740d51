// The finder on a working folder like a keen player's: the 65 official walkthroughs and 1,000
// custom quests of about 10 KB each, written as Brindlemark writes them (RTF).
//
//   BM_ReadQuests   reading every document through the plain-text path
//   BM_IndexQuests  building the index from the texts read
//   BM_BuildIndex   both, as the finder does when it first opens (goal: under a second)
//   BM_Keystrokes   100 queries as they are typed, a keystroke at a time, each answered in full;
//                   the counters give the median and the worst answer in ms (goal: 16 ms)
//
// The "/huge" variants add one custom quest of 50 MB of text to the same folder.
#include "finder/QuestIndex.h"
#include "finder/QuestSources.h"
#include "finder/SearchQuery.h"
#include "questfiles/RichTextDocument.h"
#include "viewer/QuestCatalogue.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

using namespace finder;

namespace {

// Deterministic, so every run measures the same folder.
struct Lcg {
    std::uint32_t state = 20261213;
    std::uint32_t next() { return state = state * 1664525u + 1013904223u; }
    template <typename List> const auto& pick(const List& list) {
        return list[next() % std::size(list)];
    }
};

// The words of custom quests: the walkthroughs' own, so that queries meet them as they would.
QStringList walkthroughWords() {
    QStringList words;
    QDir data(QStringLiteral(WALKTHROUGHS));
    for (const QString& file : data.entryList({QStringLiteral("*.tqd")}, QDir::Files)) {
        questfiles::RichTextDocument doc;
        doc.setFileName(data.filePath(file));
        for (const QString& word :
             doc.text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            words << word;
    }
    return words;
}

// About `size` characters of a custom quest: a name line, a start line, steps with a key word in
// quotes, notes.
QString customQuestText(const QString& name, const QStringList& words, Lcg& rng, qsizetype size) {
    QString text = name + QStringLiteral("\nStart: ");
    for (int i = 0; i < 12; ++i)
        text += rng.pick(words) + u' ';
    text += u'\n';
    for (int step = 1; text.size() < size; ++step) {
        text += QString::number(step) + QStringLiteral(". Say \"") + rng.pick(words) +
                QStringLiteral("\" to ");
        const int length = 10 + int(rng.next() % 30);
        for (int i = 0; i < length; ++i)
            text += rng.pick(words) + u' ';
        text += QStringLiteral(".\n");
    }
    return text;
}

void writeDocument(const QString& path, const QString& text) {
    questfiles::RichTextDocument doc;
    doc.setText(text);
    doc.saveFile(path);
}

// The working folder, made once: the walkthroughs copied, the custom quests written.
struct Folder {
    QTemporaryDir dir;
    bool huge = false;

    explicit Folder(bool withHugeQuest) : huge(withHugeQuest) {
        QDir root(dir.path());
        root.mkpath(QStringLiteral("Data/Custom Quests"));
        QDir data(QStringLiteral(WALKTHROUGHS));
        for (const QString& file : data.entryList({QStringLiteral("*.tqd")}, QDir::Files))
            QFile::copy(data.filePath(file), root.filePath(QStringLiteral("Data/") + file));
        const QStringList words = walkthroughWords();
        Lcg rng;
        for (int i = 0; i < 1000; ++i) {
            const QString name = QStringLiteral("Custom Quest %1").arg(i, 4, 10, QLatin1Char('0'));
            writeDocument(root.filePath(QStringLiteral("Data/Custom Quests/") + name +
                                        QStringLiteral(".tqd")),
                          customQuestText(name, words, rng, 10 << 10));
        }
        if (huge)
            writeDocument(root.filePath(QStringLiteral("Data/Custom Quests/Huge.tqd")),
                          customQuestText(QStringLiteral("Huge"), words, rng, 50 << 20));
    }
    QString path() const { return dir.path(); }
};

Folder& folder(bool huge) {
    static std::unique_ptr<Folder> folders[2];
    std::unique_ptr<Folder>& slot = folders[huge ? 1 : 0];
    if (!slot)
        slot = std::make_unique<Folder>(huge);
    return *slot;
}

const std::vector<OfficialQuest>& official() {
    static const std::vector<OfficialQuest> quests =
        officialQuests(viewer::questCatalogue(), viewer::islandDividers());
    return quests;
}

void describeFolder(benchmark::State& state, const QuestTexts& texts) {
    qsizetype characters = 0;
    for (const QuestText& quest : texts.quests)
        characters += quest.text.size();
    state.counters["quests"] = double(texts.quests.size());
    state.counters["text_MB"] = double(characters) * 2 / (1 << 20);
}

void BM_ReadQuests(benchmark::State& state) {
    const Folder& work = folder(state.range(0) != 0);
    QuestTexts texts;
    for (auto _ : state) {
        texts = readQuestTexts(work.path(), official());
        benchmark::DoNotOptimize(texts.quests.data());
    }
    describeFolder(state, texts);
}

void BM_IndexQuests(benchmark::State& state) {
    const QuestTexts texts = readQuestTexts(folder(state.range(0) != 0).path(), official());
    for (auto _ : state) {
        QuestTexts copy = texts;
        const QuestIndex index(std::move(copy));
        benchmark::DoNotOptimize(index.questCount());
    }
    describeFolder(state, texts);
}

void BM_BuildIndex(benchmark::State& state) {
    const Folder& work = folder(state.range(0) != 0);
    for (auto _ : state) {
        const QuestIndex index(readQuestTexts(work.path(), official()));
        benchmark::DoNotOptimize(index.questCount());
    }
}

// 100 queries as typed: every prefix of these, in turn, until there are 100.
std::vector<QString> keystrokes() {
    static const char* const typed[] = {
        "tarantula eyes",     "kalastor",      "silversky", "\"say yes\"", "gold",
        "aloysius silversky", "zebra",         "dragon",    "lighthaven",  "the",
        "skull key",          "\"world map\"", "e",         "stonecrest",  "reward 3000"};
    std::vector<QString> queries;
    for (const char* query : typed) {
        const QString text = QString::fromUtf8(query);
        for (qsizetype length = 1; length <= text.size() && queries.size() < 100; ++length)
            if (!text.at(length - 1).isSpace())
                queries.push_back(text.left(length));
    }
    return queries;
}

// Processor time of this process, for answers measured on a machine that others share.
double cpuMilliseconds() {
    return double(std::clock()) * 1000.0 / CLOCKS_PER_SEC;
}

void BM_Keystrokes(benchmark::State& state) {
    const QuestIndex index(readQuestTexts(folder(state.range(0) != 0).path(), official()));
    const std::vector<QString> queries = keystrokes();
    struct Answer {
        double wall;
        double cpu;
        qsizetype query;
    };
    std::vector<Answer> answers;
    size_t found = 0;
    for (auto _ : state) {
        for (qsizetype q = 0; q < qsizetype(queries.size()); ++q) {
            const double cpuStart = cpuMilliseconds();
            const auto start = std::chrono::steady_clock::now();
            const std::vector<Match> matches = index.search(SearchQuery::parse(queries[size_t(q)]));
            const auto end = std::chrono::steady_clock::now();
            answers.push_back({std::chrono::duration<double, std::milli>(end - start).count(),
                               cpuMilliseconds() - cpuStart, q});
            found += matches.size();
        }
    }
    const auto percentile = [&](auto member, bool worst) {
        std::sort(answers.begin(), answers.end(),
                  [&](const Answer& a, const Answer& b) { return a.*member < b.*member; });
        return worst ? answers.back().*member : answers[answers.size() / 2].*member;
    };
    state.counters["queries"] = double(queries.size());
    state.counters["median_ms"] = percentile(&Answer::wall, false);
    state.counters["worst_ms"] = percentile(&Answer::wall, true);
    state.counters["median_cpu_ms"] = percentile(&Answer::cpu, false);
    state.counters["worst_cpu_ms"] = percentile(&Answer::cpu, true);
    state.counters["results_per_query"] = double(found) / double(answers.size());
    // The slowest queries by processor time, to see what costs most.
    std::fprintf(stderr, "slowest (cpu ms):");
    for (size_t i = answers.size(); i > 0 && i + 5 > answers.size(); --i)
        std::fprintf(stderr, " \"%s\" %.2f", qPrintable(queries[size_t(answers[i - 1].query)]),
                     answers[i - 1].cpu);
    std::fprintf(stderr, "\n");
}

} // namespace

BENCHMARK(BM_ReadQuests)->ArgName("huge")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexQuests)->ArgName("huge")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildIndex)->ArgName("huge")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Keystrokes)->ArgName("huge")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
