#pragma once

#include "RichTextModel.h"

#include <QByteArray>
#include <QDebug>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace fuzzsupport {

// Stops the fuzzer with both sides of a broken promise on stderr.
[[noreturn]] inline void fail(const char* what, const QString& expected, const QString& actual) {
    std::fprintf(stderr, "%s\n  expected: %s\n  actual:   %s\n", what,
                 qPrintable(QString::fromLatin1(expected.toUtf8().toPercentEncoding(" "))),
                 qPrintable(QString::fromLatin1(actual.toUtf8().toPercentEncoding(" "))));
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

// The same document told in its one canonical way: no empty runs, neighbouring runs of the same
// format joined. A reader may split or join runs without changing what the document says.
inline questfiles::RichText canonical(const questfiles::RichText& doc) {
    questfiles::RichText out;
    for (const auto& p : doc.paragraphs) {
        questfiles::Paragraph q;
        q.alignment = p.alignment;
        for (const auto& r : p.runs) {
            if (r.text.isEmpty())
                continue;
            if (!q.runs.empty() && q.runs.back().format == r.format)
                q.runs.back().text += r.text;
            else
                q.runs.push_back(r);
        }
        out.paragraphs.push_back(std::move(q));
    }
    return out;
}

} // namespace fuzzsupport
