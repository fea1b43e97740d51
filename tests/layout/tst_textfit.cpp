// Lays out every label, check box and button caption of Kestrune's and Brindlemark's windows with
// the faces the programs use and fails when a text does not fit its box: too wide for its line,
// a word too long to wrap, or more wrapped lines than the box is high.
#include "forms/Fonts.h"
#include "forms/MessageBox.h"
#include "tests/common/OffscreenWarnings.h"
#include "tests/common/TestSupport.h"

#include "creator/Program.h"
#include "viewer/MainWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QtMath>

#include <algorithm>
#include <initializer_list>
#include <memory>

namespace {

QString describe(const QWidget* widget, const QString& text, const QRect& need, const QRect& room) {
    return QStringLiteral("%1/%2 \"%3\": needs %4x%5 px, has %6x%7")
        .arg(widget->window()->objectName(), widget->objectName(), text.simplified().left(40))
        .arg(need.width())
        .arg(need.height())
        .arg(room.width())
        .arg(room.height());
}

// The part of a widget's rectangle that its window shows, in the widget's coordinates.
QRect shownPart(const QWidget* widget, const QRect& rect) {
    const QWidget* window = widget->window();
    const QRect windowRect(widget->mapFrom(window, QPoint(0, 0)), window->size());
    return rect & windowRect;
}

// Where the label's text lands when laid out in its contents rectangle.
QRect labelTextRect(const QLabel* label) {
    const QRect box = label->contentsRect();
    if (label->textFormat() == Qt::RichText ||
        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
        QTextDocument doc;
        doc.setDocumentMargin(0);
        doc.setDefaultFont(label->font());
        doc.setHtml(label->text());
        doc.setTextWidth(box.width());
        // The widest line and the height of all lines (size() reports at least the text width).
        return QRect(box.topLeft(), QSize(qCeil(doc.idealWidth()), qCeil(doc.size().height())));
    }
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    return label->fontMetrics().boundingRect(box, flags, label->text());
}

QRect buttonTextRoom(const QAbstractButton* button, QStyle::SubElement element) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return button->style()->subElementRect(element, &option, button);
}

// Every caption of the window and of its child windows' controls that does not fit.
QStringList overflows(const QWidget* window) {
    QStringList found;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        const QRect room = shownPart(label, label->contentsRect());
        const QRect need = labelTextRect(label);
        if (!room.contains(need))
            found << describe(label, label->text(), need, room);
    }
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || button->text().isEmpty())
            continue;
        const bool check = qobject_cast<const QCheckBox*>(button) != nullptr;
        // Kestrune's inverse check box shows only its box, by design: the label beside it is its
        // visible caption.
        if (check && window->objectName() == QLatin1String("Form1") &&
            button->objectName() == QLatin1String("Check1") &&
            button->text() == QLatin1String("Check1"))
            continue;
        const QRect room =
            shownPart(button, buttonTextRoom(button, check ? QStyle::SE_CheckBoxContents
                                                           : QStyle::SE_PushButtonContents));
        QString shown = button->text();
        shown.remove(QLatin1Char('&'));
        const QRect need(room.topLeft(), QSize(button->fontMetrics().horizontalAdvance(shown),
                                               button->fontMetrics().height()));
        if (need.width() > room.width() || need.height() > room.height())
            found << describe(button, shown, need, room);
    }
    return found;
}

// Every control of the window, its menus included, whose face is drawn as something other than
// the face it names, unless that is a sans face the windows are made for. Windows names its own
// interface face for menus, message boxes and text boxes (Segoe UI; MS Shell Dlg under Wine): where
// that face is missing, as under a Wine without Tahoma, the system would draw whatever it finds,
// often a serif. Elsewhere the platform's font matching resolves its generic faces to the
// desktop's own, which is left to it.
QStringList strayFaces(const QWidget* window) {
    QStringList found;
#ifdef Q_OS_WIN
    const QStringList sans{QStringLiteral("Segoe UI"),
                           QStringLiteral("Microsoft Sans Serif"),
                           QStringLiteral("Tahoma"),
                           QStringLiteral("Liberation Sans"),
                           QStringLiteral("Arimo"),
                           QStringLiteral("Arial"),
                           QStringLiteral("DejaVu Sans Condensed")};
    QList<const QWidget*> widgets{window};
    for (const QWidget* w : window->findChildren<QWidget*>())
        widgets << w;
    for (const QWidget* w : widgets) {
        const QString drawn = QFontInfo(w->font()).family();
        if (drawn.compare(w->font().family(), Qt::CaseInsensitive) != 0 &&
            !sans.contains(drawn, Qt::CaseInsensitive))
            found << QStringLiteral("%1/%2 (%3): names %4, drawn as %5")
                         .arg(window->objectName(), w->objectName(),
                              QString::fromLatin1(w->metaObject()->className()), w->font().family(),
                              drawn);
    }
#else
    Q_UNUSED(window);
#endif
    return found;
}

// Adds what does not fit in each of the named windows that is on screen, then closes it. Returns
// how many of them were on screen.
int checkAndClose(std::initializer_list<const char*> names, QStringList& found) {
    int shown = 0;
    for (const char* name : names) {
        if (QWidget* window = testsupport::visibleWindow(QLatin1String(name))) {
            ++shown;
            found << overflows(window) << strayFaces(window);
            window->close();
        }
    }
    return shown;
}

void trigger(QWidget* window, const char* action) {
    if (auto* a = window->findChild<QAction*>(QLatin1String(action)))
        a->trigger();
}

} // namespace

class TextFitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        testsupport::ignoreOffscreenRaiseWarning();
        QVERIFY(folder_.make(testsupport::WorkFolder::Layout::Empty));
    }
    void cleanupTestCase() { folder_.drop(); }

    void designFacesResolveToMetricTwins_data() {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QStringList>("twins");
        QTest::newRow("Microsoft Sans Serif")
            << QStringLiteral("Microsoft Sans Serif")
            << QStringList{QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma"),
                           QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")};
        QTest::newRow("Tahoma") << QStringLiteral("Tahoma")
                                << QStringList{QStringLiteral("Tahoma"),
                                               QStringLiteral("Liberation Sans"),
                                               QStringLiteral("Arimo")};
    }
    // The faces the windows name resolve to the face itself or, where it is missing, to the first
    // of its metric twins that is installed, not to the platform's wider default. On a machine
    // set up by tools/setup/install-deps.sh that is Tahoma (loaded from Wine's file) on Linux, and
    // Liberation Sans under a Wine that shows no Tahoma.
    void designFacesResolveToMetricTwins() {
        QFETCH(QString, face);
        QFETCH(QStringList, twins);
        const QFont font = forms::designFont(face, 9, true);
        const auto installed = std::find_if(twins.begin(), twins.end(), [](const QString& f) {
            return QFontDatabase::hasFamily(f);
        });
        QVERIFY2(installed != twins.end(), qPrintable(twins.join(u',') + " are all missing"));
        QCOMPARE(QFontInfo(font).family(), *installed);
    }

    void kestruneWindows() {
        QApplication::setApplicationName(viewer::kProgramName);
        forms::MessageInterceptor quiet([](const QString&, const QString&) {});
        auto main = std::make_unique<viewer::MainWindow>();
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        QStringList found = overflows(main.get()) + strayFaces(main.get());
        // The game's typeface, or what the platform puts in its place, on the text controls.
        trigger(main.get(), "o_applyt4cfont");
        found << overflows(main.get());
        trigger(main.get(), "o_mqs");
        trigger(main.get(), "o_tsd");
        trigger(main.get(), "o_Author");
        trigger(main.get(), "o_findquest");
        QCOMPARE(checkAndClose({"Form3", "frmDirections", "Form2", "frmFindQuest"}, found), 4);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    void brindlemarkWindows() {
        QApplication::setApplicationName(creator::kProgramName);
        forms::MessageInterceptor quiet([](const QString&, const QString&) {});
        // As Brindlemark's main() starts it.
        creator::startProgram();
        QWidget* main = testsupport::visibleWindow(QStringLiteral("Form1"));
        QVERIFY(main);
        QVERIFY(QTest::qWaitForWindowExposed(main));
        QStringList found = overflows(main) + strayFaces(main);
        trigger(main, "o_Settings");
        main->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
        QCOMPARE(checkAndClose({"Form2", "frmQuestRemove"}, found), 2);
        main->close();
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // A message with a 300-character quest name in its path: the box stays about half a screen
    // wide, the path breaks onto lines of its own and every line shows.
    void longMessagesWrap() {
        const QString name(300, QLatin1Char('x'));
        const QString text =
            QStringLiteral("Could not save \"Data/Custom Quests/%1.tqd\": File name "
                           "too long.\n\nNothing was saved.")
                .arg(name);
        QRect boxRect, labelRect;
        QSize labelNeeds;
        QString shown;
        QStringList stray;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            boxRect = box->geometry();
            labelRect = label->geometry();
            labelNeeds = QSize(label->width(), label->heightForWidth(label->width()));
            shown = label->text();
            stray = strayFaces(box);
            box->button(QMessageBox::Ok)->click();
        });
        forms::showMessage(text);
        QVERIFY(boxRect.isValid());
        const int screenWidth = QGuiApplication::primaryScreen()->availableGeometry().width();
        QVERIFY2(boxRect.width() <= qMax(screenWidth / 2, 520) + 80,
                 qPrintable(QString::number(boxRect.width())));
        QVERIFY(labelNeeds.height() <= labelRect.height());
        QVERIFY(labelRect.height() >= 4 * QFontMetrics(QApplication::font()).height());
        // Only break marks were added.
        QCOMPARE(QString(shown).remove(QChar(0x200B)), text);
        QVERIFY2(stray.isEmpty(), qPrintable(stray.join(QLatin1Char('\n'))));
    }

    void breakMarksGoAfterSeparators() {
        const QFontMetrics metrics(QApplication::font());
        const int width = metrics.averageCharWidth() * 30;
        const QString shortText = QStringLiteral("Your quest was successfully created!");
        QCOMPARE(forms::breakLongRuns(shortText, metrics, width), shortText);
        const QString path = QStringLiteral("Data/Custom Quests/") + QString(80, QLatin1Char('y'));
        const QString broken = forms::breakLongRuns(path, metrics, width);
        QVERIFY(broken.contains(QStringLiteral("Quests/") + QChar(0x200B)));
        for (const QString& piece : broken.split(QChar(0x200B)))
            for (const QString& word : piece.split(QLatin1Char(' ')))
                QVERIFY2(metrics.horizontalAdvance(word) <= width, qPrintable(word));
    }

    // A question defaults to No, so Enter or Escape never replaces anything by accident.
    void questionsDefaultToNo() {
        bool defaultIsNo = false;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            defaultIsNo = box->defaultButton() == box->button(QMessageBox::No);
            QTest::keyClick(box, Qt::Key_Escape);
        });
        QVERIFY(!forms::askYesNo(QStringLiteral("Replace it?")));
        QVERIFY(defaultIsNo);
    }

private:
    testsupport::HeldFolder folder_;
};

QTEST_MAIN(TextFitTest)
#include "tst_textfit.moc"
