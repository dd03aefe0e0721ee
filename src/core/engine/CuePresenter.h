#pragma once

#include <string>
#include <vector>

namespace tutor {

class CueRegion;
class PictureRegion;
class RandomNumbers;
class SystemMessages;
class WrittenHintRegion;

// Draws an exercise's cue (text or picture) and the written list hint into their regions
// of the exercise screen. Lesson media names never leave the lesson folder.
class CuePresenter {
public:
    struct Regions {
        CueRegion& cue;
        PictureRegion& picture;
        WrittenHintRegion& hints;
    };

    CuePresenter(Regions regions, SystemMessages& messages, RandomNumbers& random);

    // The text of a cue: "f:name" is the text of that file in the lesson folder.
    std::string cueText(const std::string& cue, const std::string& folder);
    // Prints the cue text as large as it fits.
    void printCueText(const std::string& cue);
    // Shows a picture, scaled to the panel and zoom. An empty name shows the last one again;
    // a list of names shows one drawn at random (kept while the list stays the same).
    void showPicture(const std::string& name, const std::string& folder, double zoom);
    // The choices listed as a written hint, the answer marked when asked.
    void showListHint(const std::vector<std::string>& choices, int count, const std::string& answer, bool markAnswer);

private:
    Regions m_regions;
    SystemMessages& m_messages;
    RandomNumbers& m_random;
    std::string m_lastPicture;
    int m_lastPick = 0;
    int m_lastPickCount = 0;
};

} // namespace tutor
