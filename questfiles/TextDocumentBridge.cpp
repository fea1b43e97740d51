// Provisional bridge: plain text only. To be replaced by the formatting-preserving bridge.
#include "TextDocumentBridge.h"

#include <QTextDocument>

namespace questfiles {

void FillTextDocument(const RichText& doc, QTextDocument* target) {
    target->setPlainText(doc.plainText());
}

RichText FromTextDocument(const QTextDocument& source) {
    return RichText::fromPlainText(source.toPlainText());
}

} // namespace questfiles
