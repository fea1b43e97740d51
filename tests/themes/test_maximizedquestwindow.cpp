// The maximized quest window on its own: what it takes from the main window's state when it opens.

#include "forms/Colors.h"
#include "forms/MessageBox.h"
#include "questfiles/RichTextDocument.h"
#include "tests/common/OffscreenWarnings.h"
#include "tests/common/WorkFolder.h"
#include "viewer/MaximizedQuestWindow.h"
#include "viewer/ViewerState.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

namespace {

// Creates any missing parent folders, then saves the text through a RichTextDocument, the same
// document type the viewer reads.
void writeQuest(const QString& path, const QString& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    questfiles::RichTextDocument doc;
    doc.setText(text);
    doc.saveFile(path);
}

// What the main window holds once it has loaded the quest that this writes at `path`.
void loadWrittenQuest(viewer::ViewerState& state, const QString& path, const QString& text) {
    // The file is written first, then the document is pointed at it and its text copied, so the
    // state holds the text as it stood at load time.
    writeQuest(path, text);
    state.questDocument.setFileName(path);
    state.questText = state.questDocument.text();
}

} // namespace

// Each case builds a MaximizedQuestWindow straight from a hand-made ViewerState, with no main
// window, and checks what it took at construction.
class TestMaximizedQuestWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void colours_data();
    void colours();
    void typeface_data();
    void typeface();
    void noQuestLoaded();
    void customQuestReadAgainFromDisk();
    void documentGoneShowsLoadedTextAndSaysSo();
    void doubleClickDestroys();
    void windowShape();

private:
    testsupport::HeldFolder folder_;
};

void TestMaximizedQuestWindow::initTestCase() {
    // Set once before any window is built.
    QCoreApplication::setApplicationName(QStringLiteral("Kestrune"));
    testsupport::ignoreOffscreenRaiseWarning();
}

// Each case works in a fresh, empty working folder.
void TestMaximizedQuestWindow::init() {
    QVERIFY(folder_.make(testsupport::WorkFolder::Layout::Empty));
}

// Removes the working folder and every quest file a case wrote into it.
void TestMaximizedQuestWindow::cleanup() {
    folder_.drop();
}

void TestMaximizedQuestWindow::colours_data() {
    QTest::addColumn<bool>("inverse");
    QTest::addColumn<int>("theme");
    QTest::addColumn<quint32>("back");
    QTest::addColumn<quint32>("fore");

    // Named values reused across rows.
    const quint32 window = 0x80000005, frame = 0x80000006, text = 0x80000008;
    // Without the inverse choice the window keeps its laid-out colours, whatever the theme.
    QTest::newRow("plain white") << false << 1 << window << text;
    QTest::newRow("plain green") << false << 2 << window << text;
    QTest::newRow("plain blue") << false << 4 << window << text;
    // Inverse white swaps the pair: back becomes the frame value and fore the window value.
    QTest::newRow("inverse white") << true << 1 << frame << window;
    QTest::newRow("inverse green") << true << 2 << frame << quint32(0x80FF80);
    QTest::newRow("inverse red") << true << 3 << frame << quint32(0x8080FF);
    QTest::newRow("inverse blue") << true << 4 << frame << quint32(0xFF8080);
}

// The window takes the colours from the state only while it is built, so the state is filled in
// first.
void TestMaximizedQuestWindow::colours() {
    QFETCH(bool, inverse);
    QFETCH(int, theme);
    QFETCH(quint32, back);
    QFETCH(quint32, fore);

    viewer::ViewerState state;
    state.inverse = inverse;
    state.theme = viewer::ThemeId(theme);
    viewer::MaximizedQuestWindow form(state);
    QCOMPARE(forms::backColor(form.text()), back);
    QCOMPARE(forms::foreColor(form.text()), fore);
    // The colour reaches what is drawn, not just the remembered value.
    QCOMPARE(form.text()->palette().color(QPalette::Base), forms::colorFromValue(back));
    QCOMPARE(form.text()->palette().color(QPalette::Text), forms::colorFromValue(fore));
}

void TestMaximizedQuestWindow::typeface_data() {
    QTest::addColumn<bool>("gameFont");
    QTest::addColumn<QString>("face");
    QTest::newRow("standard") << false << "Microsoft Sans Serif";
    QTest::newRow("game") << true << "T4C Beaulieux";
}

