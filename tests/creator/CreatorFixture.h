#pragma once

// What the Brindlemark window tests share: the scratch working folder and document helpers of
// tests/common, the usual files to start from, a record of the messages shown, and the windows'
// controls found by their object names.

#include "creator/CreatorWindow.h"
#include "creator/DocumentEditor.h"
#include "creator/Program.h"
#include "forms/MessageBox.h"
#include "questfiles/QuestDocumentStore.h"
#include "questfiles/RichTextDocument.h"
#include "tests/common/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace creatortest {

using testsupport::fileBytes;
using testsupport::readDocument;
using testsupport::WorkFolder;
using testsupport::writeDocument;

// The usual start in a scratch working folder: a list and a setting on disk.
inline void seed(const QString& list, const QString& setting) {
    writeDocument(questfiles::QuestDocumentStore::customQuestListPath(), list);
    writeDocument(questfiles::QuestDocumentStore::settingsPath(), setting);
}

// A scratch working folder that starts with that list and setting on disk.
class SeededFolder : public WorkFolder {
public:
    SeededFolder(const QString& list, const QString& setting) { seed(list, setting); }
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
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    W* operator->() const { return window_; }
    W* get() const { return window_; }
    bool alive() const { return !window_.isNull(); }

private:
    QPointer<W> window_;
};

// Brindlemark's main window, made and shown.
inline Owned<creator::CreatorWindow> showCreatorWindow() {
    auto* form = new creator::CreatorWindow;
    form->show();
    return Owned<creator::CreatorWindow>(form);
}

// A piece of text typed into an editor; with a style key, the piece is wrapped in that Ctrl
// shortcut, pressed before to turn the style on and after to turn it off.
struct TypedPiece {
    QString text;
    Qt::Key style = Qt::Key_unknown;
};

inline void typePieces(QWidget* editor, std::initializer_list<TypedPiece> pieces) {
    for (const TypedPiece& piece : pieces) {
        if (piece.style != Qt::Key_unknown)
            QTest::keyClick(editor, piece.style, Qt::ControlModifier);
        QTest::keyClicks(editor, piece.text);
        if (piece.style != Qt::Key_unknown)
            QTest::keyClick(editor, piece.style, Qt::ControlModifier);
    }
}

} // namespace creatortest
