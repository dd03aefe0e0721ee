/*
 * Wraps the two field parsers of base/CdvFields.h so that a line that does not fit is also
 * reported. Each passes the parser's result through reportOverflow, which shows a box only in
 * debugging mode and returns the result unchanged.
 */
#include "content/Cdv.h"

#include "app/MessageBoxes.h"
#include "app/SystemMessages.h"

namespace tutor {

namespace {

bool reportOverflow(bool fits, SystemMessages& messages)
{
    if (!fits && messages.gDebugMode())
        messages.boxes().show("Error in iParseCDV()", vbOKOnly, "");
    return fits;
}

} // namespace

bool iParseCDV(std::string_view line, std::int16_t& count, CDVFields& fields, SystemMessages& messages)
{
    return reportOverflow(iParseCDV(line, count, fields), messages);
}

bool iParseCDVNochanges(std::string_view line, std::int16_t& count, CDVFields& fields, SystemMessages& messages)
{
    return reportOverflow(iParseCDVNochanges(line, count, fields), messages);
}

} // namespace tutor
