#include "history/HistoryStore.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/SafeFile.h"
#include "clients/ProgressRecord.h"
#include "history/HistoryReview.h"
#include "history/HistoryText.h"
#include "history/RecordImport.h"
#include "history/SqliteDb.h"

namespace tutor {

using history::Database;
using history::Statement;
using history::Transaction;

namespace {

// Each entry brings the file from the version before it to its own number (entry 0: from an
// empty file to version 1). A released entry never changes; a new schema is a new entry.
const char* const kMigrations[] = {
    // 1: clients, lesson runs, exercises and answers.
    R"(
CREATE TABLE clients (
    number INTEGER PRIMARY KEY,
    weekly_goal_minutes INTEGER NOT NULL DEFAULT 0,
    imported INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE runs (
    id INTEGER PRIMARY KEY,
    client INTEGER NOT NULL REFERENCES clients(number) ON DELETE CASCADE,
    module INTEGER NOT NULL,
    lesson_file TEXT NOT NULL,
    lesson_title TEXT NOT NULL,
    started_at TEXT NOT NULL,
    ended_at TEXT,
    response_mode INTEGER NOT NULL DEFAULT 1,
    choices_shown INTEGER NOT NULL DEFAULT 0,
    written_hints INTEGER NOT NULL DEFAULT 0,
    spoken_hints INTEGER NOT NULL DEFAULT 0,
    memory_delay INTEGER NOT NULL DEFAULT -1,
    hidden_picture INTEGER NOT NULL DEFAULT 0,
    random_order INTEGER NOT NULL DEFAULT 1,
    imported INTEGER NOT NULL DEFAULT 0,
    imported_exercises INTEGER,
    imported_first_try INTEGER
);
CREATE TABLE exercises (
    id INTEGER PRIMARY KEY,
    run INTEGER NOT NULL REFERENCES runs(id) ON DELETE CASCADE,
    number INTEGER NOT NULL,
    cue TEXT NOT NULL,
    answer TEXT NOT NULL,
    response_mode INTEGER NOT NULL,
    shown_at TEXT NOT NULL,
    ms_to_first_answer INTEGER,
    ms_to_correct INTEGER,
    written_hint_level INTEGER NOT NULL DEFAULT 0,
    spoken_hints INTEGER NOT NULL DEFAULT 0,
    spoken_cues INTEGER NOT NULL DEFAULT 0,
    say_answers INTEGER NOT NULL DEFAULT 0,
    revealed INTEGER NOT NULL DEFAULT 0,
    skipped INTEGER NOT NULL DEFAULT 0,
    first_try_correct INTEGER NOT NULL DEFAULT 0,
    wrong_answers INTEGER NOT NULL DEFAULT 0,
    cue_level INTEGER NOT NULL DEFAULT 0,
    active_ms INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE answers (
    id INTEGER PRIMARY KEY,
    exercise INTEGER NOT NULL REFERENCES exercises(id) ON DELETE CASCADE,
    attempt INTEGER NOT NULL,
    response TEXT NOT NULL,
    correct INTEGER NOT NULL,
    ms_since_shown INTEGER NOT NULL
);
)",
    // 2: indexes for the progress screen's questions and for deleting a client.
    R"(
CREATE INDEX runs_by_client ON runs(client, started_at);
CREATE INDEX exercises_by_run ON exercises(run);
CREATE INDEX answers_by_exercise ON answers(exercise);
)",
    // 3: totals kept per run and per item as exercises are saved, so the progress screen reads
    // a few thousand rows, not every exercise of five years.
    R"(
ALTER TABLE runs ADD COLUMN done_exercises INTEGER NOT NULL DEFAULT 0;
ALTER TABLE runs ADD COLUMN first_try_exercises INTEGER NOT NULL DEFAULT 0;
ALTER TABLE runs ADD COLUMN cue_level_sum INTEGER NOT NULL DEFAULT 0;
ALTER TABLE runs ADD COLUMN active_ms INTEGER NOT NULL DEFAULT 0;
CREATE TABLE items (
    client INTEGER NOT NULL REFERENCES clients(number) ON DELETE CASCADE,
    module INTEGER NOT NULL,
    lesson_file TEXT NOT NULL,
    cue TEXT NOT NULL,
    answer TEXT NOT NULL,
    seen INTEGER NOT NULL,
    missed INTEGER NOT NULL,
    cued INTEGER NOT NULL,
    last_seen TEXT NOT NULL,
    last_right TEXT NOT NULL,
    PRIMARY KEY (client, module, lesson_file, cue, answer)
) WITHOUT ROWID;
CREATE INDEX exercises_by_item ON exercises(cue, answer);
UPDATE runs SET (done_exercises, first_try_exercises, cue_level_sum, active_ms) = (
    SELECT COALESCE(SUM(e.ms_to_first_answer IS NOT NULL OR e.revealed <> 0 OR e.skipped <> 0), 0),
           COALESCE(SUM((e.ms_to_first_answer IS NOT NULL OR e.revealed <> 0 OR e.skipped <> 0)
                        AND e.first_try_correct <> 0), 0),
           COALESCE(SUM(CASE WHEN e.ms_to_first_answer IS NOT NULL OR e.revealed <> 0 OR e.skipped <> 0
                        THEN e.cue_level ELSE 0 END), 0),
           COALESCE(SUM(e.active_ms), 0)
    FROM exercises e WHERE e.run = runs.id);
INSERT INTO items(client, module, lesson_file, cue, answer, seen, missed, cued, last_seen, last_right)
    SELECT r.client, r.module, r.lesson_file, e.cue, e.answer, COUNT(*), SUM(e.wrong_answers > 0 OR e.revealed <> 0),
           SUM(e.cue_level > 0), MAX(e.shown_at), COALESCE(MAX(CASE WHEN e.ms_to_correct IS NOT NULL THEN e.shown_at END), '')
    FROM exercises e JOIN runs r ON r.id = e.run
    WHERE e.ms_to_first_answer IS NOT NULL OR e.revealed <> 0 OR e.skipped <> 0
    GROUP BY r.client, r.module, r.lesson_file, e.cue, e.answer;
)",
    // 4: a run whose results the therapist chose not to save stays out of the charts, the
    // exports and the weekly minutes.
    R"(
ALTER TABLE runs ADD COLUMN results_not_saved INTEGER NOT NULL DEFAULT 0;
)",
    // 5: a client is the text of its number, as the client list and the progress notes have it
    // ("05" and "5" are two clients with two records); the rows of earlier versions keep the
    // number they had, as text. The tables are made anew (a column's type cannot be changed),
    // with the foreign keys checked when they are in place (see migrate).
    R"(
CREATE TABLE clients_by_text (
    number TEXT PRIMARY KEY,
    weekly_goal_minutes INTEGER NOT NULL DEFAULT 0,
    imported INTEGER NOT NULL DEFAULT 0
);
INSERT INTO clients_by_text(number, weekly_goal_minutes, imported)
    SELECT CAST(number AS TEXT), weekly_goal_minutes, imported FROM clients;
CREATE TABLE runs_by_text (
    id INTEGER PRIMARY KEY,
    client TEXT NOT NULL REFERENCES clients(number) ON DELETE CASCADE,
    module INTEGER NOT NULL,
    lesson_file TEXT NOT NULL,
    lesson_title TEXT NOT NULL,
    started_at TEXT NOT NULL,
    ended_at TEXT,
    response_mode INTEGER NOT NULL DEFAULT 1,
    choices_shown INTEGER NOT NULL DEFAULT 0,
    written_hints INTEGER NOT NULL DEFAULT 0,
    spoken_hints INTEGER NOT NULL DEFAULT 0,
    memory_delay INTEGER NOT NULL DEFAULT -1,
    hidden_picture INTEGER NOT NULL DEFAULT 0,
    random_order INTEGER NOT NULL DEFAULT 1,
    imported INTEGER NOT NULL DEFAULT 0,
    imported_exercises INTEGER,
    imported_first_try INTEGER,
    done_exercises INTEGER NOT NULL DEFAULT 0,
    first_try_exercises INTEGER NOT NULL DEFAULT 0,
    cue_level_sum INTEGER NOT NULL DEFAULT 0,
    active_ms INTEGER NOT NULL DEFAULT 0,
    results_not_saved INTEGER NOT NULL DEFAULT 0
);
INSERT INTO runs_by_text(id, client, module, lesson_file, lesson_title, started_at, ended_at, response_mode,
    choices_shown, written_hints, spoken_hints, memory_delay, hidden_picture, random_order, imported,
    imported_exercises, imported_first_try, done_exercises, first_try_exercises, cue_level_sum, active_ms,
    results_not_saved)
    SELECT id, CAST(client AS TEXT), module, lesson_file, lesson_title, started_at, ended_at, response_mode,
    choices_shown, written_hints, spoken_hints, memory_delay, hidden_picture, random_order, imported,
    imported_exercises, imported_first_try, done_exercises, first_try_exercises, cue_level_sum, active_ms,
    results_not_saved FROM runs;
CREATE TABLE items_by_text (
    client TEXT NOT NULL REFERENCES clients(number) ON DELETE CASCADE,
    module INTEGER NOT NULL,
    lesson_file TEXT NOT NULL,
    cue TEXT NOT NULL,
    answer TEXT NOT NULL,
    seen INTEGER NOT NULL,
    missed INTEGER NOT NULL,
    cued INTEGER NOT NULL,
    last_seen TEXT NOT NULL,
    last_right TEXT NOT NULL,
    PRIMARY KEY (client, module, lesson_file, cue, answer)
);
INSERT INTO items_by_text(client, module, lesson_file, cue, answer, seen, missed, cued, last_seen, last_right)
    SELECT CAST(client AS TEXT), module, lesson_file, cue, answer, seen, missed, cued, last_seen, last_right FROM items;
DROP TABLE items;
DROP TABLE runs;
DROP TABLE clients;
ALTER TABLE clients_by_text RENAME TO clients;
ALTER TABLE runs_by_text RENAME TO runs;
ALTER TABLE items_by_text RENAME TO items;
CREATE INDEX runs_by_client ON runs(client, started_at);
)",
    // 6: the spaced review's schedule of every item a client practised (review/ReviewRule.h),
    // worked out from the exercises already in the file when the step runs (see migrate), so a
    // client with history has a review the first day. Standard SQL: dates are ISO text. An
    // exercise may name the lesson its item comes from, when that is not the run's (a review
    // mixes lessons); NULL: the run's.
    R"(
