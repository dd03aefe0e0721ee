/*
 * Carries one lesson's results from the report to the screen and into the client's record.
 * ShowLessonResults builds the report and keeps its text, the lesson title and an unsaved flag.
 * save adds the therapist's comments and hands the text to ProgressRecord. close and history both
 * lead back to save, and close asks first while the results are unsaved. resultsDecided, when set,
 * hears true after each successful save and false when the therapist answers No.
 */
#include "clients/StatisticsPresenter.h"

#include "app/MessageBoxes.h"
#include "app/SystemMessages.h"
#include "base/Text.h"
#include "clients/Clients.h"
#include "clients/ProgressRecord.h"

namespace tutor {

namespace {

// A comment's own line breaks become the record's "~", so the record keeps CR LF lines.
std::string commentText(const std::string& comments)
{
    std::string out;
    for (std::size_t i = 0; i < comments.size(); ++i) {
        const char c = comments[i];
        if (c == '\r') {
            out += '~';
            // A CR LF pair is one break, so "a\r\nb" gives "a~b", not "a~~b"; a lone CR or LF also
            // gives one "~".
            if (i + 1 < comments.size() && comments[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            out += '~';
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

StatisticsPresenter::StatisticsPresenter(Clients& clients, ProgressRecord& record)
    : m_clients(clients)
    , m_record(record)
{
}

bool StatisticsPresenter::ShowLessonResults(const LessonResults& results)
{
    // The title names the client selected now, whatever the caller filled in.
    LessonResults withClient = results;
    withClient.clientName = m_clients.state().ClientName;
    LessonReport report = BuildLessonReport(withClient);
    if (!report.hasStatistics) {
        m_clients.messages().SysMsg(kNoStatisticsMessage, kShow);
        return false;
    }
    m_report = std::move(report);
    // The text is kept apart from the report so that save can replace it with the block as it was
    // written.
    m_statsText = m_report.StatsText;
    m_lessonTitle = results.lessonTitle;
    m_unsaved = true;
    return true;
}

bool StatisticsPresenter::save(const std::string& comments)
{
    std::string text = m_statsText;
    // The two "~" put a blank line between the results and the comments once they become CR LF.
    if (!comments.empty())
        text += "~~     THERAPIST COMMENTS: " + commentText(comments);
    if (!m_record.WriteStatsToUserRecord(text, m_lessonTitle))
        return false;
    // On success WriteStatsToUserRecord has rewritten text into the block as written, and
    // StatsText now shows that block.
    m_statsText = text;
    m_unsaved = false;
    if (resultsDecided)
        resultsDecided(true);
    return true;
}

bool StatisticsPresenter::close(const std::string& comments)
{
    if (!m_unsaved)
        return true;
    // Any answer other than Yes or No, such as Cancel, falls through to false and keeps the screen
    // open.
    const int answer = m_clients.boxes().show(kSaveQuestion, vbYesNoCancel + vbQuestion, "Lesson Results");
    if (answer == vbYes)
        return save(comments);
    if (answer == vbNo) {
        m_unsaved = false;
        if (resultsDecided)
            resultsDecided(false);
        return true;
    }
    return false;
}

bool StatisticsPresenter::history(const std::string& comments, const std::function<void()>& selectClient,
                                  const std::function<void(const std::string& path)>& showFile)
{
    const bool saved = save(comments);
    showProgressData(selectClient, showFile);
    return saved;
}

void StatisticsPresenter::showProgressData(const std::function<void()>& selectClient,
                                           const std::function<void(const std::string& path)>& showFile)
{
    m_record.ShowProgressData(selectClient, showFile);
}

std::vector<std::pair<std::string, std::string>> StatisticsPresenter::printRows() const
{
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& row : m_report.rows) {
        // Rows whose caption is hidden or only spaces are left out; a hidden value prints as an
        // empty string.
        if (!row.captionVisible || trimSpaces(row.caption).empty())
            continue;
        rows.emplace_back(row.caption, row.valueVisible ? row.value : std::string());
    }
    if (m_report.hasStatistics)
        rows.emplace_back("Total Correct:", m_report.totalPercent);
    return rows;
}

} // namespace tutor
