#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace forms {

// Every message to the user: a modal box with an OK button only, titled with the program's name
// (QCoreApplication::applicationName()). Returns when the user has pressed OK.
void showMessage(const QString& text, QWidget* parent = nullptr);

// The seam tests use: while a MessageInterceptor lives, messages go to its handler instead of a
// real modal box; the handler's return stands for the user pressing OK.
class MessageInterceptor {
public:
    using Handler = std::function<void(const QString& title, const QString& text)>;
    explicit MessageInterceptor(Handler handler);
    ~MessageInterceptor();
    MessageInterceptor(const MessageInterceptor&) = delete;
    MessageInterceptor& operator=(const MessageInterceptor&) = delete;

private:
    Handler previous_;
};

} // namespace forms
