#pragma once

#include <QString>
#include <functional>

class QFontMetrics;
class QWidget;

namespace forms {

// Every message to the user: a modal box with an OK button only, titled with the program's name
// (QCoreApplication::applicationName()). Returns when the user has pressed OK. Long texts wrap:
// a run without blanks that is wider than a line (a long path) breaks after its separators, or
// anywhere if it must.
void showMessage(const QString& text, QWidget* parent = nullptr);

// A question with Yes and No, titled like every message; No is the default button, and Escape
// answers No. Returns true for Yes.
bool askYesNo(const QString& text, QWidget* parent = nullptr);

// The text as the boxes show it: a zero-width break opportunity inserted where a run without
// blanks is wider than `width` pixels, after a path separator where there is one.
QString breakLongRuns(const QString& text, const QFontMetrics& metrics, int width);

// The seam tests use: while a MessageInterceptor lives, messages go to its handler instead of a
// real modal box; the handler's return stands for the user pressing OK. Questions go to the
// question handler, whose result is the answer; without one they go to the message handler and
// are answered No.
class MessageInterceptor {
public:
    using Handler = std::function<void(const QString& title, const QString& text)>;
    using QuestionHandler = std::function<bool(const QString& title, const QString& text)>;
    explicit MessageInterceptor(Handler handler, QuestionHandler questions = {});
    ~MessageInterceptor();
    MessageInterceptor(const MessageInterceptor&) = delete;
    MessageInterceptor& operator=(const MessageInterceptor&) = delete;

private:
    Handler previous_;
    QuestionHandler previousQuestions_;
};

} // namespace forms
