#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>

namespace tutor {

class SystemMessages;
class TipSettings;
class Tooltips;
class frmCueCard;

// Cue cards ("Quick Tips") over the program's screens, one at a time, each switchable off per
// heading (section "CueCards" of the program settings), all switched on again by
// showAllTips; and the start-up tip.
class CueCards {
public:
    CueCards(TipSettings& settings, SystemMessages& messages, Tooltips* hints = nullptr);
    ~CueCards();
    CueCards(const CueCards&) = delete;
    CueCards& operator=(const CueCards&) = delete;

    // Options: top, left, width, height (fractions of the parent), "always show", "expire"
    // (seconds), "modal" (the word true: modal and flashing). content uses '~' for breaks.
    void CueCardDisplay(QWidget* parent, const std::string& options, const std::string& heading,
                        const std::string& content);
    // Shows the card when it is not switched off; says whether it did.
    bool TryCueCard(QWidget* parent, const std::string& options, const std::string& heading,
                    const std::string& content);
    void HideCueCard();
    // The menu entry that switches every card on again.
    void showAllTips();

    // Once at start-up, over the main menu: one tip picked at random (random(1, 10)).
    void ShowATip(QWidget* parent, int module, bool plus, const std::function<int(int, int)>& random = {});

    frmCueCard* card(); // created on first use
    bool isShowing() const;

private:
    void done();

    TipSettings& m_settings;
    SystemMessages& m_messages;
    QPointer<Tooltips> m_hints;
    QPointer<frmCueCard> m_card;
    QPointer<QWidget> m_parent;
};

} // namespace tutor
