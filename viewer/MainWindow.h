#pragma once

#include "viewer/QuestLoading.h"
#include "viewer/ViewerState.h"

#include <QMainWindow>
#include <QPointer>
#include <array>

class QAction;
class QCheckBox;
class QFileSystemWatcher;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace forms {
class Line;
}

namespace finder {
class LiveQuestIndex;
struct Match;
} // namespace finder

namespace viewer {

// Kestrune's main window: the quest catalogue, the quest text, the custom quest name box with its
// Load button, the custom quest list, the inverse check box and the background pictures, under a
// menu bar and with a right-button popup menu. The custom quest list display follows the list
// file while the program runs.
//
// The quest state lives in a ViewerState; the window reads the name box from its widget, runs the
// quest logic on the state and shows the result in its controls. The theme commands, the inverse
// check box and the typeface toggle keep their choices in the state as well, and the hidden fields
// Text4, Text5 and Text6 show them to automation: written from the state, never read back.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    const ViewerState& state() const { return state_; }

public slots:
    // Runs the quest logic for the entry selected in the quest list ("" when none is): a
    // double-click or Enter on the list.
    void loadSelectedQuest();
    // Runs the quest logic for the name in the name box.
    void loadCustomQuest();
    void unloadQuest();
    // "Add/Remove Custom Quest": starts the companion program from the working folder.
    void startCreator();
    // "Exit": closes this window and the walkthrough window, and nothing else.
    void exitProgram();

    void openMaximizedQuest();
    void openWalkthrough();
    void openAbout();
    // "Find Quest...": the finder window; the quests are read into an index at the first opening,
    // on a thread of their own, and followed from then on while the program runs.
    void openFinder();
    // Loads a quest the finder found as the quest list or the Load button would (same caption,
    // messages and failure handling), then selects the first match of `query` in the quest text.
    void openFoundQuest(const finder::Match& match, const QString& query);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void watchCustomQuestList();
    void reloadCustomQuestList();
    void showState();
    void message(const QString& text);
    MessageSink messageSink(); // message() for the quest logic
    void popupAt(const QPoint& globalPos);
    void popupAtSelection();

    ViewerState state_;
    quint64 shownQuestTextChanges_ = 0; // the state's changes the two displays show now
    quint64 shownCustomListChanges_ = 0;

    // Pictures, labels and the line, bottom to top as they stack.
    QLabel* greenPicture_ = nullptr;
    QLabel* redPicture_ = nullptr;
    QLabel* bluePicture_ = nullptr;
    forms::Line* topRule_ = nullptr;
    QLabel* customListLabel_ = nullptr;
    QLabel* whitePicture_ = nullptr;
    QLabel* inverseLabel_ = nullptr;
    QLabel* helpHint_ = nullptr;
    QLabel* releaseLabel_ = nullptr;

    QLineEdit* themeField_ = nullptr;
    QLineEdit* inverseField_ = nullptr;
    QLineEdit* fontField_ = nullptr;
    QCheckBox* inverseBox_ = nullptr;
    QPlainTextEdit* questText_ = nullptr;
    QListWidget* questList_ = nullptr;
    QLineEdit* nameBox_ = nullptr;
    QPushButton* loadButton_ = nullptr;
    QPlainTextEdit* customList_ = nullptr;

    QMenu* fileMenu_ = nullptr;
    QMenu* officialQuestsMenu_ = nullptr;
    QMenu* customQuestsMenu_ = nullptr;
    QMenu* themesMenu_ = nullptr;
    QMenu* loadThemeMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QMenu* popupMenu_ = nullptr;

    QAction* unloadQuestAction_ = nullptr;
    QAction* maximizeAction_ = nullptr;
    QAction* findQuestAction_ = nullptr;
    QAction* startCreatorAction_ = nullptr;
    QAction* exitAction_ = nullptr;
    QAction* fontToggleAction_ = nullptr;
    std::array<QAction*, 4> loadThemeActions_{}; // o_loadwhitetheme .. o_loadbluetheme, as kThemes
    QAction* unloadThemeAction_ = nullptr;
    QAction* walkthroughAction_ = nullptr;
    QAction* aboutAction_ = nullptr;
    QAction* popupHelpAction_ = nullptr;
    QAction* popupUnloadAction_ = nullptr;
    QAction* popupMaximizeAction_ = nullptr;
    QAction* popupFindQuestAction_ = nullptr;

    // The custom quest list file, watched while the program runs.
    QString listFile_;
    QFileSystemWatcher* listWatcher_ = nullptr;
    QTimer* listSettle_ = nullptr;

    // The secondary windows, each open at most once.
    QPointer<QWidget> maximizedWindow_;
    QPointer<QWidget> walkthroughWindow_;
    QPointer<QWidget> aboutWindow_;
    QPointer<QWidget> finderWindow_;
    finder::LiveQuestIndex* questIndex_ = nullptr; // made at the first "Find Quest..."
};

} // namespace viewer
