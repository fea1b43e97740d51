#include "MessageBox.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace forms {
namespace {

MessageInterceptor::Handler& activeHandler() {
    static MessageInterceptor::Handler handler;
    return handler;
}

} // namespace

void showMessage(const QString& text, QWidget* parent) {
    const QString title = QCoreApplication::applicationName();
    if (activeHandler()) {
        activeHandler()(title, text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    box.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    box.exec();
}

MessageInterceptor::MessageInterceptor(Handler handler) : previous_(std::move(activeHandler())) {
    activeHandler() = std::move(handler);
}

MessageInterceptor::~MessageInterceptor() {
    activeHandler() = std::move(previous_);
}

} // namespace forms
