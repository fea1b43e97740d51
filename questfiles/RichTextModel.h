#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace questfiles {

// How a stretch of text looks. An empty family or a size of 0 means "the document's default".
struct CharFormat {
    QString family;
    double pointSize = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::optional<quint32> color; // 0xRRGGBB; no value: automatic colour

    // Bold, italic, underline or strike-out: what a viewer that shows text alone would lose.
    bool isCharacterFormatted() const { return bold || italic || underline || strikeOut; }

    friend bool operator==(const CharFormat&, const CharFormat&) = default;
};

size_t qHash(const CharFormat& format, size_t seed = 0) noexcept;

// `length` characters of a paragraph's text from `start`, in the document's format number
// `format`. Documents are at most a few hundred MiB, so 32 bits hold any position.
struct Span {
    qint32 start = 0;
    qint32 length = 0;
    quint32 format = 0;

    friend bool operator==(const Span&, const Span&) = default;
};

enum class Alignment { Left, Center, Right, Justify };

// One paragraph: its text once, and the spans that say how each part of it looks. The spans follow
// each other in order and cover the text exactly (an empty paragraph has none); no span is empty,
// and two neighbours never share a format.
struct Paragraph {
    QString text; // may hold '\t'; a line break (RTF \line) is U+2028, never '\n' or '\r'
    std::vector<Span> spans;
    Alignment alignment = Alignment::Left;

    // Appends text in format number `format`, joining the last span when it has that format.
    void append(QStringView more, quint32 format);
    QStringView textOf(const Span& span) const {
        return QStringView(text).mid(span.start, span.length);
    }
};

// A rich-text document: its formats, each once, and its paragraphs, whose spans number into that
// table. An empty document has no paragraphs at all.
struct RichText {
    std::vector<CharFormat> formats;
    std::vector<Paragraph> paragraphs;

    // The number of this format in the table, added at the end when it is not there yet.
    quint32 addFormat(const CharFormat& format);
    const CharFormat& format(const Span& span) const { return formats[span.format]; }

    // Paragraphs joined by '\n'; a line break inside a paragraph (every U+2028) is '\n' as well.
    QString plainText() const;
    // One paragraph per line of the text ('\n', "\r\n" and '\r' all break a line).
    static RichText fromPlainText(const QString& text, const CharFormat& format = {});

    // Whether any text is bold, italic, underlined or struck out.
    bool hasCharacterFormatting() const;

    // The same paragraphs, texts, alignments and looks; how the formats are numbered does not
    // matter.
    friend bool operator==(const RichText& a, const RichText& b);
};

} // namespace questfiles
