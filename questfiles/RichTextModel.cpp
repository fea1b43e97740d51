#include "RichTextModel.h"

#include <QStringList>

namespace questfiles {

QString Paragraph::text() const {
    QString out;
    for (const TextRun& run : runs)
        out += run.text;
    return out;
}

QString RichText::plainText() const {
    QString out;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (i)
            out += QLatin1Char('\n');
        out += paragraphs[i].text();
    }
    return out;
}

RichText RichText::fromPlainText(const QString& text, const CharFormat& format) {
    RichText doc;
    if (text.isEmpty())
        return doc;
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = normalized.split(QLatin1Char('\n'));
    doc.paragraphs.reserve(lines.size());
    for (const QString& line : lines) {
        Paragraph p;
        if (!line.isEmpty())
            p.runs.push_back(TextRun{line, format});
        doc.paragraphs.push_back(std::move(p));
    }
    return doc;
}

} // namespace questfiles
