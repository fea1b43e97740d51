// What the quest files layer makes of documents, written to files so that two builds can be
// compared byte for byte (bench/questfiles/same-output.sh):
//
//   document_outputs OUT_DIR FILE...
//       for each FILE, in OUT_DIR under the file's path with '/' made '%':
//         NAME.rtf        the document read and written again (readRtf, writeRtf)
//         NAME.saved      the document loaded and saved as the programs do (RichTextDocument),
//                         or the reason it does not load
//         NAME.txt        its plain text through the fast path (rtfToPlainText), UTF-8
//         NAME.model.txt  its plain text through the model, UTF-8
//         NAME.editor.rtf the document put into a QTextDocument, taken back and written, as an
//                         editor of Brindlemark saves it unchanged
//   document_outputs --bench-documents DIR
//       writes the generated documents of bench_rtf into DIR (KIND-BYTES.rtf)
#include "bench/questfiles/BenchDocuments.h"
#include "questfiles/QuestFileError.h"
#include "questfiles/RichTextDocument.h"
#include "questfiles/Rtf.h"
#include "questfiles/TextDocumentBridge.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstdio>

using namespace questfiles;

namespace {

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "document_outputs: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool writeBenchDocuments(const QString& dir) {
    QDir().mkpath(dir);
    for (int kind = benchdocs::Ascii; kind <= benchdocs::Format; ++kind)
        for (const int64_t size : benchdocs::Sizes) {
            const QString name = QStringLiteral("%1/%2-%3.rtf")
                                     .arg(dir, QString::fromLatin1(benchdocs::KindNames[kind]))
                                     .arg(size);
            if (!writeFile(name, benchdocs::document(benchdocs::Kind(kind), size)))
                return false;
        }
    return true;
}

bool writeOutputs(const QString& outDir, const QString& file) {
    QString flat = QDir::cleanPath(file);
    flat.replace(u'/', u'%');
    const QString base = outDir + u'/' + flat;

    QByteArray bytes;
    {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "document_outputs: cannot read %s\n", qPrintable(file));
            return false;
        }
        bytes = in.readAll();
    }
    const RichText doc = readRtf(bytes);
    bool ok = writeFile(base + QStringLiteral(".rtf"), writeRtf(doc)) &&
              writeFile(base + QStringLiteral(".txt"), rtfToPlainText(bytes).toUtf8()) &&
              writeFile(base + QStringLiteral(".model.txt"), doc.plainText().toUtf8());

    QTextDocument editor;
    fillTextDocument(doc, &editor);
    ok = ok && writeFile(base + QStringLiteral(".editor.rtf"), writeRtf(fromTextDocument(editor)));

    RichTextDocument document;
    const QString saved = base + QStringLiteral(".saved");
    try {
        document.setFileName(file);
        document.saveFile(saved);
    } catch (const QuestFileError& e) {
        ok = ok && writeFile(saved, QByteArrayLiteral("does not load: ") + e.reason().toUtf8());
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == QLatin1String("--bench-documents"))
        return writeBenchDocuments(args[1]) ? 0 : 1;
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: document_outputs OUT_DIR FILE... | --bench-documents DIR\n");
        return 2;
    }
    QDir().mkpath(args[0]);
    int status = 0;
    for (const QString& file : args.mid(1))
        if (!writeOutputs(args[0], file))
            status = 1;
    return status;
}
