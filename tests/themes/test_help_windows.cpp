// The walkthrough and About windows on their own, and the pictures they and the main window show.

#include "assets/Assets.h"
#include "forms/Colors.h"
#include "forms/Twips.h"
#include "tests/common/OffscreenWarnings.h"
#include "tests/common/TestSupport.h"
#include "viewer/AboutWindow.h"
#include "viewer/MaximizedQuestWindow.h"
#include "viewer/ViewerState.h"
#include "viewer/WalkthroughWindow.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QRegion>
#include <QTest>
#include <QTimer>

#include <cmath>

// Tests the walkthrough and About windows, each built on its own, and the picture assets they and
// the main window use. Data-driven slots pair with a `_data` table and read each row with QFETCH.
// Geometry is checked against `forms::twipsRect` on the same twip values, so these tests do not
// depend on the pixel scale. `programRunsWhileWindowIsOpen` is the only slot that runs the
// application's event loop itself; it needs a QApplication, which QTEST_MAIN provides.
class TestHelpWindows : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before any slot, so the helper's expected warning applies to every window these
    // tests show.
    void initTestCase() { testsupport::ignoreOffscreenRaiseWarning(); }
    void walkthroughWindow();
    void walkthroughLabels_data();
    void walkthroughLabels();
    void walkthroughCloseDestroys();
    void aboutWindow();
    void aboutTextureCoversWindow();
    void aboutTexts();
    void programRunsWhileWindowIsOpen_data();
    void programRunsWhileWindowIsOpen();

    void themePictures_data();
    void themePictures();
    void icon();
    void parchmentTilesWithoutSeam();
};

void TestHelpWindows::walkthroughWindow() {
    viewer::WalkthroughWindow w;
    w.show();
    // Checks wait until the window is actually on screen, so flags and sizes are read from a shown
    // window.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.objectName(), QStringLiteral("frmDirections"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Kestrune : Walkthrough"));
    QVERIFY(w.windowFlags().testFlag(Qt::Tool));
    QVERIFY(!w.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

    // The client area below the menu bar, fixed.
    QWidget* client = w.centralWidget();
    // The client widget is 264 by 280 pixels, and min equal to max means the window cannot be
    // resized.
    QCOMPARE(client->size(), QSize(264, 280));
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QCOMPARE(forms::backColor(client), quint32(0x80000008));
    // Without autoFillBackground the colour checked above would be stored but never painted.
    QVERIFY(client->autoFillBackground());

    // One command on the bar itself, no submenu.
    const QList<QAction*> actions = w.menuBar()->actions();
    QCOMPARE(actions.size(), 1);
    QCOMPARE(actions.front()->text(), QStringLiteral("Close"));
    QCOMPARE(actions.front()->objectName(), QStringLiteral("o_Close"));
    // A null menu means that clicking the entry fires the action directly instead of opening a
    // drop-down.
    QVERIFY(!actions.front()->menu());
}

void TestHelpWindows::walkthroughLabels_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twipsRect");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<QString>("text");

    // Rectangles are in twips, as x, y, width and height, and are converted the same way as the
    // window converts them.
    QTest::newRow("Label1") << "Label1" << QRect(120, 120, 3135, 255) << 9.75 << true << true
                            << "Kestrune Walkthrough";
    QTest::newRow("Label2")
        << "Label2" << QRect(240, 480, 3495, 1215) << 9.0 << false << false
        << "1.  To Load a Quest:  Select the quest from the list menu, clicking it causes the "
           "quest to appear, click another quest to load that one and so on, Unload quests from "
           "the \"File\" Menu.";
    QTest::newRow("Label3")
        << "Label3" << QRect(240, 1920, 3495, 1455) << 9.0 << false << false
        << "2.  To Load a Custom Quest:  Type the quest name in the blank provided then press "
           "the \"Load\" button and the quest  will appear, a completely invalid entry will "
           "error the program so check the name before loading.";
    // An empty expected text tells walkthroughLabels to check only how the label text ends.
    QTest::newRow("Label4") << "Label4" << QRect(120, 3720, 3975, 495) << 8.25 << true << false
                            << QString();
}

