// The RTF reader's model: when a paragraph ends, its text is copied out of the buffer whole and its
// runs become spans; each run key's look is numbered in the document's format table (see
// RtfReader.h).
#include "questfiles/RtfReader.h"

namespace questfiles::rtf {

// Each run key's format, and equal formats under one number, so that neighbouring runs whose keys
// differ but whose formats do not (two colour numbers of the same colour) become one span. The
// last key, then a small cache indexed by the key's hash, answer most lookups.
quint32 Reader::formatFor(const RunKey& key) {
    if (lastFormat_ != UINT32_MAX && key == lastKey_)
        return lastFormat_;
    lastKey_ = key;
    if (formatCache_.empty())
        formatCache_.resize(4096); // only documents with more than one look need it
    const std::uint64_t a = std::uint64_t(std::uint32_t(key.font)) << 32 | std::uint32_t(key.color);
    const std::uint64_t b = std::uint64_t(key.halfPoints) << 8 | key.flags;
    const std::uint64_t hash = (a * 0x9E3779B97F4A7C15ull ^ b) * 0xFF51AFD7ED558CCDull;
    CacheSlot& slot = formatCache_[(hash >> 32) & (formatCache_.size() - 1)];
    if (slot.format != UINT32_MAX && slot.key == key)
        return lastFormat_ = slot.format;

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
    auto it = formatNumbers_.constFind(f);
    if (it == formatNumbers_.cend()) {
        it = formatNumbers_.insert(f, quint32(doc_.formats.size()));
        doc_.formats.push_back(std::move(f));
    }
    lastFormat_ = it.value();
    slot = CacheSlot{key, lastFormat_};
    return lastFormat_;
}

// Ends the paragraph being read: its text as it stands in the buffer, its runs as spans (empty
// runs left out, neighbours of one format joined), and the buffer free for the next one.
void Reader::closeParagraph(Alignment align) {
    Paragraph& p = doc_.paragraphs.emplace_back();
    p.alignment = align;
    const qsizetype end = pos();
    if (end > 0) {
        p.text = QString(reinterpret_cast<const QChar*>(base_), end);
        for (std::size_t i = 0; i < runs_.size(); ++i) {
            const qsizetype start = runs_[i].start;
            const qsizetype stop = i + 1 < runs_.size() ? runs_[i + 1].start : end;
            if (stop <= start)
                continue;
            const quint32 format = formatFor(runs_[i].key);
            if (!p.spans.empty() && p.spans.back().format == format)
                p.spans.back().length += qint32(stop - start);
            else
                p.spans.push_back(Span{qint32(start), qint32(stop - start), format});
        }
    }
    runs_.clear();
    out_ = base_;
    haveRun_ = false;
}

RichText Reader::takeModel() {
    return std::move(doc_);
}

} // namespace questfiles::rtf
