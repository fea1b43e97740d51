#include "TextDocumentBridge.h"

#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace questfiles {
namespace {

QTextCharFormat toCharFormat(const CharFormat& f) {
    QTextCharFormat out;
    if (!f.family.isEmpty())
        out.setFontFamilies(QStringList{f.family});
    if (f.pointSize > 0)
        out.setFontPointSize(f.pointSize);
    if (f.bold)
        out.setFontWeight(QFont::Bold);
    if (f.italic)
        out.setFontItalic(true);
    if (f.underline)
        out.setFontUnderline(true);
    if (f.strikeOut)
        out.setFontStrikeOut(true);
    if (f.color)
        out.setForeground(QColor(QRgb(*f.color & 0xFFFFFF)));
    return out;
}

CharFormat fromCharFormat(const QTextCharFormat& f) {
    CharFormat out;
    if (f.hasProperty(QTextFormat::FontFamilies))
        out.family = f.fontFamilies().toStringList().value(0);
    else if (f.hasProperty(QTextFormat::FontFamily))
        out.family = f.stringProperty(QTextFormat::FontFamily);
    if (f.hasProperty(QTextFormat::FontPointSize))
        out.pointSize = f.fontPointSize();
    out.bold = f.fontWeight() >= QFont::DemiBold;
    out.italic = f.fontItalic();
    out.underline = f.fontUnderline();
    out.strikeOut = f.fontStrikeOut();
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        out.color = f.foreground().color().rgb() & 0xFFFFFF;
    return out;
}

Qt::Alignment toQt(Alignment a) {
    switch (a) {
    case Alignment::Center:
        return Qt::AlignHCenter;
    case Alignment::Right:
        return Qt::AlignRight;
    case Alignment::Justify:
        return Qt::AlignJustify;
    case Alignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

Alignment fromQt(Qt::Alignment a) {
    const Qt::Alignment h = a & Qt::AlignHorizontal_Mask;
    if (h & Qt::AlignHCenter)
        return Alignment::Center;
    if (h & Qt::AlignJustify)
        return Alignment::Justify;
    if (h & (Qt::AlignRight | Qt::AlignTrailing))
        return Alignment::Right;
    return Alignment::Left;
}

} // namespace

void FillTextDocument(const RichText& doc, QTextDocument* target) {
    target->clear();
    QTextCursor cursor(target);
    cursor.beginEditBlock();
    for (std::size_t i = 0; i < doc.paragraphs.size(); ++i) {
        const Paragraph& p = doc.paragraphs[i];
        QTextBlockFormat block;
        block.setAlignment(toQt(p.alignment));
        if (i == 0)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block, QTextCharFormat());
        for (const TextRun& r : p.runs)
            cursor.insertText(r.text, toCharFormat(r.format));
    }
    cursor.endEditBlock();
}

RichText FromTextDocument(const QTextDocument& source) {
    RichText doc;
    if (source.isEmpty())
        return doc;
    for (QTextBlock block = source.begin(); block.isValid(); block = block.next()) {
        Paragraph p;
        p.alignment = fromQt(block.blockFormat().alignment());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            QString text = fragment.text();
            text.remove(QChar::ObjectReplacementCharacter); // images and the like carry no text
            if (text.isEmpty())
                continue;
            const CharFormat format = fromCharFormat(fragment.charFormat());
            if (!p.runs.empty() && p.runs.back().format == format)
                p.runs.back().text += text;
            else
                p.runs.push_back(TextRun{std::move(text), format});
        }
        doc.paragraphs.push_back(std::move(p));
    }
    return doc;
}

} // namespace questfiles
