#include "forms/MessageBox.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QTextBoundaryFinder>

namespace forms {
namespace {

MessageInterceptor::Handler& activeHandler() {
    static MessageInterceptor::Handler handler;
    return handler;
}

MessageInterceptor::QuestionHandler& activeQuestionHandler() {
    static MessageInterceptor::QuestionHandler handler;
    return handler;
}

constexpr QChar kBreak(0x200B); // zero width space: a line may break here
// Lines of a message wrap at about this many average characters.
constexpr int kLineCharacters = 60;

bool isSeparator(QChar c) {
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// One run without blanks, with break opportunities so that no piece is wider than `width`.
QString breakRun(const QString& run, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(run) <= width)
        return run;
    QString out;
    int lineStart = 0; // in `out`, where the current piece began
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, run);
    int from = 0;
    for (int to = graphemes.toNextBoundary(); to != -1; to = graphemes.toNextBoundary()) {
        const QString cluster = run.mid(from, to - from);
        if (metrics.horizontalAdvance(out.mid(lineStart) + cluster) > width &&
            out.size() > lineStart) {
            // Too wide: break before this cluster, or after the piece's last separator.
            int cut = out.size();
            for (int i = out.size() - 1; i > lineStart; --i)
                if (isSeparator(out[i - 1])) {
                    cut = i;
                    break;
                }
            out.insert(cut, kBreak);
            lineStart = cut + 1;
        }
        out += cluster;
        from = to;
    }
    return out;
}

void prepare(QMessageBox& box, const QString& text, QWidget* parent) {
    box.setWindowTitle(QCoreApplication::applicationName());
    box.setTextFormat(Qt::PlainText);
    const QFontMetrics metrics(box.font());
    box.setText(breakLongRuns(text, metrics, metrics.averageCharWidth() * kLineCharacters));
    // A screen reader gets the text without the break marks.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        label->setAccessibleName(text);
    box.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
}

} // namespace

QString breakLongRuns(const QString& text, const QFontMetrics& metrics, int width) {
    QString out;
    out.reserve(text.size());
    int i = 0;
    while (i < text.size()) {
        if (text[i].isSpace()) {
            out += text[i++];
            continue;
        }
        int end = i;
        while (end < text.size() && !text[end].isSpace())
            ++end;
        out += breakRun(text.mid(i, end - i), metrics, width);
        i = end;
    }
    return out;
}

void showMessage(const QString& text, QWidget* parent) {
    if (activeHandler()) {
        activeHandler()(QCoreApplication::applicationName(), text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QString(), QString(), QMessageBox::Ok, parent);
    prepare(box, text, parent);
    box.exec();
}

bool askYesNo(const QString& text, QWidget* parent) {
    if (activeQuestionHandler())
        return activeQuestionHandler()(QCoreApplication::applicationName(), text);
    if (activeHandler()) {
        activeHandler()(QCoreApplication::applicationName(), text);
        return false;
    }
    QMessageBox box(QMessageBox::NoIcon, QString(), QString(), QMessageBox::Yes | QMessageBox::No,
                    parent);
    prepare(box, text, parent);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

MessageInterceptor::MessageInterceptor(Handler handler, QuestionHandler questions)
    : previous_(std::move(activeHandler())),
      previousQuestions_(std::move(activeQuestionHandler())) {
    activeHandler() = std::move(handler);
    activeQuestionHandler() = std::move(questions);
}

MessageInterceptor::~MessageInterceptor() {
    activeHandler() = std::move(previous_);
    activeQuestionHandler() = std::move(previousQuestions_);
}

} // namespace forms
