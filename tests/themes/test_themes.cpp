// The theme commands, the inverse check box and the typeface toggle, on a set of plain controls
// standing for the main window's.

#include "assets/Assets.h"
#include "forms/Colors.h"
#include "forms/Fonts.h"
#include "tests/themes/ThemeExpectations.h"
#include "viewer/Themes.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>

using viewer::Picture;
using viewer::ThemeId;

namespace {

// Back and fore colour values read from one control; the defaulted == compares both, so a test
// checks a control, or a whole array of them, in one comparison.
struct Colors {
    quint32 back;
    quint32 fore;
    bool operator==(const Colors&) const = default;
};

// The controls the theme code touches, laid out as the main window lays them out.
class Fixture {
public:
    // Every control is parented to window, so destroying the window deletes them all; each member
    // of c is filled before connectThemes receives c.
    Fixture() {
        window = std::make_unique<QWidget>();
        c.inverseBox = new QCheckBox(QStringLiteral("Check1"), window.get());
        c.questList = new QListWidget(window.get());
        c.questText = new QPlainTextEdit(window.get());
        c.customList = new QPlainTextEdit(window.get());
        // These object names are what loadTheme compares with each row's expected picture, so slot
        // i must keep name i.
        const char* names[] = {"whitetheme", "greentheme", "redtheme", "bluetheme"};
        for (size_t i = 0; i < 4; ++i) {
            c.pictures[i] = new QLabel(window.get());
            c.pictures[i]->setObjectName(QString::fromLatin1(names[i]));
            // Only the first picture starts visible, so exactly one is visible before any command
            // runs.
            c.pictures[i]->setVisible(i == 0);
        }
        c.fontField = new QLineEdit(window.get());
        c.inverseField = new QLineEdit(window.get());
        c.themeField = new QLineEdit(window.get());
        c.inverseLabel =
            new QLabel(QStringLiteral("Apply Inverse Theme To Textboxes"), window.get());
        c.nameBox = new QLineEdit(QStringLiteral("Quest Name Here"), window.get());
        c.loadButton = new QPushButton(QStringLiteral("Load"), window.get());
        // These are the same six controls that fontToggleTwice and
        // fontToggleTouchesOnlySixControls expect the toggle to change, and all of them start in
        // the 9-point sans-serif face.
        for (QWidget* w :
             {c.inverseLabel, c.questList, c.questText, c.nameBox, c.customList, c.loadButton})
            w->setFont(forms::sansSerif(9));
        // Two controls the toggle must leave alone.
        otherLabel = new QLabel(QStringLiteral("Custom Quests Available:"), window.get());
        otherLabel->setFont(forms::sansSerif(9));
        helpLabel = new QLabel(QStringLiteral("F1 For Help."), window.get());
        // Bold, so fontToggleTouchesOnlySixControls can see that the toggle leaves this label's
        // weight alone.
        helpLabel->setFont(forms::sansSerif(9, true));
        // unloadRightAfterStartChangesOnlyForeColors expects the fore colour set here to read
        // 0x80000008 before any command runs.
        for (QWidget* w : themed()) {
            forms::setBackColor(w, viewer::kLaidOutBack);
            forms::setForeColor(w, viewer::kLaidOutFore);
        }
        c.fontToggle = new QAction(QStringLiteral("Apply T4C Font"), window.get());
        // choose() triggers slot id - 1, while picturesInTheirControls chooses each kThemes row by
        // its id and expects that row's picture, so row i must carry the theme whose number is i +
        // 1.
        for (size_t i = 0; i < 4; ++i)
            c.themeCommands[i] =
                new QAction(QString::fromLatin1(viewer::kThemes[i].caption), window.get());
        c.unloadThemeCommand =
            new QAction(QStringLiteral("Unload Theme (Goto Default)"), window.get());
        viewer::connectThemes(state, c);
        viewer::showChoices(state, c);
        // isVisible() is true only when a widget and all its ancestors are shown, so
        // visiblePictures, snapshot and the mouse click in tickingAfterThemeChangesOnlyTheFlag
        // need the window shown.
        window->show();
    }

    // The order questList, questText, customList is also the index order of Snapshot::colors.
    std::array<QWidget*, 3> themed() const { return {c.questList, c.questText, c.customList}; }

    // Collects the visible labels in slot order; the tests expect exactly one after every command.
    std::vector<QWidget*> visiblePictures() const {
        std::vector<QWidget*> shown;
        for (QWidget* p : c.pictures)
            if (p->isVisible())
                shown.push_back(p);
        return shown;
    }

