/*
 * Picks the wave file for each feedback event from the data folder. The first call of any getter
 * draws the run's numbers once. After that, the correct sound is still reweighted on each call,
 * while the wrong and try-again files stay fixed. Errors are logged and become an empty path.
 */
#include "sound/FeedbackSounds.h"

#include <exception>
#include <filesystem>

#include "app/AppState.h"
#include "app/SystemMessages.h"

namespace tutor {

FeedbackSounds::FeedbackSounds(const AppState& app, SystemMessages& messages, Random random)
    : m_app(app)
    , m_messages(messages)
    , m_random(std::move(random))
{
}

std::string FeedbackSounds::fileName(const std::string& stem, int number)
{
    return stem + std::to_string(number) + ".wav";
}

void FeedbackSounds::ensureNumbers()
{
    // Both numbers are drawn together the first time either is still zero, so later calls keep
    // them.
    if (m_correctNumber != 0 && m_wrongNumber != 0)
        return;
    m_correctNumber = m_random(1, 4);
    m_wrongNumber = m_random(1, 5);
}

std::string FeedbackSounds::CorrectFeedbackWAV()
{
    try {
        ensureNumbers();
        int n = m_correctNumber;
        // 39 chances in 100 for the first sound, on top of its own turn.
        if (m_random(1, 100) < 40)
            n = 1;
        std::string name = fileName("correct", n);
        std::error_code ec;
        // With no file of the chosen number, correct1.wav is used. The error-code overload reports
        // a failed check as false rather than throwing.
        if (!std::filesystem::is_regular_file(m_app.gDataDir + name, ec))
            name = fileName("correct", 1);
        return m_app.gDataDir + name;
    } catch (const std::exception& e) {
        m_messages.SysMsg(std::string("Error in CorrectFeedbackWAV : ") + e.what() + ",,", kLog);
        return {};
    }
}

std::string FeedbackSounds::IncorrectFeedbackWav()
{
    try {
        ensureNumbers();
        return m_app.gDataDir + fileName("wrong", m_wrongNumber);
    } catch (const std::exception& e) {
        m_messages.SysMsg(std::string("Error in IncorrectFeedbackWav : ") + e.what() + ",,", kLog);
        return {};
    }
}

std::string FeedbackSounds::TryAgainFeedbackWav()
{
    try {
        ensureNumbers();
        // The try-again file uses the number drawn for the wrong sound, so a run pairs wrongN with
        // tagainN.
        return m_app.gDataDir + fileName("tagain", m_wrongNumber);
    } catch (const std::exception& e) {
        m_messages.SysMsg(std::string("Error in IncorrectFeedbackWav : ") + e.what() + ",,", kLog);
        return {};
    }
}

} // namespace tutor
