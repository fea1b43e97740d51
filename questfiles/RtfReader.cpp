// Reading RTF: tokens go through a reader that keeps the group state on an explicit stack (the
// input's nesting never becomes recursion) and write either plain text or the formatted model.
#include "questfiles/CodePages.h"
#include "questfiles/PlainTextFile.h"
#include "questfiles/Rtf.h"
#include "questfiles/RtfKeywords.h"
#include "questfiles/RtfTokenizer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <unordered_map>
#include <vector>
#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace questfiles {
namespace {

using rtf::Kw;
using rtf::KwInfo;
using rtf::Token;
using rtf::TokenKind;

// Copies ASCII bytes into UTF-16, sixteen at a time where the processor allows.
char16_t* widenAscii(const unsigned char* p, const unsigned char* e, char16_t* out) {
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    for (; e - p >= 16; p += 16, out += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(v, zero));
    }
#endif
    for (; p < e; ++p)
        *out++ = *p;
    return out;
}

// The same for a short run with room behind it in both buffers: whole blocks of sixteen, the
// bytes past the run read and the characters past it written, then overwritten by what follows.
// Needs 15 bytes to read and 15 characters to write past the run.
char16_t* widenAsciiBlocks(const unsigned char* p, qsizetype n, char16_t* out) {
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    for (qsizetype k = 0; k < n; k += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k + 8), _mm_unpackhi_epi8(v, zero));
    }
    return out + n;
#else
    return widenAscii(p, p + n, out);
#endif
}

// ---------------------------------------------------------------------------------------------
// Group state.

enum class Dest : std::uint8_t { Body, FontTable, ColorTable, Drop };

enum Flag : std::uint8_t { Bold = 1, Italic = 2, Underline = 4, Strike = 8, Hidden = 16 };
constexpr std::uint8_t kVisibleFlags = Bold | Italic | Underline | Strike;

struct State {
    std::int32_t font = -1; // -1: the document's default font
    std::int32_t color = 0;
    std::int32_t uc = 1;
    std::int32_t codePage = 0;    // resolved on first use, 0 until then
    std::uint16_t halfPoints = 0; // 0: not given
    std::uint8_t flags = 0;
    Dest dest = Dest::Body;
    Dest uprOuter = Dest::Body;
    Alignment align = Alignment::Left;
};

// What decides a run's look; text with equal keys shares a run.
struct RunKey {
    std::int32_t font = -1;
    std::int32_t color = 0;
    std::uint16_t halfPoints = 0;
    std::uint8_t flags = 0;
    friend bool operator==(const RunKey&, const RunKey&) = default;
};

struct RunKeyHash {
    std::size_t operator()(const RunKey& k) const {
        const std::uint64_t a = std::uint64_t(std::uint32_t(k.font)) << 32 | std::uint32_t(k.color);
        const std::uint64_t b = std::uint64_t(k.halfPoints) << 8 | k.flags;
        return std::hash<std::uint64_t>()(a * 0x9E3779B97F4A7C15ull ^ b);
    }
};

struct FontEntry {
    QString name;
    int codePage = 0; // 0: the document's code page
};

// Groups nested deeper than this share the state of the deepest one, so that absurd nesting costs
// no memory; real documents stay far below it.
constexpr std::size_t kMaxStateDepth = 4096;

