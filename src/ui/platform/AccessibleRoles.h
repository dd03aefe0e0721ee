#pragma once

class QString;
class QWidget;

namespace tutor::ui {

// These give a widget the role a reader should present it in. Call each before the widget is
// first shown or named: Qt keeps the accessible face it made first.

// Makes a window an alert for screen readers: they speak its title and description as soon as
// it shows, wherever the focus is.
void markAsAlert(QWidget* window);

// Makes a splitter's handle a separator that readers name, not an unknown object.
void markAsSeparator(QWidget* handle, const QString& name);

// Makes a line of text a live message: a reader hears it each time announce() is called on it
// (its name, then the message, kept in its accessible description), wherever the focus is.
void markAsLiveMessage(QWidget* line);
// Tells readers that a live message changed, if any reader is listening.
void announce(QWidget* line);

} // namespace tutor::ui
