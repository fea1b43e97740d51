#include "questfiles/RichTextModel.h"

#include "questfiles/PlainTextFile.h"

#include <QStringList>

#include <algorithm>

namespace questfiles {

size_t qHash(const CharFormat& f, size_t seed) noexcept {
    const int flags = int(f.bold) | int(f.italic) << 1 | int(f.underline) << 2 |
                      int(f.strikeOut) << 3 | int(f.color.has_value()) << 4;
    return qHashMulti(seed, f.family, f.pointSize, flags, f.color.value_or(0));
}

void Paragraph::append(QStringView more, quint32 format) {
    if (more.isEmpty())
        return;
    if (!spans.empty() && spans.back().format == format)
        spans.back().length += qint32(more.size());
    else
        spans.push_back(Span{qint32(text.size()), qint32(more.size()), format});
    text += more;
}

quint32 RichText::addFormat(const CharFormat& format) {
    // Documents have a handful of looks; the newest is the likeliest.
    const auto found = std::find(formats.rbegin(), formats.rend(), format);
    if (found != formats.rend())
        return quint32(formats.rend() - found - 1);
    formats.push_back(format);
    return quint32(formats.size() - 1);
}

QString RichText::plainText() const {
    qsizetype size = qsizetype(paragraphs.size());
    for (const Paragraph& p : paragraphs)
        size += p.text.size();
    QString out;
    out.reserve(size);
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (i)
            out += QLatin1Char('\n');
        out += paragraphs[i].text;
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
    doc.paragraphs.resize(std::size_t(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        Paragraph& p = doc.paragraphs[std::size_t(i)];
        if (lines[i].isEmpty())
            continue;
        if (doc.formats.empty())
            doc.formats.push_back(format);
        p.text = lines[i];
        p.spans.push_back(Span{0, qint32(p.text.size()), 0});
    }
    return doc;
}

bool RichText::hasCharacterFormatting() const {
    std::vector<bool> formatted(formats.size());
    for (std::size_t i = 0; i < formats.size(); ++i)
        formatted[i] = formats[i].isCharacterFormatted();
    if (std::find(formatted.begin(), formatted.end(), true) == formatted.end())
        return false;
    for (const Paragraph& p : paragraphs)
        for (const Span& s : p.spans)
            if (s.format < formatted.size() && formatted[s.format])
                return true;
    return false;
}

bool operator==(const RichText& a, const RichText& b) {
    if (a.paragraphs.size() != b.paragraphs.size())
        return false;
    const bool sameTable = a.formats == b.formats;
    for (std::size_t i = 0; i < a.paragraphs.size(); ++i) {
        const Paragraph& p = a.paragraphs[i];
        const Paragraph& q = b.paragraphs[i];
        if (p.alignment != q.alignment || p.text != q.text || p.spans.size() != q.spans.size())
            return false;
        for (std::size_t k = 0; k < p.spans.size(); ++k) {
            const Span& s = p.spans[k];
            const Span& t = q.spans[k];
            if (s.start != t.start || s.length != t.length)
                return false;
            if (sameTable ? s.format != t.format : !(a.format(s) == b.format(t)))
                return false;
        }
    }
    return true;
}

} // namespace questfiles
