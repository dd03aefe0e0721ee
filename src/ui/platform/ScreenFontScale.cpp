#include "ui/platform/ScreenFontScale.h"

#include <algorithm>

#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>

#include "layout/FormLayout.h"

namespace tutor::ui {

namespace {

constexpr double kDesignDpi = 96;

// Menus have no box to scale, other windows have their own layout, and Qt's inner parts
// ("qt_" names) follow the control they belong to.
bool scalesWithForm(const QWidget* w, const QWidget* form)
{
    for (const QWidget* p = w; p && p != form; p = p->parentWidget()) {
        if (p->isWindow() || qobject_cast<const QMenuBar*>(p) || qobject_cast<const QMenu*>(p))
            return false;
        if (p->objectName().startsWith(QLatin1String("qt_")))
            return false;
    }
    return true;
}

} // namespace

ScreenFontScale::ScreenFontScale(QWidget* form, QSize designSize)
    : m_form(form)
    , m_design(designSize)
{
}

void ScreenFontScale::captureDesignFonts(const std::vector<QWidget*>& except)
{
    for (QWidget* w : m_form->findChildren<QWidget*>()) {
        if (!scalesWithForm(w, m_form) || std::find(except.begin(), except.end(), w) != except.end())
            continue;
        setDesignFont(w, w->font());
    }
}

void ScreenFontScale::setDesignFont(QWidget* control, const QFont& designFont)
{
    if (!control)
        return;
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [control](const Entry& e) { return e.control == control; });
    if (it == m_entries.end())
        it = m_entries.insert(m_entries.end(), Entry{control, designFont});
    else
        it->design = designFont;
    control->setFont(scaled(designFont));
}

QFont ScreenFontScale::designFont(const QWidget* control) const
{
    for (const Entry& e : m_entries)
        if (e.control == control)
            return e.design;
    return control ? control->font() : QFont();
}

QFont ScreenFontScale::scaled(const QFont& designFont) const
{
    QFont f = designFont;
    if (designFont.pointSizeF() > 0) // fonts sized in pixels are left as they are
        f.setPointSizeF(designFont.pointSizeF() * m_factor);
    return f;
}

void ScreenFontScale::holdMinimumSize()
{
    if (QLayout* layout = m_form->layout())
        layout->setSizeConstraint(QLayout::SetNoConstraint);
    QSize least(qRound(m_design.width() * kScreenMinimumFontRatio), qRound(m_design.height() * kScreenMinimumFontRatio));
    // A screen of ordinary size made small by a large scale factor (a 1920 x 1080 laptop at
    // twice the scale has 960 x 540 to show) still holds the whole window: it gives up room
    // around the text, never the text's size. A screen that is small in pixels keeps the floor.
    if (const QScreen* screen = m_form->screen()) {
        const QSize area = screen->availableGeometry().size();
        const QSize pixels = area * screen->devicePixelRatio();
        if (pixels.width() >= 1024 && pixels.height() >= 720)
            least = least.boundedTo(area);
    }
    m_form->setMinimumSize(least);
}

bool ScreenFontScale::update()
{
    if (m_form->isMinimized())
        return false;
    const QScreen* screen = m_form->screen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : kDesignDpi;
    const double factor = formFontFactor(m_design.width(), m_design.height(), m_form->width(), m_form->height(), dpi,
                                         kScreenMinimumFontRatio);
    if (factor == m_factor)
        return false;
    m_factor = factor;
    m_ratio = factor * dpi / kDesignDpi;
    std::erase_if(m_entries, [](const Entry& e) { return e.control.isNull(); });
    for (const Entry& e : m_entries)
        e.control->setFont(scaled(e.design));
    return true;
}

} // namespace tutor::ui
