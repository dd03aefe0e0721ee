/*
 * Supplies the numbered start-up tips for the main menu. startupTip maps a slot to a title and a
 * content string in which each '~' starts a new line and '~~' leaves a blank one. Content is built
 * by concatenation, with kSeparator and kFlexible shared by several tips. Whether a slot yields a
 * tip can depend on the module profile and on the spoken-content flag; slots with no tip give
 * nullopt.
 */
#include "guidance/StartupTips.h"

#include "app/ModuleProfile.h"

namespace tutor {

namespace {

// Both shared pieces begin with '~', so appending one after a heading puts it on its own line.
const char* const kSeparator = "~___________________________________________~";
const char* const kFlexible = "~You can use this flexible program for a variety of therapy tasks using More Therapy options.";

} // namespace

std::optional<StartupTip> startupTip(int slot, const ModuleProfile& module, bool plus)
{
    switch (slot) {
    // The heading comes first with no leading '~'; every later item opens with '~' to start its
    // own line.
    case 1: {
        std::string c = "Use KEYBOARD for the lessons";
        c += "~_____________________________~";
        c += "~What you can do with the keyboard";
        c += "~1.  Move between multiple choice answers using the <spacebar> or the down arrow key (the up arrow key "
             "moves back).";
        c += "~2.  On fill-in-the blank questions, get a hint by pressing the down arrow key.";
        c += "~3.  Select an answer using the <enter> key.";
        c += "~4.  To EXIT from the lesson, press the <escape> key.";
        // Items 5 and 6 are added only for modules with a reading cursor; otherwise the list stops
        // at 4 and goes straight to the tape tip.
        if (module.hasReadingCursor()) {
            c += "~5.  Press the left and right arrow keys to move the READING CURSOR back and forth.";
            c += "~6.  You can scroll the reading material up or down.  Press the [Page Up] and [Page Down] keys.";
        }
        c += "~~TIP:  MARK IMPORTANT KEYS WITH COLORED TAPE~Carvetta programs use only a small number of keys.  If you "
             "have difficulty finding/recognizing them on the keyboard, you can mark them with COLORED TAPE.";
        c += "~Mark the <Enter> key, the <spacebar> and the down arrow key with COLORED TAPE to make them easier to find.";
        return StartupTip{"Tips for using the KEYBOARD", c};
    }
    case 3:
        if (!module.explainsHints())
            return std::nullopt;
        // Wrapping the first literal in std::string makes the whole + chain concatenate strings
        // instead of trying to add two char pointers. The same holds for each tip below.
        return StartupTip{"Using Hints",
                          std::string("Would you like to control how HINTS are displayed?") + kSeparator +
                              "~You can control how Hints are displayed using MORE THERAPY OPTIONS." +
                              "~~Just click the MORE OPTIONS button (located at the top left of the screen).  Then "
                              "select whichever hints you would like displayed."};
    case 4:
        return StartupTip{"More Therapy Options",
                          std::string("How to use this program for MEMORY, AUDITORY COMPREHENSION, AND REPETITION "
                                      "practice.") +
                              kSeparator + kFlexible +
                              "~~Take a moment to explore the options available by clicking on the MORE OPTIONS button "
                              "(in Select a Lesson screen)."};
    case 5:
        return StartupTip{"Make Multiple-choice questions easier",
                          std::string("CHANGING THE NUMBER OF CHOICES DISPLAYED") + kSeparator +
                              "~You can control how many CHOICES are DISPLAYED in the multiple choice option.  "
                              "Reducing the number of choices makes the program EASIER." +
                              "~~You can use this feature by clicking on the MORE OPTIONS button (on the Select a "
                              "Lesson screen)."};
    case 6:
        // Shown only in the spoken-content variant; otherwise the slot is empty.
        if (!plus)
            return std::nullopt;
        return StartupTip{"Understanding the spoken word",
                          std::string("How to use this program for AUDITORY COMPREHENSION tasks") + kSeparator +
                              kFlexible + "~~1. Click on the More Options button (on the Select a Lesson screen)" +
                              "~~2. Within the More Therapy Options form, find the 'Spoken Cues...' section" +
                              "~~3.  Check the 'Play Sentence Cue Automatically' and the Auditory Comprehension (hide "
                              "Visual Cue) boxes." +
                              "~~4.  Click the DONE button" +
                              "~~The program will now play an audio cue but NOT show the visual cue, so the patient "
                              "must complete the exercise based on what he/she HEARS"};
    // Slots 7, 8 and 9 fall through to one tip, so any of them gives the same title and content.
    case 7:
    case 8:
    case 9:
        return StartupTip{"Repitition, memory practice, and more...",
                          std::string("You can ALSO use this program for REPITTION PRACTICE, MEMORY TRAINING, and much "
                                      "much more.") +
                              kSeparator + kFlexible + "~~HOW?" +
                              "~1. Click on the [More Options] button (in the lesson selection screen)" +
                              "~~2. Within the More Therapy Options form, choose the settings you'd like."};
    // Slot 2, slot 10 and any number outside the cases above land here and get no tip.
    default:
        return std::nullopt;
    }
}

} // namespace tutor