bool isHighSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// A big text buffer is fresh memory from the kernel at every reading; faulting it in 2 MB pages
// instead of 4 KB ones takes a fraction of the time. Only the whole 2 MB pages inside are advised.
void adviseHugePages([[maybe_unused]] const char16_t* from, [[maybe_unused]] const char16_t* to) {
#ifdef Q_OS_LINUX
    constexpr std::uintptr_t kHuge = std::uintptr_t(2) << 20;
    const auto begin = (reinterpret_cast<std::uintptr_t>(from) + kHuge - 1) & ~(kHuge - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(to) & ~(kHuge - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
}

// ---------------------------------------------------------------------------------------------
// The reader. With BuildModel it records paragraphs and runs besides the text; without it, it
// produces only the plain text.

template <bool BuildModel> class Reader {
public:
    explicit Reader(QByteArrayView input)
        : tok_(input),
          inputEnd_(reinterpret_cast<const unsigned char*>(input.data()) + input.size()) {
        // The text is never longer than the input (each character costs at least one byte).
        buffer_ = QString(std::max<qsizetype>(input.size(), 16), Qt::Uninitialized);
        base_ = reinterpret_cast<char16_t*>(buffer_.data());
        out_ = base_;
        end_ = base_ + buffer_.size();
        preferHugePages();
    }

    void run();
    QString takePlainText();
    RichText takeModel();

private:
    struct RunMark {
        qsizetype start;
        RunKey key;
    };
    struct ParagraphMark {
        std::size_t firstRun;
        qsizetype end;
        Alignment align;
    };

    qsizetype pos() const { return out_ - base_; }
    void grow(qsizetype extra);
    void preferHugePages() { adviseHugePages(base_, end_); }
    void reserve(qsizetype extra) {
        if (end_ - out_ < extra)
            grow(extra);
    }
    void put(char16_t c) {
        reserve(1);
        *out_++ = c;
    }

    // Before any character goes out: opens a run when the look changed.
    void ensureRun() {
        if constexpr (BuildModel) {
            const RunKey key{cur_.font, cur_.color, cur_.halfPoints,
                             std::uint8_t(cur_.flags & kVisibleFlags)};
            if (!haveRun_ || !(key == runKey_))
                openRun(key);
        }
    }
    // In the model every run's text is followed by a NUL in the buffer, as QString's text always
    // is, so that the buffer itself becomes the block all runs share. A run that stayed empty is
    // taken over by the next one instead.
    void openRun(const RunKey& key) {
        if (haveRun_ && runs_.back().start == pos())
            runs_.back().key = key;
        else {
            if (haveRun_)
                put(0);
            runs_.push_back(RunMark{pos(), key});
        }
        runKey_ = key;
        haveRun_ = true;
    }
    // Ends the model's paragraph at the current position.
    void closeParagraph(Alignment align) {
        if (haveRun_ && runs_.back().start == pos()) {
            runs_.pop_back();
            if (runs_.size() > paragraphFirstRun_)
                --out_; // the NUL after the run before it, written again below
        }
        paragraphs_.push_back(ParagraphMark{paragraphFirstRun_, pos(), align});
        if (runs_.size() > paragraphFirstRun_)
            put(0);
        paragraphFirstRun_ = runs_.size();
        haveRun_ = false;
    }
    // A surrogate or lead byte that never found its partner becomes U+FFFD.
    void flushPending() {
        if (pendingHigh_) {
            put(0xFFFD);
            pendingHigh_ = 0;
        }
        if (pendingLead_ >= 0) {
            put(0xFFFD);
            pendingLead_ = -1;
        }
    }
    void prepare() {
        ensureRun();
        if (pendingHigh_ || pendingLead_ >= 0)
            flushPending();
    }
    // The plain text holds a line separator, from \u8232 or a code page, as the line break it
    // stands for, just as RichText::plainText() shows it; the model keeps U+2028.
    static constexpr char16_t plainChar(char16_t c) {
        return !BuildModel && c == u'\u2028' ? u'\n' : c;
    }
    bool textVisible() const { return cur_.dest == Dest::Body && !(cur_.flags & Hidden); }
    void emitChar(char16_t c) {
        if (!textVisible())
            return;
        prepare();
        put(c);
    }

    codepages::ByteDecoder& decoder();
    void emitBytes(const unsigned char* p, const unsigned char* e);
    void emitUnicode(std::int32_t n);
    void endParagraph();
    void finish();
    void beginFootnote();
    void endFootnote();
    void writeNotes();

    void openGroup();
    bool closeGroup(); // false when the outermost group closed
    void text(QByteArrayView bytes, bool printableAscii);
    void hexByte(unsigned char b);
    void hexBytes(unsigned char first);
    void symbol(char c);
    bool word(const Token& t); // false when reading must stop

    int fontCodePage() const;
    void flushFontBytes();
    void commitFont();
    void commitColor();

    rtf::Tokenizer tok_;
    const unsigned char* inputEnd_;
    QString buffer_;
    char16_t* base_;
    char16_t* out_;
    char16_t* end_;

    State cur_;
    std::vector<State> stack_;
    std::size_t depth_ = 0; // groups open, counting those past kMaxStateDepth
    bool done_ = false;
    bool starPending_ = false;
    std::int32_t skip_ = 0; // fallback characters still to skip after \uN
    char16_t pendingHigh_ = 0;
    int pendingLead_ = -1;

    int docCodePage_ = 1252;
    std::int32_t defaultFont_ = -1;
    std::unordered_map<std::int32_t, FontEntry> fonts_;
    std::vector<std::optional<quint32>> colors_;
    codepages::DecoderSet decoders_;
    codepages::ByteDecoder* lastDecoder_ = nullptr;
    int lastCodePage_ = 0;

    // Font table entry being read.
    bool fontOpen_ = false;
    std::size_t fontDepth_ = 0; // the group the entry began in
    std::int32_t fontNumber_ = 0;
    std::int32_t fontCharset_ = -1;
    std::int32_t fontCpg_ = 0;
    QByteArray fontBytes_; // 8-bit part of the name not yet decoded
    QString fontName_;

    // Colour table entry being read.
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorGiven_ = false;

    // Plain text: where the last paragraph break ended.
    bool sawParagraph_ = false;
    qsizetype lastParagraphEnd_ = 0;

    // Footnotes: the one being read begins at footnoteStart_ in the buffer and is cut out when its
    // group closes; the paragraph's notes follow it as paragraphs of their own.
    bool inFootnote_ = false;
    std::size_t footnoteDepth_ = 0;
    qsizetype footnoteStart_ = 0;
    int footnoteCount_ = 0;
    std::vector<QString> notes_;

    // Model.
    std::deque<RunMark> runs_; // in blocks: a long list is never copied to grow
    std::vector<ParagraphMark> paragraphs_;
    std::size_t paragraphFirstRun_ = 0;
    bool haveRun_ = false;
    RunKey runKey_;
};

template <bool M> void Reader<M>::grow(qsizetype extra) {
    const qsizetype used = pos();
    buffer_.resize(std::max(buffer_.size() * 2, used + extra));
    base_ = reinterpret_cast<char16_t*>(buffer_.data());
    out_ = base_ + used;
    end_ = base_ + buffer_.size();
}

template <bool M> codepages::ByteDecoder& Reader<M>::decoder() {
    if (cur_.codePage == 0) {
        const std::int32_t font = cur_.font >= 0 ? cur_.font : defaultFont_;
        int cp = 0;
        if (const auto it = fonts_.find(font); it != fonts_.end())
            cp = it->second.codePage;
        cur_.codePage = cp ? cp : docCodePage_;
    }
    if (!lastDecoder_ || lastCodePage_ != cur_.codePage) {
        lastDecoder_ = &decoders_.get(cur_.codePage);
        lastCodePage_ = cur_.codePage;
    }
    return *lastDecoder_;
}

template <bool M> void Reader<M>::emitBytes(const unsigned char* p, const unsigned char* e) {
    ensureRun();
    if (pendingHigh_) {
        put(0xFFFD);
        pendingHigh_ = 0;
    }
    codepages::ByteDecoder& d = decoder();
    reserve(2 * (e - p) + 1); // a broken double-byte pair can give two characters for a byte
    char16_t* out = out_;
    if (!d.isDoubleByte()) {
        if (pendingLead_ >= 0) { // left over from a double-byte font
            *out++ = 0xFFFD;
            pendingLead_ = -1;
        }
        for (; p < e; ++p) {
            const unsigned char b = *p;
            if (b >= 0x20 && b < 0x7F)
                *out++ = b;
            else if (b >= 0x80)
                *out++ = plainChar(d.single(b));
            else if (b == '\t')
                *out++ = u'\t';
            // other control bytes carry no text
        }
        out_ = out;
        return;
    }
    for (; p < e; ++p) {
        const unsigned char b = *p;
        if (pendingLead_ >= 0) {
            const char16_t c = d.pair(static_cast<unsigned char>(pendingLead_), b);
            pendingLead_ = -1;
            if (c) {
                *out++ = plainChar(c);
                continue;
            }
            *out++ = 0xFFFD; // not a valid pair: the byte starts afresh
        }
        if (d.isLeadByte(b))
            pendingLead_ = b;
        else if (b >= 0x20 && b != 0x7F)
            *out++ = plainChar(d.single(b));
        else if (b == '\t')
            *out++ = u'\t';
    }
    out_ = out;
}

template <bool M> void Reader<M>::emitUnicode(std::int32_t n) {
    // \u takes a signed 16-bit number; negative values stand for the upper half.
    char32_t c = n < 0 ? char32_t(n + 65536) : char32_t(n);
    if (n < -32768 || n > 65535)
        c = 0xFFFD;
    if (c == 0)
        return;
    if (cur_.dest == Dest::FontTable && fontOpen_) {
        flushFontBytes();
        fontName_ += QChar(char16_t(c));
        return;
    }
    if (c == U'\n' || c == U'\r') {
        // A line break given as a character number breaks the line just as \line does.
        emitChar(M ? u'\u2028' : u'\n');
        return;
    }
    if (!textVisible())
        return;
    ensureRun();
    if (pendingLead_ >= 0) {
        put(0xFFFD);
        pendingLead_ = -1;
    }
    if (isHighSurrogate(c)) {
        if (pendingHigh_)
            put(0xFFFD);
        pendingHigh_ = char16_t(c);
        return;
    }
    if (isLowSurrogate(c)) {
        if (pendingHigh_) {
            reserve(2);
            *out_++ = pendingHigh_;
            *out_++ = char16_t(c);
            pendingHigh_ = 0;
        } else {
            put(0xFFFD);
        }
        return;
    }
    if (pendingHigh_) {
        put(0xFFFD);
        pendingHigh_ = 0;
    }
    put(plainChar(char16_t(c)));
}

template <bool BuildModel> void Reader<BuildModel>::endParagraph() {
    if (inFootnote_) {
        // A footnote's paragraphs stay lines of its one note.
        emitChar(BuildModel ? u'\u2028' : u'\n');
        return;
    }
    if (pendingHigh_ || pendingLead_ >= 0) {
        ensureRun();
        flushPending();
    }
    if constexpr (BuildModel) {
        closeParagraph(cur_.align);
    } else {
        put(u'\n');
    }
    writeNotes();
    sawParagraph_ = true;
    lastParagraphEnd_ = pos();
}

template <bool BuildModel> void Reader<BuildModel>::finish() {
    if (done_)
        return;
    done_ = true;
    if (inFootnote_)
        endFootnote();
    if (pendingHigh_ || pendingLead_ >= 0) {
        ensureRun();
        flushPending();
    }
    // Text after the last paragraph break forms a last paragraph; an empty one does not.
    if constexpr (BuildModel) {
        if (pos() > lastParagraphEnd_) {
            closeParagraph(cur_.align);
            writeNotes();
        }
    } else {
        if (pos() > lastParagraphEnd_ && !notes_.empty()) {
            put(u'\n');
            writeNotes();
            --out_;
        } else if (sawParagraph_ && pos() == lastParagraphEnd_) {
            --out_;
        }
    }
}

// At the citation the footnote's number shows as "[n]"; its text is read into the buffer like any
// other and cut out when its group closes.
template <bool BuildModel> void Reader<BuildModel>::beginFootnote() {
    const QString marker = u'[' + QString::number(++footnoteCount_) + u']';
    for (const QChar c : marker)
        emitChar(c.unicode());
    inFootnote_ = true;
    footnoteDepth_ = depth_;
    footnoteStart_ = pos();
}

template <bool BuildModel> void Reader<BuildModel>::endFootnote() {
    if (pendingHigh_ || pendingLead_ >= 0) {
        ensureRun();
        flushPending();
    }
    QString note(reinterpret_cast<const QChar*>(base_ + footnoteStart_), pos() - footnoteStart_);
    if constexpr (BuildModel)
        note.remove(QChar(0)); // the ends of the note's runs
    note = note.trimmed();
    out_ = base_ + footnoteStart_;
    if constexpr (BuildModel) {
        // The run that held the marker goes on where the note was cut out.
        while (runs_.size() > paragraphFirstRun_ && runs_.back().start >= footnoteStart_)
            runs_.pop_back();
        haveRun_ = runs_.size() > paragraphFirstRun_;
        if (haveRun_)
            runKey_ = runs_.back().key;
    }
    inFootnote_ = false;
    const QString number = u'[' + QString::number(footnoteCount_) + u']';
    notes_.push_back(note.isEmpty() ? number : number + u' ' + note);
}

// The notes cited in the paragraph just ended, each a paragraph (a line) of its own.
template <bool BuildModel> void Reader<BuildModel>::writeNotes() {
    for (const QString& note : notes_) {
        reserve(note.size() + 1);
        if constexpr (BuildModel) {
            haveRun_ = false;
            ensureRun();
        }
        std::memcpy(out_, note.utf16(), std::size_t(note.size()) * sizeof(char16_t));
        out_ += note.size();
        if constexpr (BuildModel) {
            closeParagraph(Alignment::Left);
        } else {
            put(u'\n');
        }
    }
    notes_.clear();
}

template <bool M> void Reader<M>::openGroup() {
    skip_ = 0;
    ++depth_;
    if (depth_ <= kMaxStateDepth)
        stack_.push_back(cur_);
}

template <bool M> bool Reader<M>::closeGroup() {
    skip_ = 0;
    // An entry of the font table ends with ';' or with the group it began in.
    if (fontOpen_ && depth_ <= fontDepth_)
        commitFont();
    if (depth_ == 0)
        return false; // a '}' too many: the document ends here
    if (depth_ == 1) {
        finish(); // the outermost group keeps its state for the last paragraph
        depth_ = 0;
        return false;
    }
    if (depth_ <= kMaxStateDepth) {
        cur_ = stack_.back();
        stack_.pop_back();
    }
    if (inFootnote_ && depth_ <= footnoteDepth_)
        endFootnote();
    --depth_;
    return true;
}

template <bool M> int Reader<M>::fontCodePage() const {
    return fontCpg_ > 0 ? fontCpg_ : codepages::codePageForCharset(fontCharset_);
}

template <bool M> void Reader<M>::flushFontBytes() {
    if (fontBytes_.isEmpty())
        return;
    const int cp = fontCodePage();
    fontName_ += decoders_.get(cp ? cp : docCodePage_).decode(fontBytes_);
    fontBytes_.clear();
}

template <bool M> void Reader<M>::commitFont() {
    flushFontBytes();
    fontOpen_ = false;
    FontEntry entry;
    entry.codePage = fontCodePage();
    // A name holds no control characters (the writer leaves them out, a tab included).
    fontName_.removeIf([](QChar ch) { return ch.unicode() < 0x20 || ch.unicode() == 0x7F; });
    entry.name = fontName_.trimmed();
    fonts_[fontNumber_] = std::move(entry);
    fontName_.clear();
}

template <bool M> void Reader<M>::commitColor() {
    if (colorGiven_)
        colors_.push_back(quint32(red_ << 16 | green_ << 8 | blue_));
    else
        colors_.push_back(std::nullopt);
    red_ = green_ = blue_ = 0;
    colorGiven_ = false;
}

template <bool M> void Reader<M>::text(QByteArrayView bytes, bool printableAscii) {
    auto p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto e = p + bytes.size();
    if (skip_ > 0) {
        const qsizetype n = std::min<qsizetype>(skip_, e - p);
        p += n;
        skip_ -= std::int32_t(n);
        if (p == e)
            return;
    }
    switch (cur_.dest) {
    case Dest::Body:
        if (cur_.flags & Hidden)
            break;
        if (printableAscii && pendingLead_ < 0 && !pendingHigh_) {
            // The common case: ASCII is the same in every code page.
            ensureRun();
            if (end_ - out_ >= (e - p) + 16 && inputEnd_ - p >= (e - p) + 16) {
                out_ = widenAsciiBlocks(p, e - p, out_);
            } else {
                reserve(e - p);
                out_ = widenAscii(p, e, out_);
            }
        } else {
            emitBytes(p, e);
        }
        break;
    case Dest::FontTable:
        for (; p < e; ++p) {
            if (!fontOpen_)
                continue;
            if (*p == ';')
                commitFont();
            else
                fontBytes_ += char(*p);
        }
        break;
    case Dest::ColorTable:
        for (; p < e; ++p)
            if (*p == ';')
                commitColor();
        break;
    case Dest::Drop:
        break;
    }
}

// A \'hh and those right behind it (a word in an 8-bit code page) go out together.
template <bool M> void Reader<M>::hexBytes(unsigned char first) {
    if (skip_ > 0 || cur_.dest != Dest::Body || (cur_.flags & Hidden)) {
        hexByte(first);
        return;
    }
    std::array<unsigned char, 64> bytes;
    bytes[0] = first;
    std::size_t n = 1;
    while (n < bytes.size() && tok_.hexEscape(bytes[n]))
        ++n;
    emitBytes(bytes.data(), bytes.data() + n);
}

template <bool M> void Reader<M>::hexByte(unsigned char b) {
    if (skip_ > 0) {
        --skip_;
        return;
    }
    if (cur_.dest == Dest::Body) {
        if (!(cur_.flags & Hidden))
            emitBytes(&b, &b + 1);
    } else if (cur_.dest == Dest::FontTable && fontOpen_) {
        fontBytes_ += char(b);
    }
}

template <bool M> void Reader<M>::symbol(char c) {
    if (skip_ > 0) {
        --skip_;
        return;
    }
    switch (c) {
    case '\\':
    case '{':
    case '}':
        if (cur_.dest == Dest::FontTable && fontOpen_)
            fontBytes_ += c;
        else
            emitChar(char16_t(c));
        break;
    case '~':
        emitChar(u'\u00A0');
        break;
    case '-':
        emitChar(u'\u00AD');
        break;
    case '_':
        emitChar(u'\u2011');
        break;
    case '\n':
        if (cur_.dest == Dest::Body)
            endParagraph();
        break;
    case '\t':
        emitChar(u'\t');
        break;
    case '*':
        starPending_ = true;
        break;
    default: // \: \| and the like carry no text
        break;
    }
}

template <bool M> bool Reader<M>::word(const Token& t) {
    const KwInfo info = rtf::findKeyword(t.text, t.hash);
    if (starPending_) {
        starPending_ = false;
        // {\*\name ...}: an optional destination; only \ud holds text this reader shows.
        if (info.kw != Kw::Ud && info.kw != Kw::Footnote) {
            if (!tok_.skipGroup())
                return false;
            return closeGroup();
        }
    }
    if (skip_ > 0) {
        --skip_;
        return true;
    }
    const std::int32_t param = t.param;
    const bool on = !t.hasParam || param != 0;
    auto setFlag = [&](std::uint8_t flag, bool value) {
        cur_.flags = value ? std::uint8_t(cur_.flags | flag) : std::uint8_t(cur_.flags & ~flag);
    };
    switch (info.kw) {
    case Kw::Unknown:
        break;
    case Kw::Par:
    case Kw::Row:
    case Kw::Sect:
        if (cur_.dest == Dest::Body)
            endParagraph();
        break;
    case Kw::Line:
        emitChar(M ? u'\u2028' : u'\n');
        break;
    case Kw::Tab:
    case Kw::Cell:
        emitChar(u'\t');
        break;
    case Kw::Char:
        emitChar(info.ch);
        break;
    case Kw::U: {
        // The fallback is mostly one plain byte or one \'hh: stepped over here, not as a token.
        // Once it is, a \uN right behind (a word in another script) is taken in the same loop.
        std::int32_t n = param;
        do {
            emitUnicode(n);
            skip_ = cur_.uc;
            while (skip_ > 0 && tok_.skipFallback())
                --skip_;
        } while (skip_ == 0 && tok_.unicodeEscape(n));
        break;
    }
    case Kw::Uc:
        cur_.uc = t.hasParam ? std::clamp(param, 0, 1 << 16) : 1;
        break;
    case Kw::Ansi:
        docCodePage_ = 1252;
        break;
    case Kw::Ansicpg:
        if (param > 0)
            docCodePage_ = param;
        break;
    case Kw::Mac:
        docCodePage_ = 10000;
        break;
    case Kw::Pc:
        docCodePage_ = 437;
        break;
    case Kw::Pca:
        docCodePage_ = 850;
        break;
    case Kw::Deff:
        defaultFont_ = param;
        break;
    case Kw::F:
        if (cur_.dest == Dest::FontTable) {
            if (fontOpen_)
                commitFont();
            fontOpen_ = true;
            fontDepth_ = depth_;
            fontNumber_ = param;
            fontCharset_ = -1;
            fontCpg_ = 0;
            fontBytes_.clear();
            fontName_.clear();
        } else {
            cur_.font = std::max(param, 0);
            cur_.codePage = 0;
        }
        break;
    case Kw::Fcharset:
        if (cur_.dest == Dest::FontTable)
            fontCharset_ = param;
        break;
    case Kw::Cpg:
        if (cur_.dest == Dest::FontTable)
            fontCpg_ = param;
        break;
    case Kw::Fs:
        cur_.halfPoints = std::uint16_t(param > 0 ? std::min(param, 3276) : 24);
        break;
    case Kw::B:
        setFlag(Bold, on);
        break;
    case Kw::I:
        setFlag(Italic, on);
        break;
    case Kw::Ul:
        setFlag(Underline, on);
        break;
    case Kw::UlNone:
        setFlag(Underline, false);
        break;
    case Kw::Strike:
        setFlag(Strike, on);
        break;
    case Kw::V:
        setFlag(Hidden, on);
        break;
    case Kw::Cf:
        cur_.color = std::max(param, 0);
        break;
    case Kw::Plain:
        cur_.font = -1;
        cur_.codePage = 0;
        cur_.halfPoints = 0;
        cur_.flags = 0;
        cur_.color = 0;
        break;
    case Kw::Pard:
        cur_.align = Alignment::Left;
        break;
    case Kw::Ql:
        cur_.align = Alignment::Left;
        break;
    case Kw::Qc:
        cur_.align = Alignment::Center;
        break;
    case Kw::Qr:
        cur_.align = Alignment::Right;
        break;
    case Kw::Qj:
        cur_.align = Alignment::Justify;
        break;
    case Kw::Red:
        red_ = std::clamp(param, 0, 255);
        colorGiven_ = true;
        break;
    case Kw::Green:
        green_ = std::clamp(param, 0, 255);
        colorGiven_ = true;
        break;
    case Kw::Blue:
        blue_ = std::clamp(param, 0, 255);
        colorGiven_ = true;
        break;
    case Kw::FontTable:
        cur_.dest = Dest::FontTable;
        break;
    case Kw::ColorTable:
        cur_.dest = Dest::ColorTable;
        colors_.clear();
        break;
    case Kw::Skip:
        if (!tok_.skipGroup())
            return false;
        return closeGroup();
    case Kw::Upr:
        // {\upr{8-bit version}{\*\ud{Unicode version}}}: only the Unicode version counts.
        cur_.uprOuter = cur_.dest;
        cur_.dest = Dest::Drop;
        break;
    case Kw::Ud:
        if (cur_.dest == Dest::Drop)
            cur_.dest = cur_.uprOuter;
        break;
    case Kw::Footnote:
        // A footnote inside hidden text, another destination or another footnote shows nothing.
        if (!textVisible() || inFootnote_) {
            if (!tok_.skipGroup())
                return false;
            return closeGroup();
        }
        beginFootnote();
        break;
    }
    return true;
}

template <bool M> void Reader<M>::run() {
    for (;;) {
        const Token t = tok_.next();
        if (t.kind != TokenKind::Word && t.kind != TokenKind::Symbol)
            starPending_ = false;
        switch (t.kind) {
        case TokenKind::End:
            finish();
            return;
        case TokenKind::GroupOpen:
            openGroup();
            break;
        case TokenKind::GroupClose:
            if (!closeGroup()) {
                finish();
                return;
            }
            break;
        case TokenKind::Text:
            text(t.text, t.printableAscii);
            break;
        case TokenKind::Hex:
            hexBytes(static_cast<unsigned char>(t.param));
            break;
        case TokenKind::Binary:
            if (skip_ > 0)
                --skip_;
            break;
        case TokenKind::Symbol:
            if (t.symbol != '*')
                starPending_ = false;
            symbol(t.symbol);
            break;
        case TokenKind::Word:
            if (!word(t)) {
                finish();
                return;
            }
            break;
        }
    }
}

template <bool M> QString Reader<M>::takePlainText() {
    buffer_.truncate(pos());
    return std::move(buffer_);
}

template <bool M> RichText Reader<M>::takeModel() {
    // Each run key's format, and equal formats under one number, so that neighbouring runs whose
    // keys differ but whose formats do not (two colour numbers of the same colour) become one run.
    // The last key, then a small cache indexed by the key's hash, answer most lookups.
    std::vector<CharFormat> formats;
    std::unordered_map<RunKey, std::uint32_t, RunKeyHash> formatOfKey;
    struct CacheSlot {
        RunKey key;
        std::uint32_t format = UINT32_MAX;
    };
    std::vector<CacheSlot> cache;
    RunKey lastKey;
    std::uint32_t lastFormat = UINT32_MAX;
    auto formatFor = [&](const RunKey& key) -> std::uint32_t {
        if (lastFormat != UINT32_MAX && key == lastKey)
            return lastFormat;
        lastKey = key;
        if (cache.empty())
            cache.resize(4096); // only documents with more than one look need it
        CacheSlot& slot = cache[RunKeyHash()(key) & (cache.size() - 1)];
        if (slot.format != UINT32_MAX && slot.key == key)
            return lastFormat = slot.format;
        if (const auto it = formatOfKey.find(key); it != formatOfKey.end()) {
            slot = CacheSlot{key, it->second};
            return lastFormat = it->second;
        }
        CharFormat f;
        const std::int32_t font = key.font >= 0 ? key.font : defaultFont_;
        if (font != defaultFont_)
            if (const auto it = fonts_.find(font); it != fonts_.end())
                f.family = it->second.name;
        f.pointSize = key.halfPoints / 2.0;
        f.bold = key.flags & Bold;
        f.italic = key.flags & Italic;
        f.underline = key.flags & Underline;
        f.strikeOut = key.flags & Strike;
        if (key.color >= 0 && std::size_t(key.color) < colors_.size())
            f.color = colors_[std::size_t(key.color)];
        auto same = std::find(formats.begin(), formats.end(), f);
        if (same == formats.end())
            same = formats.insert(formats.end(), std::move(f));
        lastFormat = std::uint32_t(same - formats.begin());
        formatOfKey.emplace(key, lastFormat);
        slot = CacheSlot{key, lastFormat};
        return lastFormat;
    };

    // The buffer was sized for the worst case; where markup took much of the input, the room
    // left over is given back rather than kept as long as the document lives. From here on it is
    // the block all run texts share.
    RichText doc;
    doc.paragraphs.resize(paragraphs_.size());
    buffer_.truncate(pos());
    if (pos() < buffer_.capacity() / 4 * 3)
        buffer_.squeeze();
    base_ = reinterpret_cast<char16_t*>(buffer_.data());
    QArrayData* const block = buffer_.data_ptr().d_ptr();

    // One paragraph at a time: its runs as they will be, empty ones left out. A run's text ends
    // with the NUL that follows it in the buffer; a neighbour of the same format is moved back
    // over that NUL and joined.
    struct Piece {
        qsizetype start;
        qsizetype end;
        std::uint32_t format;
    };
    std::vector<Piece> pieces;
    auto adopt = [](QArrayData* d, const char16_t* at, qsizetype n) {
        return QString(QString::DataPointer(static_cast<QTypedArrayData<char16_t>*>(d),
                                            const_cast<char16_t*>(at), n));
    };
    for (std::size_t pi = 0; pi < paragraphs_.size(); ++pi) {
        const ParagraphMark& mark = paragraphs_[pi];
        const std::size_t lastRun =
            pi + 1 < paragraphs_.size() ? paragraphs_[pi + 1].firstRun : runs_.size();
        pieces.clear();
        for (std::size_t ri = mark.firstRun; ri < lastRun; ++ri) {
            const qsizetype start = runs_[ri].start;
            const qsizetype end = ri + 1 < lastRun ? runs_[ri + 1].start - 1 : mark.end;
            if (end <= start)
                continue;
            const std::uint32_t format = formatFor(runs_[ri].key);
            if (!pieces.empty() && pieces.back().format == format) {
                Piece& joined = pieces.back();
                std::memmove(base_ + joined.end, base_ + start,
                             std::size_t(end - start) * sizeof(char16_t));
                joined.end += end - start;
                base_[joined.end] = 0;
            } else {
                pieces.push_back(Piece{start, end, format});
            }
        }
        Paragraph& para = doc.paragraphs[pi];
        para.alignment = mark.align;
        if (pieces.empty())
            continue;

        // Everything that allocates comes first: once the block's references are counted, nothing
        // may throw. The paragraph's runs share the block, and their references are added at once
        // instead of one at a time.
        para.runs.reserve(pieces.size());
        block->ref_.fetchAndAddRelaxed(int(pieces.size()));
        for (const Piece& piece : pieces)
            para.runs.push_back(TextRun{adopt(block, base_ + piece.start, piece.end - piece.start),
                                        formats[piece.format]});
    }
    return doc;
}

bool isRtf(QByteArrayView bytes) {
    return bytes.startsWith("{\\rtf");
}

} // namespace

RichText ReadRtf(QByteArrayView bytes) {
    if (!isRtf(bytes))
        return RichText::fromPlainText(decodePlainText(bytes));
    Reader<true> reader(bytes);
    reader.run();
    return reader.takeModel();
}

QString RtfToPlainText(QByteArrayView bytes) {
    if (!isRtf(bytes)) {
        // A line separator is a line break, as RichText::plainText() has it.
        QString text = decodePlainText(bytes);
        text.replace(QChar::LineSeparator, u'\n');
        return text;
    }
    Reader<false> reader(bytes);
    reader.run();
    return reader.takePlainText();
}

} // namespace questfiles
