// The windows at the scale factor of this run (QT_SCALE_FACTOR; CTest runs 1, 1.25, 1.5 and 2):
// every frame line drawn by the forms helper shows along its whole length, one device-independent
// pixel wide; the pictures are drawn from images sharp enough for the screen.
#include "creator/CreatorWindow.h"
#include "forms/Line.h"
#include "forms/MessageBox.h"
#include "tests/common/OffscreenWarnings.h"
#include "tests/common/TestSupport.h"
#include "viewer/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtMath>
#include <QtTest>
#include <memory>

namespace {

// The device rows (or columns) across a frame line where the line's colour covers at least 90%
// of the line's length, looked for a few device pixels either side of where it should be.
int rowsCovered(const QImage& shot, const QWidget* line, const QWidget* window, QRgb colour) {
    const qreal dpr = shot.devicePixelRatio();
    const QRect logical(line->mapTo(window, QPoint(0, 0)), line->size());
    const bool horizontal = logical.width() >= logical.height();
    const QRectF device(logical.x() * dpr, logical.y() * dpr, logical.width() * dpr,
                        logical.height() * dpr);
    const int along0 = qCeil(horizontal ? device.left() : device.top());
    const int along1 = qFloor(horizontal ? device.right() : device.bottom()) - 1;
    const int across0 = qFloor(horizontal ? device.top() : device.left()) - 3;
    const int across1 = qCeil(horizontal ? device.bottom() : device.right()) + 3;
    int rows = 0;
    for (int across = across0; across <= across1; ++across) {
        int hits = 0;
        for (int along = along0; along <= along1; ++along) {
            const QPoint at = horizontal ? QPoint(along, across) : QPoint(across, along);
            if (shot.valid(at) && shot.pixel(at) == colour)
                ++hits;
        }
        if (along1 >= along0 && hits * 10 >= (along1 - along0 + 1) * 9)
            ++rows;
    }
    return rows;
}

} // namespace

class HiDpiTest : public QObject {
    Q_OBJECT

private:
    testsupport::HeldFolder folder_;
    std::unique_ptr<forms::MessageInterceptor> interceptor_;

    void checkFrameLines(QWidget* window, int expectedLines) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal dpr = shot.devicePixelRatio();
        QVERIFY2(qFuzzyCompare(dpr, qApp->devicePixelRatio()), qPrintable(QString::number(dpr)));
        QList<const forms::Line*> lines; // the class has no meta-object of its own
        for (const QWidget* w : window->findChildren<QWidget*>())
            if (const auto* line = dynamic_cast<const forms::Line*>(w))
                lines << line;
        QCOMPARE(lines.size(), expectedLines);
        for (const forms::Line* line : lines) {
            const QRgb colour = line->palette().color(QPalette::WindowText).rgb();
            const int rows = rowsCovered(shot, line, window, colour);
            // Present, and as wide as one device-independent pixel: one device pixel at 1, two at
            // 2, one or two in between.
            QVERIFY2(rows >= 1, qPrintable(line->objectName() + QStringLiteral(" is missing")));
            QVERIFY2(rows <= qCeil(dpr),
                     qPrintable(line->objectName() + QStringLiteral(" is ") +
                                QString::number(rows) + QStringLiteral(" device pixels wide")));
        }
    }

private slots:
    void initTestCase() {
        testsupport::ignoreOffscreenRaiseWarning();
        QVERIFY(folder_.make());
        testsupport::writeDocument(QStringLiteral("customquestlist.tqd"), QStringLiteral("Mine"));
        testsupport::writeDocument(QStringLiteral("settings.tqd"), QStringLiteral("0"));
        interceptor_ = std::make_unique<forms::MessageInterceptor>(
            [](const QString&, const QString& text) { QFAIL(qPrintable(text)); });
        qInfo("scale factor %s, device pixel ratio %.2f", qgetenv("QT_SCALE_FACTOR").constData(),
              qApp->devicePixelRatio());
    }

    void cleanupTestCase() {
        interceptor_.reset();
        folder_.drop();
    }

    void brindlemarkFrameLines() {
        creator::CreatorWindow form;
        checkFrameLines(&form, 8);
        form.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
        QWidget* removal = testsupport::visibleWindow(QStringLiteral("frmQuestRemove"));
        QVERIFY(removal);
        checkFrameLines(removal, 6);
        removal->close();
    }

    // Kestrune's one line runs along the top edge, above every theme picture but the white one.
    void kestruneFrameLine() {
        viewer::MainWindow form;
        form.findChild<QAction*>(QStringLiteral("o_loadgreentheme"))->trigger();
        checkFrameLines(&form, 1);
    }

    // On a screen of more than one device pixel to a pixel the pictures come from their "@2x"
    // files: twice the pixels at the same size. At 1 they are the plain ones.
    void picturesMatchTheScreen() {
        const qreal expected = qApp->devicePixelRatio() > 1 ? 2 : 1;
        viewer::MainWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.findChild<QAction*>(QStringLiteral("o_Author"))->trigger();
        QWidget* about = testsupport::visibleWindow(QStringLiteral("Form2"));
        QVERIFY(about);
        const struct {
            QWidget* window;
            const char* name;
            QSize size;
        } pictures[] = {{&form, "whitetheme", {670, 458}},
                        {about, "Image8", {181, 127}},
                        {about, "Image1", {128, 128}}};
        for (const auto& p : pictures) {
            auto* label = p.window->findChild<QLabel*>(QLatin1String(p.name));
            QVERIFY2(label, p.name);
            const QPixmap pixmap = label->pixmap();
            QCOMPARE(pixmap.devicePixelRatio(), expected);
            QCOMPARE(pixmap.deviceIndependentSize().toSize(), p.size);
            QCOMPARE(pixmap.size(), p.size * expected);
        }
        about->close();
    }
};

QTEST_MAIN(HiDpiTest)
#include "tst_hidpi.moc"
