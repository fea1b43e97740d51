#include "questfiles/TextDocumentBridge.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

namespace questfiles {
namespace {

// Set on a U+2028 that is a line break of the document, not a paragraph break.
constexpr int kLineBreakProperty = QTextFormat::UserProperty + 0x2028;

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

QTextCharFormat lineBreakFormat(QTextCharFormat format) {
    format.setProperty(kLineBreakProperty, true);
    return format;
}

void markLineBreaks(QTextDocument* doc) {
    QTextCursor found(doc);
    const QString separator(QChar::LineSeparator);
    while (!(found = doc->find(separator, found)).isNull())
        found.mergeCharFormat(lineBreakFormat(QTextCharFormat()));
}

void fillTextDocument(const RichText& doc, QTextDocument* target, BlockSharing sharing) {
    target->clear();
    const std::size_t count = doc.paragraphs.size();
    const int perBlock = sharing == BlockSharing::LongDocuments && count > kShareBlocksAbove
                             ? kParagraphsPerBlock
                             : 1;

    // Each format of the document once as Qt's, and the default one behind them.
    std::vector<QTextCharFormat> qtFormats;
    qtFormats.reserve(doc.formats.size() + 1);
    for (const CharFormat& f : doc.formats)
        qtFormats.push_back(toCharFormat(f));
    const quint32 defaultFormat = quint32(doc.formats.size());
    qtFormats.push_back(toCharFormat(CharFormat()));
    // Formats equal to the default one count as it, so that text in them joins a paragraph break.
    std::vector<quint32> same(qtFormats.size());
    for (quint32 i = 0; i < defaultFormat; ++i)
        same[i] = doc.formats[i] == CharFormat() ? defaultFormat : i;
    same[defaultFormat] = defaultFormat;

    QTextCursor cursor(target);
    cursor.beginEditBlock();
    // Text waiting to be inserted, all in one format: a block whose paragraphs share a format
    // goes in with a single insertion.
    QString pending;
    quint32 pendingFormat = defaultFormat;
    bool pendingBreak = false; // pending holds line breaks of the document
    const auto flush = [&] {
        if (pending.isEmpty())
            return;
        const QTextCharFormat& format = qtFormats[pendingFormat];
        cursor.insertText(pending, pendingBreak ? lineBreakFormat(format) : format);
        pending.clear();
    };
    const auto put = [&](QStringView text, quint32 format, bool lineBreak) {
        format = same[format];
        if (!pending.isEmpty() && (pendingBreak != lineBreak || pendingFormat != format))
            flush();
        if (pending.isEmpty()) {
            pendingFormat = format;
            pendingBreak = lineBreak;
        }
        pending += text;
    };

    int inBlock = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Paragraph& p = doc.paragraphs[i];
        const bool join =
            i > 0 && inBlock < perBlock && p.alignment == doc.paragraphs[i - 1].alignment;
        if (join) {
            // The paragraph break, in the format of the text before it so that they stay one.
            put(QStringView(u"\u2028"), pending.isEmpty() ? defaultFormat : pendingFormat, false);
        } else {
            flush();
            QTextBlockFormat block;
            block.setAlignment(toQt(p.alignment));
            if (i == 0)
                cursor.setBlockFormat(block);
            else
                cursor.insertBlock(block, QTextCharFormat());
            inBlock = 0;
        }
        ++inBlock;
        for (const Span& s : p.spans) {
            // Line breaks of the document go in marked, the text around them as it is.
            QStringView rest = p.textOf(s);
            for (qsizetype at; (at = rest.indexOf(QChar::LineSeparator)) >= 0;
                 rest = rest.mid(at + 1)) {
                if (at > 0)
                    put(rest.left(at), s.format, false);
                put(rest.mid(at, 1), s.format, true);
            }
            if (!rest.isEmpty())
                put(rest, s.format, false);
        }
    }
    flush();
    cursor.endEditBlock();
}

RichText fromTextDocument(const QTextDocument& source) {
    RichText doc;
    if (source.isEmpty())
        return doc;
    // The number of each of Qt's formats in the document's table, found once.
    QHash<int, quint32> numberOf;
    const auto formatNumber = [&](const QTextFragment& fragment) {
        const int index = fragment.charFormatIndex();
        const auto found = numberOf.constFind(index);
        if (found != numberOf.cend())
            return *found;
        const quint32 number = doc.addFormat(fromCharFormat(fragment.charFormat()));
        numberOf.insert(index, number);
        return number;
    };
    for (QTextBlock block = source.begin(); block.isValid(); block = block.next()) {
        Paragraph p;
        p.alignment = fromQt(block.blockFormat().alignment());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            QString text = fragment.text();
            text.remove(QChar::ObjectReplacementCharacter); // images and the like carry no text
            const quint32 format = formatNumber(fragment);
            if (fragment.charFormat().boolProperty(kLineBreakProperty)) {
                p.append(text, format);
                continue;
            }
            // An unmarked U+2028 ends a paragraph that shares this block with the next one.
            qsizetype start = 0;
            for (qsizetype at; (at = text.indexOf(QChar::LineSeparator, start)) >= 0;
                 start = at + 1) {
                p.append(QStringView(text).mid(start, at - start), format);
                const Alignment alignment = p.alignment;
                doc.paragraphs.push_back(std::move(p));
                p = Paragraph{};
                p.alignment = alignment;
            }
            p.append(QStringView(text).mid(start), format);
        }
        doc.paragraphs.push_back(std::move(p));
    }
    return doc;
}

} // namespace questfiles
