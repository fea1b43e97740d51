#include "Controls.h"

#include "RichTextBox.h"

namespace creator {

RichTextBox* makeEditor(QWidget* parent, const char* name, const QString& accessibleName, int left,
                        int top, int width, int height) {
    return forms::makeControl<RichTextBox>(parent, name, accessibleName, left, top, width, height);
}

} // namespace creator
