#include "forms/Widgets.h"

#include "forms/Colors.h"
#include "forms/Fonts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocumentFragment>

namespace forms {
namespace {

// Return or Enter pressed on a button that has the focus presses it, as Space does; the buttons
// are never default buttons, so that Return pressed elsewhere in the window presses none.
class ReturnPresses : public QObject {
public:
    explicit ReturnPresses(QPushButton* button) : QObject(button) {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || watched != parent())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const bool returnKey = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (!returnKey || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        if (!key->isAutoRepeat())
            static_cast<QPushButton*>(watched)->click();
        return true;
    }
};

} // namespace

QLabel* makePicture(QWidget* parent, const char* name, const QString& accessibleName, int left,
                    int top, int width, int height) {
    auto* picture = makeControl<QLabel>(parent, name, accessibleName, left, top, width, height);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return picture;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                  int width, int height, const QFont& font, Qt::TextFormat format) {
    useDesignFaces();
    const QString shown =
        format == Qt::RichText ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
    QLabel* label = makePicture(parent, name, shown.simplified(), left, top, width, height);
    label->setTextFormat(format);
    label->setText(text);
    label->setFont(font);
    return label;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int left,
                        int top, int width, int height, const QFont& font) {
    useDesignFaces();
    auto* button = makeControl<QPushButton>(parent, name, caption, left, top, width, height);
    button->setText(caption);
    button->setFont(font);
    button->setAutoDefault(false);
    button->setDefault(false);
    new ReturnPresses(button);
    return button;
}

QLineEdit* makeTextBox(QWidget* parent, const char* name, const QString& accessibleName, int left,
                       int top, int width, int height) {
    return makeControl<QLineEdit>(parent, name, accessibleName, left, top, width, height);
}

QPlainTextEdit* makeReadOnlyTextBox(QWidget* parent, const char* name,
                                    const QString& accessibleName, int left, int top, int width,
                                    int height, const QFont& font) {
    auto* box = makeControl<QPlainTextEdit>(parent, name, accessibleName, left, top, width, height);
    box->setReadOnly(true);
    // Read-only, but the user can still scroll, select and copy with mouse and keyboard.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setFont(font);
    setBackColor(box, SystemColor::WindowBackground);
    setForeColor(box, SystemColor::WindowText);
    return box;
}

void fixClientSize(QWidget* client, int width, int height) {
    client->setFixedSize(twips(width), twips(height));
}

} // namespace forms
