#include "forms/Accessibility.h"

#include <QAccessibleWidget>
#include <QMenu>
#include <QWidget>

namespace forms {
namespace {

const char kRoleProperty[] = "forms_accessibleRole";
const char kHiddenProperty[] = "forms_accessibleHidden";

// A plain widget as Qt exposes it, except that its role may be set and children hidden from
// assistive technology are not among its children.
class FilteredWidget : public QAccessibleWidget {
public:
    explicit FilteredWidget(QWidget* widget) : QAccessibleWidget(widget) {}

    QAccessible::Role role() const override {
        const QVariant role = widget()->property(kRoleProperty);
        return role.isValid() ? QAccessible::Role(role.toInt()) : QAccessibleWidget::role();
    }

    int childCount() const override { return int(children().size()); }

    QAccessibleInterface* child(int index) const override {
        const QWidgetList list = children();
        return index >= 0 && index < list.size()
                   ? QAccessible::queryAccessibleInterface(list[index])
                   : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child)
            return -1;
        return int(children().indexOf(qobject_cast<QWidget*>(child->object())));
    }

private:
    // The children Qt lists for a widget (no windows, no menus), less the hidden ones.
    QWidgetList children() const {
        QWidgetList list;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child && !child->isWindow() && !qobject_cast<QMenu*>(child) &&
                !child->property(kHiddenProperty).toBool())
                list.append(child);
        }
        return list;
    }
};

// Qt asks the installed factories for each class of an object, most derived first, before its
// own. A widget that reaches "QWidget" has no interface of its own class and gets the plain one,
// which this replaces.
QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (className != QLatin1String("QWidget") || !object || !object->isWidgetType())
        return nullptr;
    return new FilteredWidget(static_cast<QWidget*>(object));
}

// Installed when the first window asks for it: after QApplication's own factory, so that this one
// is asked first.
void installFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

void exposeAsWindow(QWidget* window, QAccessible::Role role) {
    installFactory();
    window->setProperty(kRoleProperty, int(role));
}

void setCaption(QWidget* window, const QString& caption) {
    if (window->windowTitle() == caption)
        return;
    window->setWindowTitle(caption);
    QAccessibleEvent changed(window, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void hideFromAccessibility(QWidget* widget) {
    installFactory();
    widget->setProperty(kHiddenProperty, true);
}

} // namespace forms
