#pragma once

// Documents and helpers shared by the quest file tests and their helper program.

#include "questfiles/Rtf.h"

#include <QStringList>

namespace testdocs {

using namespace questfiles;

// A walkthrough-like document of the given number of paragraphs, with formatting, non-ASCII
// text and characters that need escaping. `variant` changes the words, so that two variants
// never give the same bytes.
inline RichText largeDocument(int variant, int paragraphs) {
    static const char16_t* const words[] = {
        u"Speak",  u"to",   u"the",   u"guard",  u"at",    u"Lighthaven",
        u"{gate}", u"and",  u"bring", u"café",   u"naïve", u"\\path\\",
        u"Goblin", u"ears", u"—",     u"日本語", u"Ærø",   u"😀",
    };
    constexpr int wordCount = int(sizeof(words) / sizeof(words[0]));
    RichText doc;
    doc.paragraphs.reserve(std::size_t(paragraphs));
    for (int p = 0; p < paragraphs; ++p) {
        Paragraph para;
        para.alignment = Alignment((p + variant) % 4);
        for (int r = 0; r < 4; ++r) {
            QString text;
            for (int w = 0; w < 6; ++w) {
                text += QString::fromUtf16(words[(p * 7 + r * 3 + w + variant) % wordCount]);
                text += QLatin1Char(' ');
            }
            text += QString::number(variant * 1000003 + p * 10 + r);
            CharFormat format;
            format.bold = (r + variant) % 2 == 0;
            format.italic = r == 1;
            if (r == 2) {
                format.family = QStringLiteral("Georgia");
                format.pointSize = 10 + variant;
                format.color = 0x802000u + quint32(variant);
            }
            para.append(text, doc.addFormat(format));
        }
        doc.paragraphs.push_back(std::move(para));
    }
    return doc;
}

// A stretch of text in one look, for building documents in tests.
struct Run {
    QString text;
    CharFormat format = {};
};

// A paragraph of these runs in doc, whose format table gets their looks.
inline Paragraph paragraph(RichText& doc, std::initializer_list<Run> runs,
                           Alignment alignment = Alignment::Left) {
    Paragraph p;
    p.alignment = alignment;
    for (const Run& r : runs)
        p.append(r.text, doc.addFormat(r.format));
    return p;
}

// Whether the document keeps the model's promises: spans in order that cover each paragraph's text
// exactly, none empty, no two neighbours of one format, every format number in the table, each
// format once; "" when it does, else what is wrong.
inline QString brokenPromise(const RichText& doc) {
    for (std::size_t i = 0; i < doc.formats.size(); ++i)
        for (std::size_t k = i + 1; k < doc.formats.size(); ++k)
            if (doc.formats[i] == doc.formats[k])
                return QStringLiteral("formats %1 and %2 are the same").arg(i).arg(k);
    for (std::size_t i = 0; i < doc.paragraphs.size(); ++i) {
        const Paragraph& p = doc.paragraphs[i];
        qint64 at = 0;
        for (std::size_t k = 0; k < p.spans.size(); ++k) {
            const Span& s = p.spans[k];
            const QString where = QStringLiteral("paragraph %1, span %2: ").arg(i).arg(k);
            if (s.start != at)
                return where + QStringLiteral("starts at %1, not %2").arg(s.start).arg(at);
            if (s.length <= 0)
                return where + QStringLiteral("is empty");
            if (s.format >= doc.formats.size())
                return where + QStringLiteral("has no format %1").arg(s.format);
            if (k > 0 && p.spans[k - 1].format == s.format)
                return where + QStringLiteral("has the format of the span before it");
            at += s.length;
        }
        if (at != p.text.size())
            return QStringLiteral("paragraph %1: spans cover %2 of %3 characters")
                .arg(i)
                .arg(at)
                .arg(p.text.size());
    }
    return QString();
}

// A readable account of a document's paragraphs and spans, for comparisons that show what
// differs: "C|Bold{b}plain{}" is a centred paragraph of a bold span and an unformatted one.
inline QString describe(const RichText& doc) {
    QStringList paragraphs;
    for (const Paragraph& p : doc.paragraphs) {
        QString s = QString("LCRJ"[int(p.alignment)]) + QLatin1Char('|');
        for (const Span& span : p.spans) {
            const CharFormat& format = doc.format(span);
            QStringList f;
            if (!format.family.isEmpty())
                f << QStringLiteral("f=") + format.family;
            if (format.pointSize > 0)
                f << QStringLiteral("s=") + QString::number(format.pointSize);
            if (format.bold)
                f << QStringLiteral("b");
            if (format.italic)
                f << QStringLiteral("i");
            if (format.underline)
                f << QStringLiteral("u");
            if (format.strikeOut)
                f << QStringLiteral("x");
            if (format.color)
                f << QStringLiteral("c=") + QString::number(*format.color, 16);
            s += p.textOf(span).toString() + QLatin1Char('{') + f.join(QLatin1Char(' ')) +
                 QLatin1Char('}');
        }
        paragraphs << s;
    }
    return paragraphs.join(QStringLiteral(" / "));
}

} // namespace testdocs
