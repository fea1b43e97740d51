// Writing the document model as RTF. The output depends on the document alone: fonts and colours
// are numbered in the order the spans first use them.
#include "questfiles/Rtf.h"
#include "questfiles/TextKernels.h"

#include <QtMath>
#include <algorithm>
#include <cstring>
#include <vector>

namespace questfiles {
namespace {

// The family written for text in the document's default font.
constexpr char kDefaultFamily[] = "Arial";

// Text goes out in slices of this many characters, each with room for its worst case reserved
// first (a character takes at most 10 bytes, "\u-10179 ?").
constexpr qsizetype kSlice = 512;
constexpr qsizetype kWorstPerChar = 10;
// Room kept in front of the body for the header (font and colour tables), which is written last.
constexpr qsizetype kHeaderRoom = 4096;

// Appends to a byte buffer through a raw pointer: callers make room first with ensure().
class Writer {
public:
    // `front` bytes are kept free before the output, for what goes in front of it at the end.
    explicit Writer(qsizetype capacity, qsizetype front = 0) : front_(front) {
        out_.resize(front + std::max<qsizetype>(capacity, 256));
        p_ = out_.data() + front;
        end_ = out_.data() + out_.size();
    }

    // The output, with `head` in front of it: in the free bytes kept for it when they suffice
    // (dropping bytes at the front of a QByteArray moves no data), else copied together.
    QByteArray take(const QByteArray& head = {}) {
        out_.resize(p_ - out_.data());
        if (head.size() > front_) {
            QByteArray all;
            all.reserve(head.size() + out_.size() - front_);
            all += head;
            all += QByteArrayView(out_).sliced(front_);
            return all;
        }
        const qsizetype start = front_ - head.size();
        std::memcpy(out_.data() + start, head.constData(), std::size_t(head.size()));
        out_.remove(0, start);
        return std::move(out_);
    }

    void ensure(qsizetype n) {
        if (end_ - p_ < n)
            grow(n);
    }
    void append(const char* s, qsizetype n) {
        ensure(n);
        std::memcpy(p_, s, std::size_t(n));
        p_ += n;
    }
    template <qsizetype N> void append(const char (&s)[N]) { append(s, N - 1); }

    // A control word; a blank will separate it from text that follows.
    template <qsizetype N> void word(const char (&name)[N]) {
        ensure(N);
        *p_++ = '\\';
        std::memcpy(p_, name, N - 1);
        p_ += N - 1;
        needBlank_ = true;
    }
    template <qsizetype N> void word(const char (&name)[N], long long value) {
        word(name);
        ensure(24);
        p_ = number(p_, value);
    }
    void raw(char c) {
        ensure(1);
        *p_++ = c;
        needBlank_ = false;
    }
    // A group's opening written before: its bytes, and whether they end with a control word.
    void group(const QByteArray& opening, bool endsWithWord) {
        append(opening.constData(), opening.size());
        needBlank_ = endsWithWord;
    }
    bool needsBlank() const { return needBlank_; }
    // Characters outside printable ASCII go out as \uN? (N signed, as RTF wants), so the file is
    // pure ASCII; a character above U+FFFF is already a surrogate pair in the QString. In running
    // text a line break ('\n', '\r' or U+2028) is \line. A font name is read up to its ';' with
    // control words ignored and control characters dropped, so there only \uN carries a line
    // separator and control characters are left out. NUL is never written.
    // Returns whether the text held anything but NUL.
    bool text(QStringView s, bool fontName = false) {
        if (s.isEmpty())
            return false;
        if (needBlank_)
            raw(' ');
        needBlank_ = false;
        bool content = false;
        const char16_t* c = s.utf16();
        const char16_t* const e = c + s.size();
        while (c < e) {
            const char16_t* const stop = c + std::min<qsizetype>(e - c, kSlice);
            ensure(kWorstPerChar * (stop - c));
            char* p = p_;
            while (c < stop) {
                // A font name is short and ';' ends it: character by character.
                const qsizetype plain = fontName ? 0 : kernels::narrowPlainAscii(c, stop, p);
                if (plain) {
                    c += plain;
                    p += plain;
                    content = true;
                    continue;
                }
                const char16_t ch = *c++;
                content |= ch != 0;
                p = special(ch, fontName, p);
            }
            p_ = p;
        }
        return content;
    }

private:
    void grow(qsizetype n) {
        const qsizetype used = p_ - out_.data();
        out_.resize(std::max(out_.size() * 2, used + n));
        p_ = out_.data() + used;
        end_ = out_.data() + out_.size();
    }

    static char* number(char* p, long long value) {
        unsigned long long v = static_cast<unsigned long long>(value);
        if (value < 0) {
            *p++ = '-';
            v = 0 - v;
        }
        char digits[20];
        int n = 0;
        do {
            digits[n++] = char('0' + v % 10);
            v /= 10;
        } while (v);
        while (n)
            *p++ = digits[--n];
        return p;
    }

