#pragma once

#include "finder/FinderLogic.h"

#include <QPointer>
#include <QWidget>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;

namespace finder {
class LiveQuestIndex;
}

namespace viewer {

struct ViewerState;
class FoundQuestsModel;

// The finder window: a search box, a choice of island, a count line and the quests that match,
// following every keystroke. Return or a double-click on a result asks the main window to load
// that quest (questChosen). The index comes from a finder::LiveQuestIndex that the main window
// keeps; until its first build is done the count line says so.
//
// Like the maximized quest window it takes the inverse look and the typeface the main window
// recorded, once, when it is created. A secondary window (forms::setUpSecondaryWindow): centred
// when first shown, destroyed when it closes; it also closes when the main window does.
class FindQuestWindow : public QWidget {
    Q_OBJECT
public:
    FindQuestWindow(const ViewerState& main, finder::LiveQuestIndex* index,
                    const std::vector<finder::OfficialQuest>& official, QWidget* mainWindow);

    const finder::FinderState& state() const { return state_; }

signals:
    // The user chose a result; `query` is what the search box held.
    void questChosen(const finder::Match& match, const QString& query);
    // The count line changed and was announced to assistive technology.
    void countAnnounced(const QString& text);

public slots:
    // Asks for the quest of the selected result, or of the first when none is selected.
    void openCurrentResult();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void search();
    void indexChanged();

private:
    void buildControls(const std::vector<finder::OfficialQuest>& official);
    void takeLook(const ViewerState& main);
    void showCount();

    finder::FinderState state_;
    QPointer<finder::LiveQuestIndex> index_;
    QPointer<QWidget> mainWindow_;

    QLineEdit* findBox_ = nullptr;
    QComboBox* islandChoice_ = nullptr;
    QLabel* countLabel_ = nullptr;
    QListView* results_ = nullptr;
    FoundQuestsModel* model_ = nullptr;
    std::vector<finder::IslandChoice> choices_; // in the order of islandChoice_'s items
};

// The texts of the window.
extern const QString kFindQuestCaption;

} // namespace viewer
