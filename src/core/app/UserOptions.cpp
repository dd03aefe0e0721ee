#include "app/UserOptions.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <variant>
#include <vector>

#include "app/AppState.h"
#include "app/SettingsStore.h"
#include "base/Text.h"

namespace tutor {

namespace {

// A whole decimal number (blanks around it allowed), or false.
bool strictNumber(std::string_view text, double& number)
{
    const std::string t(trimSpacesAndTabs(text));
    if (t.empty())
        return false;
    std::size_t i = (t[0] == '+' || t[0] == '-') ? 1 : 0;
    bool digits = false;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(t[i])))
            digits = true;
        else if (t[i] == '.' && !point)
            point = true;
        else
            return false;
    }
    if (!digits)
        return false;
    number = std::strtod(t.c_str(), nullptr);
    return true;
}

using Target = std::variant<std::string*, bool*, std::int16_t*>;

enum class Kind {
    Plain,               // converted by the target's type
    DisplayInstructions, // on for "True" or a non-zero number, off for anything else
    PerModule,           // one key per module ("Previous Lesson 11"): the file is shared by modules
};

// The key a row is kept under for this module.
std::string keyFor(const std::string& key, bool perModule, const AppState& app)
{
    return perModule ? key + " " + std::to_string(app.profile.number()) : key;
}

enum class When { Always, PlusOnly, WhTypesOnly, SaveOnly };

// One row per option: where it lives, its default text, which value it fills, and its
// place in the order of writes (reads follow the row order).
struct Row {
    const char* section;
    std::string key;
    std::string def;
    Target (*target)(UserOptions&, AppState&);
    When when;
    int saveOrder; // 0: never written by SaveOptions
    Kind kind = Kind::Plain;
};

