#pragma once

#include "creator/CreatorLogic.h"

#include <QWidget>

class QLineEdit;

namespace creator {

class DocumentEditor;

// The quest removal window: its own copy of the custom quest list to edit, the name of the quest
// to remove, "Remove Quest" and "Cancel". A removal saves the edited list, deletes that one
// quest document, has the main window's list reloaded, closes this window and confirms
// (removeQuest decides; the window shows). A secondary window (forms::setUpSecondaryWindow):
// centred when first shown, destroyed when it closes.
class RemovalWindow : public QWidget {
    Q_OBJECT
public:
    // Creating the window loads "customquestlist.tqd" into its list editor; a list that cannot be
    // read is reported and the editor starts empty. After a removal, `reloadMainList` has the main
    // window read the list file again; it may raise questfiles::QuestFileError.
    explicit RemovalWindow(WindowStep reloadMainList);

private:
    void loadList();
    void removeQuest();

    WindowStep reloadMainList_;
    DocumentEditor* listEditor_ = nullptr;
    // The list file as the list editor was loaded from it or last saved to it.
    std::optional<FileStamp> listOnDisk_;
    QLineEdit* nameBox_ = nullptr;
};

} // namespace creator
