/*
 * Drives the page range window through its real controls and checks what printReportPages returns
 * for each way of filling it in. The scripted answer is registered first, because it runs inside
 * that call, while the window is up.
 */
#include "fixture.h"

#include "reports/printpages.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
// The expected bounds are compared only when printOk is true; a cancelled window returns no range
// at all.
struct RangeCase {
    const char* name;
    bool range;
    const char* from;
    const char* to;
    const char* button;
    bool printOk;
    long expectedFrom, expectedTo;
};

// GoogleTest finds this by the argument's type and shows the name in failure messages instead of
// the raw bytes.
void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.name;
}
} // namespace

class PageRangeWindow : public TrovellaTestWithParam<RangeCase> {};

TEST_P(PageRangeWindow, GivesTheRangeChosenWithPrint) {
    const RangeCase& c = GetParam();
    script().expectWindow("Choose Pages to Print", [&](QDialog& d) {
        auto* from = d.findChild<QLineEdit*>("FROMPAGE");
        EXPECT_FALSE(from->isEnabled());
        // The From box is disabled until the range button is clicked, so the click comes before
        // the typing.
        if (c.range) {
            d.findChild<QRadioButton*>("RANGE")->click();
            EXPECT_TRUE(from->isEnabled());
            from->setText(c.from);
            d.findChild<QLineEdit*>("TOPAGE")->setText(c.to);
        }
        d.findChild<QPushButton*>(c.button)->click();
        return d.result();
    });
    const std::optional<PageRange> range = printReportPages();
    ASSERT_EQ(range.has_value(), c.printOk);
    if (range) {
        EXPECT_EQ(range->from, c.expectedFrom);
        EXPECT_EQ(range->to, c.expectedTo);
    }
}

// All pages come back as -1 to -1, and empty boxes as 0 to 0. A backwards range such as 9 to 3 is
// returned as typed, neither swapped nor refused.
INSTANTIATE_TEST_SUITE_P(Choices, PageRangeWindow,
                         testing::Values(RangeCase{"All", false, "", "", "OK", true, -1, -1},
                                         RangeCase{"Range", true, "2", "5", "OK", true, 2, 5},
                                         RangeCase{"EmptyRange", true, "", "", "OK", true, 0, 0},
                                         RangeCase{"Backwards", true, "9", "3", "OK", true, 9, 3},
                                         RangeCase{"Cancel", true, "2", "5", "CANCEL", false, 0,
                                                   0}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });
