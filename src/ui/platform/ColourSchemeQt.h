#pragma once

#include <QColor>
#include <QObject>
#include <QString>

#include <optional>

#include "layout/ColourSchemes.h"

class QWidget;

namespace tutor::ui {

// The look of every screen, applied through the application's palette and style sheet. The
// standard look leaves the program's own colours untouched; a high-contrast scheme replaces
// them. Screens that draw their own colours ask here what to draw with.
class ColourSchemeQt : public QObject {
    Q_OBJECT
public:
    static ColourSchemeQt& instance();

    void apply(ColourScheme scheme);
    ColourScheme scheme() const { return m_scheme; }
    // The scheme's colours, or nothing for the standard look.
    const std::optional<SchemeColours>& colours() const { return m_colours; }

signals:
    void changed();

private:
    ColourSchemeQt() = default;
    ColourScheme m_scheme = ColourScheme::Standard;
    std::optional<SchemeColours> m_colours;
    bool m_savedStandard = false;
};

QColor toQColor(Colour c);
Colour toColour(const QColor& c);

// What to draw text of the given colour on the given background with, in the scheme in use:
// the colours themselves in the standard look.
struct DrawnPair {
    QColor text;
    QColor background;
};
DrawnPair schemed(const QColor& text, const QColor& background);
// Text on the window's own background.
QColor schemedText(const QColor& text);
// The screen's frame and focus mark colour: the given one in the standard look.
QColor schemedBorder(const QColor& standard);
// A warning's colour.
QColor schemedWarning(const QColor& standard);

} // namespace tutor::ui
