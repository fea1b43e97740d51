#include "questfiles/RichTextModel.h"

#include "questfiles/PlainTextFile.h"

#include <QStringList>

namespace questfiles {

QString Paragraph::text() const {
    QString out;
    for (const TextRun& run : runs)
        out += run.text;
    return out;
}

QString RichText::plainText() const {
    qsizetype size = qsizetype(paragraphs.size());
    for (const Paragraph& p : paragraphs)
        for (const TextRun& r : p.runs)
            size += r.text.size();
    QString out;
    out.reserve(size);
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (i)
            out += QLatin1Char('\n');
        for (const TextRun& r : paragraphs[i].runs)
            out += r.text;
    }
    // A line break inside a paragraph is a line break in the plain text too.
    out.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return out;
}

RichText RichText::fromPlainText(const QString& text, const CharFormat& format) {
    RichText doc;
    if (text.isEmpty())
        return doc;
    const QStringList lines = normalizeLineBreaks(text).split(QLatin1Char('\n'));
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
