#include "finder/LiveQuestIndex.h"

#include "questfiles/QuestDocumentStore.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <new>

namespace finder {

LiveQuestIndex::LiveQuestIndex(std::vector<OfficialQuest> official, const QString& folder,
                               QObject* parent)
    : QObject(parent), official_(std::move(official)), folder_(folder) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMilliseconds);
    connect(&settle_, &QTimer::timeout, this, &LiveQuestIndex::build);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &LiveQuestIndex::folderChanged);
    watchFolders();
    build();
}

LiveQuestIndex::~LiveQuestIndex() {
    if (thread_) {
        thread_->disconnect(this);
        thread_->wait();
        delete thread_;
    }
}

void LiveQuestIndex::watchFolders() {
    const QString custom =
        QFileInfo(
            QDir(folder_.isEmpty() ? QStringLiteral(".") : folder_)
                .filePath(questfiles::QuestDocumentStore::customQuestPath(QStringLiteral("x"))))
            .absolutePath();
    // "Data/" too: a "Custom Quests" folder made later shows there first.
    for (const QString& path : {QFileInfo(custom).absolutePath(), custom})
        if (QFileInfo(path).isDir() && !watcher_.directories().contains(path))
            watcher_.addPath(path);
}

void LiveQuestIndex::folderChanged() {
    watchFolders();
    settle_.start();
}

void LiveQuestIndex::build() {
    if (thread_) {
        again_ = true;
        return;
    }
    again_ = false;
    auto result = std::make_shared<std::shared_ptr<const QuestIndex>>();
    result_ = result;
    thread_ = QThread::create([result, official = official_, folder = folder_] {
        // Out of memory for the whole index: the one before stays.
        try {
            *result = std::make_shared<const QuestIndex>(readQuestTexts(folder, official));
        } catch (const std::bad_alloc&) {
        }
    });
    thread_->setObjectName(QStringLiteral("Quest index"));
    // Back on this object's thread once the build is done.
    connect(thread_, &QThread::finished, this, &LiveQuestIndex::finished);
    thread_->start(QThread::LowPriority);
}

void LiveQuestIndex::finished() {
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
    if (*result_)
        index_ = std::move(*result_);
    result_.reset();
    emit changed();
    if (again_)
        build();
}

} // namespace finder
