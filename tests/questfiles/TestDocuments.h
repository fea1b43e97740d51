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
            TextRun run;
            for (int w = 0; w < 6; ++w) {
                run.text += QString::fromUtf16(words[(p * 7 + r * 3 + w + variant) % wordCount]);
                run.text += QLatin1Char(' ');
            }
            run.text += QString::number(variant * 1000003 + p * 10 + r);
            run.format.bold = (r + variant) % 2 == 0;
            run.format.italic = r == 1;
            if (r == 2) {
                run.format.family = QStringLiteral("Georgia");
                run.format.pointSize = 10 + variant;
                run.format.color = 0x802000u + quint32(variant);
            }
            para.runs.push_back(std::move(run));
        }
        doc.paragraphs.push_back(std::move(para));
    }
    return doc;
}

// A readable account of a document's paragraphs and runs, for comparisons that show what
// differs: "C|Bold{b}plain{}" is a centred paragraph of a bold run and an unformatted one.
inline QString describe(const RichText& doc) {
    QStringList paragraphs;
    for (const Paragraph& p : doc.paragraphs) {
        QString s = QString("LCRJ"[int(p.alignment)]) + QLatin1Char('|');
        for (const TextRun& r : p.runs) {
            QStringList f;
            if (!r.format.family.isEmpty())
                f << QStringLiteral("f=") + r.format.family;
            if (r.format.pointSize > 0)
                f << QStringLiteral("s=") + QString::number(r.format.pointSize);
            if (r.format.bold)
                f << QStringLiteral("b");
            if (r.format.italic)
                f << QStringLiteral("i");
            if (r.format.underline)
                f << QStringLiteral("u");
            if (r.format.strikeOut)
                f << QStringLiteral("x");
            if (r.format.color)
                f << QStringLiteral("c=") + QString::number(*r.format.color, 16);
            s += r.text + QLatin1Char('{') + f.join(QLatin1Char(' ')) + QLatin1Char('}');
        }
        paragraphs << s;
    }
    return paragraphs.join(QStringLiteral(" / "));
}

} // namespace testdocs
