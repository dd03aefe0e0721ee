#include "history/HistoryRecorder.h"

#include <algorithm>

#include "app/Clock.h"
#include "diagnosis/ErrorDiagnosis.h"
#include "history/DoseRule.h"
#include "history/HistoryText.h"

namespace tutor {

HistoryRecorder::HistoryRecorder(HistoryWriter& writer, const Clock& clock, std::string clientNumber,
                                 std::function<RunOptions()> optionsNow)
    : m_writer(writer)
    , m_clock(clock)
    , m_clientNumber(std::move(clientNumber))
    , m_optionsNow(std::move(optionsNow))
{
}

HistoryRecorder::HistoryRecorder(HistoryStore& store, const Clock& clock, std::string clientNumber,
                                 std::function<RunOptions()> optionsNow)
    : m_ownWriter(std::make_unique<HistoryWriter>(store))
    , m_writer(*m_ownWriter)
    , m_clock(clock)
    , m_clientNumber(std::move(clientNumber))
    , m_optionsNow(std::move(optionsNow))
{
}

HistoryRecorder::~HistoryRecorder()
{
    finish();
}

void HistoryRecorder::setRunLesson(std::string lessonFile, std::string lessonTitle)
{
    m_namedRun.emplace(std::move(lessonFile), std::move(lessonTitle));
}

void HistoryRecorder::raise(CueLevel level)
{
    if (m_exercise && static_cast<int>(level) > static_cast<int>(m_exercise->cueLevel))
        m_exercise->cueLevel = level;
}

void HistoryRecorder::startExercise(const TrialEvent& event)
{
    m_exercise.emplace();
    ExerciseRecord& e = *m_exercise;
    e.number = event.exercise;
    e.cue = event.cue;
    e.answer = event.answer;
    e.responseMode = event.responseMode;
    e.shownAt = history::timeText(m_clock.localNow());
    // A lesson that plays items of other lessons (a review) names each item's own lesson.
    if (event.lessonFile != m_runLesson) {
        e.itemLessonFile = event.lessonFile;
        e.itemLessonTitle = event.lessonTitle;
    }
    m_saved = std::make_shared<ExerciseRecord>();
    m_exerciseDone = false;
    m_shownAtMs = m_clock.monotonicMs() - event.msSinceShown;
}

void HistoryRecorder::record(const TrialEvent& event)
{
    if (m_finished)
        return;
    if (event.kind == TrialEventKind::Shown) {
        save(); // the exercise left for this one
        if (!m_run) {
            RunStart run;
            run.clientNumber = m_clientNumber;
            run.module = event.module;
            run.lessonFile = m_namedRun ? m_namedRun->first : event.lessonFile;
            run.lessonTitle = m_namedRun ? m_namedRun->second : event.lessonTitle;
            run.startedAt = history::timeText(m_clock.localNow());
            if (m_optionsNow)
                run.options = m_optionsNow();
            run.options.responseMode = event.lessonResponseMode;
            m_run = std::make_shared<RunSlot>();
            m_runLesson = run.lessonFile;
            // A run that cannot be begun is told once by the store; the lesson goes on without
            // history, and the writes of its exercises find no run.
            m_writer.post([slot = m_run, run](HistoryStore& store) {
                slot->id = store.beginRun(run);
                return slot->id != 0 || !store.lastWasBusy();
            });
        }
        startExercise(event);
    }
    if (!m_exercise)
        return; // nothing on screen yet

    ExerciseRecord& e = *m_exercise;
    m_unsaved = true;
    // The dose: the pause since the run's previous activity counts when it was short.
    const long long moment = m_shownAtMs + event.msSinceShown;
    if (m_lastMomentMs)
        e.activeMs += countedPauseMs(moment - *m_lastMomentMs);
    m_lastMomentMs = std::max(moment, m_lastMomentMs.value_or(moment));

    bool finishes = false;
    switch (event.kind) {
    case TrialEventKind::Shown:
        break;
    case TrialEventKind::Answered:
        e.answers.push_back({event.attempt, event.response, event.correct, event.msSinceShown, {}, {}});
        if (event.diagnosis) {
            e.answers.back().errorKind = errorKindName(event.diagnosis->kind);
            e.answers.back().similarity = event.diagnosis->similarity;
        }
        if (!e.msToFirstAnswer) {
            e.msToFirstAnswer = event.msSinceShown;
            e.firstTryCorrect = event.correct && e.cueLevel == CueLevel::None && event.attempt <= 1;
        }
        if (event.correct) {
            if (!e.msToCorrect)
                e.msToCorrect = event.msSinceShown;
            finishes = true;
        } else {
            ++e.wrongAnswers;
        }
        break;
    case TrialEventKind::WrittenHint:
        e.writtenHintLevel = std::max(e.writtenHintLevel, event.hintLevel);
        raise(CueLevel::WrittenHint);
        break;
    case TrialEventKind::SpokenHint:
        ++e.spokenHints;
        // A pre-hint the exercise plays by itself is part of the exercise, not a cue needed.
        if (event.askedByPatient)
            raise(CueLevel::SpokenHint);
        break;
    case TrialEventKind::SpokenCue:
        ++e.spokenCues;
        raise(CueLevel::CueAgain);
        break;
    case TrialEventKind::SayAnswer:
        ++e.sayAnswers;
        raise(CueLevel::SayAnswer);
        break;
    case TrialEventKind::Revealed:
        e.revealed = true;
        raise(CueLevel::Revealed);
        finishes = true;
        break;
    case TrialEventKind::Skipped:
        e.skipped = true;
        finishes = true;
        break;
    }
    // A finished exercise is saved at once; so is anything that happens to it afterwards.
    if (finishes)
        m_exerciseDone = true;
    if (m_exerciseDone)
        save();
}

void HistoryRecorder::save()
{
    if (!m_exercise || !m_run || !m_unsaved)
        return;
    m_unsaved = false;
    // The exercise as it is now; the job carries it, so the lesson goes on changing its own.
    m_writer.post([run = m_run, saved = m_saved, now = *m_exercise, counted = m_exercisesSaved](HistoryStore& store) {
        if (run->id == 0)
            return true;
        ExerciseRecord e = now;
        e.rowId = saved->rowId;
        e.answersSaved = saved->answersSaved;
        if (!store.saveExercise(run->id, e))
            return !store.lastWasBusy(); // told once by the store; tried again with its next change
        if (saved->rowId == 0)
            ++*counted;
        saved->rowId = e.rowId;
        saved->answersSaved = e.answersSaved;
        return true;
    });
}

void HistoryRecorder::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    if (!m_run)
        return;
    save();
    m_writer.post([run = m_run, endedAt = history::timeText(m_clock.localNow())](HistoryStore& store) {
        return run->id == 0 || store.endRun(run->id, endedAt) || !store.lastWasBusy();
    });
}

} // namespace tutor