ALTER TABLE exercises ADD COLUMN item_lesson_file TEXT;
ALTER TABLE exercises ADD COLUMN item_lesson_title TEXT;
CREATE TABLE review_items (
    client TEXT NOT NULL REFERENCES clients(number) ON DELETE CASCADE,
    module INTEGER NOT NULL,
    lesson_file TEXT NOT NULL,
    cue TEXT NOT NULL,
    answer TEXT NOT NULL,
    lesson_title TEXT NOT NULL DEFAULT '',
    trials INTEGER NOT NULL DEFAULT 0,
    last_day TEXT NOT NULL DEFAULT '',
    last_grade INTEGER NOT NULL DEFAULT 0,
    step_days INTEGER NOT NULL DEFAULT 0,
    due_on TEXT NOT NULL DEFAULT '',
    streak INTEGER NOT NULL DEFAULT 0,
    learned INTEGER NOT NULL DEFAULT 0,
    missed_days INTEGER NOT NULL DEFAULT 0,
    stubborn INTEGER NOT NULL DEFAULT 0,
    probe INTEGER NOT NULL DEFAULT 0,
    base_step_days INTEGER NOT NULL DEFAULT 0,
    base_streak INTEGER NOT NULL DEFAULT 0,
    base_missed_days INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (client, module, lesson_file, cue, answer)
);
CREATE INDEX review_items_by_due ON review_items(client, module, due_on);
)",
    // 7: what kind of error each typed answer was, and how like the answer; NULL for chosen
    // answers and for answers saved before this step.
    R"(
ALTER TABLE answers ADD COLUMN error_kind TEXT;
ALTER TABLE answers ADD COLUMN similarity REAL;
)",
};
// The step that made the review's schedule, filled from the trials in the file.
constexpr int kReviewStep = 6;
constexpr int kLatest = static_cast<int>(sizeof kMigrations / sizeof kMigrations[0]);

