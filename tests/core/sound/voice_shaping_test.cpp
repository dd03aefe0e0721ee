/*
 * Checks two voice-shaping helpers: the mapping from speech rate to a duration stretch factor, and
 * LeadingSilenceTrim, which drops the quiet before the first loud sample of a stream fed in pieces
 * while keeping a short lead-in. piece builds streams of low alternating hiss followed by a
 * constant level, and each row feeds its pieces in order, then checks how many samples came out
 * and where the first loud one sits.
 */
#include "sound/VoiceShaping.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tutor;

namespace {

// Silence of `quiet` samples (a faint hiss under the threshold), then `loud` samples of sound.
std::vector<std::int16_t> piece(std::size_t quiet, std::size_t loud, std::int16_t level = 4000)
{
    std::vector<std::int16_t> s;
    for (std::size_t i = 0; i < quiet; ++i)
        s.push_back(static_cast<std::int16_t>(i % 2 ? 40 : -40));
    s.insert(s.end(), loud, level);
    return s;
}

TEST(DurationStretch, FollowsTheRateBothWaysAndStaysInRange)
{
    struct Row {
        int rate;
        double stretch;
    };
    // Rate 0 keeps the length. Negative rates lengthen linearly, -5 to 2.0 and -10 to 3.0,
    // positive rates shorten by rate times 10 over 175, and rates beyond 10 either way are
    // clamped.
    for (const Row& row : std::vector<Row>{{0, 1.0}, {-10, 3.0}, {-5, 2.0}, {10, 1.0 - 100.0 / 175.0},
                                           {5, 1.0 - 50.0 / 175.0}, {-40, 3.0}, {40, 1.0 - 100.0 / 175.0}})
        EXPECT_DOUBLE_EQ(durationStretchForRate(row.rate), row.stretch) << "rate " << row.rate;
}

TEST(LeadingSilenceTrim, CutsTheSilenceBeforeTheFirstSoundAndKeepsALeadIn)
{
    // 16 kHz: a 15 ms lead-in is 240 samples.
    struct Row {
        const char* what;
        std::vector<std::vector<std::int16_t>> pieces;
        std::size_t played;   // samples played in all
        std::size_t firstLoud; // index of the first sound in what is played
    };
    // 3200 samples are a fifth of a second at 16 kHz. The lead-in keeps 240 quiet samples before
    // the first loud one, reaching into earlier pieces when needed, so 3000 then 100 silent
    // samples still give 240, and several silent pieces give 240 + 50 = 290. Silence shorter than
    // the lead-in is kept whole, and once sound starts later quiet passes through, giving 240 +
    // 100 + 2000 + 100.
    const std::vector<Row> rows = {
        {"sound from the first sample", {piece(0, 500)}, 500, 0},
        {"a fifth of a second of silence first", {piece(3200, 500)}, 240 + 500, 240},
        {"silence shorter than the lead-in is all kept", {piece(100, 500)}, 600, 100},
        {"the lead-in reaches back into the piece before", {piece(3000, 0), piece(100, 500)}, 240 + 500, 240},
        {"several silent pieces first", {piece(1000, 0), piece(1000, 0), piece(1000, 0), piece(10, 50)}, 290, 240},
        {"quiet after the first sound is speech and stays", {piece(3200, 100), piece(2000, 100)}, 240 + 100 + 2100, 240},
        {"a negative swing counts as sound", {piece(2000, 10, -LeadingSilenceTrim::kThreshold)}, 250, 240},
        {"only silence plays nothing", {piece(5000, 0), piece(5000, 0)}, 0, 0},
    };
    for (const Row& row : rows) {
        // A new trim for each row, since it carries state across feed calls.
        LeadingSilenceTrim trim(16000);
        std::vector<std::int16_t> played;
        for (const auto& p : row.pieces)
            trim.feed(p.data(), p.size(), played);
        EXPECT_EQ(played.size(), row.played) << row.what;
        // heardSound is true exactly when something was played.
        EXPECT_EQ(trim.heardSound(), row.played > 0) << row.what;
        if (row.played > 0) {
            EXPECT_GE(std::abs(static_cast<int>(played[row.firstLoud])), LeadingSilenceTrim::kThreshold) << row.what;
            for (std::size_t i = 0; i < row.firstLoud; ++i)
                ASSERT_LT(std::abs(static_cast<int>(played[i])), LeadingSilenceTrim::kThreshold) << row.what;
        }
    }
}

TEST(LeadingSilenceTrim, TheEndOfTheSpeechIsPlayedUntouched)
{
    // At 8 kHz the 15 ms lead-in is 120 samples, so 1600 silent samples shrink to 120 before the
    // 300 loud ones.
    LeadingSilenceTrim trim(8000);
    std::vector<std::int16_t> played;
    const auto first = piece(1600, 300);
    trim.feed(first.data(), first.size(), played);
    std::vector<std::int16_t> rest = {5, -7, 1200, 0, 0, -1};
    // Once sound has been heard every later sample passes unchanged, quiet ones included.
    trim.feed(rest.data(), rest.size(), played);
    ASSERT_EQ(played.size(), 120u + 300u + rest.size());
    EXPECT_EQ(std::vector<std::int16_t>(played.end() - 6, played.end()), rest);
}

} // namespace
