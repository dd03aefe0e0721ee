#pragma once

#include <QPointer>
#include <QWidget>

#include <QRect>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/RandomNumbers.h"

namespace tutor {

class ModuleProfile;
class SystemMessages;
class TipSettings;

} // namespace tutor

namespace tutor::ui {

class Tooltips;
class frmCueCard;

// Where a card may go over a screen: never over keepClear (global rectangles: a lesson's cue,
// choices, typed answer). A card that shows by itself is better left out than over the lesson;
// one the user asked for goes where it was meant to when the screen has no room.
struct TipRoom {
    std::vector<QRect> keepClear;
    bool leaveOutWhenNoRoom = false;
};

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
    // Says whether the card was shown. A shown card closes at once on Escape or a click
    // anywhere outside it.
    bool CueCardDisplay(QWidget* parent, const std::string& options, const std::string& heading,
                        const std::string& content, const TipRoom& room = {});
    // Shows the card when it is not switched off; says whether it did.
    bool TryCueCard(QWidget* parent, const std::string& options, const std::string& heading,
                    const std::string& content, const TipRoom& room = {});
    void HideCueCard();
    // The menu entry that switches every card on again.
    void showAllTips();

    // Once at start-up, over the main menu: one tip picked by random(1, 10), a draw from the
    // program's random source.
    void ShowATip(QWidget* parent, const ModuleProfile& module, bool plus, const RandomDraw& random);

    frmCueCard* card(); // created on first use
    bool isShowing() const;

private:
    void done();
    void watchOutside(bool on);
    // Once the window manager has framed the card: moved clear of the lesson again when the
    // frame it was placed with was not the one it got.
    void placeAgainWithItsFrame(frmCueCard* card, const TipRoom& room, QSize guessed);

    TipSettings& m_settings;
    SystemMessages& m_messages;
    QPointer<Tooltips> m_hints;
    QPointer<frmCueCard> m_card;
    QPointer<QWidget> m_parent;
    std::unique_ptr<QObject> m_outside; // closes the card on Escape or a click elsewhere
    QSize m_lastFrame;                  // the frame round the card when last shown
};

} // namespace tutor::ui
