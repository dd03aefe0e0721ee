/*
 * Places one control relative to another and moves the mouse pointer onto a control, using the
 * layout core's centring arithmetic; a null widget is logged through messages when given, and
 * nothing moves.
 */
#include "ui/platform/LayoutPlacement.h"

#include <QCursor>
#include <QWidget>

#include "app/SystemMessages.h"
#include "layout/FormLayout.h"

namespace tutor::ui {

void CenterControlInControl(QWidget* inner, QWidget* outer, SystemMessages* messages)
{
    if (!inner || !outer) {
        if (messages)
            messages->SysMsg("Error in CenterControlInControl() :91:Object variable not set,,", kLog);
        return;
    }
    // A child's position is in its parent's coordinates, which start at zero, so only sizes
    // matter; a sibling shares the parent's coordinates, so outer's position is passed too.
    if (inner->parentWidget() == outer) {
        const LayoutPoint p = centreInside(inner->width(), inner->height(), outer->width(), outer->height());
        inner->move(static_cast<int>(p.left), static_cast<int>(p.top));
    } else {
        const LayoutPoint p = centreOnSibling(inner->width(), inner->height(), outer->x(), outer->y(), outer->width(),
                                              outer->height());
        inner->move(static_cast<int>(p.left), static_cast<int>(p.top));
    }
}

void SetCursorOnMe(QWidget* form, QWidget* control, SystemMessages* messages)
{
    if (!form || !control) {
        if (messages)
            messages->SysMsg("Error in SetCursorOnMe : Object variable not set,,", kLog);
        return;
    }
    // The centre is mapped from the control's own coordinates to the screen, since the cursor
    // position is global; form is only checked for null.
    QCursor::setPos(control->mapToGlobal(QPoint(control->width() / 2, control->height() / 2)));
}

} // namespace tutor::ui
