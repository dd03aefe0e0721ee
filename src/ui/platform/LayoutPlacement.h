#pragma once

class QWidget;

namespace tutor {

class SystemMessages;

} // namespace tutor

namespace tutor::ui {

// Centres inner on outer: inside it when outer is inner's container, on top of it when the
// two are siblings. Size unchanged.
void CenterControlInControl(QWidget* inner, QWidget* outer, SystemMessages* messages = nullptr);

// Moves the mouse pointer to the centre of a control of the form, to put it on what the
// learner is to use next.
void SetCursorOnMe(QWidget* form, QWidget* control, SystemMessages* messages = nullptr);

} // namespace tutor::ui
