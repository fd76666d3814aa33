// The adjustments as typed and shown.
#include "traveller/adjustments.h"

#include "engine/sessionstate.h"
#include "sectionfixture.h"

#include <gtest/gtest.h>

namespace {

TEST(Adjustments, TypedTexts)
{
    struct Case {
        const char *typed;
        // Reading stops at the second point, so 1.5.2 gives 1.5; a typed 0, an empty box and a
        // lone minus give the default Value.
        Value stored;
    } cases[] = {{"1.5", Value(1.5)}, {"-3", Value(-3)}, {"0", Value()}, {"", Value()},
                 {"+2", Value(2)},    {"1.5.2", Value(1.5)}, {"-", Value()}};
    for (const Case &c : cases)
        EXPECT_EQ(AdjustmentFromText(c.typed), c.stored) << c.typed;
    EXPECT_EQ(AdjustmentText(Value()), "0");
    EXPECT_EQ(AdjustmentText(Value(-1.5)), "-1.5");
}

TEST(Adjustments, LabelsNumberEachLine)
{
    SessionState s;
    MakeSection(s, 8, 2);
    s.PlayerNames(11, 1) = Value("Ann");
    // Eight tables make 16 pairs, so pair 11's second player is at 11 + 16 = 27.
    s.PlayerNames(27, 1) = Value("Bob");
    // With two winners East-West count from 1 again: 11 - 8 tables = 3.
    EXPECT_EQ(AdjustmentLabel(s, 11), "3 Ann & Bob");
    s.Phantom = 11;
    EXPECT_EQ(AdjustmentLabel(s, 11), "3");
    s.Winners = 1;
    s.Phantom = 0;
    EXPECT_EQ(AdjustmentLabel(s, 11), "11 Ann & Bob");
}

} // namespace
