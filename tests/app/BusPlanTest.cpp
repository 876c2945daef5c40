// Bus plans as spreadsheets save them: a mark at the start, quoted fields, the columns in
// either order, blank lines; and the plans that are refused, with the line named.

#include <gmock/gmock.h>

#include "app/BusPlan.h"

namespace tessaline::app {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Flattens each row to "address=tag" in the plan's own order, so one matcher checks the values and
// the row order together.
std::vector<std::string> rowsOf(const BusPlan& plan) {
    std::vector<std::string> rows;
    for (const BusPlanRow& row : plan.rows)
        rows.push_back(std::to_string(row.address) + "=" + row.tag);
    return rows;
}

TEST(BusPlan, ReadsWhatSpreadsheetsSave) {
    std::string error;
    // The heading puts the tag number first, so the row "4712";"2" must come out as 2=4712. The
    // last row has no quotes, has spaces around its fields and ends in a bare line feed, yet must
    // give 1=0.
    const auto plan =
        parseBusPlan("\xEF\xBB\xBF\"Tag number\";\"Address\"\r\n\"4712\";\"2\"\r\n\r\n 0 ; 1 \n",
                     "p.csv", error);
    ASSERT_TRUE(plan) << error;
    EXPECT_THAT(rowsOf(*plan), ElementsAre("2=4712", "1=0"));
    EXPECT_THAT(plan->addresses(), ElementsAre(2, 1));
    // Stops the test here on null, as the next line dereferences the pointer.
    ASSERT_NE(plan->rowFor(1), nullptr);
    EXPECT_EQ(plan->rowFor(1)->tag, "0");
    EXPECT_EQ(plan->rowFor(3), nullptr);
}

TEST(BusPlan, RefusesABadPlanNamingTheLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"", "p.csv: it is empty"},
        {"Address\r\n1\r\n", "p.csv line 1: the column \"Tag number\" is missing"},
        {"Address;Address;Tag number\r\n", "p.csv line 1: the column \"Address\" is given twice"},
        {"Address;Tag number\r\n", "p.csv line 1: no device follows the heading"},
        {"Address;Tag number\r\n0;5\r\n", "p.csv line 2: \"0\" is no slave address"},
        {"Address;Tag number\r\n1-3;5\r\n", "p.csv line 2: \"1-3\" is no slave address"},
        {"Address;Tag number\r\n\r\n1;\r\n", "p.csv line 3: the tag number \"\" does not fit"},
        {"Address;Tag number\r\n1;4.5\r\n", "p.csv line 2: the tag number \"4.5\" does not fit"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a message left by the previous one cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(parseBusPlan(c.text, "p.csv", error)) << c.text;
        EXPECT_THAT(error, HasSubstr(c.message)) << c.text;
    }
}

}  // namespace
}  // namespace tessaline::app
