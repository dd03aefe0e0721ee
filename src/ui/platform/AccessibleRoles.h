#pragma once

class QWidget;

namespace tutor::ui {

// Makes a window an alert for screen readers: they speak its title and description as soon as
// it shows, wherever the focus is. Call before the window first shows.
void markAsAlert(QWidget* window);

} // namespace tutor::ui
