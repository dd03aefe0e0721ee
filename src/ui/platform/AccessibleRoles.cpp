#include "ui/platform/AccessibleRoles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace tutor::ui {

namespace {

constexpr const char* kRoleProperty = "tutorAccessibleRole";

// Qt gives a dialog the dialog role, which readers do not speak unless it takes the focus;
// the feedback box must be heard while the focus stays on the exercise. A live message line
// is a notification: Qt 6.4 has no announcement of its own, and readers speak a notification
// that shows (an alert that is not a window they pass over).
QAccessibleInterface* roleFactory(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    const QVariant role = object->property(kRoleProperty);
    if (!role.isValid())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), static_cast<QAccessible::Role>(role.toInt()));
}

void giveRole(QWidget* widget, QAccessible::Role role)
{
    static const bool installed = [] {
        QAccessible::installFactory(roleFactory);
        return true;
    }();
    (void)installed;
    widget->setProperty(kRoleProperty, static_cast<int>(role));
}

} // namespace

void markAsAlert(QWidget* window)
{
    giveRole(window, QAccessible::AlertMessage);
}

void markAsSeparator(QWidget* handle, const QString& name)
{
    giveRole(handle, QAccessible::Separator);
    handle->setAccessibleName(name);
}

void markAsLiveMessage(QWidget* line)
{
    giveRole(line, QAccessible::Notification);
}

void announce(QWidget* line)
{
    if (!QAccessible::isActive() || !line->isVisible())
        return;
    QAccessibleEvent shown(line, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace tutor::ui
