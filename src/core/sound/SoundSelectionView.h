#pragma once

#include <string>

namespace tutor {

// What the sound-type screen (frmSoundSelection) shows; the screen forwards its clicks
// to SoundSelection.
class SoundSelectionView {
public:
    virtual ~SoundSelectionView() = default;
    virtual void setMessage(const std::string& text) = 0;   // lblMsg
    virtual void setSoundName(const std::string& text) = 0; // lblSoundName
    virtual int coverHeight() const = 0;                   // pnlCover, pixels
    virtual void setCoverTop(int top) = 0;
    virtual void repaintNow() = 0;
};

} // namespace tutor
