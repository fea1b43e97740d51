#pragma once

#include "questfiles/Rtf.h"

#include <QByteArray>
#include <QDebug>
#include <QString>

#include <cstdio>
#include <cstdlib>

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
        for (const auto& r : p.runs) {
            const auto& f = r.format;
            out += QStringLiteral("<%1|%2|%3%4%5%6|%7>")
                       .arg(f.family)
                       .arg(f.pointSize)
                       .arg(f.bold ? "b" : "")
                       .arg(f.italic ? "i" : "")
                       .arg(f.underline ? "u" : "")
                       .arg(f.strikeOut ? "s" : "")
                       .arg(f.color ? QString::number(*f.color, 16) : QStringLiteral("auto"));
            out += r.text;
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

// The same document told in its one canonical way: no empty runs, neighbouring runs of the same
// format joined, text as writable() and family names as familyName() give them. A reader may split
// or join runs without changing what the document says.
inline questfiles::RichText canonical(const questfiles::RichText& doc) {
    questfiles::RichText out;
    for (const auto& p : doc.paragraphs) {
        questfiles::Paragraph q;
        q.alignment = p.alignment;
        for (const auto& r : p.runs) {
            const QString text = writable(r.text);
            if (text.isEmpty())
                continue;
            questfiles::CharFormat format = r.format;
            format.family = familyName(format.family);
            if (!q.runs.empty() && q.runs.back().format == format)
                q.runs.back().text += text;
            else
                q.runs.push_back({text, format});
        }
        out.paragraphs.push_back(std::move(q));
    }
    return out;
}

} // namespace fuzzsupport
