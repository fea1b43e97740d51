#pragma once

#include "ViewerState.h"

#include <QMainWindow>
#include <QPointer>
#include <array>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace forms {
class Line;
}

namespace viewer {

// Kestrune's main window: the quest catalogue, the quest text, the custom quest name box with its
// Load button, the custom quest list, the inverse check box and the background pictures, under a
// menu bar and with a right-button popup menu.
//
// The quest state lives in a ViewerState; the window reads the name box from its widget, runs the
// quest logic on the state and shows the result in its controls. The hidden fields Text4, Text5
// and Text6 are controls of their own, and whatever is written to them is kept in the state too.
class Form1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    const ViewerState& state() const { return state_; }

public slots:
    // Runs the quest logic for the entry selected in List1 ("" when none is): a double-click or
    // Enter on the list.
    void loadSelectedQuest();
    // Runs the quest logic for the name in Text1.
    void loadCustomQuest();
    void unloadQuest();
    // "Add/Remove Custom Quest": starts the companion program from the working folder.
    void startCreator();
    // "Exit": closes this window and the walkthrough window, and nothing else.
    void exitProgram();

    void openMaximizedQuest();
    void openWalkthrough();
    void openAbout();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void showState();
    void message(const QString& text);
    void popupAt(const QPoint& globalPos);
    void popupAtSelection();

    ViewerState state_;
    quint64 shownText2Changes_ = 0; // the state's changes Text2 and Text3 show now
    quint64 shownText3Changes_ = 0;

    // Pictures, labels and the line, bottom to top as they stack.
    QLabel* greentheme_ = nullptr;
    QLabel* redtheme_ = nullptr;
    QLabel* bluetheme_ = nullptr;
    forms::Line* Line3_ = nullptr;
    QLabel* Label8_ = nullptr;
    QLabel* whitetheme_ = nullptr;
    QLabel* Label1_ = nullptr;
    QLabel* Label2_ = nullptr;
    QLabel* Label3_ = nullptr;

    QLineEdit* Text6_ = nullptr;
    QLineEdit* Text5_ = nullptr;
    QLineEdit* Text4_ = nullptr;
    QCheckBox* Check1_ = nullptr;
    QPlainTextEdit* Text2_ = nullptr;
    QListWidget* List1_ = nullptr;
    QLineEdit* Text1_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QPlainTextEdit* Text3_ = nullptr;

    QMenu* m_file_ = nullptr;
    QMenu* sb_officialquests_ = nullptr;
    QMenu* sb_customquests_ = nullptr;
    QMenu* m_Themes_ = nullptr;
    QMenu* sm_Lt_ = nullptr;
    QMenu* m_Help_ = nullptr;
    QMenu* rcmenu_ = nullptr;

    QAction* o_unloadq_ = nullptr;
    QAction* o_mqs_ = nullptr;
    QAction* o_createcustomquest_ = nullptr;
    QAction* o_Exit_ = nullptr;
    QAction* o_applyt4cfont_ = nullptr;
    std::array<QAction*, 4> loadTheme_{}; // o_loadwhitetheme .. o_loadbluetheme, as kThemes
    QAction* o_unloadtheme_ = nullptr;
    QAction* o_tsd_ = nullptr;
    QAction* o_Author_ = nullptr;
    QAction* o_rcmenuhelp_ = nullptr;
    QAction* o_unquestrcmenu_ = nullptr;
    QAction* o_rcmenumaxquest_ = nullptr;

    // The secondary windows, each open at most once.
    QPointer<QWidget> Form3_;
    QPointer<QWidget> frmDirections_;
    QPointer<QWidget> Form2_;
};

} // namespace viewer
