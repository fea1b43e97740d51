#pragma once

#include "questfiles/RichTextDocument.h"

#include <QWidget>

class QPlainTextEdit;

namespace viewer {

struct ViewerState;

// The maximized quest window: the current quest in one large read-only text box. From the main
// window's state as it is when the window is made, it takes the caption, reads the quest document
// again from disk through a document of its own, and dresses its text in the inverse theme colours
// and typeface of the state's choices. All of that happens once; a double-click on the text or the
// close box destroys it. A secondary window (forms::setUpSecondaryWindow): centred when first
// shown.
class MaximizedQuestWindow : public QWidget {
    Q_OBJECT
public:
    explicit MaximizedQuestWindow(const ViewerState& state, QWidget* parent = nullptr);

    QPlainTextEdit* text() const { return text_; }
    const questfiles::RichTextDocument& document() const { return document_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load(const ViewerState& state);

    QPlainTextEdit* text_ = nullptr;
    questfiles::RichTextDocument document_;
};

} // namespace viewer
