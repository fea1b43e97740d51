#pragma once

#include "CreatorLogic.h"

#include <QPointer>
#include <QWidget>

class QLineEdit;

namespace creator {

class Form1;
class RichTextBox;

// The quest removal window: its own copy of the custom quest list to edit, the name of the quest
// to remove, "Remove Quest" and "Cancel". A removal saves the edited list, deletes that one
// quest document, reloads the main window's list editor (while the main window is open), closes
// this window and confirms (RemoveQuest decides; the window shows). A secondary window
// (forms::setUpSecondaryWindow): centred when first shown, destroyed when it closes.
class frmQuestRemove : public QWidget {
    Q_OBJECT
public:
    // Creating the window loads "customquestlist.tqd" into its list editor; a list that cannot be
    // read is reported and the editor starts empty.
    explicit frmQuestRemove(Form1* mainWindow);

private:
    void Form_Load();
    void Command1_Click();

    QPointer<Form1> mainWindow_;
    RichTextBox* list_ = nullptr;
    // The list file as the list editor was loaded from it or last saved to it.
    std::optional<FileStamp> listOnDisk_;
    QLineEdit* name_ = nullptr;
};

} // namespace creator
