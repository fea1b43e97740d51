#pragma once

// The scratch working folder every test that touches files runs in.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <optional>

namespace testsupport {

// A fresh temporary folder, the current folder for as long as it lives, laid out like the
// programs' own working folder (with "Data/Custom Quests/") unless it is asked to start empty.
// When it goes, the folder that was current before is current again, and whatever a test
// write-protected is made writable, so that the folder can be removed.
//
// For one folder per test function (or per run), hold it in a HeldFolder below.
class WorkFolder {
public:
    enum class Layout {
        QuestFolders, // "Data/Custom Quests/", as the programs expect to find it
        Empty,
    };

    explicit WorkFolder(Layout layout = Layout::QuestFolders) : previous_(QDir::currentPath()) {
        if (!dir_.isValid() || !QDir::setCurrent(dir_.path()))
            return;
        valid_ = layout == Layout::Empty || QDir().mkpath(QStringLiteral("Data/Custom Quests"));
    }

    ~WorkFolder() {
        QDir::setCurrent(previous_);
        makeWritable();
    }

    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    // False when the folder could not be made, made current or laid out.
    bool isValid() const { return valid_; }
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

private:
    // Gives the owner back read, write and (for folders) search permission on everything in the
    // folder, the folder included; links are left alone.
    void makeWritable() const {
        if (!dir_.isValid())
            return;
        const auto open = [](const QString& path, bool isFolder) {
            QFileDevice::Permissions permissions =
                QFile::permissions(path) | QFileDevice::ReadOwner | QFileDevice::WriteOwner;
            if (isFolder)
                permissions |= QFileDevice::ExeOwner;
            QFile::setPermissions(path, permissions);
        };
        open(dir_.path(), true);
        QDirIterator it(dir_.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!it.fileInfo().isSymLink())
                open(path, it.fileInfo().isDir());
        }
    }

    QTemporaryDir dir_;
    QString previous_;
    bool valid_ = false;
};

// A scratch folder that a test object makes afresh in init() (or initTestCase()), with
// `QVERIFY(folder_.make())`, and drops in cleanup(). Making it again drops the old one first, so
// the folder that was current before the first one is the one that comes back.
class HeldFolder {
public:
    [[nodiscard]] bool make(WorkFolder::Layout layout = WorkFolder::Layout::QuestFolders) {
        folder_.reset();
        folder_.emplace(layout);
        return folder_->isValid();
    }
    void drop() { folder_.reset(); }
    const WorkFolder* operator->() const { return &*folder_; }

private:
    std::optional<WorkFolder> folder_;
};

} // namespace testsupport