// An exercise the patient finished: answered, shown the answer, or moved past.
constexpr const char* kDone = "(e.ms_to_first_answer IS NOT NULL OR e.revealed <> 0 OR e.skipped <> 0)";
// The runs a filter covers: ?1 client, ?2 module (0: all), ?3 lesson file (empty: all).
constexpr const char* kRunFilter = "r.client = ?1 AND (?2 = 0 OR r.module = ?2) AND (?3 = '' OR r.lesson_file = ?3)";

// The totals of run ?1 from its exercises.
const std::string kRunTotals = std::string(
    "UPDATE runs SET (done_exercises, first_try_exercises, cue_level_sum, active_ms) = ("
    " SELECT COALESCE(SUM(") + kDone + "), 0), COALESCE(SUM(" + kDone + " AND e.first_try_correct <> 0), 0),"
    " COALESCE(SUM(CASE WHEN " + kDone + " THEN e.cue_level ELSE 0 END), 0), COALESCE(SUM(e.active_ms), 0)"
    " FROM exercises e WHERE e.run = runs.id) WHERE id = ?1";
// The item (cue ?2, answer ?3) of run ?1's client and lesson, from every time it was done.
const std::string kItemTotals = std::string(
    "INSERT INTO items(client, module, lesson_file, cue, answer, seen, missed, cued, last_seen, last_right)"
    " SELECT r.client, r.module, r.lesson_file, e.cue, e.answer, COUNT(*), SUM(e.wrong_answers > 0 OR e.revealed <> 0),"
    " SUM(e.cue_level > 0), MAX(e.shown_at), COALESCE(MAX(CASE WHEN e.ms_to_correct IS NOT NULL THEN e.shown_at END), '')"
    " FROM exercises e JOIN runs r ON r.id = e.run JOIN runs this ON this.id = ?1"
    " WHERE e.cue = ?2 AND e.answer = ?3 AND r.client = this.client AND r.module = this.module"
    " AND r.lesson_file = this.lesson_file AND r.results_not_saved = 0 AND ") + kDone +
    " GROUP BY r.client, r.module, r.lesson_file, e.cue, e.answer"
    " ON CONFLICT(client, module, lesson_file, cue, answer) DO UPDATE SET seen = excluded.seen,"
    " missed = excluded.missed, cued = excluded.cued, last_seen = excluded.last_seen, last_right = excluded.last_right";

// The runs the charts, the exports and the weekly minutes count: not those whose results the
// therapist chose not to save.
constexpr const char* kRunCounts = " AND r.results_not_saved = 0";

void bindFilter(Statement& s, const HistoryFilter& f)
{
    s.bind(1, f.clientNumber).bind(2, f.module).bind(3, f.lessonFile);
}

// The schema version in a database file's header, without opening it through SQLite (so a
// file of a newer version is refused without a single byte changed). -1: not a database
// file we can read; 0: an empty file.
int headerVersion(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    char header[100];
    in.read(header, sizeof header);
    const auto got = in.gcount();
    if (got == 0)
        return 0;
    if (got < 100 || std::memcmp(header, "SQLite format 3", 16) != 0)
        return -1;
    const auto* b = reinterpret_cast<const unsigned char*>(header + 60);
    return static_cast<int>((static_cast<unsigned>(b[0]) << 24) | (b[1] << 16) | (b[2] << 8) | b[3]);
}

// A reason safe inside a comma-delimited program message.
std::string withoutCommas(std::string text)
{
    for (char& c : text)
        if (c == ',')
            c = ';';
    return text;
}

} // namespace

int HistoryStore::schemaVersion()
{
    return kLatest;
}

HistoryStore::HistoryStore(std::string path, std::function<std::string(const std::string& clientNumber)> recordPathFor)
    : m_path(std::move(path))
    , m_recordPathFor(std::move(recordPathFor))
    , m_db(std::make_unique<Database>())
{
}

HistoryStore::~HistoryStore() = default;

void HistoryStore::setErrorReporter(std::function<void(const std::string& message)> reporter)
{
    m_reporter = std::move(reporter);
}

void HistoryStore::setBusyTimeout(int milliseconds)
{
    m_busyTimeoutMs = std::max(0, milliseconds);
    if (m_db->isOpen())
        m_db->exec(("PRAGMA busy_timeout = " + std::to_string(m_busyTimeoutMs)).c_str());
}

bool HistoryStore::isOpen() const
{
    return m_db->isOpen();
}

void HistoryStore::tellOnce(const std::string& sentence) const
{
    if (!m_told && m_reporter) {
        m_told = true;
        m_reporter(withoutCommas(sentence));
    }
}

bool HistoryStore::fail(const std::string& what) const
{
    m_lastError = what;
    m_lastBusy = m_db->isOpen() && m_db->lastWasBusy();
    if (m_lastBusy && m_retriesBusy)
        return false; // waited out by the writer, which says so once
    tellOnce("The exercise history in " + m_path + " cannot be kept: " + what
             + ". Lessons go on and the progress notes are still written; the progress charts miss what is not kept.");
    return false;
}

bool HistoryStore::ready() const
{
    return m_db->isOpen() || const_cast<HistoryStore*>(this)->open();
}

