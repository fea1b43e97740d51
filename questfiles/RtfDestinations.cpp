// The RTF reader's destinations: the font and colour tables, footnotes, the two versions of \upr,
// and the groups that hold no text (see RtfReader.h).
//
// Which groups hold no text is the keyword table's business (RtfKeywords.cpp, Kw::Skip): pictures
// (\pict, \object, \nonshppict), headers and footers, the style sheet and document information,
// a field's instructions (\fldinst; its result, \fldrslt, is read as any text), shape properties
// (\sp with its \sn name and \sv value; the text of a shape's own text box, \shptxt, is read as
// any text), and every {\*\...} group the reader does not know.
#include "questfiles/RtfReader.h"

#include <algorithm>
#include <cstring>

namespace questfiles::rtf {

bool Reader::destination(Kw kw, const Token& t) {
    const std::int32_t param = t.param;
    switch (kw) {
    case Kw::F: // in the font table: a new entry
        if (fontOpen_)
            commitFont();
        fontOpen_ = true;
        fontDepth_ = depth_;
        fontNumber_ = param;
        fontCharset_ = -1;
        fontCpg_ = 0;
        fontBytes_.clear();
        fontName_.clear();
        break;
    case Kw::Fcharset:
        if (cur_.dest == Dest::FontTable)
            fontCharset_ = param;
        break;
    case Kw::Cpg:
        if (cur_.dest == Dest::FontTable)
            fontCpg_ = param;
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
        return skipDestination();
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
        if (!textVisible() || inFootnote_)
            return skipDestination();
        beginFootnote();
        break;
    default:
        break;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The font table: entries of \fN, \fcharsetN or \cpgN and a name up to ';' (or the entry's end).

void Reader::fontTableText(const unsigned char* p, const unsigned char* e) {
    for (; p < e; ++p) {
        if (!fontOpen_)
            continue;
        if (*p == ';')
            commitFont();
        else
            fontBytes_ += char(*p);
    }
}

int Reader::fontCodePage() const {
    return fontCpg_ > 0 ? fontCpg_ : codepages::codePageForCharset(fontCharset_);
}

void Reader::flushFontBytes() {
    if (fontBytes_.isEmpty())
        return;
    const int cp = fontCodePage();
    fontName_ += decoders_.get(cp ? cp : docCodePage_).decode(fontBytes_);
    fontBytes_.clear();
}

void Reader::commitFont() {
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

// ---------------------------------------------------------------------------------------------
// The colour table: \redN\greenN\blueN; per entry, an entry without any of them is "automatic".

void Reader::colorTableText(const unsigned char* p, const unsigned char* e) {
    for (; p < e; ++p)
        if (*p == ';')
            commitColor();
}

void Reader::commitColor() {
    if (colorGiven_)
        colors_.push_back(quint32(red_ << 16 | green_ << 8 | blue_));
    else
        colors_.push_back(std::nullopt);
    red_ = green_ = blue_ = 0;
    colorGiven_ = false;
}

// ---------------------------------------------------------------------------------------------
// Footnotes. At the citation the footnote's number shows as "[n]"; its text is read into the
// buffer like any other and cut out when its group closes. The notes cited in a paragraph follow
// it, each a paragraph of its own.

void Reader::beginFootnote() {
    const QString marker = u'[' + QString::number(++footnoteCount_) + u']';
    for (const QChar c : marker)
        emitChar(c.unicode());
    inFootnote_ = true;
    footnoteDepth_ = depth_;
    footnoteStart_ = pos();
}

void Reader::endFootnote() {
    if (pendingHigh_ || pendingLead_ >= 0) {
        ensureRun();
        flushPending();
    }
    endRun();
    QString note(reinterpret_cast<const QChar*>(base_ + footnoteStart_), pos() - footnoteStart_);
    note = note.trimmed();
    out_ = base_ + footnoteStart_;
    if (model_) {
        // The run that held the marker goes on where the note was cut out.
        while (!runs_.empty() && runs_.back().start >= footnoteStart_)
            runs_.pop_back();
        haveRun_ = !runs_.empty();
        if (haveRun_) {
            runKey_ = runs_.back().key;
            runStart_ = runs_.back().start;
        }
    } else {
        haveRun_ = false;
    }
    inFootnote_ = false;
    const QString number = u'[' + QString::number(footnoteCount_) + u']';
    notes_.push_back(note.isEmpty() ? number : number + u' ' + note);
}

void Reader::writeNotes() {
    for (const QString& note : notes_) {
        haveRun_ = false;
        ensureRun();
        reserve(note.size() + 1);
        std::memcpy(out_, note.utf16(), std::size_t(note.size()) * sizeof(char16_t));
        out_ += note.size();
        if (model_) {
            closeParagraph(Alignment::Left);
        } else {
            endRun();
            haveRun_ = false;
            put(u'\n');
        }
    }
    notes_.clear();
}

} // namespace questfiles::rtf