void TestHelpWindows::walkthroughLabels() {
    QFETCH(QString, name);
    QFETCH(QRect, twipsRect);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(bool, underline);
    QFETCH(QString, text);

    viewer::WalkthroughWindow w;
    auto* label = w.centralWidget()->findChild<QLabel*>(name);
    QVERIFY(label);
    QCOMPARE(label->geometry(),
             forms::twipsRect(twipsRect.x(), twipsRect.y(), twipsRect.width(), twipsRect.height()));
    QCOMPARE(label->font().family(), QStringLiteral("Microsoft Sans Serif"));
    QCOMPARE(label->font().pointSizeF(), points);
    QCOMPARE(label->font().bold(), bold);
    QCOMPARE(label->font().underline(), underline);
    QCOMPARE(forms::foreColor(label), quint32(0x8000000E));
    QVERIFY(!label->autoFillBackground());
    QVERIFY(label->wordWrap());
    QCOMPARE(label->textFormat(), Qt::PlainText);
    // Rows with text must match exactly; the empty row falls through to the ending check.
    if (!text.isEmpty()) {
        QCOMPARE(label->text(), text);
    } else {
        // The e-mail line ends in an address at a domain reserved for examples.
        QVERIFY(label->text().endsWith(QStringLiteral("@example.org")));
    }
}

void TestHelpWindows::walkthroughCloseDestroys() {
    // QPointer clears itself when the window is deleted, so the test can see the deletion without
    // holding a dangling pointer.
    QPointer<viewer::WalkthroughWindow> w = new viewer::WalkthroughWindow;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->closeAction()->trigger();
    // QTRY_VERIFY spins the event loop, because the deletion that follows Close may be deferred.
    QTRY_VERIFY(w.isNull());
}

void TestHelpWindows::aboutWindow() {
    // None of these checks needs the window shown, so it is only constructed.
    viewer::AboutWindow w;
    QCOMPARE(w.objectName(), QStringLiteral("Form2"));
    QCOMPARE(w.windowTitle(), QStringLiteral("About The Program"));
    QCOMPARE(w.size(), QSize(328, 225));
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QVERIFY(w.windowFlags().testFlag(Qt::Tool));
    QVERIFY(!w.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));

    auto* banner = w.findChild<QLabel*>(QStringLiteral("Image8"));
    QVERIFY(banner);
    QCOMPARE(banner->geometry(), QRect(0, 0, 181, 127));
    QCOMPARE(banner->pixmap().size(), QSize(181, 127));

    // Stacking, bottom to top: the seven texture copies, the banner, the credits, the notice.
    const QObjectList children = w.children();
    // Gives the child's index in children(), which Qt keeps in stacking order: a lower index is
    // painted underneath.
    const auto at = [&](const char* name) {
        return children.indexOf(w.findChild<QWidget*>(QString::fromLatin1(name)));
    };
    for (int i = 1; i <= 7; ++i)
        QVERIFY(at(qPrintable(QStringLiteral("Image%1").arg(i))) < at("Image8"));
    QVERIFY(at("Image8") < at("Label1"));
    QVERIFY(at("Label1") < at("Label2"));
}

void TestHelpWindows::aboutTextureCoversWindow() {
    viewer::AboutWindow w;
    struct Copy {
        const char* name;
        int left, top;
    };
    const Copy copies[] = {{"Image1", 0, 1800},   {"Image2", 1920, -120}, {"Image3", 1920, 1800},
                           {"Image4", 3840, 0},   {"Image5", 0, 3720},    {"Image6", 3840, 1800},
                           {"Image7", 1920, 3720}};
    // The region starts with the top-left 128 by 128 pixels, where the window's own background
    // picture lies, and the seven copies are added to it.
    QRegion covered(QRect(0, 0, 128, 128)); // the window's own background picture
    for (const Copy& copy : copies) {
        auto* image = w.findChild<QLabel*>(QString::fromLatin1(copy.name));
        QVERIFY2(image, copy.name);
        QCOMPARE(image->geometry(), forms::twipsRect(copy.left, copy.top, 1920, 1920));
        QCOMPARE(image->pixmap().size(), QSize(128, 128));
        // QRegion union keeps overlaps counted once; only what is left uncovered matters.
        covered += image->geometry();
    }
    // Empty after subtraction means every pixel of the window lies under the background or one of
    // the copies; Image2's negative top simply extends past the edge.
    QVERIFY(QRegion(w.rect()).subtracted(covered).isEmpty());
}

