/*
 * Applies a colour scheme to the whole application and answers colour questions for screens that
 * paint their own colours. The first apply() saves the application's palette and style sheet. A
 * scheme that has colours then gets a palette built from them, plus extra style-sheet rules added
 * after the saved sheet. The standard scheme, which has no colours, restores the saved palette and
 * sheet. changed() is emitted only when the scheme differs from the previous one. The free
 * functions convert colours and map a requested colour through the current scheme, returning it
 * unchanged in the standard look.
 */
#include "ui/platform/ColourSchemeQt.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QWidget>

namespace tutor::ui {

namespace {

// These are saved once, by the first apply() that finds a QApplication and before anything has
// been changed. Every later return to the standard look restores from them.
QPalette g_standardPalette;
QString g_standardStyleSheet;

QPalette schemePalette(const SchemeColours& c)
{
    const QColor text = toQColor(c.text);
    const QColor back = toQColor(c.background);
    QPalette p;
    // All three colour groups are set, so inactive windows look the same as active ones. Only the
    // disabled group's text roles take the disabled colour.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor ink = group == QPalette::Disabled ? toQColor(c.disabledText) : text;
        p.setColor(group, QPalette::Window, back);
        p.setColor(group, QPalette::WindowText, ink);
        p.setColor(group, QPalette::Base, back);
        p.setColor(group, QPalette::AlternateBase, back);
        p.setColor(group, QPalette::Text, ink);
        p.setColor(group, QPalette::Button, back);
        p.setColor(group, QPalette::ButtonText, ink);
        p.setColor(group, QPalette::BrightText, toQColor(c.emphasis));
        p.setColor(group, QPalette::ToolTipBase, back);
        // Tool-tip text uses the normal text colour, even in the disabled group.
        p.setColor(group, QPalette::ToolTipText, text);
        p.setColor(group, QPalette::PlaceholderText, toQColor(c.disabledText));
        p.setColor(group, QPalette::Highlight, toQColor(c.selectionBackground));
        p.setColor(group, QPalette::HighlightedText, toQColor(c.selectionText));
        p.setColor(group, QPalette::Link, toQColor(c.emphasis));
        p.setColor(group, QPalette::LinkVisited, toQColor(c.emphasis));
        // The bevels of frames and buttons: the border colour, so every edge shows.
        p.setColor(group, QPalette::Light, toQColor(c.border));
        // Midlight is the only bevel role not given the border colour.
        p.setColor(group, QPalette::Midlight, back);
        p.setColor(group, QPalette::Mid, toQColor(c.border));
        p.setColor(group, QPalette::Dark, toQColor(c.border));
        p.setColor(group, QPalette::Shadow, toQColor(c.border));
    }
    return p;
}

// Edges for buttons, boxes and menus, which the palette alone leaves faint or invisible on black.
QString schemeStyleSheet(const SchemeColours& c)
{
    // name() returns the colour as "#rrggbb", a form the style sheet accepts.
    const QString border = toQColor(c.border).name();
    const QString back = toQColor(c.background).name();
    const QString text = toQColor(c.text).name();
    const QString sel = toQColor(c.selectionBackground).name();
    const QString selText = toQColor(c.selectionText).name();
    // The placeholders map as follows: %1 background, %2 text, %3 border, %4 selection background,
    // %5 selection text, %6 disabled text.
    return QStringLiteral(
               "QPushButton, QToolButton { background: %1; color: %2; border: 2px solid %3; }"
               "QPushButton:default { border: 3px solid %3; }"
               "QPushButton:disabled, QToolButton:disabled { color: %6; border: 2px dashed %6; }"
               "QMenuBar, QMenu { background: %1; color: %2; }"
               "QMenuBar::item:selected, QMenu::item:selected { background: %4; color: %5; }"
               "QMenu { border: 2px solid %3; }"
               "QToolTip { background: %1; color: %2; border: 1px solid %3; }"
               "QLineEdit, QTextEdit, QPlainTextEdit, QTextBrowser, QListWidget, QListView, QTreeView,"
               " QTableView, QComboBox, QSpinBox { background: %1; color: %2; border: 1px solid %3; }"
               // A framed list leaves its text less room beside the arrow than the plain one.
               "QComboBox { min-width: 3em; padding: 1px 4px; }"
               "QComboBox QAbstractItemView { background: %1; color: %2; selection-background-color: %4;"
               " selection-color: %5; }"
               "QHeaderView::section { background: %1; color: %2; border: 1px solid %3; }"
               // Ticks and dots: a framed box, filled with the selection colour when chosen.
               "QRadioButton::indicator, QCheckBox::indicator { border: 2px solid %3; background: %1; }"
               "QRadioButton::indicator { border-radius: 8px; }"
               "QRadioButton::indicator:checked, QCheckBox::indicator:checked { background: %4;"
               " border: 4px double %3; }")
        .arg(back, text, border, sel, selText, toQColor(c.disabledText).name());
}

} // namespace

ColourSchemeQt& ColourSchemeQt::instance()
{
    // The instance is created on the first call and is never deleted.
    static ColourSchemeQt* one = new ColourSchemeQt;
    return *one;
}

void ColourSchemeQt::apply(ColourScheme scheme)
{
    // Without a QApplication (for example, only a QCoreApplication), nothing is saved or applied
    // and the scheme stays as it was.
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    if (!m_savedStandard) {
        g_standardPalette = QApplication::palette();
        g_standardStyleSheet = app->styleSheet();
        m_savedStandard = true;
    }
    // The comparison is made before m_scheme is overwritten. Re-applying the same scheme still
    // resets the palette and sheet, but emits nothing.
    const bool same = scheme == m_scheme;
    m_scheme = scheme;
    m_colours = schemeColours(scheme);
    if (m_colours) {
        QApplication::setPalette(schemePalette(*m_colours));
        // The scheme's rules come after the saved sheet, so where rules of equal specificity
        // clash, the scheme's rules win.
        app->setStyleSheet(g_standardStyleSheet + schemeStyleSheet(*m_colours));
    } else {
        QApplication::setPalette(g_standardPalette);
        app->setStyleSheet(g_standardStyleSheet);
    }
    if (!same)
        emit changed();
}

QColor toQColor(Colour c)
{
    // The resulting colour is opaque.
    return QColor(c.r, c.g, c.b);
}

Colour toColour(const QColor& c)
{
    // QColor's red, green and blue values are 0–255, so each fits in a uint8_t; alpha is dropped.
    return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
            static_cast<std::uint8_t>(c.blue())};
}

DrawnPair schemed(const QColor& text, const QColor& background)
{
    const auto& colours = ColourSchemeQt::instance().colours();
    // In the standard look, the pair is returned as given.
    if (!colours)
        return {text, background};
    const ColourPair pair = schemePairFor(*colours, toColour(text), toColour(background));
    return {toQColor(pair.text), toQColor(pair.background)};
}

QColor schemedText(const QColor& text)
{
    const auto& colours = ColourSchemeQt::instance().colours();
    if (!colours)
        return text;
    // The text is matched against a white background to choose its scheme colour.
    return toQColor(schemePairFor(*colours, toColour(text), {255, 255, 255}).text);
}

QColor schemedBorder(const QColor& standard)
{
    const auto& colours = ColourSchemeQt::instance().colours();
    // Border and warning colours come straight from the scheme, with no matching against the given
    // colour.
    return colours ? toQColor(colours->border) : standard;
}

QColor schemedWarning(const QColor& standard)
{
    const auto& colours = ColourSchemeQt::instance().colours();
    return colours ? toQColor(colours->warning) : standard;
}

} // namespace tutor::ui
