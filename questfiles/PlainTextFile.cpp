#include "PlainTextFile.h"

#include "CodePages.h"

#include <QStringDecoder>

namespace questfiles {
namespace {

QString normalizeLineBreaks(QString text) {
    if (!text.contains(u'\r'))
        return text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

} // namespace

QString decodePlainText(QByteArrayView bytes) {
    // The decoder drops the byte order mark itself.
    if (const auto bom = QStringConverter::encodingForData(bytes))
        return normalizeLineBreaks(QStringDecoder(*bom)(bytes));
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return normalizeLineBreaks(std::move(text));
    // Not UTF-8: read as Windows-1252, the usual code page of older text editors.
    const auto& table = codepages::windows1252();
    text.resize(bytes.size());
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (char c : bytes)
        *out++ = table[static_cast<unsigned char>(c)];
    return normalizeLineBreaks(std::move(text));
}

} // namespace questfiles
