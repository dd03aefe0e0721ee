/*
 * Connects a Qt form to the tutor::FormResize layout engine. It collects the form's tag, inner and
 * outer size in twips, and screen DPI, plus each named control's kind, tag, geometry and font
 * size, then runs the engine. If the engine does not bail out, the form is grown if needed, then
 * all fonts are set, and then all geometries. Exact unrounded geometry and font sizes are stored
 * as widget properties, so repeated passes do not drift. The form's tag is written back at the
 * end.
 */
#include "ui/platform/LayoutFormResize.h"

#include <QComboBox>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QRectF>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include <vector>

#include "app/SystemMessages.h"
#include "layout/FormLayout.h"
#include "layout/Twips.h"
#include "ui/platform/TagText.h"
#include "ui/platform/TextCodec.h"

namespace tutor::ui {

using ui::toQString;
using ui::fromQString;

namespace {

// Unrounded geometry of the last pass, so repeated passes do not gather rounding errors.
constexpr const char* kExactGeometry = "layoutExactGeometry";
// A control's font at the design size, and the size the last pass gave it: a font changed
// since (by the screen itself) becomes the new design.
constexpr const char* kDesignFont = "layoutDesignFont";
// The font size actually set by the last pass, compared against the control's current size on the
// next pass.
constexpr const char* kFontSet = "layoutFontSet";

// A widget counts as the form's own only if every widget from it up to the form has a name that
// does not start with "qt_" and none of them is a separate window.
bool isOwnControl(const QWidget* w, const QWidget* form)
{
    for (const QWidget* p = w; p && p != form; p = p->parentWidget()) {
        if (p->isWindow())
            return false;
        const QString name = p->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            return false;
    }
    return true;
}

LayoutControl::Kind kindOf(const QWidget* w)
{
    // Menus, menu bars and separator lines are collected but never moved or resized.
    if (qobject_cast<const QMenuBar*>(w) || qobject_cast<const QMenu*>(w))
        return LayoutControl::Kind::Untouched;
    if (const auto* frame = qobject_cast<const QFrame*>(w)) {
        const QFrame::Shape shape = frame->frameShape();
        if (shape == QFrame::HLine || shape == QFrame::VLine)
            return LayoutControl::Kind::Untouched;
    }
    // A drop-down's height is taken from its font, not from the engine; see below.
    if (qobject_cast<const QComboBox*>(w))
        return LayoutControl::Kind::DropDown;
    return LayoutControl::Kind::Ordinary;
}

QRectF exactGeometry(const QWidget* w)
{
    const QVariant stored = w->property(kExactGeometry);
    // The stored rectangle is used only while it still rounds to the current geometry. If
    // something else has moved the widget, its real geometry wins.
    if (stored.isValid()) {
        const QRectF exact = stored.toRectF();
        if (exact.toRect() == w->geometry())
            return exact;
    }
    return QRectF(w->geometry());
}

} // namespace

bool FormResize(QWidget* form, SystemMessages* messages)
{
    if (!form)
        return false;
    LayoutForm layout;
    // The tag is read here and written back with setTag after a successful pass.
    layout.tag = fromQString(tagOf(form));
    layout.innerWidth = pixelsToTwips(form->width());
    layout.innerHeight = pixelsToTwips(form->height());
    const QRect frame = form->frameGeometry();
    layout.outerWidth = pixelsToTwips(frame.width());
    layout.outerHeight = pixelsToTwips(frame.height());
    layout.minimised = form->isMinimized();
    const QScreen* screen = form->screen();
    // With no screen, 96 DPI is assumed.
    layout.dpi = screen ? screen->logicalDotsPerInchX() : 96;

    std::vector<QWidget*> widgets;
    std::vector<LayoutControl> controls;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!isOwnControl(w, form))
            continue;
        LayoutControl c;
        c.kind = kindOf(w);
        c.tag = fromQString(tagOf(w));
        const QRectF g = exactGeometry(w);
        c.left = pixelsToTwips(g.x());
        c.top = pixelsToTwips(g.y());
        c.width = pixelsToTwips(g.width());
        c.height = pixelsToTwips(g.height());
        c.fontSize = w->font().pointSizeF(); // -1 for pixel-sized fonts: left alone
        // The design size is passed on only while the font still matches what the last pass set. A
        // font changed since is treated as the new design size, and designFontSize is left unset.
        if (w->property(kFontSet).isValid() && w->property(kFontSet).toDouble() == c.fontSize)
            c.designFontSize = w->property(kDesignFont).toDouble();
        widgets.push_back(w);
        controls.push_back(c);
    }

    const FormResizeOutcome outcome = tutor::FormResize(layout, controls);
    // Without a size tag, nothing on the form changes. A log message is written only when messages
    // is given.
    if (outcome == FormResizeOutcome::NoSizeTag) {
        if (messages)
            messages->SysMsg(kFormResizeNoTagMessage, kLog);
        return false;
    }
    if (outcome == FormResizeOutcome::Minimised)
        return false;

    // Adding 0.999 rounds the minimum up, so 400.2 pixels becomes 401 and the frame is never a
    // pixel short.
    const QSize minimumOuter(static_cast<int>(twipsToPixels(layout.outerWidth) + 0.999),
                             static_cast<int>(twipsToPixels(layout.outerHeight) + 0.999));
    // The form is grown by the frame's shortfall in each direction and never shrunk here.
    if (frame.width() < minimumOuter.width() || frame.height() < minimumOuter.height())
        form->resize(form->width() + minimumOuter.width() - frame.width(),
                     form->height() + minimumOuter.height() - frame.height());

    // Fonts first, all from their values before the pass, and every size set explicitly: a
    // font set on a container would otherwise reach its children through inheritance.
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        QWidget* w = widgets[i];
        const LayoutControl& c = controls[i];
        // Pixel-sized fonts (size -1) and any size of zero or less are left alone.
        if (c.fontSize > 0) {
            QFont f = w->font();
            f.setPointSizeF(c.fontSize);
            w->setFont(f);
            // The font's actual size after setting is stored, and this is what the next pass
            // compares against.
            w->setProperty(kFontSet, w->font().pointSizeF());
            if (c.designFontSize > 0)
                w->setProperty(kDesignFont, c.designFontSize);
        }
    }
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        QWidget* w = widgets[i];
        const LayoutControl& c = controls[i];
        const QRectF exact(twipsToPixels(c.left), twipsToPixels(c.top), twipsToPixels(c.width), twipsToPixels(c.height));
        // Untouched controls keep their geometry and stored exact geometry.
        if (c.kind == LayoutControl::Kind::Untouched)
            continue;
        QRect rounded = exact.toRect();
        // sizeHint reflects the font set in the loop above, which is why all fonts are set before
        // any geometry.
        if (c.kind == LayoutControl::Kind::DropDown)
            rounded.setHeight(w->sizeHint().height()); // follows its font
        // Geometry is set only when it differs, so unchanged controls get no resize.
        if (rounded != w->geometry())
            w->setGeometry(rounded);
        // For a drop-down, the stored exact height is its rounded font-based height, since its
        // height does not come from the engine.
        const double exactHeight = c.kind == LayoutControl::Kind::DropDown ? rounded.height() : exact.height();
        w->setProperty(kExactGeometry, QRectF(exact.topLeft(), QSizeF(exact.width(), exactHeight)));
    }
    setTag(form, toQString(layout.tag));
    return true;
}

} // namespace tutor::ui
