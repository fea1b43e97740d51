// The maximized quest window on screens smaller and larger than itself: the offscreen platform is
// given two virtual screens, a 1366 x 768 laptop screen (the primary one) and a 1920 x 1200 one.
#include "forms/MessageBox.h"
#include "tests/common/OffscreenWarnings.h"
#include "tests/common/TestSupport.h"
#include "viewer/MainWindow.h"
#include "viewer/MaximizedQuestWindow.h"
#include "viewer/QuestLoading.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace viewer;

namespace {

const QSize kDesigned(1167, 904); // the window's client area as laid out

// The frame lies inside the screen's available area and is centred in it.
void expectFittedAndCentred(const QWidget* window, const QScreen* screen) {
    const QRect available = screen->availableGeometry();
    QVERIFY2(available.contains(window->frameGeometry()),
             qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                            .arg(window->frameGeometry().x())
                            .arg(window->frameGeometry().y())
                            .arg(window->frameGeometry().width())
                            .arg(window->frameGeometry().height())));
    const QPoint offset = window->frameGeometry().center() - available.center();
    QVERIFY(offset.manhattanLength() <= 2);
}

} // namespace

class TestSmallScreen : public QObject {
    Q_OBJECT

private:
    QScreen* laptop_ = nullptr;
    QScreen* large_ = nullptr;
    std::unique_ptr<testsupport::WorkFolder> folder_;
    QStringList messages_;
    std::unique_ptr<forms::MessageInterceptor> interceptor_;

private slots:
    void initTestCase() {
        QCoreApplication::setApplicationName(kProgramName);
        testsupport::ignoreOffscreenRaiseWarning();
        for (QScreen* screen : QGuiApplication::screens()) {
            if (screen->geometry().size() == QSize(1366, 768))
                laptop_ = screen;
            if (screen->geometry().size() == QSize(1920, 1200))
                large_ = screen;
        }
        QVERIFY2(laptop_ && large_, "the offscreen platform should offer both screens");
        QCOMPARE(QGuiApplication::primaryScreen(), laptop_);
        folder_ = std::make_unique<testsupport::WorkFolder>();
        QVERIFY(folder_->isValid());
        testsupport::writeDocument(QStringLiteral("Data/Errand.tqd"),
                                   QStringLiteral("Errand walkthrough"));
        interceptor_ = std::make_unique<forms::MessageInterceptor>(
            [this](const QString&, const QString& text) { messages_ << text; });
    }

    void cleanupTestCase() {
        interceptor_.reset();
        folder_.reset();
    }

    // Opened from the main window on the laptop screen, it fits inside it, frame and all, still
    // centred and fixed, its text box filling it.
    void fittedIntoASmallerScreen() {
        MainWindow main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        main.findChild<QAction*>(QStringLiteral("o_mqs"))->trigger();
        QPointer<QWidget> maximized = testsupport::visibleWindow(QStringLiteral("Form3"));
        QVERIFY(maximized);
        QVERIFY(QTest::qWaitForWindowExposed(maximized));
        QCOMPARE(maximized->screen(), laptop_);

        expectFittedAndCentred(maximized, laptop_);
        QVERIFY(maximized->height() < kDesigned.height());
        QCOMPARE(maximized->width(), kDesigned.width()); // it was wide enough already
        // As much of the screen as the frame leaves.
        QCOMPARE(maximized->frameGeometry().height(), laptop_->availableGeometry().height());
        QCOMPARE(maximized->minimumSize(), maximized->maximumSize());
        auto* text = maximized->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
        QCOMPARE(text->geometry(), QRect(QPoint(0, 0), maximized->size() + QSize(2, 1)));
        maximized->close();
        testsupport::flushDeletes();
        QVERIFY(messages_.isEmpty());
    }

    // On a screen larger than itself nothing changes.
    void unchangedOnALargerScreen() {
        QPointer<MaximizedQuestWindow> maximized = new MaximizedQuestWindow(ViewerState());
        maximized->setScreen(large_);
        maximized->move(large_->geometry().topLeft() + QPoint(10, 10));
        maximized->show();
        QVERIFY(QTest::qWaitForWindowExposed(maximized));
        QCOMPARE(maximized->screen(), large_);
        QCOMPARE(maximized->size(), kDesigned);
        QCOMPARE(maximized->minimumSize(), kDesigned);
        QCOMPARE(maximized->maximumSize(), kDesigned);
        QCOMPARE(maximized->text()->geometry(), QRect(0, 0, 1169, 905));
        expectFittedAndCentred(maximized, large_);
        maximized->close();
        testsupport::flushDeletes();
        QVERIFY(maximized.isNull());
    }
};

// The screens are set before the application opens its display: in a configuration file the
// offscreen platform reads, named relative to the folder the test starts in (a drive letter's
// colon would end the platform argument).
int main(int argc, char* argv[]) {
    QTemporaryDir config;
    if (!config.isValid() || !QDir::setCurrent(config.path()))
        return 2;
    {
        QFile file(QStringLiteral("screens.json"));
        if (!file.open(QIODevice::WriteOnly))
            return 2;
        file.write(R"({"windowFrameMargins": true, "screens": [
            {"name": "Laptop", "x": 0, "y": 0, "width": 1366, "height": 768,
             "logicalDpi": 96, "dpr": 1},
            {"name": "Large", "x": 1366, "y": 0, "width": 1920, "height": 1200,
             "logicalDpi": 96, "dpr": 1}]})");
    }
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=screens.json");
    QApplication app(argc, argv);
    TestSmallScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_smallscreen.moc"
