// The RTF reader's state machine: groups, control words and symbols. What the words do to the text
// is in RtfText.cpp, the destinations in RtfDestinations.cpp (see RtfReader.h).
#include "questfiles/RtfReader.h"

#include "questfiles/PlainTextFile.h"
#include "questfiles/Rtf.h"
#include "questfiles/TextKernels.h"

#include <algorithm>

namespace questfiles {
namespace rtf {

Reader::Reader(QByteArrayView input, Output output)
    : model_(output == Output::Model), lineBreak_(model_ ? u'\u2028' : u'\n'), tok_(input),
      inputEnd_(reinterpret_cast<const unsigned char*>(input.data()) + input.size()) {
    // The plain text is never longer than the input (each character costs at least one byte);
    // the model's buffer holds one paragraph at a time and grows when one needs it.
    const qsizetype size = model_ ? std::clamp<qsizetype>(input.size(), 16, 1 << 16)
                                  : std::max<qsizetype>(input.size(), 16);
    buffer_ = QString(size, Qt::Uninitialized);
    base_ = reinterpret_cast<char16_t*>(buffer_.data());
    out_ = base_;
    end_ = base_ + buffer_.size();
    if (!model_)
        kernels::adviseHugePages(base_, end_);
}

Q_ALWAYS_INLINE void Reader::openGroup() {
    skip_ = 0;
    ++depth_;
    if (depth_ <= kMaxStateDepth)
        stack_.push_back(cur_);
}

bool Reader::closeGroup() {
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

bool Reader::skipDestination() {
    if (!tok_.skipGroup())
        return false;
    return closeGroup();
}

Q_ALWAYS_INLINE void Reader::symbol(char c) {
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

Q_ALWAYS_INLINE bool Reader::word(const Token& t) {
    const KwInfo info = findKeyword(t.text, t.hash);
    if (starPending_) {
        starPending_ = false;
        // {\*\name ...}: an optional destination; only \ud and \footnote hold text this reader
        // shows.
        if (info.kw != Kw::Ud && info.kw != Kw::Footnote)
            return skipDestination();
    }
    if (skip_ > 0) {
        --skip_;
        return true;
    }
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
        emitChar(lineBreak_);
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
        std::int32_t n = t.param;
        do {
            emitUnicode(n);
            skip_ = cur_.uc;
            while (skip_ > 0 && tok_.skipFallback())
                --skip_;
        } while (skip_ == 0 && tok_.unicodeEscape(n));
        break;
    }
    case Kw::Uc:
        cur_.uc = t.hasParam ? std::clamp(t.param, 0, 1 << 16) : 1;
        break;
    case Kw::Ansi:
    case Kw::Ansicpg:
    case Kw::Mac:
    case Kw::Pc:
    case Kw::Pca:
        documentCodePage(info.kw, t.param);
        break;
    case Kw::Deff:
        defaultFont_ = t.param;
        break;
    case Kw::F:
        if (cur_.dest == Dest::FontTable)
            return destination(info.kw, t);
        cur_.font = std::max(t.param, 0);
        cur_.codePage = 0;
        break;
    case Kw::Fs:
    case Kw::B:
    case Kw::I:
    case Kw::Ul:
    case Kw::UlNone:
    case Kw::Strike:
    case Kw::V:
    case Kw::Cf:
    case Kw::Plain:
        characterFormat(info.kw, t);
        break;
    case Kw::Pard:
    case Kw::Ql:
    case Kw::Qc:
    case Kw::Qr:
    case Kw::Qj:
        paragraphFormat(info.kw);
        break;
    case Kw::Fcharset:
    case Kw::Cpg:
    case Kw::Red:
    case Kw::Green:
    case Kw::Blue:
    case Kw::FontTable:
    case Kw::ColorTable:
    case Kw::Skip:
    case Kw::Upr:
    case Kw::Ud:
    case Kw::Footnote:
        return destination(info.kw, t);
    }
    return true;
}

Q_ALWAYS_INLINE void Reader::characterFormat(Kw kw, const Token& t) {
    const bool on = !t.hasParam || t.param != 0;
    const auto setFlag = [&](std::uint8_t flag, bool value) {
        cur_.flags = value ? std::uint8_t(cur_.flags | flag) : std::uint8_t(cur_.flags & ~flag);
    };
    switch (kw) {
    case Kw::Fs:
        cur_.halfPoints = std::uint16_t(t.param > 0 ? std::min(t.param, 3276) : 24);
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
        cur_.color = std::max(t.param, 0);
        break;
    case Kw::Plain:
        cur_.font = -1;
        cur_.codePage = 0;
        cur_.halfPoints = 0;
        cur_.flags = 0;
        cur_.color = 0;
        break;
    default:
        break;
    }
}

Q_ALWAYS_INLINE void Reader::paragraphFormat(Kw kw) {
    switch (kw) {
    case Kw::Pard:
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
    default:
        break;
    }
}

Q_ALWAYS_INLINE void Reader::documentCodePage(Kw kw, std::int32_t param) {
    switch (kw) {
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
    default:
        break;
    }
}

// A run of plain bytes goes where the group's text goes.
Q_ALWAYS_INLINE void Reader::text(QByteArrayView bytes, bool printableAscii) {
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
                out_ = kernels::widenAsciiOverrun(p, e - p, out_);
            } else {
                reserve(e - p);
                out_ = kernels::widenAscii(p, e, out_);
            }
            break;
        }
        emitBytes(p, e);
        // A lead byte at the end of raw text takes the next byte of the input as its trail byte,
        // whatever it is: a '{', '}' or '\' there is the second half of a character, not markup.
        if (pendingLead_ >= 0) {
            unsigned char trail;
            if (tok_.rawByte(trail))
                emitBytes(&trail, &trail + 1);
        }
        break;
    case Dest::FontTable:
        fontTableText(p, e);
        break;
    case Dest::ColorTable:
        colorTableText(p, e);
        break;
    case Dest::Drop:
        break;
    }
}

void Reader::run() {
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

QString Reader::takePlainText() {
    buffer_.truncate(pos());
    return std::move(buffer_);
}

} // namespace rtf

namespace {

bool isRtf(QByteArrayView bytes) {
    return bytes.startsWith("{\\rtf");
}

} // namespace

RichText readRtf(QByteArrayView bytes) {
    if (!isRtf(bytes))
        return RichText::fromPlainText(decodePlainText(bytes));
    rtf::Reader reader(bytes, rtf::Reader::Output::Model);
    reader.run();
    return reader.takeModel();
}

QString rtfToPlainText(QByteArrayView bytes, bool* characterFormatting) {
    if (!isRtf(bytes)) {
        if (characterFormatting)
            *characterFormatting = false;
        // A line separator is a line break, as RichText::plainText() has it.
        QString text = decodePlainText(bytes);
        text.replace(QChar::LineSeparator, u'\n');
        return text;
    }
    rtf::Reader reader(bytes, rtf::Reader::Output::PlainText);
    reader.run();
    if (characterFormatting)
        *characterFormatting = reader.sawCharacterFormatting();
    return reader.takePlainText();
}

} // namespace questfiles