// Only the family follows the flag; the size is 9.75 points for both faces.
void TestMaximizedQuestWindow::typeface() {
    QFETCH(bool, gameFont);
    QFETCH(QString, face);
    viewer::ViewerState state;
    state.gameFont = gameFont;
    viewer::MaximizedQuestWindow form(state);
    QCOMPARE(form.text()->font().family(), face);
    QCOMPARE(form.text()->font().pointSizeF(), 9.75);
}

// A default state has no document, so the caption names no quest, the text is empty and the
// window's document has no file name.
void TestMaximizedQuestWindow::noQuestLoaded() {
    viewer::ViewerState state;
    viewer::MaximizedQuestWindow form(state);
    QCOMPARE(form.windowTitle(), QStringLiteral("Kestrune    |Current Quest: None|"));
    QCOMPARE(form.text()->toPlainText(), QString());
    QCOMPARE(form.document().fileName(), QString());
}

void TestMaximizedQuestWindow::customQuestReadAgainFromDisk() {
    const QString path = QStringLiteral("Data/Custom Quests/Lost Ring.tqd");
    viewer::ViewerState state;
    loadWrittenQuest(state, path, QStringLiteral("Find the ring.\nBring it back."));
    // The caption is set by hand, as the main window would have set it after loading.
    state.caption = QStringLiteral("Kestrune    |Current Quest: Lost Ring|  (Custom Quest)");

    // Brindlemark rewrites the quest after the main window loaded it.
    writeQuest(path, QStringLiteral("Find the ring in the well.\nBring it to the priest."));

    QList<QString> messages;
    // Installed before the window is built, so any message from its construction is recorded.
    forms::MessageInterceptor intercept(
        [&](const QString&, const QString& text) { messages << text; });
    viewer::MaximizedQuestWindow form(state);
    QCOMPARE(form.windowTitle(), state.caption);
    QCOMPARE(form.text()->toPlainText(),
             QStringLiteral("Find the ring in the well.\nBring it to the priest."));
    QCOMPARE(form.document().fileName(), path);
    // The file is present, so reading it again raises no message.
    QVERIFY(messages.isEmpty());
}

// When the document's file is gone, the window falls back to the text held in the state and raises
// one message, titled "Kestrune", that names the path.
void TestMaximizedQuestWindow::documentGoneShowsLoadedTextAndSaysSo() {
    const QString path = QStringLiteral("Data/Custom Quests/Gone.tqd");
    viewer::ViewerState state;
    loadWrittenQuest(state, path, QStringLiteral("Soon removed."));
    QVERIFY(QFile::remove(path));

    QList<std::pair<QString, QString>> messages;
    forms::MessageInterceptor intercept([&](const QString& title, const QString& text) {
        messages.append({title, text});
    });
    viewer::MaximizedQuestWindow form(state);
    QCOMPARE(form.text()->toPlainText(), QStringLiteral("Soon removed."));
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.front().first, QStringLiteral("Kestrune"));
    QVERIFY2(messages.front().second.contains(path), qPrintable(messages.front().second));
}

void TestMaximizedQuestWindow::doubleClickDestroys() {
    viewer::ViewerState state;
    // A QPointer, so the window's self-deletion can be seen.
    QPointer<viewer::MaximizedQuestWindow> form = new viewer::MaximizedQuestWindow(state);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    // A single click is for selecting and does nothing else.
    QTest::mouseClick(form->text()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(form && form->isVisible());
    QTest::mouseDClick(form->text()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    // Deletion is deferred, so QTRY_VERIFY keeps processing events until the pointer clears or the
    // timeout passes.
    QTRY_VERIFY(form.isNull());
}

void TestMaximizedQuestWindow::windowShape() {
    viewer::ViewerState state;
    viewer::MaximizedQuestWindow form(state);
    QCOMPARE(form.size(), QSize(1167, 904));
    // Equal minimum and maximum sizes fix the window at 1167 by 904.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QVERIFY(form.windowFlags().testFlag(Qt::Tool));
    QVERIFY(!form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(form.text()->isReadOnly());
    // The text box reaches slightly past the window's edges: 1169 against 1167 wide and 905
    // against 904 high.
    QCOMPARE(form.text()->geometry(), QRect(0, 0, 1169, 905));
    QCOMPARE(form.text()->objectName(), QStringLiteral("Text1"));
}

// QTEST_MAIN creates the application and runs each private slot; the .moc include is needed for
// the Q_OBJECT class in this file.
QTEST_MAIN(TestMaximizedQuestWindow)
#include "test_maximizedquestwindow.moc"