const std::vector<Row>& table()
{
    static const std::vector<Row> rows = [] {
        std::vector<Row> r;
        r.push_back({"Options", "Hint Placeholder", "-", [](UserOptions& o, AppState&) -> Target { return &o.hintPlaceholder; }, When::Always, 30});
        r.push_back({"Options", "Random Question Order", "True", [](UserOptions& o, AppState&) -> Target { return &o.randomQuestionOrder; }, When::Always, 32});
        // Hint orders: saved as VisualHint i then SpokenHint i for each i.
        r.push_back({"Hints", "SpokenHint0", "0", [](UserOptions&, AppState& a) -> Target { return &a.spokenHintOrder[0]; }, When::Always, 21});
        r.push_back({"Hints", "SpokenHint1", "1", [](UserOptions&, AppState& a) -> Target { return &a.spokenHintOrder[1]; }, When::Always, 23});
        r.push_back({"Hints", "SpokenHint2", "2", [](UserOptions&, AppState& a) -> Target { return &a.spokenHintOrder[2]; }, When::Always, 25});
        r.push_back({"Hints", "SpokenHint3", "3", [](UserOptions&, AppState& a) -> Target { return &a.spokenHintOrder[3]; }, When::Always, 27});
        r.push_back({"Hints", "VisualHint0", "0", [](UserOptions&, AppState& a) -> Target { return &a.visualHintOrder[0]; }, When::Always, 20});
        r.push_back({"Hints", "VisualHint1", "2", [](UserOptions&, AppState& a) -> Target { return &a.visualHintOrder[1]; }, When::Always, 22});
        r.push_back({"Hints", "VisualHint2", "3", [](UserOptions&, AppState& a) -> Target { return &a.visualHintOrder[2]; }, When::Always, 24});
        r.push_back({"Hints", "VisualHint3", "4", [](UserOptions&, AppState& a) -> Target { return &a.visualHintOrder[3]; }, When::Always, 26});
        r.push_back({"Options", "Choices in Multiple Choice", "0", [](UserOptions& o, AppState&) -> Target { return &o.choicesInMultipleChoice; }, When::Always, 31});
        // Read only in the spoken-content variant, written always.
        r.push_back({"Options", "Play Sentence Cue Automatically", "False", [](UserOptions& o, AppState&) -> Target { return &o.playSentenceCueAutomatically; }, When::PlusOnly, 33});
        r.push_back({"Options", "gMuteFeedbackSounds", "False", [](UserOptions& o, AppState&) -> Target { return &o.gMuteFeedbackSounds; }, When::Always, 39});
        // Saved but never loaded: every run starts with 0.
        r.push_back({"Options", "giExcerciseLimit", "0", [](UserOptions& o, AppState&) -> Target { return &o.giExcerciseLimit; }, When::SaveOnly, 36});
        r.push_back({"Options", "giExcerciseRepeat", "0", [](UserOptions& o, AppState&) -> Target { return &o.giExcerciseRepeat; }, When::SaveOnly, 37});
        r.push_back({"Options", "gCapitalizeContent", "False", [](UserOptions& o, AppState&) -> Target { return &o.gCapitalizeContent; }, When::Always, 38});
        r.push_back({"Settings", "Display Instructions", "0", [](UserOptions& o, AppState&) -> Target { return &o.displayInstructions; }, When::Always, 1, Kind::DisplayInstructions});
        // The row of the lesson last chosen, one per module: a row number says nothing in another
        // module's list. The one key of earlier versions is read where a module has none yet
        // (the main menu drops it when it names no lesson of this module).
        r.push_back({"General", "Previous Lesson", "1", [](UserOptions& o, AppState&) -> Target { return &o.gPreviousLesson; }, When::Always, 2, Kind::PerModule});
        r.push_back({"Options", "TimeToDisplayPrompt", "-1", [](UserOptions& o, AppState&) -> Target { return &o.timeToDisplayPrompt; }, When::Always, 34});
        r.push_back({"Options", "gHideVisualCue", "False", [](UserOptions& o, AppState&) -> Target { return &o.gHideVisualCue; }, When::Always, 35});
        r.push_back({"WH Words to Contrast", "wh1", "0", [](UserOptions& o, AppState&) -> Target { return &o.gWhTypes[1]; }, When::WhTypesOnly, 11});
        r.push_back({"WH Words to Contrast", "wh2", "0", [](UserOptions& o, AppState&) -> Target { return &o.gWhTypes[2]; }, When::WhTypesOnly, 12});
        r.push_back({"WH Words to Contrast", "wh3", "0", [](UserOptions& o, AppState&) -> Target { return &o.gWhTypes[3]; }, When::WhTypesOnly, 13});
        r.push_back({"WH Words to Contrast", "wh4", "0", [](UserOptions& o, AppState&) -> Target { return &o.gWhTypes[4]; }, When::WhTypesOnly, 14});
        r.push_back({"WH Words to Contrast", "wh5", "0", [](UserOptions& o, AppState&) -> Target { return &o.gWhTypes[5]; }, When::WhTypesOnly, 15});
        r.push_back({"WH Words to Contrast", "wh6", "0", [](UserOptions& o, AppState&) -> Target { return &o.gWhTypes[6]; }, When::WhTypesOnly, 16});
        // Read with the options; written by the main menu's hint settings command.
        r.push_back({"Options", "Hints for Fillin", "1", [](UserOptions& o, AppState&) -> Target { return &o.gHintsForFillin; }, When::Always, 0});
        r.push_back({"Display", "Colour Scheme", "Standard", [](UserOptions& o, AppState&) -> Target { return &o.colourScheme; }, When::Always, 45});
        r.push_back({"Speech", "Speak When Asked", "True", [](UserOptions& o, AppState&) -> Target { return &o.speakWhenAsked; }, When::Always, 40});
        r.push_back({"Speech", "Read Aloud", "False", [](UserOptions& o, AppState&) -> Target { return &o.speakByItself; }, When::Always, 41});
        r.push_back({"Speech", "Voice", "", [](UserOptions& o, AppState&) -> Target { return &o.speechVoice; }, When::Always, 42});
        r.push_back({"Speech", "Rate", "0", [](UserOptions& o, AppState&) -> Target { return &o.speechRate; }, When::Always, 43});
        r.push_back({"Speech", "Volume", "100", [](UserOptions& o, AppState&) -> Target { return &o.speechVolume; }, When::Always, 44});
        return r;
    }();
    return rows;
}