void TestHelpWindows::aboutTexts() {
    viewer::AboutWindow w;
    auto* credits = w.findChild<QLabel*>(QStringLiteral("Label1"));
    auto* notice = w.findChild<QLabel*>(QStringLiteral("Label2"));
    QVERIFY(credits && notice);
    QCOMPARE(credits->geometry(), forms::twipsRect(120, 120, 4815, 3735));
    QCOMPARE(notice->geometry(), forms::twipsRect(1800, 3120, 3135, 255));
    QCOMPARE(credits->font().pointSizeF(), 9.0);
    QCOMPARE(notice->font().pointSizeF(), 8.25);
    QVERIFY(notice->font().bold());
    QCOMPARE(forms::foreColor(credits), quint32(0x80000012));
    QCOMPARE(forms::foreColor(notice), quint32(0x80000012));
    QVERIFY(credits->text().contains(QStringLiteral("Kestrune")));
    // The notice is one line: it fits its label's width as it is drawn here.
    QVERIFY(QFontMetrics(notice->font()).horizontalAdvance(notice->text()) <= notice->width());
}

void TestHelpWindows::programRunsWhileWindowIsOpen_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("About") << "Form2";
    QTest::newRow("walkthrough") << "frmDirections";
    QTest::newRow("maximized quest") << "Form3";
}

// The main window closes first; the program must run on until the secondary window is closed
// too, and then end by itself.
void TestHelpWindows::programRunsWhileWindowIsOpen() {
    QFETCH(QString, window);
    // MaximizedQuestWindow is built from this state, so it is declared before any window and
    // outlives them all.
    const viewer::ViewerState state;
    QWidget main;
    // `main` lives on the stack, so closing it must not delete it as well.
    main.setAttribute(Qt::WA_DeleteOnClose, false);
    main.show();
    QPointer<QWidget> secondary;
    if (window == QLatin1String("Form2"))
        secondary = new viewer::AboutWindow;
    else if (window == QLatin1String("frmDirections"))
        secondary = new viewer::WalkthroughWindow;
    else
        secondary = new viewer::MaximizedQuestWindow(state);
    secondary->show();

    bool ranOn = false, timedOut = false;
    // A zero delay fires only once exec() below has started the loop.
    QTimer::singleShot(0, &main, &QWidget::close);
    // Once the main window has closed and the loop has gone round a while, the program must still
    // be running; then the last window closes.
    int polls = 0;
    // The check keeps returning false while main is visible, then waits 20 more polls, so the loop
    // must have survived main's closing before secondary is closed.
    testsupport::pollUntil(&main, [&] {
        if (main.isVisible() || ++polls < 20)
            return false;
        ranOn = true;
        if (secondary)
            secondary->close();
        return true;
    });
    // A guard so that a loop which does not end on its own fails the test after five seconds
    // instead of hanging it.
    QTimer::singleShot(5000, [&] {
        timedOut = true;
        QCoreApplication::quit();
    });
    // Returns either when the last window closes and the application quits, or when the guard
    // calls quit.
    QApplication::exec();
    QVERIFY2(ranOn, "the program ended when the main window closed");
    QVERIFY2(!timedOut, "the program did not end after its last window closed");
    // Closing the secondary window must also delete it.
    QTRY_VERIFY(secondary.isNull());
}

void TestHelpWindows::themePictures_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QColor>("ink");
    // The ink is the colour the title at the top right should be drawn in for each theme.
    QTest::newRow("white") << assets::kWhiteTheme << QColor(255, 255, 255);
    QTest::newRow("green") << assets::kGreenTheme << QColor(128, 255, 128);
    QTest::newRow("red") << assets::kRedTheme << QColor(255, 128, 128);
    QTest::newRow("blue") << assets::kBlueTheme << QColor(128, 128, 255);
}

