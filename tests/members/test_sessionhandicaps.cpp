// The handicaps a handicap event starts from: the members' (or the frozen)
// handicaps given to the named players who have none yet.
#include "members/sessionhandicaps.h"
#include "membersfixture.h"
#include "pastsessions.h"

#include <gtest/gtest.h>

namespace {

TEST(KnownHandicaps, ByMemberNumberThenByNameLeavingTheRestEmpty)
{
    const MembersTable t = MakeTable(4, {{"", "Ann", "Lee", "", "", "", "3"},
                                         {"", "Ann", "Lee", "", "", "", "-1.5"},
                                         {"", "Bob", "Ray", "", "", "", ""},
                                         {"", "Cy", "Fox", "", "", "", "abc"}});
    MembersFileFixture f;
    SaveAndLoad(t);
    const KnownHandicaps known = MembersHandicaps(TheMembers());
    ASSERT_EQ(known.size(), 5);
    EXPECT_EQ(known[2].handicap, Value(-1.5));
    EXPECT_TRUE(known[3].handicap.isEmpty());
    EXPECT_TRUE(known[4].handicap.isEmpty());

    SessionState s = MakePastSession(QDate(2026, 12, 14), PlayerRows({{"ANN  lee", "Ann Lee"}, {"Bob Ray", "Cy Fox"}}));
    s.PlayerNames(9, 0) = Value(2);  // the second player typed as member 2
    s.PlayerHandicap(2) = Value(7);  // a handicap already given stays
    s.PlayerNames(2, 1) = Value("Ann Lee");
    EXPECT_EQ(FillKnownHandicaps(s, known), 2);
    EXPECT_EQ(s.PlayerHandicap(1), Value(3.0));     // the first Ann Lee by name
    EXPECT_EQ(s.PlayerHandicap(9), Value(-1.5));    // member 2 by number
    EXPECT_EQ(s.PlayerHandicap(2), Value(7));
    EXPECT_TRUE(s.PlayerHandicap(10).isEmpty());    // Bob has none
    EXPECT_TRUE(s.PlayerHandicap(3).isEmpty());     // an unnamed player
}

}  // namespace