bool applies(const Row& row, const AppState& app)
{
    switch (row.when) {
    case When::Always:
    case When::SaveOnly:
        return true;
    case When::PlusOnly:
        return app.gPlus;
    case When::WhTypesOnly:
        return app.profile.asksWhTypes();
    }
    return false;
}

void load(const Row& row, const std::string& text, Target target)
{
    if (row.kind == Kind::DisplayInstructions) {
        double number = 0;
        *std::get<bool*>(target) = equalsNoCase(trimSpacesAndTabs(text), "True", LetterCase::InLocale)
                                   || (strictNumber(text, number) && number != 0);
        return;
    }
    std::visit(
        [&](auto* value) {
            using T = std::remove_pointer_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::string>)
                *value = text;
            else if constexpr (std::is_same_v<T, bool>)
                convertBoolean(text, *value);
            else
                convertInteger(text, *value);
        },
        target);
}

std::string save(Target target)
{
    return std::visit(
        [](auto* value) -> std::string {
            using T = std::remove_pointer_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::string>)
                return *value;
            else if constexpr (std::is_same_v<T, bool>)
                return *value ? "True" : "False";
            else
                return std::to_string(*value);
        },
        target);
}

} // namespace

bool convertBoolean(std::string_view text, bool& value)
{
    const auto t = trimSpacesAndTabs(text);
    if (equalsNoCase(t, "True", LetterCase::InLocale)) {
        value = true;
        return true;
    }
    if (equalsNoCase(t, "False", LetterCase::InLocale)) {
        value = false;
        return true;
    }
    double number = 0;
    if (!strictNumber(t, number))
        return false;
    value = number != 0;
    return true;
}

bool convertInteger(std::string_view text, std::int16_t& value)
{
    double number = 0;
    if (!strictNumber(text, number))
        return false;
    const double rounded = std::nearbyint(number); // half to even under the default rounding mode
    if (rounded < -32768 || rounded > 32767)
        return false;
    value = static_cast<std::int16_t>(rounded);
    return true;
}

void LoadOptions(UserOptions& options, AppState& app, SettingsStore& settings)
{
    for (const auto& row : table()) {
        if (!applies(row, app))
            continue;
        if (row.when == When::SaveOnly) {
            load(row, row.def, row.target(options, app));
            continue;
        }
        if (row.kind == Kind::PerModule) {
            const std::string own = settings.GetSetting("", row.section, keyFor(row.key, true, app), "\x01");
            load(row, own != "\x01" ? own : settings.GetSetting("", row.section, row.key, row.def), row.target(options, app));
            continue;
        }
        load(row, settings.GetSetting("", row.section, row.key, row.def), row.target(options, app));
    }
    if (app.profile.asksWhTypes()) {
        // A client who never chose question types starts with all six: with none ticked the
        // lesson cannot start. A stored choice, even of a single type, is kept as it is.
        const char* const absent = "\x01";
        bool stored = false;
        for (int t = 1; t <= 6 && !stored; ++t)
            stored = settings.GetSetting("", "WH Words to Contrast", "wh" + std::to_string(t), absent) != absent;
        if (!stored)
            for (int t = 1; t <= 6; ++t)
                options.gWhTypes[static_cast<std::size_t>(t)] = 1;
    }
}

bool SaveOptions(const UserOptions& options, const AppState& app, SettingsStore& settings)
{
    // The table binds mutable values; saving works on copies.
    UserOptions o = options;
    AppState a = app;
    std::vector<const Row*> rows;
    for (const auto& row : table()) {
        if (row.saveOrder != 0 && (row.when != When::WhTypesOnly || app.profile.asksWhTypes()))
            rows.push_back(&row);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row* x, const Row* y) { return x->saveOrder < y->saveOrder; });
    bool ok = true;
    for (const Row* row : rows)
        ok = settings.SaveSetting("", row->section, keyFor(row->key, row->kind == Kind::PerModule, app),
                                  save(row->target(o, a)))
             && ok;
    return ok;
}

} // namespace tutor
