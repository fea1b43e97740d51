#pragma once

// What many tests need: the scratch working folder (WorkFolder.h), documents written and read
// through the quest files layer, a visible top-level window found by its name, a main window opened
// for each test function and every window closed after it, windows that closed destroyed for good,
// and a check polled while the event loop runs.

#include "questfiles/RichTextDocument.h"
#include "tests/common/WorkFolder.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace testsupport {

// Writes a document holding this plain text, as the programs would save it.
inline void writeDocument(const QString& path, const QString& text) {
    questfiles::RichTextDocument doc;
    doc.setText(text);
    doc.saveFile(path);
}

// The plain text of a document on disk; "<none>" when there is no such file, "<folder>" when a
// folder stands in its place.
inline QString readDocument(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("<none>");
    if (info.isDir())
        return QStringLiteral("<folder>");
    questfiles::RichTextDocument doc;
    doc.setFileName(path);
    return doc.text();
}

// A file's bytes, "<unreadable>" when it cannot be read.
inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The visible top-level window of that object name, or nullptr.
inline QWidget* visibleWindow(const QString& name) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == name && window->isVisible())
            return window;
    return nullptr;
}

// Centred on its screen, give or take the window frame.
inline bool isCentred(const QWidget* window) {
    const QPoint offset =
        window->frameGeometry().center() - window->screen()->availableGeometry().center();
    return offset.manhattanLength() <= 40;
}

// Lets closed windows finish their destruction.
inline void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A Qt Test table of one bool column and two rows: the row where it holds, then the one where it
// does not.
inline void addTrueFalseRows(const char* column, const char* whenTrue, const char* whenFalse) {
    QTest::addColumn<bool>(column);
    QTest::newRow(whenTrue) << true;
    QTest::newRow(whenFalse) << false;
}

// Closes every visible top-level window (a menu closes with the window it belongs to) and lets the
// closed ones finish their destruction.
inline void closeVisibleWindows() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && !qobject_cast<QMenu*>(window))
            window->close();
    flushDeletes();
}

// A window the test object opens afresh for each test function: `QVERIFY(form_.open())` in init(),
// `form_.close()` in cleanup(), which also closes whatever other window the test left open.
template <typename W> class WindowPerTest {
public:
    // Makes the window, shows it and waits until it is the active window.
    [[nodiscard]] bool open() {
        window_ = std::make_unique<W>();
        window_->show();
        window_->activateWindow();
        return QTest::qWaitForWindowActive(window_.get());
    }
    void close() {
        window_.reset();
        closeVisibleWindows();
    }
    W* operator->() const { return window_.get(); }
    W* get() const { return window_.get(); }

private:
    std::unique_ptr<W> window_;
};

// Calls `step` every few milliseconds while an event loop runs (a modal box's included), until it
// returns true or `context` goes away.
inline void pollUntil(QObject* context, std::function<bool()> step) {
    auto* timer = new QTimer(context);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, step = std::move(step)] {
        if (step()) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

} // namespace testsupport
