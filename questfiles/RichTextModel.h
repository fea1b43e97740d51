#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace questfiles {

// How a run of characters looks. An empty family or a size of 0 means "the document's default".
struct CharFormat {
    QString family;
    double pointSize = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::optional<quint32> color; // 0xRRGGBB; no value: automatic colour

    friend bool operator==(const CharFormat&, const CharFormat&) = default;
};

struct TextRun {
    QString text; // may hold '\t'; a line break (RTF \line) is U+2028, never '\n' or '\r'
    CharFormat format;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

enum class Alignment { Left, Center, Right, Justify };

struct Paragraph {
    std::vector<TextRun> runs;
    Alignment alignment = Alignment::Left;

    QString text() const;
    friend bool operator==(const Paragraph&, const Paragraph&) = default;
};

// A rich-text document: a list of paragraphs, each a list of formatted runs. An empty document
// has no paragraphs at all.
struct RichText {
    std::vector<Paragraph> paragraphs;

    // Paragraphs joined by '\n'; a line break inside a paragraph (every U+2028) is '\n' as well.
    QString plainText() const;
    // One paragraph per line of the text ('\n', "\r\n" and '\r' all break a line).
    static RichText fromPlainText(const QString& text, const CharFormat& format = {});

    friend bool operator==(const RichText&, const RichText&) = default;
};

} // namespace questfiles
