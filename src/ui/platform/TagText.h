#pragma once

#include <QString>

class QObject;

namespace tutor::ui {

// Every form and control carries a tag text: an option string that steers the proportional
// layout ("width=8355;height=3750" on a form, "stretch=false" on a control).
QString tagOf(const QObject* object);
void setTag(QObject* object, const QString& tag);

} // namespace tutor::ui
