// A double-click on a catalogue entry until its walkthrough is painted in the quest display,
// for a 1 MB walkthrough document. Two such documents alternate, so that every click really
// replaces the text on show.
#include "tests/common/TestSupport.h"
#include "viewer/MainWindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

// About 1 MB of walkthrough-like text: numbered steps of ordinary sentences.
QString walkthroughText(const QString& quest, qsizetype bytes) {
    QString text;
    text.reserve(bytes + 200);
    for (int step = 1; text.size() < bytes; ++step)
        text += QStringLiteral("Step %1 of %2: walk north from the temple, speak to the guard at "
                               "the gate, then bring back the item he asks for.\n")
                    .arg(step)
                    .arg(quest);
    return text;
}

void BM_DoubleClickToTextShown(benchmark::State& state) {
    const testsupport::WorkFolder folder;
    if (!folder.isValid()) {
        state.SkipWithError("no scratch working folder");
        return;
    }
    const QStringList quests = {QStringLiteral("Errand"), QStringLiteral("Dark Fang Gold Quest")};
    for (const QString& quest : quests)
        testsupport::writeDocument(QStringLiteral("Data/") + quest + QStringLiteral(".tqd"),
                                   walkthroughText(quest, 1 << 20));
    state.counters["document_bytes"] = double(QFileInfo(QStringLiteral("Data/Errand.tqd")).size());

    viewer::MainWindow window;
    window.show();
    QApplication::processEvents();
    auto* list = window.findChild<QListWidget*>(QStringLiteral("List1"));
    auto* display = window.findChild<QPlainTextEdit*>(QStringLiteral("Text2"));

    int row = 1;
    for (auto _ : state) {
        row = row == 1 ? 2 : 1;
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        display->viewport()->repaint();
        benchmark::DoNotOptimize(display->document()->characterCount());
    }
    if (!display->toPlainText().startsWith(QStringLiteral("Step 1 of ")))
        state.SkipWithError("the walkthrough was not shown");
}
BENCHMARK(BM_DoubleClickToTextShown)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(viewer::kProgramName);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
