/*
 * Maps each CueLevel step to the name shown on the progress screen and in the export.
 */
#include "history/HistoryQueries.h"

namespace tutor {

const char* cueLevelName(CueLevel level)
{
    switch (level) {
    case CueLevel::None: return "no cue";
    case CueLevel::CueAgain: return "cue again";
    case CueLevel::WrittenHint: return "written hint";
    case CueLevel::SpokenHint: return "spoken hint";
    case CueLevel::SayAnswer: return "Say Answer";
    case CueLevel::Revealed: return "answer revealed";
    }
    // Reached only for a value outside the enumerators, such as one made by a cast.
    return "";
}

} // namespace tutor
