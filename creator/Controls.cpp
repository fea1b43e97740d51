#include "Controls.h"

#include "Fonts.h"
#include "RichTextBox.h"
#include "Twips.h"

#include <QLineEdit>
#include <QPushButton>

namespace creator {
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int left,
                        int top, int width, int height, const QFont& font) {
    forms::useDesignFaces();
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
