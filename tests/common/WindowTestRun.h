#pragma once

// The frame of a test object that tests one program's main window (the test links the forms
// library): a scratch folder for the whole run, message boxes recorded instead of shown, and a
// fresh main window for each test function.

#include "forms/MessageBox.h"
#include "tests/common/OffscreenWarnings.h"
#include "tests/common/TestSupport.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QTest>
#include <memory>

namespace testsupport {

// While the returned interceptor lives, every message box adds its text to `into` instead of
// showing, and the test fails where a box is not titled `title`.
inline std::unique_ptr<forms::MessageInterceptor> recordMessages(QStringList& into,
                                                                 const QString& title) {
    return std::make_unique<forms::MessageInterceptor>(
        [&into, title](const QString& shownTitle, const QString& text) {
            QCOMPARE(shownTitle, title);
            into << text;
        });
}

// Each step is called from the slot of the same moment: QVERIFY(run_.startRun(name)) first in
// initTestCase(), run_.endRun() in cleanupTestCase(), QVERIFY(run_.startTest()) in init() and
// run_.endTest() in cleanup().
template <typename W> class WindowTestRun {
public:
    // Names the program, drops the offscreen platform's raise() warning, makes the scratch folder
    // (laid out like the program's) and starts recording messages, each to be titled `program`.
    [[nodiscard]] bool startRun(const QString& program) {
        QCoreApplication::setApplicationName(program);
        ignoreOffscreenRaiseWarning();
        interceptor_ = recordMessages(messages, program);
        return folder.make();
    }
    void endRun() {
        interceptor_.reset();
        folder.drop();
    }
    // Forgets the messages so far and opens a fresh window, shown and active.
    [[nodiscard]] bool startTest() {
        messages.clear();
        return window.open();
    }
    // Closes the window and whatever other window the test left open.
    void endTest() { window.close(); }

    HeldFolder folder;
    WindowPerTest<W> window;
    QStringList messages; // the texts of the message boxes, in order

private:
    std::unique_ptr<forms::MessageInterceptor> interceptor_;
};

} // namespace testsupport
