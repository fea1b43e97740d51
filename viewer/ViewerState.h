#pragma once

#include "questfiles/RichTextDocument.h"

#include <QString>

namespace viewer {

inline const QString kProgramName = QStringLiteral("Kestrune");

// The four colour themes of the main window, numbered as its hidden theme field shows them.
enum class ThemeId { White = 1, Green = 2, Red = 3, Blue = 4 };

// The state of Kestrune's main window, kept apart from the widgets so the quest logic can run and
// be tested without a window. The main window shows it in its controls.
struct ViewerState {
    QString caption = QStringLiteral("Kestrune    |Current Quest: None|");
    questfiles::RichTextDocument questDocument;            // the quest document last loaded
    questfiles::RichTextDocument customListDocument;       // the custom quest list document
    QString questName = QStringLiteral("Quest Name Here"); // the custom quest name box
    QString questText;                                     // the quest display
    QString customListText;                                // the custom quest list display
    // The look chosen with the theme commands, the inverse check box and the typeface toggle, as
    // the maximized quest window takes it over. Nothing of it outlives the run.
    ThemeId theme = ThemeId::White; // the theme applied last
    bool inverse = false;           // the inverse check box is ticked
    bool gameFont = false;          // the game's typeface is applied
    // How often the quest logic has set the two displays (setQuestText, setCustomListText): a text
    // set again, even to the same value, shows afresh from its top; a text left alone keeps its
    // place.
    quint64 questTextChanges = 0;
    quint64 customListTextChanges = 0;
    // The quest shown is a custom quest: its bold, italic, underline and strike-out show with it.
    bool questIsCustom = false;
};

inline void setQuestText(ViewerState& state, QString text) {
    state.questText = std::move(text);
    ++state.questTextChanges;
}

inline void setCustomListText(ViewerState& state, QString text) {
    state.customListText = std::move(text);
    ++state.customListTextChanges;
}

} // namespace viewer
