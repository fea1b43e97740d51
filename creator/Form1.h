#pragma once

#include "CreatorLogic.h"

#include <QMainWindow>
#include <QPointer>

class QLineEdit;
class QPushButton;

namespace creator {

class RichTextBox;
class Form2;
class frmQuestRemove;

// Brindlemark's main window: the new quest's name and description, the custom quest list to edit,
// and "Create Quest", which saves the description, the list and the close-after-add setting
// (CreateQuest decides; the window shows). It holds the setting in the hidden RichTextBox3 and
// opens the removal and settings windows. It is destroyed when it closes.
class Form1 : public QMainWindow {
    Q_OBJECT
public:
    // Creating the window loads "customquestlist.tqd" into the list editor and "settings.tqd" into
    // the flag holder. What cannot be read is reported; the window then starts with an empty list
    // and the flag "0".
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // The list editor, which the removal window reloads after a removal.
    RichTextBox* RichTextBox2() const { return list_; }
    // Reloads the list editor from "customquestlist.tqd" (after a removal saved it). May raise
    // questfiles::QuestFileError.
    void reloadList();
    // The flag holder, which the settings window reads and writes.
    RichTextBox* RichTextBox3() const { return flag_; }

protected:
    // The settings and removal windows work on this window's documents: they close with it.
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void o_Settings_Click();
    // The controls as the creation logic reads them.
    CreatorState state() const;

    QLineEdit* name_ = nullptr;
    RichTextBox* description_ = nullptr;
    RichTextBox* list_ = nullptr;
    RichTextBox* flag_ = nullptr;
    QPushButton* create_ = nullptr;
    QPushButton* remove_ = nullptr;

    // The list file as the list editor was loaded from it or last saved to it.
    std::optional<FileStamp> listOnDisk_;

    QPointer<frmQuestRemove> removeWindow_;
    QPointer<Form2> settingsWindow_;
};

} // namespace creator
