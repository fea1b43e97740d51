// Helper program for the document tests, run as a separate process:
//   questfiles_helper save-loop PATH   saves two large documents to PATH in turn, for ever, after
//                                      printing "ready", and "saved" after each save; the test
//                                      kills it at random moments
//   questfiles_helper load PATH        loads PATH and prints what the document then holds
#include "questfiles/QuestFileError.h"
#include "questfiles/RichTextDocument.h"
#include "tests/questfiles/TestDocuments.h"

#include <cstdio>
#include <cstring>

using namespace questfiles;

namespace {

// Large enough that a save takes a while, so that kills land in the middle of one.
constexpr int kParagraphs = 6000;

int saveLoop(const QString& path) {
    RichTextDocument a;
    a.setContent(testdocs::largeDocument(1, kParagraphs));
    RichTextDocument b;
    b.setContent(testdocs::largeDocument(2, kParagraphs));
    std::puts("ready");
    std::fflush(stdout);
    for (unsigned i = 0;; ++i) {
        try {
            (i % 2 ? a : b).saveFile(path);
            std::puts("saved");
            std::fflush(stdout);
        } catch (const QuestFileError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 3;
        }
    }
}

int load(const QString& path) {
    RichTextDocument doc;
    doc.setText(QStringLiteral("before"));
    try {
        doc.setFileName(path);
    } catch (const QuestFileError& e) {
        std::printf("error|%s|%s|%s\n", qPrintable(e.path()), qPrintable(doc.fileName()),
                    qPrintable(doc.text()));
        return 3;
    }
    std::printf("loaded|%s|%s\n", qPrintable(doc.fileName()), qPrintable(doc.text()));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "save-loop") == 0)
        return saveLoop(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], "load") == 0)
        return load(QString::fromLocal8Bit(argv[2]));
    std::fprintf(stderr, "usage: questfiles_helper save-loop|load PATH\n");
    return 2;
}
