#pragma once

#include "RichTextDocument.h"

#include <QString>

namespace viewer {

inline const QString kProgramName = QStringLiteral("Kestrune");

// The state of Kestrune's main window, kept apart from the widgets so the quest logic can run and
// be tested without a window. The main window shows it in its controls of the same names.
struct ViewerState {
    QString caption = QStringLiteral("Kestrune    |Current Quest: None|");
    questfiles::RichTextDocument RichTextBox2;         // the quest document last loaded
    questfiles::RichTextDocument RichTextBox5;         // the custom quest list document
    QString Text1 = QStringLiteral("Quest Name Here"); // custom quest name box
    QString Text2;                                     // quest display
    QString Text3;                                     // custom quest list display
    QString Text4 = QStringLiteral("0");               // font flag: "1" game typeface applied
    QString Text5 = QStringLiteral("0");               // inverse flag, follows Check1
    QString Text6 = QStringLiteral("1");               // theme number, 1 white .. 4 blue
    // How often the quest logic has set Text2 and Text3 (setText2, setText3): a text set again,
    // even to the same value, shows afresh from its top; a text left alone keeps its place.
    quint64 Text2Changes = 0;
    quint64 Text3Changes = 0;
};

inline void setText2(ViewerState& state, QString text) {
    state.Text2 = std::move(text);
    ++state.Text2Changes;
}

inline void setText3(ViewerState& state, QString text) {
    state.Text3 = std::move(text);
    ++state.Text3Changes;
}

} // namespace viewer
