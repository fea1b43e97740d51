#pragma once

#include "finder/QuestIndex.h"
#include "finder/QuestSources.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <vector>

class QThread;

namespace finder {

// The index of a working folder's quests, built on a thread of its own and built again whenever
// "Data/" or "Data/Custom Quests/" changes while it lives: a custom quest that Brindlemark creates
// or removes is found or gone without a restart. Made and used on the user-interface thread;
// the index it hands out never changes, so it can be searched while the next one is built.
class LiveQuestIndex : public QObject {
    Q_OBJECT
public:
    // Starts the first build at once. An empty folder is the working folder.
    explicit LiveQuestIndex(std::vector<OfficialQuest> official, const QString& folder = {},
                            QObject* parent = nullptr);
    // Waits for a build under way: the documents it reads may not outlive the program.
    ~LiveQuestIndex() override;

    // The latest index built; null until the first build has finished.
    std::shared_ptr<const QuestIndex> index() const { return index_; }
    bool isBuilding() const { return thread_ != nullptr; }

    // How long the folder must stay quiet before it is read again (a save writes and renames).
    static constexpr int kSettleMilliseconds = 150;

signals:
    // A new index is ready (index() returns it).
    void changed();

private:
    void watchFolders();
    void folderChanged();
    void build();
    void finished();

    std::vector<OfficialQuest> official_;
    QString folder_;
    std::shared_ptr<const QuestIndex> index_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
    QThread* thread_ = nullptr;
    std::shared_ptr<std::shared_ptr<const QuestIndex>> result_; // written by the build thread
    bool again_ = false; // the folder changed while a build ran
};

} // namespace finder
