#pragma once

#include "RichTextDocument.h"

#include <QString>

namespace viewer {

inline const QString kProgramName = QStringLiteral("Kestrune");

// The state of Kestrune's main window, kept apart from the widgets so the quest logic can run and
// be tested without a window. The main window shows it in its controls.
struct ViewerState {
    QString caption = QStringLiteral("Kestrune    |Current Quest: None|");
    questfiles::RichTextDocument questDocument;            // the quest document last loaded
    questfiles::RichTextDocument customListDocument;       // the custom quest list document
    QString questName = QStringLiteral("Quest Name Here"); // the custom quest name box
    QString questText;                                     // the quest display
    QString customListText;                                // the custom quest list display
    QString Text4 = QStringLiteral("0");                   // font flag: "1" game typeface applied
    QString Text5 = QStringLiteral("0");                   // inverse flag, follows Check1
    QString Text6 = QStringLiteral("1");                   // theme number, 1 white .. 4 blue
    // How often the quest logic has set the two displays (setQuestText, setCustomListText): a text
    // set again, even to the same value, shows afresh from its top; a text left alone keeps its
    // place.
    quint64 questTextChanges = 0;
    quint64 customListTextChanges = 0;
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
