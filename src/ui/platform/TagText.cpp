/*
 * Keeps each object's tag text in a dynamic property named "tag"; a null object reads as empty and
 * is ignored when set.
 */
#include "ui/platform/TagText.h"

#include <QObject>
#include <QVariant>

namespace tutor::ui {

namespace {
constexpr const char* kTagProperty = "tag";
}

QString tagOf(const QObject* object)
{
    return object ? object->property(kTagProperty).toString() : QString();
}

void setTag(QObject* object, const QString& tag)
{
    if (object)
        object->setProperty(kTagProperty, tag);
}

} // namespace tutor::ui
