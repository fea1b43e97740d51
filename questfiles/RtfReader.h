#pragma once

// The RTF reader, internal to the quest files layer. Its parts, one file each:
//   RtfReader.cpp       the state machine: groups, control words and symbols, the entry points
//   RtfText.cpp         the text: 8-bit bytes in their code page, \uN, paragraphs, the buffer
//   RtfDestinations.cpp the destinations: font and colour tables, footnotes, \upr, shapes,
//                       and the groups that hold no text (pictures, field instructions, ...)
//   RtfModelBuilder.cpp the model: runs of one look become spans, looks become the format table
// Tokens come from RtfTokenizer.h. The group state lives on an explicit stack, so the input's
// nesting never becomes recursion.
//
// The reader writes one of two outputs. For the plain text, every character goes into one buffer
// as large as the input, paragraphs joined by '\n'. For the model, the buffer holds the paragraph
// being read; when it ends, its text is copied out whole and the runs of one look become its spans.

#include "questfiles/CodePages.h"
#include "questfiles/RichTextModel.h"
#include "questfiles/RtfKeywords.h"
#include "questfiles/RtfTokenizer.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace questfiles::rtf {

// Where the text of a group goes.
enum class Dest : std::uint8_t { Body, FontTable, ColorTable, Drop };

enum Flag : std::uint8_t { Bold = 1, Italic = 2, Underline = 4, Strike = 8, Hidden = 16 };
constexpr std::uint8_t kVisibleFlags = Bold | Italic | Underline | Strike;

// What a group changes, saved when it opens and given back when it closes.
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

struct FontEntry {
    QString name;
    int codePage = 0; // 0: the document's code page
};

// Groups nested deeper than this share the state of the deepest one, so that absurd nesting costs
// no memory; real documents stay far below it.
constexpr std::size_t kMaxStateDepth = 4096;

class Reader {
public:
    enum class Output { PlainText, Model };
    Reader(QByteArrayView input, Output output);

    void run();
    QString takePlainText();
    RichText takeModel();
    // Plain text: whether any text that shows is bold, italic, underlined or struck out (exactly
    // when the model would have a span of such a format).
    bool sawCharacterFormatting() const { return formatted_; }

private:
    // The state machine (RtfReader.cpp).
    void openGroup();
    bool closeGroup();         // false when the outermost group closed
    bool skipDestination();    // the rest of the group, unread; false when the input ends in it
    bool word(const Token& t); // false when reading must stop
    void symbol(char c);
    void characterFormat(Kw kw, const Token& t);
    void paragraphFormat(Kw kw);
    void documentCodePage(Kw kw, std::int32_t param);

    // The text (RtfText.cpp).
    qsizetype pos() const { return out_ - base_; }
    void grow(qsizetype extra);
    void reserve(qsizetype extra) {
        if (end_ - out_ < extra)
            grow(extra);
    }
    void put(char16_t c) {
        reserve(1);
        *out_++ = c;
    }
    // Before any character goes out: opens a run when the look changed. The plain text follows
    // runs of bold, italic, underline and strike-out only, until it has seen formatted text.
    void ensureRun() {
        const std::uint8_t flags = cur_.flags & kVisibleFlags;
        if (model_) {
            const RunKey key{cur_.font, cur_.color, cur_.halfPoints, flags};
            if (!haveRun_ || !(key == runKey_))
                openRun(key);
        } else if (!formatted_ && (!haveRun_ || flags != runKey_.flags)) {
            openRun(RunKey{-1, 0, 0, flags}); // only the flags matter to it
        }
    }
    void openRun(const RunKey& key);
    void endRun(); // the current run ends where the text is now
    bool textVisible() const { return cur_.dest == Dest::Body && !(cur_.flags & Hidden); }
    // The plain text holds a line separator, from \u8232 or a code page, as the line break it
    // stands for, just as RichText::plainText() shows it; the model keeps U+2028.
    char16_t lineChar(char16_t c) const { return c == u'\u2028' ? lineBreak_ : c; }
    void emitChar(char16_t c) {
        if (!textVisible())
            return;
        ensureRun();
        if (pendingHigh_ || pendingLead_ >= 0)
            flushPending();
        put(c);
    }
    void flushPending();
    void text(QByteArrayView bytes, bool printableAscii);
    void hexBytes(unsigned char first);
    void hexByte(unsigned char b);
    codepages::ByteDecoder& decoder();
    void emitBytes(const unsigned char* p, const unsigned char* e);
    void emitUnicode(std::int32_t n);
    void endParagraph();
    void finish();

    // The destinations (RtfDestinations.cpp).
    bool destination(Kw kw, const Token& t); // false when reading must stop
    void fontTableText(const unsigned char* p, const unsigned char* e);
    void colorTableText(const unsigned char* p, const unsigned char* e);
    int fontCodePage() const;
    void flushFontBytes();
    void commitFont();
    void commitColor();
    void beginFootnote();
    void endFootnote();
    void writeNotes();

    // The model (RtfModelBuilder.cpp).
    void closeParagraph(Alignment align);
    quint32 formatFor(const RunKey& key);

    const bool model_;
    const char16_t lineBreak_; // what \line gives: '\n' in the plain text, U+2028 in the model
    Tokenizer tok_;
    const unsigned char* inputEnd_;

    // The text written so far: the whole plain text, or the model's paragraph being read.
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

    // The run being written: its look and where it began.
    bool haveRun_ = false;
    RunKey runKey_;
    qsizetype runStart_ = 0;
    bool formatted_ = false; // plain text: a run of character formatting showed text

    // Model: the runs of the paragraph being read, the paragraphs done, and each run key's
    // number in the format table.
    struct RunMark {
        qsizetype start;
        RunKey key;
    };
    std::vector<RunMark> runs_;
    RichText doc_;
    QHash<CharFormat, quint32> formatNumbers_;
    struct CacheSlot {
        RunKey key;
        quint32 format = UINT32_MAX;
    };
    std::vector<CacheSlot> formatCache_;
    RunKey lastKey_;
    quint32 lastFormat_ = UINT32_MAX;
};

} // namespace questfiles::rtf
