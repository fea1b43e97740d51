#include "Controls.h"

#include "RichTextBox.h"
#include "Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace creator {
namespace {

// The windows are laid out for a narrow sans-serif face. Where that face is missing, a condensed
// one keeps every caption inside its label instead of the platform's wider default.
void useNarrowFallbackFont() {
    static const bool done = [] {
        const QString family = QStringLiteral("Microsoft Sans Serif");
        if (QFont::substitutes(family).isEmpty())
            QFont::insertSubstitutions(family, {QStringLiteral("DejaVu Sans Condensed"),
                                                QStringLiteral("Liberation Sans"),
                                                QStringLiteral("Arimo")});
        return true;
    }();
    Q_UNUSED(done);
}

} // namespace

QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption, int left, int top,
                  int width, int height, const QFont& font) {
    useNarrowFallbackFont();
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setText(caption);
    // Runs of blanks lay the text out on screen; a screen reader gets it with single blanks.
    label->setAccessibleName(caption.simplified());
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    forms::placeTwips(label, left, top, width, height);
    return label;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int left,
                        int top, int width, int height, const QFont& font) {
    useNarrowFallbackFont();
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAccessibleName(caption);
    button->setFont(font);
    button->setAutoDefault(false);
    button->setDefault(false);
    forms::placeTwips(button, left, top, width, height);
    return button;
}

QLineEdit* makeTextBox(QWidget* parent, const char* name, const QString& accessibleName, int left,
                       int top, int width, int height) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(accessibleName);
    forms::placeTwips(box, left, top, width, height);
    return box;
}

RichTextBox* makeEditor(QWidget* parent, const char* name, const QString& accessibleName, int left,
                        int top, int width, int height) {
    auto* editor = new RichTextBox(parent);
    editor->setObjectName(QLatin1String(name));
    editor->setAccessibleName(accessibleName);
    forms::placeTwips(editor, left, top, width, height);
    return editor;
}

void fixClientSize(QWidget* client, int width, int height) {
    client->setFixedSize(forms::twips(width), forms::twips(height));
}

} // namespace creator
