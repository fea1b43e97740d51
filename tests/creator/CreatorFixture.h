#pragma once

// What the Brindlemark window tests share: a scratch working folder laid out like the real one,
// documents written and read through the quest file layer, and a record of the messages shown.

#include "CreatorWindow.h"
#include "DocumentEditor.h"
#include "MessageBox.h"
#include "Program.h"
#include "QuestDocumentStore.h"
#include "RichTextDocument.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace creatortest {

// A scratch working folder (testsupport::WorkFolder) with Brindlemark's documents at hand.
class WorkFolder : public testsupport::WorkFolder {
public:
    // The usual start: a list and a setting on disk.
    void seed(const QString& list, const QString& flag) {
        write(questfiles::QuestDocumentStore::CustomQuestListPath(), list);
        write(questfiles::QuestDocumentStore::SettingsPath(), flag);
    }

    static void write(const QString& path, const QString& text) {
        testsupport::writeDocument(path, text);
    }
    static QString read(const QString& path) {
        questfiles::RichTextDocument doc;
        doc.SetFileName(path);
        return doc.Text();
    }
    static QByteArray bytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
};

// Records every message instead of showing it; `onMessage` runs at the moment it would show.
// Questions are recorded apart and answered with `answer`.
class MessageLog {
public:
    MessageLog()
        : guard_(
              [this](const QString& title, const QString& text) {
                  titles << title;
                  texts << text;
                  if (onMessage)
                      onMessage(text);
              },
              [this](const QString& title, const QString& text) {
                  titles << title;
                  questions << text;
                  return answer;
              }) {}

    QStringList titles;
    QStringList texts;
    QStringList questions;
    bool answer = false;
    std::function<void(const QString&)> onMessage;

private:
    forms::MessageInterceptor guard_;
};

template <typename T = QWidget> T* child(QWidget* window, const char* name) {
    T* found = window->findChild<T*>(QLatin1String(name));
    if (!found)
        qWarning("no control named %s in %s", name, qPrintable(window->objectName()));
    return found;
}

inline creator::DocumentEditor* editor(QWidget* window, const char* name) {
    return child<creator::DocumentEditor>(window, name);
}

using testsupport::flushDeletes;

// Owns a window the test created; deletes it at the end unless it is already gone.
template <typename W> class Owned {
public:
    explicit Owned(W* window) : window_(window) {}
    ~Owned() {
        if (window_)
            delete window_.data();
    }
    W* operator->() const { return window_; }
    W* get() const { return window_; }
    bool alive() const { return !window_.isNull(); }

private:
    QPointer<W> window_;
};

} // namespace creatortest
