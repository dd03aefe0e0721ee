#pragma once

#include <vector>

#include <QFont>
#include <QPointer>
#include <QSize>

class QWidget;

namespace tutor::ui {

// Fonts of a screen whose geometry Qt layouts look after. Every control keeps a design font
// (its font at the screen's design size on a 96 dpi screen) and is shown at that size times
// the core's form font factor (formFontFactor, the rule FormResize uses), which never goes
// below kScreenMinimumFontRatio of the design. Fonts are always worked out from the design,
// never from the last pass, so they come back exactly with the window.
class ScreenFontScale {
public:
    ScreenFontScale(QWidget* form, QSize designSize);

    // Takes the present font of every control of the form as its design font, except the
    // controls given (they scale themselves) and what FormResize leaves alone too: menus and
    // other windows. Call it once the screen is built, before the first update().
    void captureDesignFonts(const std::vector<QWidget*>& except = {});
    // Gives a control a new design font and shows it at the present scale.
    void setDesignFont(QWidget* control, const QFont& designFont);
    // The design font recorded for a control (its present font when none is).
    QFont designFont(const QWidget* control) const;

    // Grown fonts raise what the layouts need. Were the window's minimum size to follow it, a
    // window grown once could never be made smaller again; the minimum is held at the design
    // size times kScreenMinimumFontRatio instead (the fonts reach their floor there). Call it
    // once the form has its layout.
    void holdMinimumSize();

    // Works the factor out from the form's present size and screen and sets every font.
    // False when the factor did not change (or the form is minimised): nothing was set.
    bool update();

    // Point sizes are multiplied by factor(); pixel measures by ratio() (the factor without
    // the resolution correction: point sizes already follow the resolution).
    double factor() const { return m_factor; }
    double ratio() const { return m_ratio; }
    QSize designSize() const { return m_design; }
    QFont scaled(const QFont& designFont) const;

private:
    struct Entry {
        QPointer<QWidget> control;
        QFont design;
    };

    QWidget* m_form;
    QSize m_design;
    double m_factor = 1.0;
    double m_ratio = 1.0;
    std::vector<Entry> m_entries;
};

} // namespace tutor::ui
