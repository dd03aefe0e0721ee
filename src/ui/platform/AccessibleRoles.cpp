#include "ui/platform/AccessibleRoles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace tutor::ui {

namespace {

constexpr const char* kAlertProperty = "tutorAccessibleAlert";

// Qt gives a dialog the dialog role, which readers do not speak unless it takes the focus;
// the feedback box must be heard while the focus stays on the exercise.
QAccessibleInterface* alertFactory(const QString&, QObject* object)
{
    if (object && object->isWidgetType() && object->property(kAlertProperty).toBool())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
    return nullptr;
}

} // namespace

void markAsAlert(QWidget* window)
{
    static const bool installed = [] {
        QAccessible::installFactory(alertFactory);
        return true;
    }();
    (void)installed;
    window->setProperty(kAlertProperty, true);
}

} // namespace tutor::ui