bool HistoryStore::open()
{
    if (m_db->isOpen())
        return true;
    if (m_openFailed)
        return false;
    m_openFailed = true; // until it has opened: one attempt and one message per run

    SafeFile::Error folderError;
    if (!SafeFile::ensureFolder(SafeFile::folderOf(m_path), &folderError))
        return fail("its folder cannot be made (" + folderError.text + ")");

    struct stat st {};
    if (::lstat(m_path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return fail("it is not a regular file");
        const int version = headerVersion(m_path);
        if (version < 0)
            return fail("the file is not an exercise history");
        if (version > kLatest)
            return fail("the file was written by a newer version of this program (history version "
                        + std::to_string(version) + "; this version reads up to " + std::to_string(kLatest)
                        + "). It is left as it is");
    } else {
        // Made owner-only whatever the umask; SQLite gives its journal files the same mode.
        const int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0 && errno != EEXIST)
            return fail(std::string("the file cannot be created (") + std::strerror(errno) + ")");
        if (fd >= 0) {
            const bool modeSet = ::fchmod(fd, 0600) == 0;
            ::close(fd);
            if (!modeSet)
                return fail(std::string("its permissions cannot be set (") + std::strerror(errno) + ")");
            const int dir = ::open(SafeFile::folderOf(m_path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (dir >= 0) {
                ::fsync(dir); // the new name survives a crash
                ::close(dir);
            }
        }
    }

    std::string error;
    if (!m_db->open(m_path, false, error))
        return fail(error);
    // Another copy of the program may be writing.
    m_db->exec(("PRAGMA busy_timeout = " + std::to_string(m_busyTimeoutMs)).c_str());
    const long long version = m_db->scalar("PRAGMA user_version");
    if (version < 0) {
        const std::string why = m_db->lastError();
        m_db->close();
        return fail(why == "file is not a database" ? "the file is not an exercise history" : why);
    }
    if (version > kLatest) {
        m_db->close();
        return fail("the file was written by a newer version of this program (history version " + std::to_string(version)
                    + "; this version reads up to " + std::to_string(kLatest) + "). It is left as it is");
    }
    // Nothing of the file changes (not its mode, not its journal) until it is known to be a
    // history or empty: a database of another program at this path is left as it was.
    const long long objects = m_db->scalar("SELECT COUNT(*) FROM sqlite_master");
    const long long ourTables = m_db->scalar(
        "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name IN ('clients', 'runs', 'exercises', 'answers')");
    const bool empty = version == 0 && objects == 0;
    const bool ours = version >= 1 && ourTables == 4;
    if (!empty && !ours) {
        m_db->close();
        return fail("the file there belongs to another program and is not an exercise history. It is left as it is;"
                    " move it elsewhere to keep the history");
    }
    // Files of older versions and copies become owner-only like every client file.
    if (::stat(m_path.c_str(), &st) == 0 && (st.st_mode & 077) != 0 && ::chmod(m_path.c_str(), 0600) != 0) {
        m_db->close();
        return fail(std::string("its permissions cannot be set (") + std::strerror(errno) + ")");
    }
    // Write-ahead log: a commit is one append to the log, whole in the file the moment the
    // commit returns, so a killed or crashed program keeps every finished exercise. NORMAL
    // leaves the flush to disk to the checkpoints (one at the end of every lesson, see endRun):
    // a power cut may take back exercises of the lesson being played, never leave the file
    // broken; a flush at every exercise would cost ten times the time of the save.
    if (m_db->scalarText("PRAGMA journal_mode = WAL") != "wal" || !m_db->exec("PRAGMA synchronous = NORMAL")
        || !m_db->exec("PRAGMA foreign_keys = ON") || !m_db->exec("PRAGMA secure_delete = ON")) {
        const std::string why = m_db->lastError();
        m_db->close();
        return fail(why);
    }
    if (!migrate()) {
        const std::string why = m_db->lastError();
        if (m_retriesBusy && m_db->lastWasBusy()) {
            // Another program holds the file: the writer opens it again with the job it runs again.
            fail(why);
            m_db->close();
            m_openFailed = false;
            return false;
        }
        m_db->close();
        return fail("its tables cannot be brought up to date (" + why + ")");
    }
    m_openFailed = false;
    return true;
}

bool HistoryStore::migrate()
{
    // Up to date: no write lock is needed (another program may hold it).
    if (m_db->scalar("PRAGMA user_version") == kLatest)
        return true;
    // A step that makes a table anew drops the old one: with the foreign keys on, that would
    // delete every row that refers to it. They are off for the steps (the setting cannot change
    // inside a transaction) and each step is checked against them before it commits.
    m_db->exec("PRAGMA foreign_keys = OFF");
    struct KeysBackOn {
        Database& db;
        ~KeysBackOn() { db.exec("PRAGMA foreign_keys = ON"); }
    } keysBackOn{*m_db};
    for (;;) {
        Transaction t(*m_db);
        if (!t.begun())
            return false;
        // Read inside the write lock: another copy of the program may have migrated meanwhile.
        const long long version = m_db->scalar("PRAGMA user_version");
        if (version < 0 || version > kLatest)
            return false;
        if (version == kLatest) {
            t.commit();
            return true;
        }
        const std::string bump = "PRAGMA user_version = " + std::to_string(version + 1);
        if (!m_db->exec(kMigrations[version]) || !m_db->exec(bump.c_str()))
            return false;
        if (version + 1 == kReviewStep && !history::rebuildSchedules(*m_db))
            return false;
        bool keysHold = false;
        {
            Statement broken = m_db->prepare("PRAGMA foreign_key_check");
            keysHold = !broken.step() && broken.done();
        }
        if (!keysHold || !t.commit())
            return false;
    }
}

long long HistoryStore::beginRun(const RunStart& run)
{
    if (!ready())
        return 0;
    ensureImported(run.clientNumber);
    Transaction t(*m_db);
    if (!t.begun())
        return fail(m_db->lastError()), 0;
    Statement client = m_db->prepare("INSERT OR IGNORE INTO clients(number) VALUES(?1)");
    client.bind(1, run.clientNumber);
    Statement s = m_db->prepare(
        "INSERT INTO runs(client, module, lesson_file, lesson_title, started_at, response_mode, choices_shown,"
        " written_hints, spoken_hints, memory_delay, hidden_picture, random_order)"
        " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
    const RunOptions& o = run.options;
    s.bind(1, run.clientNumber)
        .bind(2, run.module)
        .bind(3, history::toUtf8(run.lessonFile))
        .bind(4, history::toUtf8(run.lessonTitle))
        .bind(5, run.startedAt)
        .bind(6, static_cast<int>(o.responseMode))
        .bind(7, o.choicesShown)
        .bind(8, o.writtenHints)
        .bind(9, o.spokenHints)
        .bind(10, o.memoryDelay)
        .bind(11, o.hiddenPicture)
        .bind(12, o.randomOrder);
    if (!client.run() || !s.run())
        return fail(m_db->lastError()), 0;
    const long long id = m_db->lastInsertId();
    if (!t.commit())
        return fail(m_db->lastError()), 0;
    return id;
}

bool HistoryStore::endRun(long long runId, const std::string& endedAt)
{
    if (!ready())
        return false;
    Statement s = m_db->prepare("UPDATE runs SET ended_at = ?2 WHERE id = ?1");
    s.bind(1, runId).bind(2, endedAt);
    if (!s.run())
        return fail(m_db->lastError());
    // The finished lesson goes to disk: the checkpoint flushes the log and the file.
    m_db->exec("PRAGMA wal_checkpoint(PASSIVE)");
    return true;
}

bool HistoryStore::saveExercise(long long runId, ExerciseRecord& e)
{
    if (!ready())
        return false;
    Transaction t(*m_db);
    if (!t.begun())
        return fail(m_db->lastError());
    Statement s = m_db->prepare(
        e.rowId == 0
            ? "INSERT INTO exercises(run, number, cue, answer, response_mode, shown_at, ms_to_first_answer,"
              " ms_to_correct, written_hint_level, spoken_hints, spoken_cues, say_answers, revealed, skipped,"
              " first_try_correct, wrong_answers, cue_level, active_ms, item_lesson_file, item_lesson_title)"
              " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20)"
            : "UPDATE exercises SET run = ?1, number = ?2, cue = ?3, answer = ?4, response_mode = ?5, shown_at = ?6,"
              " ms_to_first_answer = ?7, ms_to_correct = ?8, written_hint_level = ?9, spoken_hints = ?10,"
              " spoken_cues = ?11, say_answers = ?12, revealed = ?13, skipped = ?14, first_try_correct = ?15,"
              " wrong_answers = ?16, cue_level = ?17, active_ms = ?18, item_lesson_file = ?19,"
              " item_lesson_title = ?20 WHERE id = ?21");
    s.bind(1, runId)
        .bind(2, e.number)
        .bind(3, history::toUtf8(e.cue))
        .bind(4, history::toUtf8(e.answer))
        .bind(5, static_cast<int>(e.responseMode))
        .bind(6, e.shownAt)
        .bind(7, e.msToFirstAnswer)
        .bind(8, e.msToCorrect)
        .bind(9, e.writtenHintLevel)
        .bind(10, e.spokenHints)
        .bind(11, e.spokenCues)
        .bind(12, e.sayAnswers)
        .bind(13, e.revealed)
        .bind(14, e.skipped)
        .bind(15, e.firstTryCorrect)
        .bind(16, e.wrongAnswers)
        .bind(17, static_cast<int>(e.cueLevel))
        .bind(18, e.activeMs);
    if (e.itemLessonFile.empty())
        s.bindNull(19).bindNull(20);
    else
        s.bind(19, history::toUtf8(e.itemLessonFile)).bind(20, history::toUtf8(e.itemLessonTitle));
    if (e.rowId != 0)
        s.bind(21, e.rowId);
    // What the review's schedule has taken of this exercise so far.
    const std::optional<history::TrialGrade> gradedBefore =
        e.rowId != 0 ? history::savedTrialGrade(*m_db, e.rowId) : std::nullopt;
    if (!s.run())
        return fail(m_db->lastError());
    const long long rowId = e.rowId != 0 ? e.rowId : m_db->lastInsertId();
    Statement a = m_db->prepare(
        "INSERT INTO answers(exercise, attempt, response, correct, ms_since_shown, error_kind, similarity)"
        " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    for (std::size_t i = e.answersSaved; i < e.answers.size(); ++i) {
        const AnswerRecord& r = e.answers[i];
        a.reset();
        a.bind(1, rowId).bind(2, r.attempt).bind(3, history::toUtf8(r.response)).bind(4, r.correct).bind(5, r.msSinceShown);
        if (r.errorKind.empty())
            a.bindNull(6);
        else
            a.bind(6, r.errorKind);
        if (r.similarity)
            a.bind(7, *r.similarity);
        else
            a.bindNull(7);
        if (!a.run())
            return fail(m_db->lastError());
    }
    // The run's totals and the item's, in the same transaction as the exercise.
    Statement totals = m_db->prepare(kRunTotals);
    totals.bind(1, runId);
    Statement item = m_db->prepare(kItemTotals);
    item.bind(1, runId).bind(2, history::toUtf8(e.cue)).bind(3, history::toUtf8(e.answer));
    if (!totals.run() || !item.run())
        return fail(m_db->lastError());
    // And the item's review schedule.
    review::TrialOutcome outcome;
    outcome.done = e.msToFirstAnswer.has_value() || e.revealed || e.skipped;
    outcome.firstTryCorrect = e.firstTryCorrect;
    outcome.answeredRight = e.msToCorrect.has_value();
    outcome.revealed = e.revealed;
    outcome.skipped = e.skipped;
    outcome.cueLevel = static_cast<int>(e.cueLevel);
    if (!history::noteTrial(*m_db, runId, history::toUtf8(e.itemLessonFile), history::toUtf8(e.itemLessonTitle),
                            history::toUtf8(e.cue), history::toUtf8(e.answer), gradedBefore,
                            history::trialGrade(outcome, e.shownAt)))
        return fail(m_db->lastError());
    if (!t.commit())
        return fail(m_db->lastError());
    e.rowId = rowId;
    e.answersSaved = e.answers.size();
    return true;
}

bool HistoryStore::deleteClient(const std::string& clientNumber)
{
    if (!ready())
        return false;
    {
        Transaction t(*m_db);
        if (!t.begun())
            return fail(m_db->lastError());
        Statement runs = m_db->prepare("DELETE FROM runs WHERE client = ?1");
        Statement client = m_db->prepare("DELETE FROM clients WHERE number = ?1");
        runs.bind(1, clientNumber);
        client.bind(1, clientNumber);
        if (!runs.run() || !client.run() || !t.commit())
            return fail(m_db->lastError());
    }
    // Older copies of the pages that held the client's rows stay in the write-ahead log until it
    // is checkpointed; emptying it leaves nothing of the client behind.
    m_db->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    return true;
}

bool HistoryStore::hasClient(const std::string& clientNumber) const
{
    if (!ready())
        return false;
    Statement s = m_db->prepare("SELECT EXISTS(SELECT 1 FROM runs WHERE client = ?1)"
                                " OR EXISTS(SELECT 1 FROM clients WHERE number = ?1)");
    s.bind(1, clientNumber);
    return s.step() && s.integer(0) != 0;
}

bool HistoryStore::recountItemsOf(long long runId, const std::function<bool()>& change)
{
    // The run's lesson and items, read before the change (which may remove the run).
    Statement run = m_db->prepare("SELECT client, module, lesson_file FROM runs WHERE id = ?1");
    run.bind(1, runId);
    if (!run.step())
        return run.done() || fail(m_db->lastError()); // no such run: nothing to change
    const std::string client = run.text(0);
    const long long module = run.integer(1);
    const std::string lesson = run.text(2);
    std::vector<std::pair<std::string, std::string>> items;
    std::vector<review::ItemKey> scheduled; // the review's items, each from its own lesson
    Statement cues = m_db->prepare(
        "SELECT DISTINCT cue, answer, COALESCE(item_lesson_file, '') FROM exercises WHERE run = ?1");
    cues.bind(1, runId);
    while (cues.step()) {
        items.emplace_back(cues.text(0), cues.text(1));
        const std::string itemLesson = cues.text(2);
        scheduled.push_back(review::itemKeyOf(static_cast<int>(module), itemLesson.empty() ? lesson : itemLesson,
                                              cues.text(0), cues.text(1)));
    }
    if (!cues.done() || !change())
        return fail(m_db->lastError());
    // Each item of the run counted again from the runs that count.
    Statement drop = m_db->prepare(
        "DELETE FROM items WHERE client = ?1 AND module = ?2 AND lesson_file = ?3 AND cue = ?4 AND answer = ?5");
    Statement count = m_db->prepare(std::string(
        "INSERT INTO items(client, module, lesson_file, cue, answer, seen, missed, cued, last_seen, last_right)"
        " SELECT r.client, r.module, r.lesson_file, e.cue, e.answer, COUNT(*), SUM(e.wrong_answers > 0 OR e.revealed <> 0),"
        " SUM(e.cue_level > 0), MAX(e.shown_at), COALESCE(MAX(CASE WHEN e.ms_to_correct IS NOT NULL THEN e.shown_at END), '')"
        " FROM exercises e JOIN runs r ON r.id = e.run WHERE r.client = ?1 AND r.module = ?2 AND r.lesson_file = ?3"
        " AND e.cue = ?4 AND e.answer = ?5 AND r.results_not_saved = 0 AND ") + kDone +
        " GROUP BY r.client, r.module, r.lesson_file, e.cue, e.answer");
    for (const auto& [cue, answer] : items) {
        for (Statement* s : {&drop, &count}) {
            s->reset();
            s->bind(1, client).bind(2, module).bind(3, lesson).bind(4, cue).bind(5, answer);
            if (!s->run())
                return fail(m_db->lastError());
        }
    }
    // And the items' review schedules.
    for (const review::ItemKey& key : scheduled)
        if (!history::recomputeItem(*m_db, client, key))
            return fail(m_db->lastError());
    return true;
}

bool HistoryStore::setResultsSaved(long long runId, bool saved)
{
    if (!ready())
        return false;
    Transaction t(*m_db);
    if (!t.begun())
        return fail(m_db->lastError());
    const bool changed = recountItemsOf(runId, [&] {
        Statement s = m_db->prepare("UPDATE runs SET results_not_saved = ?2 WHERE id = ?1");
        s.bind(1, runId).bind(2, !saved);
        return s.run();
    });
    return changed && (t.commit() || fail(m_db->lastError()));
}

bool HistoryStore::deleteSession(long long runId)
{
    if (!ready())
        return false;
    {
        Transaction t(*m_db);
        if (!t.begun())
            return fail(m_db->lastError());
        // Its exercises and answers go with it (the tables' ON DELETE CASCADE).
        const bool deleted = recountItemsOf(runId, [&] {
            Statement s = m_db->prepare("DELETE FROM runs WHERE id = ?1");
            s.bind(1, runId);
            return s.run();
        });
        if (!deleted || !t.commit())
            return fail(m_db->lastError());
    }
    // As for a deleted client: nothing of the session stays in the log.
    m_db->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    return true;
}

bool HistoryStore::rebuildTotals()
{
    if (!ready())
        return false;
    Transaction t(*m_db);
    const std::string runs = std::string(
        "UPDATE runs SET (done_exercises, first_try_exercises, cue_level_sum, active_ms) = ("
        " SELECT COALESCE(SUM(") + kDone + "), 0), COALESCE(SUM(" + kDone + " AND e.first_try_correct <> 0), 0),"
        " COALESCE(SUM(CASE WHEN " + kDone + " THEN e.cue_level ELSE 0 END), 0), COALESCE(SUM(e.active_ms), 0)"
        " FROM exercises e WHERE e.run = runs.id) WHERE imported = 0";
    const std::string items = std::string(
        "INSERT INTO items(client, module, lesson_file, cue, answer, seen, missed, cued, last_seen, last_right)"
        " SELECT r.client, r.module, r.lesson_file, e.cue, e.answer, COUNT(*), SUM(e.wrong_answers > 0 OR e.revealed <> 0),"
        " SUM(e.cue_level > 0), MAX(e.shown_at), COALESCE(MAX(CASE WHEN e.ms_to_correct IS NOT NULL THEN e.shown_at END), '')"
        " FROM exercises e JOIN runs r ON r.id = e.run WHERE r.results_not_saved = 0 AND ") + kDone +
        " GROUP BY r.client, r.module, r.lesson_file, e.cue, e.answer";
    if (!t.begun() || !m_db->exec(runs.c_str()) || !m_db->exec("DELETE FROM items") || !m_db->exec(items.c_str())
        || !history::rebuildSchedules(*m_db) || !t.commit())
        return fail(m_db->lastError());
    return true;
}

bool HistoryStore::ensureImported(const std::string& clientNumber)
{
    if (!ready())
        return false;
    Statement check = m_db->prepare("SELECT imported FROM clients WHERE number = ?1");
    check.bind(1, clientNumber);
    if (check.step() && check.integer(0) != 0)
        return true;

    std::vector<ImportedSession> found;
    const std::string recordPath = m_recordPathFor ? m_recordPathFor(clientNumber) : std::string();
    struct stat st {};
    if (!recordPath.empty() && ::stat(recordPath.c_str(), &st) == 0) {
        // A record that is there but cannot be read now is tried again the next time.
        std::string record;
        if (!ProgressRecord::readRecord(recordPath, record))
            return false;
        found = sessionsOfRecord(record);
    }
    Transaction t(*m_db);
    if (!t.begun())
        return fail(m_db->lastError());
    Statement mark = m_db->prepare(
        "INSERT INTO clients(number, imported) VALUES(?1, 1) ON CONFLICT(number) DO UPDATE SET imported = 1");
    mark.bind(1, clientNumber);
    if (!mark.run())
        return fail(m_db->lastError());
    Statement s = m_db->prepare(
        "INSERT INTO runs(client, module, lesson_file, lesson_title, started_at, ended_at, imported,"
        " imported_exercises, imported_first_try) VALUES(?1, 0, '', ?2, ?3, ?3, 1, ?4, ?5)");
    for (const ImportedSession& session : found) {
        s.reset();
        s.bind(1, clientNumber).bind(2, session.lessonTitle).bind(3, session.startedAt).bind(4, session.exercises);
        if (session.firstTryCorrect)
            s.bind(5, static_cast<long long>(*session.firstTryCorrect));
        else
            s.bindNull(5);
        if (!s.run())
            return fail(m_db->lastError());
    }
    return t.commit() || fail(m_db->lastError());
}

std::vector<SessionPoint> HistoryStore::sessions(const HistoryFilter& filter) const
{
    std::vector<SessionPoint> points;
    if (!ready())
        return points;
    const_cast<HistoryStore*>(this)->ensureImported(filter.clientNumber);
    const std::string sql = std::string(
        "SELECT r.id, r.started_at, COALESCE(r.ended_at, ''), r.module, r.lesson_file, r.lesson_title, r.imported,"
        " r.imported_exercises, r.imported_first_try, r.done_exercises, r.first_try_exercises, r.cue_level_sum,"
        " r.active_ms FROM runs r WHERE ") + kRunFilter + kRunCounts + " ORDER BY r.started_at, r.id";
    Statement s = m_db->prepare(sql);
    bindFilter(s, filter);
    while (s.step()) {
        SessionPoint p;
        p.runId = s.integer(0);
        p.startedAt = s.text(1);
        p.endedAt = s.text(2);
        p.module = static_cast<int>(s.integer(3));
        p.lessonFile = s.text(4);
        p.lessonTitle = s.text(5);
        p.imported = s.integer(6) != 0;
        if (p.imported) {
            p.exercises = static_cast<int>(s.integer(7));
            p.firstTryCorrect = static_cast<int>(s.integer(8));
        } else {
            p.exercises = static_cast<int>(s.integer(9));
            p.firstTryCorrect = static_cast<int>(s.integer(10));
            p.averageCueLevel = p.exercises > 0 ? static_cast<double>(s.integer(11)) / p.exercises : 0;
            p.minutesOnTask = static_cast<double>(s.integer(12)) / 60000.0;
        }
        p.firstTryCorrectPercent = p.exercises > 0 ? 100.0 * p.firstTryCorrect / p.exercises : 0;
        points.push_back(std::move(p));
    }
    if (!s.done())
        fail(m_db->lastError());
    return points;
}

std::vector<WeekMinutes> HistoryStore::weeklyMinutes(const HistoryFilter& filter, const std::string& today) const
{
    std::vector<WeekMinutes> weeks;
    if (!ready())
        return weeks;
    const_cast<HistoryStore*>(this)->ensureImported(filter.clientNumber);
    // A week starts on Monday: strftime('%w') counts Sunday as 0.
    const std::string sql = std::string(
        "WITH RECURSIVE"
        " per_run(week, ms) AS (SELECT date(r.started_at, '-' || ((CAST(strftime('%w', r.started_at) AS INTEGER) + 6) % 7)"
        "   || ' days'), r.active_ms"
        "   FROM runs r WHERE ") + kRunFilter + kRunCounts + "),"
        " per_week(week, ms) AS (SELECT week, SUM(ms) FROM per_run WHERE week IS NOT NULL GROUP BY week),"
        " last(week) AS (SELECT COALESCE(date(?4, '-' || ((CAST(strftime('%w', ?4) AS INTEGER) + 6) % 7) || ' days'),"
        "   (SELECT MAX(week) FROM per_week))),"
        " weeks(week) AS (SELECT MIN(week) FROM per_week"
        "   UNION ALL SELECT date(weeks.week, '+7 days') FROM weeks, last WHERE weeks.week < last.week)"
        " SELECT weeks.week, COALESCE(per_week.ms, 0) FROM weeks LEFT JOIN per_week ON per_week.week = weeks.week"
        " WHERE weeks.week IS NOT NULL ORDER BY weeks.week LIMIT 5300";
    Statement s = m_db->prepare(sql);
    bindFilter(s, filter);
    s.bind(4, today);
    while (s.step())
        weeks.push_back({s.text(0), static_cast<double>(s.integer(1)) / 60000.0});
    if (!s.done())
        fail(m_db->lastError());
    return weeks;
}

std::vector<WeekErrorCount> HistoryStore::weeklyErrorKinds(const HistoryFilter& filter) const
{
    std::vector<WeekErrorCount> counts;
    if (!ready())
        return counts;
    const std::string sql = std::string(
        "SELECT date(r.started_at, '-' || ((CAST(strftime('%w', r.started_at) AS INTEGER) + 6) % 7) || ' days') AS week,"
        " a.error_kind, COUNT(*)"
        " FROM runs r JOIN exercises e ON e.run = r.id JOIN answers a ON a.exercise = e.id"
        " WHERE ") + kRunFilter + kRunCounts + " AND a.correct = 0 AND a.error_kind IS NOT NULL"
        " GROUP BY week, a.error_kind HAVING week IS NOT NULL ORDER BY week, a.error_kind";
    Statement s = m_db->prepare(sql);
    bindFilter(s, filter);
    while (s.step())
        counts.push_back({s.text(0), s.text(1), static_cast<int>(s.integer(2))});
    if (!s.done())
        fail(m_db->lastError());
    return counts;
}

std::vector<TroubleItem> HistoryStore::troubleItems(const HistoryFilter& filter, int limit) const
{
    std::vector<TroubleItem> items;
    if (!ready() || limit <= 0)
        return items;
    const_cast<HistoryStore*>(this)->ensureImported(filter.clientNumber);
    const std::string sql = std::string(
        "SELECT r.module, r.lesson_file, r.cue, r.answer, r.seen, r.missed, r.cued, r.last_seen, r.last_right"
        " FROM items r WHERE ") + kRunFilter + " AND (r.missed > 0 OR r.cued > 0)"
        " ORDER BY r.missed DESC, r.cued DESC, r.last_seen DESC LIMIT ?4";
    Statement s = m_db->prepare(sql);
    bindFilter(s, filter);
    s.bind(4, limit);
    while (s.step()) {
        TroubleItem item;
        item.module = static_cast<int>(s.integer(0));
        item.lessonFile = s.text(1);
        item.cue = s.text(2);
        item.answer = s.text(3);
        item.timesSeen = static_cast<int>(s.integer(4));
        item.timesMissed = static_cast<int>(s.integer(5));
        item.timesCued = static_cast<int>(s.integer(6));
        item.lastSeen = s.text(7);
        item.lastRight = s.text(8);
        items.push_back(std::move(item));
    }
    if (!s.done())
        fail(m_db->lastError());
    return items;
}

std::vector<HistoryLesson> HistoryStore::lessons(const std::string& clientNumber) const
{
    std::vector<HistoryLesson> found;
    if (!ready())
        return found;
    const_cast<HistoryStore*>(this)->ensureImported(clientNumber);
    // Each lesson once, under the title of its latest run.
    Statement s = m_db->prepare(
        "SELECT module, lesson_file, lesson_title FROM runs WHERE id IN"
        " (SELECT MAX(id) FROM runs WHERE client = ?1 AND lesson_file <> '' AND results_not_saved = 0"
        " GROUP BY module, lesson_file)"
        " ORDER BY module, lesson_title COLLATE NOCASE, lesson_file");
    s.bind(1, clientNumber);
    while (s.step())
        found.push_back({static_cast<int>(s.integer(0)), s.text(1), s.text(2)});
    if (!s.done())
        fail(m_db->lastError());
    return found;
}

int HistoryStore::weeklyGoalMinutes(const std::string& clientNumber) const
{
    if (!ready())
        return 0;
    Statement s = m_db->prepare("SELECT weekly_goal_minutes FROM clients WHERE number = ?1");
    s.bind(1, clientNumber);
    return s.step() ? static_cast<int>(s.integer(0)) : 0;
}

bool HistoryStore::setWeeklyGoalMinutes(const std::string& clientNumber, int minutes)
{
    // A week has 10,080 minutes; anything outside 0..that is a slip of the keyboard.
    if (minutes < 0 || minutes > 7 * 24 * 60 || !ready())
        return false;
    Statement s = m_db->prepare(
        "INSERT INTO clients(number, weekly_goal_minutes) VALUES(?1, ?2)"
        " ON CONFLICT(number) DO UPDATE SET weekly_goal_minutes = ?2");
    s.bind(1, clientNumber).bind(2, minutes);
    return s.run() || fail(m_db->lastError());
}

bool HistoryStore::exportCsv(const HistoryFilter& filter, const std::string& path, std::string& error) const
{
    if (!ready()) {
        error = m_lastError;
        return false;
    }
    const_cast<HistoryStore*>(this)->ensureImported(filter.clientNumber);
    const std::string sql = std::string(
        "SELECT datetime(e.shown_at, '+' || (a.ms_since_shown / 1000) || ' seconds'), r.module, r.lesson_title,"
        " e.number, e.cue, e.answer, a.response, a.correct, a.attempt, a.ms_since_shown,"
        " CASE WHEN s.learned = 0 AND s.probe = 0 THEN s.due_on ELSE '' END, s.step_days, s.streak, s.learned,"
        " s.missed_days, s.stubborn, s.probe, a.error_kind, a.similarity"
        " FROM runs r JOIN exercises e ON e.run = r.id JOIN answers a ON a.exercise = e.id"
        // The item's review schedule as it stands now (a story's for the story module).
        " LEFT JOIN review_items s ON s.client = r.client AND s.module = r.module"
        " AND s.lesson_file = COALESCE(e.item_lesson_file, r.lesson_file)"
        " AND s.cue = e.cue AND s.answer = CASE WHEN r.module = ") + std::to_string(review::kStoryModule) +
        " THEN '' ELSE e.answer END WHERE " + kRunFilter + kRunCounts +
        " ORDER BY r.started_at, r.id, e.id, a.id";
    Statement s = m_db->prepare(sql);
    bindFilter(s, filter);
    // The byte order mark tells spreadsheets the text is UTF-8; RFC 4180 lines end in CR LF.
    std::string csv = "\xEF\xBB\xBF"
                      "Date and time,Module,Lesson,Exercise,Cue,Answer,Response,Correct,Attempt,Milliseconds,"
                      "Review due on,Review interval days,Independent days in a row,Learned,Days missed,Stubborn,"
                      "Probe,Error kind,Similarity\r\n";
    while (s.step()) {
        csv += s.text(0);
        csv += ',';
        csv += std::to_string(s.integer(1));
        csv += ',';
        csv += history::csvCell(s.text(2));
        csv += ',';
        csv += std::to_string(s.integer(3));
        csv += ',';
        csv += history::csvCell(s.text(4));
        csv += ',';
        csv += history::csvCell(s.text(5));
        csv += ',';
        csv += history::csvCell(s.text(6));
        csv += s.integer(7) != 0 ? ",yes," : ",no,";
        csv += std::to_string(s.integer(8));
        csv += ',';
        csv += std::to_string(s.integer(9));
        // The schedule's columns, empty for an item without one (its runs' results not kept).
        if (s.isNull(11)) {
            csv += ",,,,,,,";
        } else {
            csv += ',';
            csv += s.text(10);
            csv += ',';
            csv += std::to_string(s.integer(11));
            csv += ',';
            csv += std::to_string(s.integer(12));
            csv += s.integer(13) != 0 ? ",yes," : ",no,";
            csv += std::to_string(s.integer(14));
            csv += s.integer(15) != 0 ? ",yes" : ",no";
            csv += s.integer(16) != 0 ? ",yes" : ",no";
        }
        // A typed answer's kind of error and likeness to the answer; empty for a chosen
        // answer and for answers saved before they were kept.
        csv += ',';
        csv += history::csvCell(s.text(17));
        csv += ',';
        if (!s.isNull(18)) {
            // Whatever the desktop's locale, a point before the decimals.
            char similarity[32];
            const auto written = std::to_chars(similarity, similarity + sizeof similarity, s.real(18),
                                               std::chars_format::fixed, 2);
            csv.append(similarity, written.ptr);
        }
        csv += "\r\n";
    }
    if (!s.done()) {
        error = m_db->lastError();
        return false;
    }
    SafeFile::Error writeError;
    if (!SafeFile::replaceFile(path, csv, &writeError, 0600)) {
        error = writeError.text.empty() ? std::strerror(writeError.number) : writeError.text;
        return false;
    }
    return true;
}

} // namespace tutor
