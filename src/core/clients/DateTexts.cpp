/*
 * Turns a std::tm into the two English date texts the records and screens use, taking month and
 * day names from fixed tables so the system's language never changes them. The month index is
 * clamped before any table lookup. The weekday is worked out from year, month and day, so only
 * those fields and the time of day need to be set.
 */
#include "clients/DateTexts.h"

#include <cstdio>

namespace tutor::DateTexts {

namespace {

const char* const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};
const char* const kDays[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

int monthIndex(const std::tm& t)
{
    // A month outside 0..11 reads as January, so the table is never indexed past its end.
    return t.tm_mon >= 0 && t.tm_mon < 12 ? t.tm_mon : 0;
}

// Day of the week from the date itself (0 = Sunday), so a tm whose tm_wday was never filled
// still names the right day.
int weekday(int year, int month1, int day)
{
    static const int offsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month1 < 3)
        year -= 1;
    // January and February count as months of the previous year, so a leap day falls at that
    // year's end. The final "+ 7) % 7" keeps the result at 0..6 even for negative years. For
    // example, 2026-03-07: 2026 + 506 - 20 + 5 = 2517, plus offset 2 and day 7 gives 2526, and
    // 2526 % 7 = 6, which is Saturday.
    return ((year + year / 4 - year / 100 + year / 400 + offsets[month1 - 1] + day) % 7 + 7) % 7;
}

} // namespace

std::string recordDate(const std::tm& t)
{
    // Hour 0 shows as "12 am", hour 12 as "12 pm", and hour 13 as "1 pm".
    const int hour12 = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%s %02d, %04d  %d:%02d %s", kMonths[monthIndex(t)], t.tm_mday,
                  t.tm_year + 1900, hour12, t.tm_min, t.tm_hour < 12 ? "am" : "pm");
    return buffer;
}

std::string screenDate(const std::tm& t)
{
    const int m = monthIndex(t);
    const std::string shortMonth = std::string(kMonths[m]).substr(0, 3);
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%s, %s  %d, %04d", kDays[weekday(t.tm_year + 1900, m + 1, t.tm_mday)],
                  shortMonth.c_str(), t.tm_mday, t.tm_year + 1900);
    return buffer;
}

} // namespace tutor::DateTexts
