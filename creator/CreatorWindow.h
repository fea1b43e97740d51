#pragma once

#include "creator/CreatorLogic.h"

#include <QMainWindow>
#include <QPointer>

class QLineEdit;
class QPushButton;

namespace creator {

class DocumentEditor;
class SettingsWindow;
class RemovalWindow;

// Brindlemark's main window: the new quest's name and description, the custom quest list to edit,
// and "Create Quest", which saves the description, the list and the close-after-add setting
// (createQuest decides; the window shows). It keeps the setting, which the settings window
// changes, and opens the removal and settings windows. It is destroyed when it closes.
class CreatorWindow : public QMainWindow {
    Q_OBJECT
public:
    // Creating the window loads "customquestlist.tqd" into the list editor and "settings.tqd" into
    // the setting. What cannot be read is reported; the window then starts with an empty list and
    // stays open after a creation.
    explicit CreatorWindow(QWidget* parent = nullptr);
    ~CreatorWindow() override;

protected:
    // The settings and removal windows work on this window's documents: they close with it.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildControls();
    void loadDocuments();
    void createQuest();
    void openRemovalWindow();
    void openSettingsWindow();
    // Reloads the list editor from "customquestlist.tqd" (after a removal saved it). May raise
    // questfiles::QuestFileError.
    void reloadList();
    // The settings window's choice: kept, and saved to "settings.tqd" at once.
    void chooseCloseAfterAdd(bool closeAfterAdd);
    // The hidden holder shows the setting, for whoever looks at the window's controls.
    void showSetting();
    // The controls and the setting as the creation logic reads them.
    CreatorState state() const;

    QLineEdit* nameBox_ = nullptr;
    DocumentEditor* descriptionEditor_ = nullptr;
    DocumentEditor* listEditor_ = nullptr;
    DocumentEditor* closeAfterAddHolder_ = nullptr;
    QPushButton* createButton_ = nullptr;
    QPushButton* removeButton_ = nullptr;

    Setting setting_;
    // The list file as the list editor was loaded from it or last saved to it.
    std::optional<FileStamp> listOnDisk_;

    QPointer<RemovalWindow> removalWindow_;
    QPointer<SettingsWindow> settingsWindow_;
};

} // namespace creator
