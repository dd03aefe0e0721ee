#pragma once

#include <string>

namespace tutor {

// What the sound-type screen (frmSoundSelection) shows; the screen forwards its clicks
// to SoundSelection.
class SoundSelectionView {
public:
    virtual ~SoundSelectionView() = default;
    virtual void setMessage(const std::string& text) = 0;   // what to do next
    virtual void setSoundName(const std::string& text) = 0; // the sound type on trial
    virtual int coverHeight() const = 0;                   // the panel over the advanced choices, pixels
    virtual void setCoverTop(int top) = 0;
    virtual void repaintNow() = 0;
};

} // namespace tutor
