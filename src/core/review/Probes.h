#pragma once

#include <cstddef>
#include <vector>

#include "base/RandomNumbers.h"
#include "review/ReviewRule.h"

namespace tutor::review {

// Probes: items the therapist holds back from practice and review, to see whether practice
// carries over to words that were not practised. A check-up lesson then shows the probes and as
// many practised items, with no feedback, hints or cues, and the two accuracies are compared.

// An item of a lesson as the matching sees it.
struct ProbeCandidate {
    ItemKey key;
    int length = 0;          // letters of the answer (of the cue when there is no answer)
    double firstTryRate = 0; // share of its trials right at the first try; 0 when never practised
};

// The share of a lesson's items the program picks as probes, and its bounds.
inline constexpr double kProbeShare = 0.15;
inline constexpr double kFewestProbeShare = 0.10;
inline constexpr double kMostProbeShare = 0.20;

// How many probes a lesson of `items` items gets: the share rounded, kept between 10 % and 20 %
// of the items. A lesson too small for that (under 5 items) gets none: holding back its only
// word would leave nothing to practise.
std::size_t probeCount(std::size_t items, double share = kProbeShare);

// A matched set of probes from one lesson's items: the items ordered by first-try rate and
// length and cut into as many runs as there are probes, one probe drawn from each run (so the
// probes spread over easy and hard items as the practised ones do), then within each run the
// probe changed for the one that brings the probes' mean length closest to the rest's.
// Deterministic given the draws; the keys come back in the lesson's order.
std::vector<ItemKey> pickProbes(const std::vector<ProbeCandidate>& lessonItems, const RandomDraw& draw,
                                double share = kProbeShare);

// Lessons between check-ups unless the therapist sets another number.
inline constexpr int kCheckUpEverySessions = 5;

// Whether a check-up is due: there are probes and `every` lessons (at least 1) have been played
// since the last check-up, or since the probes were chosen when there was none yet.
bool checkUpDue(std::size_t probes, int sessionsSinceCheckUp, int every = kCheckUpEverySessions);

// One exercise of a check-up.
struct CheckUpItem {
    ItemKey key;
    bool probe = false;
    bool operator==(const CheckUpItem&) const = default;
};

// The check-up: every probe, and for each one a practised item, from the probe's own lesson
// when one is left (else from any lesson), the nearest to it in first-try rate and then length;
// none used twice. When there are fewer practised items than probes, all of them. Shuffled with
// the draws, so probes and practised items are not told apart by their place.
std::vector<CheckUpItem> checkUpItems(const std::vector<ProbeCandidate>& probes,
                                      const std::vector<ProbeCandidate>& trained, const RandomDraw& draw);

} // namespace tutor::review
