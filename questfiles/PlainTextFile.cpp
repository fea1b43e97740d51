#include "questfiles/PlainTextFile.h"

#include "questfiles/CodePages.h"

#include <QStringDecoder>

namespace questfiles {

QString normalizeLineBreaks(QString text) {
    const qsizetype first = text.indexOf(u'\r');
    if (first < 0)
        return text;
    // One pass in place. QString::replace moves the rest of the text again for every few
    // hundred matches, which takes minutes for a file of a few million line ends.
    QChar* data = text.data();
    const qsizetype size = text.size();
    qsizetype out = first;
    for (qsizetype in = first; in < size; ++in) {
        if (data[in] == u'\r') {
            data[out++] = u'\n';
            if (in + 1 < size && data[in + 1] == u'\n')
                ++in;
        } else {
            data[out++] = data[in];
        }
    }
    text.truncate(out);
    return text;
}

namespace {

// Line ends made '\n', and the one that ends the last line dropped: it opens no further line.
QString asLines(QString text) {
    text = normalizeLineBreaks(std::move(text));
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

} // namespace

QString decodePlainText(QByteArrayView bytes) {
    // The decoder drops the byte order mark itself.
    if (const auto bom = QStringConverter::encodingForData(bytes))
        return asLines(QStringDecoder(*bom)(bytes));
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return asLines(std::move(text));
    // Not UTF-8: read as Windows-1252, the usual code page of older text editors.
    const auto& table = codepages::windows1252();
    text.resize(bytes.size());
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (char c : bytes)
        *out++ = table[static_cast<unsigned char>(c)];
    return asLines(std::move(text));
}

bool holdsBinaryData(QByteArrayView bytes) {
    if (bytes.startsWith("{\\rtf") || !bytes.contains('\0'))
        return false;
    const auto bom = QStringConverter::encodingForData(bytes);
    return !bom || *bom == QStringConverter::Utf8;
}

} // namespace questfiles
