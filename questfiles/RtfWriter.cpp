// Writing the document model as RTF. The output depends on the document alone: fonts and colours
// are numbered in the order the runs first use them.
#include "Rtf.h"

#include <QtMath>
#include <algorithm>
#include <vector>

namespace questfiles {
namespace {

// The family written for runs that use the document's default font.
constexpr char kDefaultFamily[] = "Arial";

class Writer {
public:
    QByteArray out;

    // A control word; a blank will separate it from text that follows.
    void word(const char* name) {
        out += '\\';
        out += name;
        needBlank_ = true;
    }
    void word(const char* name, long long value) {
        word(name);
        out += QByteArray::number(value);
    }
    void raw(char c) {
        out += c;
        needBlank_ = false;
    }
    // Characters outside printable ASCII go out as \uN? (N signed, as RTF wants), so the file is
    // pure ASCII; a character above U+FFFF is already a surrogate pair in the QString. In running
    // text a line break ('\n', '\r' or U+2028) is \line. A font name is read up to its ';' with
    // control words ignored and control characters dropped, so there only \uN carries a line
    // separator and control characters are left out.
    void text(QStringView s, bool fontName = false) {
        if (s.isEmpty())
            return;
        if (needBlank_)
            out += ' ';
        needBlank_ = false;
        for (const QChar qc : s) {
            const char16_t c = qc.unicode();
            if (c == u'\\' || c == u'{' || c == u'}') {
                out += '\\';
                out += char(c);
            } else if (fontName && (c == u';' || c < 0x20 || c == 0x7F)) {
                if (c == u';')
                    out += "\\'3b";
            } else if (c >= 0x20 && c < 0x7F) {
                out += char(c);
            } else if (c == u'\t') {
                out += "\\tab ";
            } else if ((c == 0x2028 && !fontName) || c == u'\n' || c == u'\r') {
                out += "\\line ";
            } else if (c != 0) {
                out += "\\u";
                out += QByteArray::number(c >= 0x8000 ? int(c) - 0x10000 : int(c));
                out += " ?";
            }
        }
    }

private:
    bool needBlank_ = false;
};

template <typename T> int indexOf(const std::vector<T>& list, const T& value) {
    const auto it = std::find(list.begin(), list.end(), value);
    return it == list.end() ? -1 : int(it - list.begin());
}

} // namespace

QByteArray WriteRtf(const RichText& doc) {
    // Font 0 is the default font; named families follow from 1, colours from 1 (0 is "auto").
    std::vector<QString> families;
    std::vector<quint32> colors;
    qsizetype textSize = 0;
    for (const Paragraph& p : doc.paragraphs)
        for (const TextRun& r : p.runs) {
            textSize += r.text.size();
            if (!r.format.family.isEmpty() && indexOf(families, r.format.family) < 0)
                families.push_back(r.format.family);
            if (r.format.color && indexOf(colors, *r.format.color & 0xFFFFFF) < 0)
                colors.push_back(*r.format.color & 0xFFFFFF);
        }

    Writer w;
    w.out.reserve(textSize + 64 * qsizetype(doc.paragraphs.size()) + 256);
    w.out += "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 ";
    w.out += kDefaultFamily;
    w.out += ";}";
    for (std::size_t i = 0; i < families.size(); ++i) {
        w.raw('{');
        w.word("f", qint64(i + 1));
        w.word("fnil");
        w.word("fcharset", 0);
        w.text(families[i], true);
        w.out += ";}";
    }
    w.raw('}');
    if (!colors.empty()) {
        w.out += "{\\colortbl;";
        for (const quint32 c : colors) {
            w.word("red", (c >> 16) & 0xFF);
            w.word("green", (c >> 8) & 0xFF);
            w.word("blue", c & 0xFF);
            w.raw(';');
        }
        w.raw('}');
    }
    w.out += '\n';
    w.word("uc", 1);

    for (std::size_t pi = 0; pi < doc.paragraphs.size(); ++pi) {
        const Paragraph& p = doc.paragraphs[pi];
        w.out += '\n';
        w.word("pard");
        switch (p.alignment) {
        case Alignment::Left:
            break;
        case Alignment::Center:
            w.word("qc");
            break;
        case Alignment::Right:
            w.word("qr");
            break;
        case Alignment::Justify:
            w.word("qj");
            break;
        }
        bool empty = true;
        for (const TextRun& r : p.runs) {
            if (r.text.isEmpty())
                continue;
            empty = false;
            const CharFormat& f = r.format;
            const bool plain = f == CharFormat{};
            if (plain) {
                w.text(r.text);
                continue;
            }
            w.raw('{');
            if (!f.family.isEmpty())
                w.word("f", indexOf(families, f.family) + 1);
            if (f.pointSize > 0)
                w.word("fs", std::clamp<qint64>(qRound64(f.pointSize * 2), 1, 3276));
            if (f.bold)
                w.word("b");
            if (f.italic)
                w.word("i");
            if (f.underline)
                w.word("ul");
            if (f.strikeOut)
                w.word("strike");
            if (f.color)
                w.word("cf", indexOf(colors, *f.color & 0xFFFFFF) + 1);
            w.text(r.text);
            w.raw('}');
        }
        // Every paragraph but the last ends with \par; the last one only when it is empty, so that
        // a document reads back with exactly the paragraphs it has.
        if (pi + 1 < doc.paragraphs.size() || empty)
            w.word("par");
    }
    w.raw('}');
    w.out += '\n';
    return w.out;
}

} // namespace questfiles
