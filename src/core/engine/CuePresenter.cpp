/*
 * Draws an exercise's cue text, cue picture and written list hint into the regions it was given.
 * Every media name is resolved through mediaPath against the lesson folder, and names that resolve
 * to nothing are logged. Two pieces of state last across calls: the last picture name, and which
 * entry of a comma-separated picture list was drawn. Keeping the pick means redrawing the same
 * list shows the same picture. showPicture turns any std::exception into a shown message instead
 * of letting it leave the method.
 */
#include "engine/CuePresenter.h"

#include <cmath>

#include "app/SystemMessages.h"
#include "content/Cdv.h"
#include "content/LessonFiles.h"
#include "base/RandomNumbers.h"
#include "engine/ExerciseView.h"
#include "engine/LessonSessionText.h"
#include "engine/MediaPath.h"
#include "engine/PresentationRules.h"

namespace tutor {

using sessiontext::trim;

CuePresenter::CuePresenter(Regions regions, SystemMessages& messages, RandomNumbers& random)
    : m_regions(regions)
    , m_messages(messages)
    , m_random(random)
{
}

std::string CuePresenter::cueText(const std::string& cue, const std::string& folder)
{
    // Expects the cue to begin with a two-character prefix such as "f:". The rest, trimmed, is the
    // file name inside the folder.
    const std::string name = trim(cue.substr(2));
    const auto path = mediaPath(folder, name);
    if (path)
        return fGetFile(m_messages, *path);
    m_messages.SysMsg("Text file name outside the lesson folder: " + name, kLog);
    return {};
}

void CuePresenter::printCueText(const std::string& cue)
{
    CueRegion& region = m_regions.cue;
    region.clearCueText();
    // layoutCue measures its candidates through this callback, which asks the region how big a
    // text is in large or normal type.
    const CueDecision decision = layoutCue(cue, region.cueBoxSize(), [&region](const std::string& text, bool large) {
        return region.measureCue(text, large);
    });
    if (decision.tooBig)
        m_messages.SysMsg("Warning in DisplayPrompt.  This prompt appears to be too big: " + cue, kLog);
    region.printCue(decision.layout);
}

void CuePresenter::showPicture(const std::string& nameIn, const std::string& folder, double zoom)
{
    PictureRegion& picture = m_regions.picture;
    try {
        std::string name = nameIn;
        // An empty name redraws the last picture. A non-empty name becomes the new last one, so a
        // later empty name repeats it.
        if (name.empty())
            name = m_lastPicture;
        else
            m_lastPicture = name;
        if (name.find(',') != std::string::npos) {
            CDVFields list;
            std::int16_t count = 0;
            iParseCDV(name, count, list);
            if (count < 1)
                return;
            // A new entry is drawn only when the list's length changed or the kept pick is out of
            // range. For example, a second three-name list keeps pick 2, while a four-name list
            // draws again.
            if (!(count == m_lastPickCount && m_lastPick > 0 && m_lastPick <= count)) {
                m_lastPick = m_random.fRandom(1, count);
                m_lastPickCount = count;
            }
            name = trim(list.field(m_lastPick));
        }
        // A blank entry in a list clears the picture instead of looking for a file.
        if (name.empty()) {
            picture.clearPicture();
            return;
        }
        const auto path = mediaPath(folder, name);
        std::optional<TextSize> size;
        if (path)
            size = picture.pictureSize(*path);
        else
            m_messages.SysMsg("Picture name outside the lesson folder: " + name, kLog);
        // A name outside the folder and a picture whose size cannot be read both end here, with
        // the picture cleared and a shown message.
        if (!size) {
            picture.clearPicture();
            std::string message = "Can not find the picture file :" + folder + name;
            // Names longer than 12 characters get an extra note in the message.
            if (name.size() > 12)
                message += " :  Filename is too long";
            m_messages.SysMsg(message, kShow | kLog);
            return;
        }
        const double scale = pictureScale(*size, picture.picturePanelSize(), zoom);
        // Whole pixels; the small allowance keeps 1.5 x 1.2 from landing a pixel short.
        auto pixels = [scale](int length) { return static_cast<int>(std::floor(length * scale + 1e-9)); };
        picture.showPicture(*path, pixels(size->width), pixels(size->height));
    } catch (const std::exception& e) {
        m_messages.SysMsg(std::string("Error in DISPLAYgraphic VB:0 : ") + e.what() + ",64, Error", kShow);
    }
}

// Lists at most count choices and skips blank ones, so numbering goes by the entries actually
// shown. Odd entries (1st, 3rd) get the flag set, and the third field, (shown-1)/2, gives 0, 0, 1,
// 1 for entries 1 to 4.
void CuePresenter::showListHint(const std::vector<std::string>& choices, int count, const std::string& answer,
                                bool markAnswer)
{
    WrittenHintRegion& hints = m_regions.hints;
    const TextSize box = hints.listHintBoxSize();
    double points = hints.listHintPoints();
    std::vector<ListHintEntry> entries;
    int shown = 0;
    for (int i = 0; i < count && i < static_cast<int>(choices.size()); ++i) {
        const std::string& word = choices[static_cast<std::size_t>(i)];
        if (trim(word).empty())
            continue;
        ++shown;
        // While a word is wider than 40% of the box, the size drops 3 points at a time but never
        // below 8: from 20 it can go 17, 14, 11, 8. The reduction carries on to later words, so
        // every entry uses the smallest size any word needed.
        while (hints.measureListText(word, points) > 0.4 * box.width && points - 3 >= 8)
            points -= 3;
        entries.push_back({word, shown % 2 == 1, (shown - 1) / 2, markAnswer && word == answer});
    }
    hints.showListHint(entries, points);
}

} // namespace tutor