    // Theme numbers start at 1: after Blue the theme field shows 4, and choose(ThemeId::Blue)
    // triggers themeCommands[3].
    void choose(ThemeId id) { c.themeCommands[size_t(int(id) - 1)]->trigger(); }

    // Everything the theme commands may change, for comparing two moments.
    struct Snapshot {
        std::array<Colors, 3> colors;
        std::array<bool, 4> pictures;
        // text5 holds the inverse field's text and text6 the theme field's, as snapshot() fills
        // them.
        QString text5, text6;
        Qt::CheckState box;
        ThemeId theme;
        bool inverse;
        // The defaulted == compares every member, so a test that allows one part to change copies
        // that part over first, as unloadRightAfterStartChangesOnlyForeColors does with colors.
        bool operator==(const Snapshot&) const = default;
    };
    // Fonts and the font field are left out, so a font toggle leaves a snapshot equal, which
    // themesAndFontAreIndependent relies on.
    Snapshot snapshot() const {
        Snapshot s;
        for (size_t i = 0; i < 3; ++i)
            s.colors[i] = {forms::backColor(themed()[i]), forms::foreColor(themed()[i])};
        for (size_t i = 0; i < 4; ++i)
            s.pictures[i] = c.pictures[i]->isVisible();
        s.text5 = c.inverseField->text();
        s.text6 = c.themeField->text();
        s.box = c.inverseBox->checkState();
        s.theme = state.theme;
        s.inverse = state.inverse;
        return s;
    }

    // Members are destroyed in reverse order, so window, and with it every control that c and the
    // two labels point to, goes before state.
    viewer::ViewerState state;
    std::unique_ptr<QWidget> window;
    // Holds plain pointers to window's children; window owns them.
    viewer::ThemeControls c;
    QLabel* otherLabel = nullptr;
    QLabel* helpLabel = nullptr;
};

} // namespace

class TestThemes : public QObject {
    Q_OBJECT
private slots:
    void loadTheme_data();
    void loadTheme();
    void tickingAfterThemeChangesOnlyTheFlag();
    void unloadWithBoxTicked();
    void unloadRightAfterStartChangesOnlyForeColors();
    void greyedBoxChangesNothing();
    void fontToggleTwice();
    void fontToggleTouchesOnlySixControls();
    void choicesAreNeverReadBack();
    void themesAndFontAreIndependent();
    void picturesInTheirControls();
};

void TestThemes::loadTheme_data() {
    // Each row gives a ThemeLook, which loadTheme unpacks as theme number, ticked, back, fore,
    // picture name and theme field text.
    themetest::addThemeLookRows();
}

