#pragma once

#include "questfiles/Rtf.h"

#include <QByteArray>
#include <QDebug>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace fuzzsupport {

// Stops the fuzzer with both sides of a broken promise on stderr, from shortly before the first
// difference (characters outside printable ASCII percent-encoded).
[[noreturn]] inline void fail(const char* what, const QString& expected, const QString& actual) {
    qsizetype at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
        ++at;
    const qsizetype from = at > 60 ? at - 60 : 0;
    const auto show = [from](const QString& s) {
        return QString::fromLatin1(s.mid(from, 200).toUtf8().toPercentEncoding(" {}\\;|<>[]/"));
    };
    std::fprintf(stderr, "%s (first difference at %lld)\n  expected: %s\n  actual:   %s\n", what,
                 static_cast<long long>(at), qPrintable(show(expected)), qPrintable(show(actual)));
    std::abort();
}

inline QString describe(const questfiles::RichText& doc) {
    QString out;
    for (const auto& p : doc.paragraphs) {
        out += QStringLiteral("[align %1]").arg(static_cast<int>(p.alignment));
        for (const auto& span : p.spans) {
            const auto& f = doc.format(span);
            out += QStringLiteral("<%1|%2|%3%4%5%6|%7>")
                       .arg(f.family)
                       .arg(f.pointSize)
                       .arg(f.bold ? "b" : "")
                       .arg(f.italic ? "i" : "")
                       .arg(f.underline ? "u" : "")
                       .arg(f.strikeOut ? "s" : "")
                       .arg(f.color ? QString::number(*f.color, 16) : QStringLiteral("auto"));
            out += p.textOf(span);
        }
        out += QStringLiteral("[/p]");
    }
    return out;
}

// Text as the reader gives it back from RTF: no NUL (RTF cannot carry one, the writer leaves it
// out) and no half of a surrogate pair (read back as U+FFFD).
inline QString writable(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isNull())
            continue;
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
        } else if (c.isSurrogate()) {
            out += QChar(QChar::ReplacementCharacter);
        } else {
            out += c;
        }
    }
    return out;
}

// A font family as it matters: control characters and blanks around it say nothing.
inline QString familyName(const QString& family) {
    QString out = writable(family);
    out.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
    return out.trimmed();
}

// The same document told in its one canonical way: text as writable() and family names as
// familyName() give them, so no empty spans and neighbouring spans of the same format joined.
inline questfiles::RichText canonical(const questfiles::RichText& doc) {
    questfiles::RichText out;
    for (const auto& p : doc.paragraphs) {
        questfiles::Paragraph q;
        q.alignment = p.alignment;
        for (const auto& span : p.spans) {
            const QString text = writable(p.textOf(span).toString());
            if (text.isEmpty())
                continue;
            questfiles::CharFormat format = doc.format(span);
            format.family = familyName(format.family);
            q.append(text, out.addFormat(format));
        }
        out.paragraphs.push_back(std::move(q));
    }
    return out;
}

// What is wrong with the document's shape, or "": spans in order covering each paragraph's text
// exactly, none empty, no two neighbours of one format, every number in the format table, each
// format once and used.
inline QString brokenShape(const questfiles::RichText& doc) {
    std::vector<bool> used(doc.formats.size());
    for (std::size_t i = 0; i < doc.paragraphs.size(); ++i) {
        const auto& p = doc.paragraphs[i];
        qsizetype at = 0;
        for (std::size_t k = 0; k < p.spans.size(); ++k) {
            const auto& s = p.spans[k];
            if (s.start != at || s.length <= 0 || s.format >= doc.formats.size() ||
                (k > 0 && p.spans[k - 1].format == s.format))
                return QStringLiteral("paragraph %1, span %2 (%3, %4, format %5)")
                    .arg(i)
                    .arg(k)
                    .arg(s.start)
                    .arg(s.length)
                    .arg(s.format);
            used[s.format] = true;
            at += s.length;
        }
        if (at != p.text.size())
            return QStringLiteral("paragraph %1: spans cover %2 of %3")
                .arg(i)
                .arg(at)
                .arg(p.text.size());
    }
    for (std::size_t i = 0; i < doc.formats.size(); ++i) {
        if (!used[i])
            return QStringLiteral("format %1 is not used").arg(i);
        for (std::size_t k = i + 1; k < doc.formats.size(); ++k)
            if (doc.formats[i] == doc.formats[k])
                return QStringLiteral("formats %1 and %2 are the same").arg(i).arg(k);
    }
    return QString();
}

} // namespace fuzzsupport
