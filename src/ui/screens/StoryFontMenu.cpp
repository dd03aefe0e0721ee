/*
 * Asks for a story font through the system font dialog, preset with the box's design font, and
 * returns the family together with a whole point size.
 */
#include "ui/screens/StoryFontMenu.h"

#include <QFontDialog>

#include "ui/platform/TextCodec.h"
#include "ui/screens/StoryTextBox.h"

namespace tutor::ui {

bool StoryFontMenu::ask(QWidget* parent, const StoryTextBox& box, Choice& chosen)
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, box.designFont(), parent, QStringLiteral("Font"));
    if (!ok)
        return false;
    chosen.name = ui::fromQString(font.family());
    // Rounds half up, so 10.5 points becomes 11. A font with no point size gives -1 + 0.5, which
    // truncates to 0 and is refused.
    chosen.size = static_cast<int>(font.pointSizeF() + 0.5);
    return chosen.size > 0;
}

} // namespace tutor::ui
