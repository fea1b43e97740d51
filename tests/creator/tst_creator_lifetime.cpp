// Brindlemark as a running program: its event loop, the real message box, and when it ends.
// Each case starts the program the way main() does and runs the application's event loop.

#include "tests/common/OffscreenWarnings.h"
#include "tests/creator/CreatorFixture.h"

#include <QAction>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

using namespace creatortest;
using creator::CreatorWindow;
namespace Store = questfiles::QuestDocumentStore;

namespace {

const QString kCreated = QStringLiteral("Your quest was successfully created!");

QMessageBox* visibleMessageBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box && box->isVisible() ? box : nullptr;
}

// Runs the application's event loop until the program ends by itself, or gives up after a while
// (then closing every window) so that a fault cannot hang the test run.
struct LoopResult {
    bool endedByItself = false;
};

LoopResult runProgramLoop(QObject* context) {
    LoopResult result;
    bool gaveUp = false;
    QTimer::singleShot(20000, context, [&] {
        gaveUp = true;
        for (QWidget* window : QApplication::topLevelWidgets())
            window->close();
        QCoreApplication::exit(1);
    });
    QApplication::exec();
    flushDeletes();
    result.endedByItself = !gaveUp;
    return result;
}

} // namespace

class CreatorLifetimeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::ignoreOffscreenRaiseWarning(); }
    void exitEndsTheProgram();
    void successMessageOutlivesTheMainWindow();
    void programEndsWithItsSecondaryWindows();
};

void CreatorLifetimeTest::exitEndsTheProgram() {
    SeededFolder folder(QStringLiteral("list"), QStringLiteral("0"));
    MessageLog messages;
    QObject context;
    QPointer<CreatorWindow> form = creator::startProgram();
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Brindlemark"));
    QVERIFY(form && form->isVisible());
    // At the centre of the screen, menu bar and all.
    const QPoint offset =
        form->frameGeometry().center() - form->screen()->availableGeometry().center();
    QVERIFY2(std::abs(offset.x()) <= 2 && std::abs(offset.y()) <= 2,
             qPrintable(QStringLiteral("%1, %2").arg(offset.x()).arg(offset.y())));
    QTimer::singleShot(0, &context,
                       [&] { form->findChild<QAction*>(QStringLiteral("o_Exit"))->trigger(); });
    QVERIFY(runProgramLoop(&context).endedByItself);
    QVERIFY(form.isNull());
    QCOMPARE(messages.texts, QStringList());
}

// With the flag 1 the main window closes and then the real message box shows. It must stay up
// until the user presses OK, although no other window is left; then the program ends.
void CreatorLifetimeTest::successMessageOutlivesTheMainWindow() {
    SeededFolder folder(QStringLiteral("list"), QStringLiteral("1"));
    QObject context;
    QPointer<CreatorWindow> form = creator::startProgram();
    child<QLineEdit>(form, "Text1")->setText(QStringLiteral("Lasting"));

    bool boxSeen = false;
    bool mainWindowGoneWhileBoxUp = false;
    QString boxText;
    QString boxTitle;
    QTimer::singleShot(0, &context, [&] { child<QPushButton>(form, "Command1")->click(); });
    // The box must still be up after the main window has gone and the loop has gone round many
    // times (the program's end is decided when the loop is idle): it is answered only once it has
    // been seen on twenty polls in a row.
    int polls = 0;
    testsupport::pollUntil(&context, [&] {
        QMessageBox* box = visibleMessageBox();
        if (!box)
            return false;
        boxSeen = true;
        if (++polls < 20)
            return false;
        boxText = box->text();
        boxTitle = box->windowTitle();
        mainWindowGoneWhileBoxUp = form.isNull() || !form->isVisible();
        box->button(QMessageBox::Ok)->click();
        return true;
    });
    const LoopResult result = runProgramLoop(&context);

    QVERIFY2(boxSeen, "the success message was gone before the user pressed OK");
    QCOMPARE(boxText, kCreated);
    QCOMPARE(boxTitle, QStringLiteral("Brindlemark"));
    QVERIFY(mainWindowGoneWhileBoxUp);
    QVERIFY2(result.endedByItself, "the program did not end after OK");
    QVERIFY(form.isNull());
    QCOMPARE(readDocument(Store::customQuestPath(QStringLiteral("Lasting"))), QString());
    QCOMPARE(readDocument(Store::settingsPath()), QStringLiteral("1"));
}

// The settings window closes with the main window, so after the creation's message nothing is
// left and the program ends.
void CreatorLifetimeTest::programEndsWithItsSecondaryWindows() {
    SeededFolder folder(QStringLiteral("list"), QStringLiteral("1"));
    QObject context;
    QPointer<CreatorWindow> form = creator::startProgram();
    form->findChild<QAction*>(QStringLiteral("o_Settings"))->trigger();
    QPointer<QWidget> settings = testsupport::visibleWindow(QStringLiteral("Form2"));
    QVERIFY(settings);

    bool boxSeen = false;
    bool settingsGoneWhileBoxUp = false;
    child<QLineEdit>(form, "Text1")->setText(QStringLiteral("Ending"));
    QTimer::singleShot(0, &context, [&] { child<QPushButton>(form, "Command1")->click(); });
    testsupport::pollUntil(&context, [&] {
        QMessageBox* box = visibleMessageBox();
        if (!box)
            return false;
        boxSeen = true;
        settingsGoneWhileBoxUp = settings.isNull() || !settings->isVisible();
        box->button(QMessageBox::Ok)->click();
        return true;
    });
    const LoopResult result = runProgramLoop(&context);

    QVERIFY(boxSeen);
    QVERIFY(settingsGoneWhileBoxUp);
    QVERIFY2(result.endedByItself, "the program did not end after OK");
    QVERIFY(settings.isNull());
}

QTEST_MAIN(CreatorLifetimeTest)
#include "tst_creator_lifetime.moc"
