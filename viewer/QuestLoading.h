#pragma once

#include "viewer/ViewerState.h"

#include <QString>
#include <functional>

namespace viewer {

// Shows one message to the user and returns when it has been acknowledged.
using MessageSink = std::function<void(const QString& text)>;

// The main window's caption in its three forms.
QString noQuestCaption();
QString officialQuestCaption(const QString& entry);
QString customQuestCaption(const QString& name);

namespace Messages {
inline const QString DividerSelected = QStringLiteral(
    "You have selected a quest island section divider, please select the quest you wish to view.");
inline const QString BlankSelected =
    QStringLiteral("You have selected a blank space, please select the quest you wish to view.");
inline const QString EmptyName =
    QStringLiteral("You haven't entered a quest name, please enter one and try again.");
inline const QString PlaceholderName = QStringLiteral("Invalid quest name, try again.");
inline const QString InvalidCustomQuest =
    QStringLiteral("You have entered an invalid quest name, please check it and try again.");
// A walkthrough document of the catalogue that is missing or cannot be read.
QString officialQuestUnavailable(const QString& entry);
// What a failed load adds after its message: the folder, as an absolute path, where the document
// was looked for ("\n\nLooked in the folder \"/home/ann/Kestrune/Data\".").
QString lookedIn(const QString& folder);
// At start, when the working folder has no "Data" folder.
QString noQuestFolder(const QString& workingFolder);
} // namespace Messages

inline const QString kNamePlaceholder = QStringLiteral("Quest Name Here");

// Shows the walkthrough of a catalogue entry: dividers and blank entries are refused with a
// message; otherwise the document "Data/<entry>.tqd" is read from disk (again, every time) into
// the quest document and its plain text into the quest display, and the caption names the quest.
// When the document cannot be read, the quest display stays empty, the caption keeps naming what
// it named before, and a message says which walkthrough is missing.
void loadOfficialQuest(ViewerState& state, const QString& entry, const MessageSink& message);

// Loads the custom quest typed by the user: "Data/Custom Quests/<name>.tqd", the name verbatim.
// An empty name and the placeholder are refused before anything changes. A quest that cannot be
// loaded changes nothing either (document, display and caption stay as they were) and is reported
// with one message.
void loadCustomQuest(ViewerState& state, const QString& name, const MessageSink& message);

// Forgets the current quest: no document path, empty text, "None" in the caption.
void unloadQuest(ViewerState& state);

// Says once, when the main window loads, which folder the program was started in when that folder
// has no "Data" folder: the quest documents are not there, so no quest will load. Nothing is
// changed; the program runs on.
void checkWorkingFolder(const MessageSink& message);

// Reads the custom quest list document again after it changed on disk (another program saved or
// removed it while this one runs). A missing list empties the display; a list that cannot be read
// leaves the display as it was, without a word (the list is usually being replaced). The display
// is set again only when its text changes, so an unchanged list keeps its scroll place.
void reloadCustomQuestList(ViewerState& state);

// Reads the custom quest list document into the custom quest list display, once, when the main
// window loads. A missing list leaves the display empty without a word; a list that exists but
// cannot be read leaves it empty and says so.
void loadCustomQuestList(ViewerState& state, const MessageSink& message);

} // namespace viewer
