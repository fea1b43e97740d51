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
};

} // namespace viewer
