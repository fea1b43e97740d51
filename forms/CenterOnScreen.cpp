#include "forms/CenterOnScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace forms {
namespace {

QScreen* screenOf(const QWidget* window) {
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

} // namespace

void centerOnScreen(QWidget* window) {
    QScreen* screen = screenOf(window);
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void fitIntoScreen(QWidget* window) {
    QScreen* screen = screenOf(window);
    if (!screen)
        return;
    const QSize frame = window->frameGeometry().size() - window->size();
    const QSize room = screen->availableGeometry().size() - frame;
    const QSize fitted = window->size().boundedTo(room).expandedTo(QSize(1, 1));
    if (fitted != window->size())
        window->setFixedSize(fitted);
}

} // namespace forms
