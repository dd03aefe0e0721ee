#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "clients/LessonReport.h"
#include "clients/LessonResults.h"

namespace tutor {

class Clients;
class ProgressRecord;
class SystemMessages;

// The rules of the statistics screen: filling it from a lesson's results, and its Save,
// History and Close buttons. StatsText lives here for the run; each report replaces it.
class StatisticsPresenter {
public:
    StatisticsPresenter(Clients& clients, ProgressRecord& record);

    // Builds the report. False, after the "No statistics yet" message, when nothing was
    // answered: the screen is then not shown.
    bool ShowLessonResults(const LessonResults& results);

    const LessonReport& report() const { return m_report; }
    const std::string& StatsText() const { return m_statsText; }
    const std::string& lessonTitle() const { return m_lessonTitle; }

    // Save: the comments (if any) go below the results, then the block goes into the
    // client's record. False when the record could not be written (the screen stays open).
    bool save(const std::string& comments);
    // Close, Escape or the window's close box. Results not yet saved are not dropped without
    // asking "Save these results?": Yes saves, No drops them, Cancel keeps the screen. True
    // when the screen may close.
    bool close(const std::string& comments);
    bool hasUnsavedResults() const { return m_unsaved; }
    // Told the therapist's decision on the results shown: saved (Save, History, Yes) or not
    // (No to "Save these results?"). The program marks the lesson's run in the history.
    std::function<void(bool saved)> resultsDecided;

    // History: as save, then the record is shown (also when the save failed: the earlier
    // lessons are still worth reading).
    bool history(const std::string& comments, const std::function<void()>& selectClient,
                 const std::function<void(const std::string& path)>& showFile);

    // Shows the client's record (ShowProgressData).
    void showProgressData(const std::function<void()>& selectClient,
                          const std::function<void(const std::string& path)>& showFile);

    // What is printed: the heading, the client's name, and caption/value pairs of the rows
    // shown on the screen, then the total.
    static constexpr const char* kSaveQuestion = "Save these results?";
    static constexpr const char* kPrintHeading = "Lesson Statistics      ";
    std::vector<std::pair<std::string, std::string>> printRows() const;

private:
    Clients& m_clients;
    ProgressRecord& m_record;
    LessonReport m_report;
    std::string m_statsText;
    std::string m_lessonTitle;
    bool m_unsaved = false;
};

} // namespace tutor
