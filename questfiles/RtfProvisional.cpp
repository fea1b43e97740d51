// Provisional RTF reader and writer: plain text only. To be replaced by the full reader/writer.
#include <cctype>
#include <cstring>
#include "RichTextModel.h"

namespace questfiles {

QString RtfToPlainText(QByteArrayView bytes) { return ReadRtf(bytes).plainText(); }

RichText ReadRtf(QByteArrayView bytes) {
    if (!bytes.startsWith("{\\rtf"))
        return RichText::fromPlainText(QString::fromUtf8(bytes));
    QString out;
    int depth = 0;
    int skipDepth = -1;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '{') {
            ++depth;
            if (i + 2 < bytes.size() && bytes[i + 1] == '\\' && bytes[i + 2] == '*' && skipDepth < 0)
                skipDepth = depth;
        } else if (c == '}') {
            if (depth == skipDepth)
                skipDepth = -1;
            --depth;
        } else if (c == '\\') {
            qsizetype j = i + 1;
            QByteArray word;
            while (j < bytes.size() && std::isalpha(static_cast<unsigned char>(bytes[j])))
                word += bytes[j++];
            if (word.isEmpty()) {
                if (j < bytes.size() && skipDepth < 0 && std::strchr("{}\\", bytes[j]))
                    out += QLatin1Char(bytes[j]);
                i = j;
                continue;
            }
            QByteArray num;
            while (j < bytes.size() && (bytes[j] == '-' || std::isdigit(static_cast<unsigned char>(bytes[j]))))
                num += bytes[j++];
            if (j < bytes.size() && bytes[j] == ' ')
                ++j;
            i = j - 1;
            if (word == "fonttbl" || word == "colortbl")
                skipDepth = depth;
            if (skipDepth >= 0)
                continue;
            if (word == "par" || word == "line")
                out += QLatin1Char('\n');
            else if (word == "tab")
                out += QLatin1Char('\t');
            else if (word == "u") {
                out += QChar(static_cast<char16_t>(num.toInt()));
                if (i + 1 < bytes.size() && bytes[i + 1] == '?')
                    ++i;
            }
        } else if (c != '\r' && c != '\n' && skipDepth < 0 && depth > 0) {
            out += QLatin1Char(c);
        }
    }
    if (out.endsWith(QLatin1Char('\n')))
        out.chop(1);
    return RichText::fromPlainText(out);
}

QByteArray WriteRtf(const RichText& doc) {
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Microsoft Sans Serif;}}\\uc1\n";
    for (std::size_t p = 0; p < doc.paragraphs.size(); ++p) {
        if (p)
            out += "\\par\n";
        for (QChar ch : doc.paragraphs[p].text()) {
            const char16_t u = ch.unicode();
            if (u == '\\' || u == '{' || u == '}') {
                out += '\\';
                out += char(u);
            } else if (u == '\t') {
                out += "\\tab ";
            } else if (u < 0x80) {
                out += char(u);
            } else {
                out += "\\u" + QByteArray::number(static_cast<short>(u)) + "?";
            }
        }
    }
    out += "}\n";
    return out;
}

} // namespace questfiles
