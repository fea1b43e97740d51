// Any text a user can type or paste, saved as a document and read back: the input bytes are taken
// as UTF-8 (invalid sequences become U+FFFD), set as the document's text, written as RTF and read
// again. The paragraphs and the plain text must come back as they went in: one paragraph per line
// (LF, CR LF and a lone CR all end a line), control characters and very long lines kept; only NUL
// is left out, as RTF cannot carry it.
#include "questfiles/RichTextDocument.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>

using namespace questfiles;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    RichTextDocument document;
    document.setText(text);
    const QByteArray written = writeRtf(document.content());
    const RichText back = readRtf(written);

    // What the text says, line by line, independently of the model's own splitting; a line of
    // NUL characters alone is still a line, empty.
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = normalized.isEmpty() ? QStringList() : normalized.split(u'\n');
    for (QString& line : lines)
        line.remove(QChar(0));

    if (back.paragraphs.size() != std::size_t(lines.size()))
        fuzzsupport::fail("paragraph count after write -> read", QString::number(lines.size()),
                          QString::number(back.paragraphs.size()));
    for (std::size_t i = 0; i < back.paragraphs.size(); ++i)
        if (back.paragraphs[i].text != lines[qsizetype(i)])
            fuzzsupport::fail("a paragraph's text after write -> read", lines[qsizetype(i)],
                              back.paragraphs[i].text);
    for (const auto& p : back.paragraphs)
        for (const auto& span : p.spans)
            if (!(back.format(span) == CharFormat{}))
                fuzzsupport::fail("plain text came back formatted", QString(),
                                  fuzzsupport::describe(back));

    // Both ways of getting the text show each line separator as a line break.
    QString plain = lines.join(u'\n');
    plain.replace(QChar::LineSeparator, QLatin1Char('\n'));
    if (back.plainText() != plain)
        fuzzsupport::fail("readRtf(...).plainText() after write", plain, back.plainText());
    if (rtfToPlainText(written) != plain)
        fuzzsupport::fail("rtfToPlainText(...) after write", plain, rtfToPlainText(written));
    return 0;
}
