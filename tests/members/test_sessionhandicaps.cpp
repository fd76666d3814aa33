// The handicaps a handicap event starts from: the members' (or the frozen)
// handicaps given to the named players who have none yet; and the handicaps
// a section is scored with, kept in its session handicap file and taken back
// from it.
#include "members/sessionhandicaps.h"
#include "core/safefile.h"
#include "membersfixture.h"
#include "pastsessions.h"

#include <gtest/gtest.h>
#include <limits>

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

// Written from the section and read back into the same section with its
// handicaps gone, every player takes back their own: members by number, two
// players of one name apart when one is a member, a visitor by name. Two
// players of one name without a number and with different handicaps cannot
// be told apart and take none; neither does a player the file does not name.
TEST(SessionHandicapFile, EveryPlayerTakesBackTheirOwn)
{
    TestApp app;
    SessionState s = MakePastSession(QDate(2026, 12, 15),
                                     PlayerRows({{"Ann Lee", "ann  LEE"}, {"Vera Visitor", "Bob Ray"},
                                                 {"Cy Fox", "Dee Kay"}, {"Cy Fox", "Eve Orr"}}));
    s.SessFileStem = app.dataFolder() + "/1215S1";
    s.SessFileExt = "TMx";
    s.PlayerNames(1, 0) = Value(2);  // Ann Lee typed as member 2
    s.PlayerNames(10, 0) = Value(7);  // Bob Ray, member 7
    const double typed[] = {0, 3, -1.5, 2, 0.25, 0, 0, 0, 0, -2, 1.75, 4, -0.5};
    for (int row : {1, 2, 3, 4, 9, 10, 11, 12})
        s.PlayerHandicap(row) = Value(typed[row]);
    ASSERT_TRUE(SaveSessionHandicaps(s));
    const QString path = SessionHandicapPath(s.SessFileStem, s.SessFileExt);
    EXPECT_EQ(path, app.dataFolder() + "/1215S1TMx.han");
    EXPECT_TRUE(ReadWholeFile(path)->startsWith("2,\"Ann Lee\",3\r\n0,\"Vera Visitor\",-1.5\r\n"));

    QString why;
    const auto lines = ReadSessionHandicaps(path, &why);
    ASSERT_TRUE(lines) << why.toStdString();
    ASSERT_EQ(lines->size(), 8);
    for (int row = 1; row <= 2 * s.NumPairs; ++row)
        s.PlayerHandicap(row) = Value();
    EXPECT_EQ(TakeSessionHandicaps(s, *lines), QStringList({"Cy Fox", "Cy Fox"}));
    for (int row : {1, 2, 9, 10, 11, 12})
        EXPECT_EQ(s.PlayerHandicap(row).toDouble(), typed[row]) << "row " << row;
    EXPECT_TRUE(s.PlayerHandicap(3).isEmpty());
    EXPECT_TRUE(s.PlayerHandicap(4).isEmpty());

    // The members' handicaps as set-up writes them on reopening: players
    // found by membership number and name, or by name alone.
    const QList<HandicapLine> members = {{2, "Ann Lee", Value(1)}, {5, "Cy Fox", Value(6)}};
    SessionState one = MakePastSession(QDate(2026, 12, 15), PlayerRows({{"Ann Lee", "Cy Fox"}}, 8));
    one.PlayerNames(1, 0) = Value(2);
    EXPECT_TRUE(TakeSessionHandicaps(one, members).isEmpty());
    EXPECT_EQ(one.PlayerHandicap(1).toDouble(), 1);
    EXPECT_EQ(one.PlayerHandicap(9).toDouble(), 6);

    // A file that cannot be written is told, with its path.
    s.SessFileStem = app.dataFolder() + "/gone/1215S1";
    EXPECT_FALSE(SaveSessionHandicaps(s));
    EXPECT_TRUE(app.prompter.lastText().contains(" for file " + app.dataFolder() + "/gone/1215S1TMx.han"))
        << app.prompter.lastText().toStdString();

    // No file, and a line that is not one.
    EXPECT_FALSE(ReadSessionHandicaps(app.dataFolder() + "/none.han", &why));
    EXPECT_EQ(why, app.dataFolder() + "/none.han is missing");
    WriteBytes(path, "1,\"Ann Lee\",2\r\n\"Bob Ray\",x,3\r\n");
    EXPECT_FALSE(ReadSessionHandicaps(path, &why));
    EXPECT_EQ(why, path + ": line 2 cannot be read");
}

// A damaged file is refused whole, with the line and what is wrong with it:
// a handicap outside the club's range (-5 to 5 unless the club set another)
// or not a number at all, a membership number no member can have. The
// non-qualifier mark -50 and the range's own ends are handicaps.
TEST(SessionHandicapFile, ADamagedFileIsRefusedWithItsLine)
{
    TestApp app;
    const QString path = app.dataFolder() + "/1215S1TMx.han";
    const struct {
        const char *line2;
        QString why;  // empty: read
    } cases[] = {
        {"2,\"Bo Ray\",1e9", ": line 2: the handicap of Bo Ray, 1000000000, is outside the club's handicap range -5 to 5"},
        {"2,\"Bo Ray\",99999", ": line 2: the handicap of Bo Ray, 99999, is outside the club's handicap range -5 to 5"},
        {"2,\"Bo Ray\",-5.5", ": line 2: the handicap of Bo Ray, -5.5, is outside the club's handicap range -5 to 5"},
        {"2,\"Bo Ray\",1e39", ": line 2: the handicap of Bo Ray, 1e+39, is outside the club's handicap range -5 to 5"},
        {"2,\"Bo Ray\",-1e300",
         ": line 2: the handicap of Bo Ray, -1e+300, is outside the club's handicap range -5 to 5"},
        {"2,\"Bo Ray\",1e400", ": line 2 cannot be read"},
        {"1e300,\"Bo Ray\",2", ": line 2: 1e+300 is not a membership number"},
        {"-1,\"Bo Ray\",2", ": line 2: -1 is not a membership number"},
        {"40000,\"Bo Ray\",2", ": line 2: 40000 is not a membership number"},
        {"2,\"Bo Ray\",-50", ""},
        {"2,\"Bo Ray\",5", ""},
        {"2,\"Bo Ray\",-5", ""},
        {"32767,\"Bo Ray\",", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line2);
        WriteBytes(path, QByteArray("1,\"Ann Lee\",2\r\n") + c.line2 + "\r\n");
        QString why;
        const auto lines = ReadSessionHandicaps(path, &why);
        if (c.why.isEmpty()) {
            ASSERT_TRUE(lines) << why.toStdString();
            EXPECT_EQ(lines->size(), QByteArray(c.line2).endsWith(',') ? 1 : 2);
        } else {
            EXPECT_FALSE(lines);
            EXPECT_EQ(why.mid(path.size()).toStdString(), c.why.toStdString());
        }
    }
    // The club's own range.
    ASSERT_TRUE(HandicapAllowed(-5) && HandicapAllowed(5) && HandicapAllowed(-50));
    EXPECT_FALSE(HandicapAllowed(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(HandicapAllowed(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(ClubHandicapRangeText(), "-5 to 5");
}

}  // namespace
