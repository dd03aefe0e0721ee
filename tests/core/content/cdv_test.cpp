/*
 * Table tests for the comma splitters. iParseCDV drops the quotes around a quoted field and
 * iParseCDVNochanges keeps them. Both fill a CDVFields read from index 1 and report the field
 * count through an out parameter.
 */
#include "content/Cdv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tutor;

namespace {

struct CdvCase {
    std::string line;
    bool keepQuotes;
    std::vector<std::string> fields;
};

class CdvSplit : public ::testing::TestWithParam<CdvCase> {};

TEST_P(CdvSplit, splits_at_unquoted_commas)
{
    const auto& c = GetParam();
    CDVFields fields;
    // Starts at -1 so that a splitter that never writes the count fails the size check.
    std::int16_t count = -1;
    const bool ok = c.keepQuotes ? iParseCDVNochanges(c.line, count, fields) : iParseCDV(c.line, count, fields);
    EXPECT_TRUE(ok);
    ASSERT_EQ(count, static_cast<int>(c.fields.size()));
    EXPECT_EQ(fields.Count, count);
    for (std::size_t i = 0; i < c.fields.size(); ++i)
        EXPECT_EQ(fields.Fields[i + 1], c.fields[i]) << "field " << i + 1;
}

// An empty line still gives one empty field and ",," gives three, while spaces around a field are
// kept as they are.
INSTANTIATE_TEST_SUITE_P(Table, CdvSplit,
                         ::testing::Values(CdvCase{"a,\"b,c\",d", false, {"a", "b,c", "d"}},
                                           CdvCase{"a,\"b,c\",d", true, {"a", "\"b,c\"", "d"}},
                                           CdvCase{"", false, {""}},
                                           CdvCase{",,", false, {"", "", ""}},
                                           CdvCase{" cat , dog", false, {" cat ", " dog"}}));

TEST(Cdv, more_than_100_fields_keeps_the_first_100_and_reports_false)
{
    std::string line;
    for (int i = 1; i <= 103; ++i)
        line += (i > 1 ? "," : "") + std::to_string(i);
    CDVFields fields;
    std::int16_t count = 0;
    EXPECT_FALSE(iParseCDV(line, count, fields));
    // The count reports all 103 fields even though only the first 100 are stored, and field(101)
    // reads as empty rather than past the end.
    EXPECT_EQ(count, 103);
    EXPECT_EQ(fields.Fields[100], "100");
    EXPECT_EQ(fields.field(101), "");
}

TEST(Cdv, a_second_parse_clears_the_fields_of_the_first)
{
    CDVFields fields;
    std::int16_t count = 0;
    iParseCDV("a,b,c,d", count, fields);
    iParseCDV("x", count, fields);
    // The second parse must blank slot 2, or "b" from the first line would still show there.
    EXPECT_EQ(fields.Fields[1], "x");
    EXPECT_EQ(fields.Fields[2], "");
}

} // namespace
