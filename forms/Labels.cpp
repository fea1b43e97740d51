#include "Labels.h"

#include "Fonts.h"
#include "Twips.h"

#include <QLabel>
#include <QTextDocumentFragment>

namespace forms {

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                  int width, int height, const QFont& font, Qt::TextFormat format) {
    useDesignFaces();
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(format);
    label->setText(text);
    const QString shown =
        format == Qt::RichText ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
    label->setAccessibleName(shown.simplified());
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placeTwips(label, left, top, width, height);
    return label;
}

QLabel* makePicture(QWidget* parent, const char* name, const QString& accessibleName, int left,
                    int top, int width, int height) {
    auto* picture = new QLabel(parent);
    picture->setObjectName(QLatin1String(name));
    picture->setAccessibleName(accessibleName);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placeTwips(picture, left, top, width, height);
    return picture;
}

} // namespace forms
