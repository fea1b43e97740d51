#pragma once

#include "RichTextDocument.h"

#include <QWidget>

class QPlainTextEdit;

namespace viewer {

struct ViewerState;

// The maximized quest window: the current quest in one large read-only text box. It takes the
// main window's caption, reads the quest document again from disk through a document of its own,
// and dresses its text in the inverse theme colours and typeface the main window recorded. All of
// that happens once, when it is created; a double-click on the text or the close box destroys it.
// A secondary window (forms::setUpSecondaryWindow): centred when first shown.
class MaximizedQuestWindow : public QWidget {
    Q_OBJECT
public:
    explicit MaximizedQuestWindow(const ViewerState& main, QWidget* parent = nullptr);

    QPlainTextEdit* text() const { return nameBox_; }
    const questfiles::RichTextDocument& document() const { return document_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load(const ViewerState& main);

    QPlainTextEdit* nameBox_ = nullptr;
    questfiles::RichTextDocument document_;
};

} // namespace viewer
