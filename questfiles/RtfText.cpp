// The RTF reader's text: plain bytes and \'hh in the code page of the current font, \uN with its
// fallback, line and paragraph breaks, and the runs of one look (see RtfReader.h).
#include "questfiles/RtfReader.h"

#include "questfiles/TextKernels.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace questfiles::rtf {
namespace {

bool isHighSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace

void Reader::grow(qsizetype extra) {
    const qsizetype used = pos();
    buffer_.resize(std::max(buffer_.size() * 2, used + extra));
    base_ = reinterpret_cast<char16_t*>(buffer_.data());
    out_ = base_ + used;
    end_ = base_ + buffer_.size();
}

void Reader::openRun(const RunKey& key) {
    if (model_) {
        // A run that stayed empty is taken over by the next one.
        if (haveRun_ && runs_.back().start == pos())
            runs_.back().key = key;
        else
            runs_.push_back(RunMark{pos(), key});
    } else {
        endRun();
    }
    runKey_ = key;
    runStart_ = pos();
    haveRun_ = true;
}

// For the plain text, whether the run that ends now showed formatted text: text written inside a
// footnote is cut out again, the marker before it stays.
void Reader::endRun() {
    if (model_ || !haveRun_ || !(runKey_.flags & kVisibleFlags))
        return;
    const qsizetype end = inFootnote_ ? std::min(pos(), footnoteStart_) : pos();
    if (end > runStart_)
        formatted_ = true;
}

// A surrogate or lead byte that never found its partner becomes U+FFFD.
void Reader::flushPending() {
    if (pendingHigh_) {
        put(0xFFFD);
        pendingHigh_ = 0;
    }
    if (pendingLead_ >= 0) {
        put(0xFFFD);
        pendingLead_ = -1;
    }
}

// A \'hh and those right behind it (a word in an 8-bit code page) go out together.
void Reader::hexBytes(unsigned char first) {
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

void Reader::hexByte(unsigned char b) {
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

codepages::ByteDecoder& Reader::decoder() {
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

void Reader::emitBytes(const unsigned char* p, const unsigned char* e) {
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
                *out++ = lineChar(d.single(b));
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
                *out++ = lineChar(c);
                continue;
            }
            *out++ = 0xFFFD; // not a valid pair: the byte starts afresh
        }
        if (d.isLeadByte(b))
            pendingLead_ = b;
        else if (b >= 0x20 && b != 0x7F)
            *out++ = lineChar(d.single(b));
        else if (b == '\t')
            *out++ = u'\t';
    }
    out_ = out;
}

void Reader::emitUnicode(std::int32_t n) {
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
        emitChar(lineBreak_);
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
    put(lineChar(char16_t(c)));
}

void Reader::endParagraph() {
    if (inFootnote_) {
        // A footnote's paragraphs stay lines of its one note.
        emitChar(lineBreak_);
        return;
    }
    if (pendingHigh_ || pendingLead_ >= 0) {
        ensureRun();
        flushPending();
    }
    if (model_) {
        closeParagraph(cur_.align);
    } else {
        endRun();
        haveRun_ = false;
        put(u'\n');
    }
    writeNotes();
    sawParagraph_ = true;
    lastParagraphEnd_ = pos();
}

void Reader::finish() {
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
    if (model_) {
        if (pos() > 0) {
            closeParagraph(cur_.align);
            writeNotes();
        }
        return;
    }
    endRun();
    haveRun_ = false;
    if (pos() > lastParagraphEnd_ && !notes_.empty()) {
        put(u'\n');
        writeNotes();
        --out_;
    } else if (sawParagraph_ && pos() == lastParagraphEnd_) {
        --out_;
    }
}

} // namespace questfiles::rtf