    // One character that is not plain ASCII text.
    static char* special(char16_t c, bool fontName, char* p) {
        if (c == u'\\' || c == u'{' || c == u'}') {
            *p++ = '\\';
            *p++ = char(c);
        } else if (fontName && (c == u';' || c < 0x20 || c == 0x7F)) {
            if (c == u';') {
                std::memcpy(p, "\\'3b", 4);
                p += 4;
            }
        } else if (c >= 0x20 && c < 0x7F) {
            *p++ = char(c);
        } else if (c == u'\t') {
            std::memcpy(p, "\\tab ", 5);
            p += 5;
        } else if ((c == 0x2028 && !fontName) || c == u'\n' || c == u'\r') {
            std::memcpy(p, "\\line ", 6);
            p += 6;
        } else if (c != 0) {
            *p++ = '\\';
            *p++ = 'u';
            p = number(p, c >= 0x8000 ? int(c) - 0x10000 : int(c));
            *p++ = ' ';
            *p++ = '?';
        }
        return p;
    }

    QByteArray out_;
    qsizetype front_ = 0;
    char* p_ = nullptr;
    char* end_ = nullptr;
    bool needBlank_ = false;
};

// Numbers families or colours from 1 in the order the spans first use them. Neighbouring spans
// mostly share theirs, so the last one found is tried first.
template <typename T> class Numbering {
public:
    int number(const T& value) {
        if (last_ < list_.size() && list_[last_] == value)
            return int(last_) + 1;
        last_ = std::size_t(std::find(list_.begin(), list_.end(), value) - list_.begin());
        if (last_ == list_.size())
            list_.push_back(value);
        return int(last_) + 1;
    }
    const std::vector<T>& list() const { return list_; }

private:
    std::vector<T> list_;
    std::size_t last_ = 0;
};

// What goes in front of the text of each format: nothing for the plain one, else a group
// opening with its control words ("{\\f1\\fs28\\b"). Made when a span first uses the format, so
// that fonts and colours are numbered in the order of their first use.
struct Opening {
    bool made = false;
    bool plain = false;
    bool endsWithWord = false;
    QByteArray bytes;
};

class Openings {
public:
    const Opening& of(quint32 format, const RichText& doc, Numbering<QString>& families,
                      Numbering<quint32>& colors) {
        if (format >= list_.size())
            list_.resize(std::size_t(format) + 1);
        Opening& o = list_[format];
        if (o.made)
            return o;
        o.made = true;
        const CharFormat& f = doc.formats[format];
        o.plain = f == CharFormat{};
        if (o.plain)
            return o;
        Writer w(64);
        w.raw('{');
        if (!f.family.isEmpty())
            w.word("f", families.number(f.family));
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
            w.word("cf", colors.number(*f.color & 0xFFFFFF));
        o.endsWithWord = w.needsBlank();
        o.bytes = w.take();
        return o;
    }

private:
    std::vector<Opening> list_;
};

} // namespace

QByteArray writeRtf(const RichText& doc) {
    // The body first, in one pass over the spans: it numbers the fonts and colours that the tables
    // in front of it then list. Font 0 is the default font; named families follow from 1, colours
    // from 1 (0 is "auto").
    Numbering<QString> families;
    Numbering<quint32> colors;
    Openings openings;
    Writer w(64 * qsizetype(doc.paragraphs.size()) + 4096, kHeaderRoom);
    for (std::size_t pi = 0; pi < doc.paragraphs.size(); ++pi) {
        const Paragraph& p = doc.paragraphs[pi];
        w.raw('\n');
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
        for (const Span& s : p.spans) {
            if (s.length <= 0)
                continue;
            const QStringView text = p.textOf(s);
            const Opening& open = openings.of(s.format, doc, families, colors);
            if (open.plain) {
                empty &= !w.text(text);
                continue;
            }
            w.group(open.bytes, open.endsWithWord);
            empty &= !w.text(text);
            w.raw('}');
        }
        // Every paragraph but the last ends with \par; the last one only when it is empty (NUL
        // characters write nothing), so that a document reads back with exactly the paragraphs it
        // has.
        if (pi + 1 < doc.paragraphs.size() || empty)
            w.word("par");
    }
    w.raw('}');
    w.raw('\n');

    Writer h(256 + 64 * qsizetype(families.list().size() + colors.list().size()));
    h.append("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 ");
    h.append(kDefaultFamily);
    h.append(";}");
    for (std::size_t i = 0; i < families.list().size(); ++i) {
        h.raw('{');
        h.word("f", qint64(i + 1));
        h.word("fnil");
        h.word("fcharset", 0);
        h.text(families.list()[i], true);
        h.append(";}");
    }
    h.raw('}');
    if (!colors.list().empty()) {
        h.append("{\\colortbl;");
        for (const quint32 c : colors.list()) {
            h.word("red", (c >> 16) & 0xFF);
            h.word("green", (c >> 8) & 0xFF);
            h.word("blue", c & 0xFF);
            h.raw(';');
        }
        h.raw('}');
    }
    h.raw('\n');
    h.word("uc", 1);
    return w.take(h.take());
}

} // namespace questfiles
