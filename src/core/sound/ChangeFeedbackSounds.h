#pragma once

#include <string>

namespace tutor {

struct AppState;
struct UserOptions;
class MessageBoxes;
class SoundSink;
class SoundTools;

// The rules of the screen on which the feedback sounds are heard, recorded over and muted.
class ChangeFeedbackSounds {
public:
    enum class Group { Correct, Wrong, TryAgain };

    ChangeFeedbackSounds(const AppState& app, UserOptions& options, SoundSink& sound, SoundTools& tools,
                         MessageBoxes& boxes);

    static const char* stemOf(Group group);
    static int countOf(Group group); // 4, 5, 5

    // Selects the sound for recording and plays it.
    void choose(Group group, int number);
    // The selected file, empty before any choice.
    std::string selectedFile() const;

    bool muted() const;
    void setMuted(bool on);

    // Opens the recorder on the selected file; with nothing selected the user is asked to
    // choose a sound first. True when the recorder was opened.
    bool record();

private:
    const AppState& m_app;
    UserOptions& m_options;
    SoundSink& m_sound;
    SoundTools& m_tools;
    MessageBoxes& m_boxes;
    std::string m_selectedName;
};

} // namespace tutor
