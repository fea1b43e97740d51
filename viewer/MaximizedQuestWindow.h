#pragma once

#include "questfiles/RichTextDocument.h"

#include <QWidget>

class QPlainTextEdit;

namespace viewer {

struct ViewerState;

// The maximized quest window: the current quest in one large read-only text box. From the main
// window's state as it is when the window is made, it takes the caption, reads the quest document
// again from disk through a document of its own, and dresses its text in the inverse theme colours
// and typeface of the state's choices. All of that happens when it is made, and again each time
// the main window loads or unloads a quest while it is open (follow). A custom quest shows its
// bold, italic, underline and strike-out. A double-click on the text, Escape or the close box
// destroys it. A secondary window (forms::setUpSecondaryWindow): fitted into a screen smaller than
// itself and centred when first shown.
class MaximizedQuestWindow : public QWidget {
    Q_OBJECT
public:
    explicit MaximizedQuestWindow(const ViewerState& state, QWidget* parent = nullptr);

    // Shows the main window's quest again, as if the window had just been made.
    void follow(const ViewerState& state);

    QPlainTextEdit* text() const { return text_; }
    const questfiles::RichTextDocument& document() const { return document_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void load(const ViewerState& state);

    QPlainTextEdit* text_ = nullptr;
    QSize overhang_;
    questfiles::RichTextDocument document_;
};

} // namespace viewer
