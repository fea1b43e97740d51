#include "viewer/Themes.h"

#include "assets/Assets.h"
#include "forms/Colors.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QWidget>

namespace viewer {

namespace {

void setField(QLineEdit* field, const QString& text) {
    if (field)
        field->setText(text);
}

void setColors(QWidget* widget, quint32 back, quint32 fore) {
    if (!widget)
        return;
    forms::setBackColor(widget, back);
    forms::setForeColor(widget, fore);
}

void setVisible(QWidget* widget, bool visible) {
    if (widget)
        widget->setVisible(visible);
}

void setFace(QWidget* widget, const QString& face) {
    if (!widget)
        return;
    // Only the face name: size, weight and style stay as the window laid them out.
    widget->setFont(inFace(widget->font(), face));
}

// Shows the theme's picture first and hides the others after, so a background always shows.
void dress(const ThemeControls& c, const ThemeRow& row, quint32 back, quint32 fore) {
    setVisible(c.pictures[size_t(row.shown)], true);
    setColors(c.questList, back, fore);
    setColors(c.questText, back, fore);
    setColors(c.customList, back, fore);
    for (Picture hidden : row.hidden)
        setVisible(c.pictures[size_t(hidden)], false);
}

QPixmap decoded(const QString& file, const std::shared_future<QImage>& ahead) {
    if (!ahead.valid())
        return QPixmap::fromImage(assets::picture(file, qApp->devicePixelRatio()));
    return QPixmap::fromImage(ahead.get());
}

// Puts a background into its control the first time the control shows. Each one is a 670 x 458
// JPEG and only one of the four shows at a time, so the others cost nothing until a theme command
// needs them.
class PictureOnFirstShow : public QObject {
public:
    PictureOnFirstShow(QLabel* label, const QString& file, std::shared_future<QImage> ahead)
        : QObject(label), file_(file), ahead_(std::move(ahead)) {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            // The show event comes before the control's first paint.
            auto* label = static_cast<QLabel*>(watched);
            label->removeEventFilter(this);
            label->setPixmap(decoded(file_, ahead_));
            ahead_ = {};
            deleteLater();
        }
        return false;
    }

private:
    QString file_;
    std::shared_future<QImage> ahead_;
};

} // namespace

QFont inFace(QFont font, const QString& face) {
    font.setFamilies({face, QGuiApplication::font().family()});
    return font;
}

int checkValue(const QCheckBox* box) {
    if (!box)
        return 0;
    switch (box->checkState()) {
    case Qt::Unchecked:
        return 0;
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        break;
    }
    return 2;
}

void inverseChanged(ViewerState& state, const ThemeControls& c) {
    switch (checkValue(c.inverseBox)) {
    case 1:
        state.inverse = true;
        break;
    case 0:
        state.inverse = false;
        break;
    default: // greyed: the choice stays as it was
        break;
    }
    showChoices(state, c);
}

void loadTheme(ViewerState& state, const ThemeControls& c, ThemeId theme) {
    const ThemeRow& row = themeRow(theme);
    switch (checkValue(c.inverseBox)) {
    case 1:
        dress(c, row, kInverseBack, row.accent);
        break;
    case 0:
        dress(c, row, kPlainBack, kPlainFore);
        break;
    default:
        return;
    }
    state.theme = theme;
    showChoices(state, c);
}

void unloadTheme(ViewerState& state, const ThemeControls& c) {
    dress(c, themeRow(ThemeId::White), kPlainBack, kPlainFore);
    // Clearing a ticked box is a change of the box, which its handler follows as well.
    if (c.inverseBox)
        c.inverseBox->setCheckState(Qt::Unchecked);
    state.inverse = false;
    state.theme = ThemeId::White;
    showChoices(state, c);
}

void toggleFont(ViewerState& state, const ThemeControls& c) {
    state.gameFont = !state.gameFont;
    const QString face = state.gameFont ? kGameFace : kStandardFace;
    for (QWidget* widget :
         {c.inverseLabel, c.questList, c.questText, c.nameBox, c.customList, c.loadButton})
        setFace(widget, face);
    showChoices(state, c);
}

void takeMainLook(QWidget* box, const ViewerState& state) {
    if (state.inverse) {
        forms::setBackColor(box, kInverseBack);
        forms::setForeColor(box, themeRow(state.theme).accent);
    }
    if (state.gameFont)
        setFace(box, kGameFace);
}

void showChoices(const ViewerState& state, const ThemeControls& c) {
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    setField(c.fontField, flag(state.gameFont));
    setField(c.inverseField, flag(state.inverse));
    setField(c.themeField, QString::number(int(state.theme)));
    if (c.fontToggle)
        c.fontToggle->setText(state.gameFont ? kRevertFontCaption : kApplyFontCaption);
}

QString pictureFile(Picture picture) {
    switch (picture) {
    case Picture::White:
        break;
    case Picture::Green:
        return assets::kGreenTheme;
    case Picture::Red:
        return assets::kRedTheme;
    case Picture::Blue:
        return assets::kBlueTheme;
    }
    return assets::kWhiteTheme;
}

std::shared_future<QImage> decodeAhead(Picture picture) {
    // QImage, unlike QPixmap, may be made on any thread. Loading a plugin is not: the JPEG plugin
    // loaded by the decoding thread while this thread loaded others crashed Kestrune.exe at start
    // (under Wine, about one start in two). Asking whether the file can be read loads the plugin
    // here first; the other thread then only decodes.
    const QString file = pictureFile(picture);
    QImageReader(file).canRead();
    const qreal dpr = qApp->devicePixelRatio();
    return std::async(std::launch::async, [file, dpr] { return assets::picture(file, dpr); })
        .share();
}

void setThemePictures(const ThemeControls& c,
                      const std::array<std::shared_future<QImage>, 4>& ahead) {
    for (size_t i = 0; i < c.pictures.size(); ++i) {
        QLabel* picture = c.pictures[i];
        if (!picture)
            continue;
        const QString file = pictureFile(Picture(i));
        if (picture->isVisible())
            picture->setPixmap(decoded(file, ahead[i]));
        else
            new PictureOnFirstShow(picture, file, ahead[i]);
    }
}

void connectThemes(ViewerState& state, const ThemeControls& c) {
    ViewerState* s = &state;
    if (c.inverseBox)
        QObject::connect(c.inverseBox, &QCheckBox::stateChanged, c.inverseBox,
                         [s, c](int) { inverseChanged(*s, c); });
    for (const ThemeRow& row : kThemes) {
        QAction* action = c.themeCommands[size_t(int(row.id) - 1)];
        if (action)
            QObject::connect(action, &QAction::triggered, action,
                             [s, c, id = row.id] { loadTheme(*s, c, id); });
    }
    if (c.unloadThemeCommand)
        QObject::connect(c.unloadThemeCommand, &QAction::triggered, c.unloadThemeCommand,
                         [s, c] { unloadTheme(*s, c); });
    if (c.fontToggle)
        QObject::connect(c.fontToggle, &QAction::triggered, c.fontToggle,
                         [s, c] { toggleFont(*s, c); });
}

} // namespace viewer
