#pragma once

#include "forms/Colors.h"
#include "viewer/ViewerState.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <QtGlobal>

#include <array>
#include <future>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace viewer {

// The four background pictures, in the order ThemeControls::pictures holds them.
enum class Picture { White = 0, Green = 1, Red = 2, Blue = 3 };

struct ThemeRow {
    ThemeId id;
    const char* action;  // object name of the "Load Theme" command
    const char* caption; // its caption
    Picture shown;
    quint32 accent;                // fore colour of the inverse look
    std::array<Picture, 3> hidden; // hidden after the shown one appears, in this order
};

inline constexpr std::array<ThemeRow, 4> kThemes{{
    {ThemeId::White,
     "o_loadwhitetheme",
     "White Theme (Default)",
     Picture::White,
     0x80000005,
     {Picture::Red, Picture::Green, Picture::Blue}},
    {ThemeId::Green,
     "o_loadgreentheme",
     "Green Theme",
     Picture::Green,
     0x0080FF80,
     {Picture::Red, Picture::White, Picture::Blue}},
    {ThemeId::Red,
     "o_loadredtheme",
     "Red Theme",
     Picture::Red,
     0x008080FF,
     {Picture::Green, Picture::White, Picture::Blue}},
    {ThemeId::Blue,
     "o_loadbluetheme",
     "Blue Theme",
     Picture::Blue,
     0x00FF8080,
     {Picture::Red, Picture::White, Picture::Green}},
}};

inline const ThemeRow& themeRow(ThemeId id) {
    return kThemes[size_t(int(id) - 1)];
}

// The colour pairs a theme command gives the quest list, the quest display and the custom quest
// list display.
inline constexpr quint32 kInverseBack = 0x80000006; // window frame, fore is the accent
inline constexpr quint32 kPlainBack = 0x80000005;   // window background
inline constexpr quint32 kPlainFore = 0x80000006;   // window frame
// As laid out, before any theme command: the colours forms::makeReadOnlyTextBox gives.
inline constexpr quint32 kLaidOutBack = forms::SystemColor::WindowBackground;
inline constexpr quint32 kLaidOutFore = forms::SystemColor::WindowText;

// The two typefaces of the font toggle, and the captions of its command, which say what it will do.
inline const QString kGameFace = QStringLiteral("T4C Beaulieux");

// `font` in `face`, its size, weight and style kept. A face that is not installed is drawn in the
// platform's own interface face, the program's default: left to itself, the platform would draw
// whatever it finds first (under Wine, a serif).
QFont inFace(QFont font, const QString& face);
inline const QString kStandardFace = QStringLiteral("Microsoft Sans Serif");
inline const QString kApplyFontCaption = QStringLiteral("Apply T4C Font");
inline const QString kRevertFontCaption = QStringLiteral("Revert To Old Font");

// The main window's controls the theme and font commands act on, with their object names. Any
// pointer may be null, in which case that control is left out (tests build only what they look
// at). The three hidden fields show the state's choices as "0"/"1" flags and a theme number; they
// are written from the state and never read.
struct ThemeControls {
    QCheckBox* inverseBox = nullptr;   // Check1
    QWidget* questList = nullptr;      // List1
    QWidget* questText = nullptr;      // Text2
    QWidget* customList = nullptr;     // Text3
    std::array<QLabel*, 4> pictures{}; // indexed by Picture
    QLineEdit* fontField = nullptr;    // Text4, the font flag
    QLineEdit* inverseField = nullptr; // Text5, the inverse flag
    QLineEdit* themeField = nullptr;   // Text6, the theme number
    QWidget* inverseLabel = nullptr;   // Label1, the check box's caption
    QWidget* nameBox = nullptr;        // Text1, the custom quest name box
    QWidget* loadButton = nullptr;     // Command1, the "Load" button

    QAction* fontToggle = nullptr;           // o_applyt4cfont
    std::array<QAction*, 4> themeCommands{}; // o_loadwhitetheme .. o_loadbluetheme
    QAction* unloadThemeCommand = nullptr;   // o_unloadtheme
};

// The value of the check box as the theme logic reads it: 0 clear, 1 ticked, 2 greyed.
int checkValue(const QCheckBox* box);

// Each operation below changes the state's choices and then shows them (showChoices).

// The check box changed, by the user or by a command: the inverse choice follows the box; a greyed
// box leaves it as it was.
void inverseChanged(ViewerState& state, const ThemeControls& c);
// "Load Theme": the picture and the plain or inverse look, as the check box stands now (not as the
// inverse choice stands: the two differ only while the box is greyed, and then nothing changes).
void loadTheme(ViewerState& state, const ThemeControls& c, ThemeId theme);
// "Unload Theme (Goto Default)": the white picture, the plain look, the box cleared.
void unloadTheme(ViewerState& state, const ThemeControls& c);
// "Apply T4C Font" / "Revert To Old Font": the typeface of the six text controls, switched.
void toggleFont(ViewerState& state, const ThemeControls& c);

// Writes the state's choices to the hidden fields and the font toggle's caption.
void showChoices(const ViewerState& state, const ThemeControls& c);

// What a box of a secondary window takes from the main window's choices: the inverse look of the
// chosen theme while the inverse choice is on, and the game's face (the face only, the size stays)
// while it is applied. A choice that is off leaves the box as it was laid out.
void takeMainLook(QWidget* box, const ViewerState& state);

// The image file of a background.
QString pictureFile(Picture picture);

// Starts decoding a background on another thread, so that it is ready by the time its control
// first shows.
std::shared_future<QImage> decodeAhead(Picture picture);

// Puts the four theme backgrounds into their picture controls: at once into one that shows now,
// into the others when they first show. A picture in `ahead` (indexed by Picture) is taken from
// there instead of being decoded again.
void setThemePictures(const ThemeControls& c,
                      const std::array<std::shared_future<QImage>, 4>& ahead = {});

// Connects the check box and the four theme commands, the unload command and the font toggle to
// the operations above, on the given state, which must outlive the controls. The check box's
// handler follows every change of the box, a user's click or a command's setCheckState alike.
void connectThemes(ViewerState& state, const ThemeControls& c);

} // namespace viewer