void TestThemes::loadTheme() {
    QFETCH(themetest::ThemeLook, expected);
    const auto& [theme, ticked, back, fore, picture, number] = expected;

    Fixture f;
    // Start from a different theme so that every picture has to move.
    f.choose(theme == 3 ? ThemeId::Green : ThemeId::Red);
    // Ticked before the target command, so that command applies the plain or inverse look the row
    // expects.
    f.c.inverseBox->setChecked(ticked);
    f.choose(ThemeId(theme));

    for (QWidget* w : f.themed()) {
        QCOMPARE(forms::backColor(w), back);
        QCOMPARE(forms::foreColor(w), fore);
        // The inverse look is a dark field with light text, in whatever the platform palette.
        const int field = w->palette().color(QPalette::Base).lightness();
        const int text = w->palette().color(QPalette::Text).lightness();
        if (ticked)
            QVERIFY2(field + 100 < text,
                     qPrintable(QStringLiteral("%1 on %2").arg(text).arg(field)));
    }
    const auto shown = f.visiblePictures();
    QCOMPARE(shown.size(), size_t(1));
    QCOMPARE(shown.front()->objectName(), picture);
    QCOMPARE(f.state.theme, ThemeId(theme));
    QCOMPARE(f.state.inverse, ticked);
    QCOMPARE(f.c.themeField->text(), number);
    QCOMPARE(f.c.inverseField->text(), ticked ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(f.c.inverseBox->isChecked(), ticked);

    // Applying it again changes nothing.
    const auto once = f.snapshot();
    f.choose(ThemeId(theme));
    QVERIFY(f.snapshot() == once);
}

void TestThemes::tickingAfterThemeChangesOnlyTheFlag() {
    Fixture f;
    f.choose(ThemeId::Blue);
    auto before = f.snapshot();

    // A user's click runs the handler.
    QTest::mouseClick(f.c.inverseBox, Qt::LeftButton, {}, QPoint(4, f.c.inverseBox->height() / 2));
    QVERIFY(f.c.inverseBox->isChecked());
    QVERIFY(f.state.inverse);
    QCOMPARE(f.c.inverseField->text(), QStringLiteral("1"));
    auto after = f.snapshot();
    // Ticking alone leaves colours and pictures as Blue left them, and the theme field keeps
    // Blue's number, 4.
    QVERIFY(after.colors == before.colors);
    QVERIFY(after.pictures == before.pictures);
    QCOMPARE(after.text6, QStringLiteral("4"));

    // So does a change made by the program, and clearing follows as well.
    f.c.inverseBox->setChecked(false);
    QVERIFY(!f.state.inverse);
    QCOMPARE(f.c.inverseField->text(), QStringLiteral("0"));
    QVERIFY(f.snapshot().colors == before.colors);

    // Applying the theme again brings the inverse look the flag already announced.
    f.c.inverseBox->setChecked(true);
    // Only this command turns the flag that is already set into colours: each themed control ends
    // with back 0x80000006 and fore 0x00FF8080.
    f.choose(ThemeId::Blue);
    for (QWidget* w : f.themed())
        QCOMPARE((Colors{forms::backColor(w), forms::foreColor(w)}),
                 (Colors{0x80000006, 0x00FF8080}));
}

void TestThemes::unloadWithBoxTicked() {
    Fixture f;
    f.c.inverseBox->setChecked(true);
    f.choose(ThemeId::Red);
    QCOMPARE(f.c.inverseField->text(), QStringLiteral("1"));
    QCOMPARE(f.c.themeField->text(), QStringLiteral("3"));

    // Unloading clears the box and the flag, resets the theme to White with its number 1 and its
    // picture, and gives each themed control back 0x80000005 and fore 0x80000006.
    f.c.unloadThemeCommand->trigger();

    QVERIFY(!f.c.inverseBox->isChecked());
    QVERIFY(!f.state.inverse);
    QCOMPARE(f.state.theme, ThemeId::White);
    QCOMPARE(f.c.inverseField->text(), QStringLiteral("0"));
    QCOMPARE(f.c.themeField->text(), QStringLiteral("1"));
    const auto shown = f.visiblePictures();
    QCOMPARE(shown.size(), size_t(1));
    QCOMPARE(shown.front(), f.c.pictures[size_t(Picture::White)]);
    for (QWidget* w : f.themed())
        QCOMPARE((Colors{forms::backColor(w), forms::foreColor(w)}),
                 (Colors{0x80000005, 0x80000006}));
}

void TestThemes::unloadRightAfterStartChangesOnlyForeColors() {
    Fixture f;
    auto before = f.snapshot();
    f.c.unloadThemeCommand->trigger();
    auto after = f.snapshot();

    // Straight after start each fore colour reads 0x80000008, and unloading turns it into
    // 0x80000006 while every back colour stays the same.
    for (size_t i = 0; i < 3; ++i) {
        QCOMPARE(before.colors[i].fore, quint32(0x80000008));
        QCOMPARE(after.colors[i].fore, quint32(0x80000006));
        QCOMPARE(after.colors[i].back, before.colors[i].back);
    }
    // Copying the colours over lets == check that nothing else moved: pictures, fields, box, theme
    // and flag.
    after.colors = before.colors;
    QVERIFY(after == before);
}

void TestThemes::greyedBoxChangesNothing() {
    Fixture f;
    f.c.inverseBox->setTristate(true);
    f.c.inverseBox->setCheckState(Qt::Checked);
    QCOMPARE(f.c.inverseField->text(), QStringLiteral("1"));
    f.c.inverseBox->setCheckState(Qt::PartiallyChecked);
    // The greyed state reads as 2 through checkValue, while the flag and the inverse field keep
    // the 1 from the ticked state before it.
    QCOMPARE(viewer::checkValue(f.c.inverseBox), 2);
    QVERIFY(f.state.inverse);
    QCOMPARE(f.c.inverseField->text(), QStringLiteral("1"));

    const auto before = f.snapshot();
    // With the box greyed, the Green command leaves every part of the snapshot as it was, the
    // theme included.
    f.choose(ThemeId::Green);
    QVERIFY(f.snapshot() == before);
}

void TestThemes::fontToggleTwice() {
    Fixture f;
    const QList<QWidget*> six{f.c.inverseLabel, f.c.questList,  f.c.questText,
                              f.c.nameBox,      f.c.customList, f.c.loadButton};

    // On the first trigger the flag turns on, the caption and the font field change, and the six
    // controls take the toggled face at 9 points, not bold.
    f.c.fontToggle->trigger();
    QVERIFY(f.state.gameFont);
    QCOMPARE(f.c.fontToggle->text(), QStringLiteral("Revert To Old Font"));
    QCOMPARE(f.c.fontField->text(), QStringLiteral("1"));
    for (QWidget* w : six) {
        QCOMPARE(w->font().family(), QStringLiteral("T4C Beaulieux"));
        QCOMPARE(w->font().pointSizeF(), 9.0);
        QVERIFY(!w->font().bold());
    }

    // The second trigger restores the sans-serif face at the same size, along with the first
    // caption and field value.
    f.c.fontToggle->trigger();
    QVERIFY(!f.state.gameFont);
    QCOMPARE(f.c.fontToggle->text(), QStringLiteral("Apply T4C Font"));
    QCOMPARE(f.c.fontField->text(), QStringLiteral("0"));
    for (QWidget* w : six) {
        QCOMPARE(w->font().family(), QStringLiteral("Microsoft Sans Serif"));
        QCOMPARE(w->font().pointSizeF(), 9.0);
    }
}

void TestThemes::fontToggleTouchesOnlySixControls() {
    Fixture f;
    const QList<QWidget*> six{f.c.inverseLabel, f.c.questList,  f.c.questText,
                              f.c.nameBox,      f.c.customList, f.c.loadButton};
    std::vector<std::pair<QWidget*, QFont>> others;
    // Counts a widget as one of the six when it is one of them or lies inside one, so child
    // widgets the six create for themselves, such as a list's viewport, are not held to the rule.
    const auto inSix = [&](QWidget* w) {
        return std::any_of(six.begin(), six.end(),
                           [w](QWidget* s) { return s == w || s->isAncestorOf(w); });
    };
    // Fonts are recorded before the toggle, so each other widget can be compared with itself
    // afterwards.
    for (QWidget* w : f.window->findChildren<QWidget*>())
        if (!inSix(w))
            others.emplace_back(w, w->font());
    QVERIFY(others.size() >= 9); // pictures, flag fields, check box, the two other labels

    f.c.fontToggle->trigger();
    for (const auto& [w, font] : others)
        QVERIFY2(w->font() == font, qPrintable(w->objectName() + w->metaObject()->className()));
    // Besides matching their old fonts, the extra label keeps the sans-serif family and the help
    // label stays bold.
    QCOMPARE(f.otherLabel->font().family(), QStringLiteral("Microsoft Sans Serif"));
    QVERIFY(f.helpLabel->font().bold());
}

void TestThemes::choicesAreNeverReadBack() {
    // The hidden fields and the toggle's caption only show the state: whatever else writes there
    // changes no choice, and the next command writes them from the state again.
    Fixture f;
    // Each field and the caption get the value the opposite choice would show, while state keeps
    // its initial values.
    f.c.fontField->setText(QStringLiteral("1"));
    f.c.inverseField->setText(QStringLiteral("1"));
    f.c.themeField->setText(QStringLiteral("4"));
    f.c.fontToggle->setText(QStringLiteral("Revert To Old Font"));
    QVERIFY(!f.state.gameFont);
    QVERIFY(!f.state.inverse);
    QCOMPARE(f.state.theme, ThemeId::White);

    // The toggle acts on state.gameFont, which is off, so it turns the font on despite the
    // caption, then writes all three fields from state: font 1, inverse 0, theme 1.
    f.c.fontToggle->trigger();
    QVERIFY(f.state.gameFont);
    QCOMPARE(f.c.questText->font().family(), QStringLiteral("T4C Beaulieux"));
    QCOMPARE(f.c.fontToggle->text(), QStringLiteral("Revert To Old Font"));
    QCOMPARE(f.c.fontField->text(), QStringLiteral("1"));
    QCOMPARE(f.c.inverseField->text(), QStringLiteral("0"));
    QCOMPARE(f.c.themeField->text(), QStringLiteral("1"));

    // A caption from elsewhere does not stop the toggle either.
    f.c.fontToggle->setText(QStringLiteral("apply t4c font"));
    f.c.fontToggle->trigger();
    QVERIFY(!f.state.gameFont);
    QCOMPARE(f.c.questText->font().family(), QStringLiteral("Microsoft Sans Serif"));
    QCOMPARE(f.c.fontToggle->text(), QStringLiteral("Apply T4C Font"));
    QCOMPARE(f.c.fontField->text(), QStringLiteral("0"));
}

void TestThemes::themesAndFontAreIndependent() {
    Fixture f;
    // Font on, box ticked and Green chosen, in that order; the theme command keeps the toggled
    // face and the font field.
    f.c.fontToggle->trigger();
    f.c.inverseBox->setChecked(true);
    f.choose(ThemeId::Green);
    QCOMPARE(f.c.questText->font().family(), QStringLiteral("T4C Beaulieux"));
    QCOMPARE(f.c.fontField->text(), QStringLiteral("1"));

    const auto before = f.snapshot();
    // Turning the font off leaves every part of the snapshot equal, since the snapshot holds no
    // font.
    f.c.fontToggle->trigger();
    QVERIFY(!f.state.gameFont);
    QVERIFY(f.snapshot() == before);
    // The name box and the button keep their colours through every theme command.
    QCOMPARE(forms::backColor(f.c.nameBox), quint32(0));
    QCOMPARE(forms::foreColor(f.c.loadButton), quint32(0));
}

// The picture control shows exactly its background's image.
static bool showsItsImage(const Fixture& f, Picture picture) {
    const QLabel* label = f.c.pictures[size_t(picture)];
    // Both images are converted to RGB32 before comparing, since QImage equality also needs the
    // same format; a label without a pixmap gives a null image, which fails the size check.
    const QImage shown = label->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    return label->isVisible() && shown.size() == QSize(670, 458) &&
           shown == QImage(viewer::pictureFile(picture)).convertToFormat(QImage::Format_RGB32);
}

void TestThemes::picturesInTheirControls() {
    // Each picture maps to its own asset path.
    QCOMPARE(viewer::pictureFile(Picture::White), assets::kWhiteTheme);
    QCOMPARE(viewer::pictureFile(Picture::Green), assets::kGreenTheme);
    QCOMPARE(viewer::pictureFile(Picture::Red), assets::kRedTheme);
    QCOMPARE(viewer::pictureFile(Picture::Blue), assets::kBlueTheme);

    Fixture f;
    viewer::setThemePictures(f.c);
    // The white picture already shows; the hidden ones wait until they are first shown.
    QVERIFY(showsItsImage(f, Picture::White));
    // Slots 1 to 3 start hidden and, after setThemePictures, stay without a pixmap until they are
    // first shown.
    for (size_t i = 1; i < 4; ++i)
        QVERIFY2(f.c.pictures[i]->pixmap().isNull(), qPrintable(f.c.pictures[i]->objectName()));

    // Every theme command shows its picture with its image, also the second time round.
    for (int round = 0; round < 2; ++round) {
        for (const viewer::ThemeRow& row : viewer::kThemes) {
            f.choose(row.id);
            // The row's action text names the failing row.
            QVERIFY2(showsItsImage(f, row.shown), row.action);
        }
    }

    // A picture shown directly, not through a command, gets its image too.
    Fixture direct;
    viewer::setThemePictures(direct.c);
    // Made visible by hand, without a theme command.
    direct.c.pictures[size_t(Picture::Red)]->setVisible(true);
    QVERIFY(showsItsImage(direct, Picture::Red));

    // Pictures decoded ahead on another thread, one showing and one hidden, show the same.
    Fixture early;
    // Only White and Blue get decoded futures; the other two slots stay default-constructed.
    std::array<std::shared_future<QImage>, 4> ahead;
    ahead[size_t(Picture::White)] = viewer::decodeAhead(Picture::White);
    ahead[size_t(Picture::Blue)] = viewer::decodeAhead(Picture::Blue);
    viewer::setThemePictures(early.c, ahead);
    QVERIFY(showsItsImage(early, Picture::White));
    // Blue was hidden when its future was handed over, so this covers the hidden case.
    early.choose(ThemeId::Blue);
    QVERIFY(showsItsImage(early, Picture::Blue));
}

// QTEST_MAIN builds a full application object, which the widgets need.
QTEST_MAIN(TestThemes)
#include "test_themes.moc"
