#pragma once

class QWidget;

namespace tutor {

class SystemMessages;

} // namespace tutor

namespace tutor::ui {

// One proportional layout pass over a form (see the core's FormResize): every named child
// control is scaled from the size in the form's tag to the form's present inner size, as
// its own tag allows. Call it from the form's resize event (and after loading). Controls
// are the form's descendants with an object name, excluding Qt's own inner parts ("qt_"
// names) and whatever sits inside them.
//
// messages may be null (nothing is logged then). Returns false when nothing was done.
bool FormResize(QWidget* form, SystemMessages* messages);

} // namespace tutor::ui