void TestHelpWindows::themePictures() {
    QFETCH(QString, path);
    QFETCH(QColor, ink);
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), QSize(670, 458));

    // Compares only red, green and blue, each within the tolerance; alpha is ignored.
    const auto near = [](QColor a, QColor b, int tolerance) {
        return std::abs(a.red() - b.red()) <= tolerance &&
               std::abs(a.green() - b.green()) <= tolerance &&
               std::abs(a.blue() - b.blue()) <= tolerance;
    };
    // Where the main window's list and quest text sit, the picture is a plain black field, so
    // nothing painted peeks out round or through them.
    const QRect underControls[] = {QRect(232, 80, 425, 361), QRect(8, 128, 185, 199),
                                   QRect(8, 392, 185, 49)};
    // Samples every third pixel both ways; for the 425 by 361 rectangle that is 142 columns by 121
    // rows.
    for (const QRect& r : underControls)
        for (int y = r.top(); y <= r.bottom(); y += 3)
            for (int x = r.left(); x <= r.right(); x += 3)
                QVERIFY2(near(image.pixelColor(x, y), Qt::black, 24),
                         qPrintable(QStringLiteral("ink at %1,%2").arg(x).arg(y)));
    // The title at the top right is in the theme's colour.
    int inked = 0;
    // The title band is 180 by 56, or 10080 pixels, of which more than 300 must lie within 30 of
    // the ink.
    for (int y = 0; y < 56; ++y)
        for (int x = 490; x < 670; ++x)
            inked += near(image.pixelColor(x, y), ink, 30);
    QVERIFY2(inked > 300, qPrintable(QString::number(inked)));
}

void TestHelpWindows::icon() {
    // Both program icons go through the same checks.
    const QIcon kestrune = assets::kestruneIcon(), brindlemark = assets::brindlemarkIcon();
    for (const QIcon& icon : {kestrune, brindlemark}) {
        QVERIFY(!icon.isNull());
        for (int size : {16, 32, 48}) {
            // The size must be one the icon really holds, not one only produced on request.
            QVERIFY(icon.availableSizes().contains(QSize(size, size)));
            // Each size is drawn for itself, not scaled from another.
            QCOMPARE(icon.pixmap(QSize(size, size)).size(), QSize(size, size));
        }
    }
    // Each program its own.
    for (int size : {16, 32, 48})
        QVERIFY(kestrune.pixmap(QSize(size, size)).toImage() !=
                brindlemark.pixmap(QSize(size, size)).toImage());
}

void TestHelpWindows::parchmentTilesWithoutSeam() {
    // Converted to RGB32 so that pixelColor reads every pixel in the same opaque format, whatever
    // the file stores.
    const QImage image = QImage(assets::kParchment).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.size(), QSize(128, 128));
    // The step across the wrap (last column to first, last row to first) is no rougher than the
    // steps inside the picture.
    const auto step = [&](int x1, int y1, int x2, int y2) {
        // The step is the sum of absolute channel differences, from 0 for equal colours up to 765.
        const QColor a = image.pixelColor(x1, y1), b = image.pixelColor(x2, y2);
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue());
    };
    double inside = 0, seamX = 0, seamY = 0;
    // Each row adds 127 horizontal steps to inside; the wrap across columns and across rows is
    // measured once per row or column.
    for (int i = 0; i < 128; ++i) {
        for (int j = 0; j < 127; ++j)
            inside += step(j, i, j + 1, i);
        seamX += step(127, i, 0, i);
        seamY += step(i, 127, i, 0);
    }
    // Averages: inside over 16256 steps, and each seam over its 128 steps.
    inside /= 127.0 * 128.0;
    seamX /= 128.0;
    seamY /= 128.0;
    // For example, an inside average of 10 lets a seam average up to just under 21; the +1 gives a
    // perfectly flat picture some room.
    QVERIFY2(
        seamX < 2 * inside + 1 && seamY < 2 * inside + 1,
        qPrintable(QStringLiteral("inside %1, seams %2 %3").arg(inside).arg(seamX).arg(seamY)));
}

QTEST_MAIN(TestHelpWindows)
#include "test_help_windows.moc"
