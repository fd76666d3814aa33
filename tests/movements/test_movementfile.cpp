// The movement file reader and the lookups derived from the pair table.
#include "movementtestutil.h"
#include "testapp.h"

#include "engine/sessionstate.h"
#include "movements/movementfile.h"
#include "movements/movementhooks.h"
#include "engine/enginehooks.h"
#include "core/settingsstore.h"

#include <gtest/gtest.h>

namespace {

// Base of these tests. GoogleTest builds a new fixture for each test, so `s` starts blank and
// `app` brings its own data folder and prompter, but Options() outlives a test and has to be put
// back by hand.
struct MovementFileTest : ::testing::Test {
    TestApp app;
    SessionState s;
    // Read while the fixture is built, before a test body can change the option; the destructor
    // writes it back even when an ASSERT ends the test early.
    int savedTravOption = Options().TravOption;

    ~MovementFileTest() override { Options().TravOption = savedTravOption; }

    // Puts the encoded text in the movement folder under the data folder and returns its full
    // path. A second write under the same name replaces the file, which lets the loops below reuse
    // one name.
    QString write(const QString &name, const QString &text)
    {
        return WriteMovement(app.dataFolder(), name, text);
    }
    // As the choose-movement dialog does: load, take the tables from the sets, load again.
    bool choose(const QString &path)
    {
        // Several tests call this repeatedly on one state, so the previous case's table count must
        // not reach the first load.
        s.NumTables = 0;
        if (!LoadMovement(s, path))
            return false;
        s.NumTables = s.NumSets;
        // Two pairs sit at a table, so 7 sets give 7 tables and 14 pairs. This fits the Mitchells
        // written here, which have as many tables as sets.
        s.NumPairs = 2 * s.NumTables;
        return LoadMovement(s, path);
    }
};

}  // namespace

TEST_F(MovementFileTest, DescriptionDecidesTeamsOrPairs)
{
    // The match is on the start of the description in either case: "TEAM match" is teams, while
    // "Steam" has the letters in the wrong place and "Tea" stops too soon.
    struct Case {
        const char *desc;
        int teams;
        const char *method;
    } cases[] = {
        {"Teams of four", 2, "Cross-Imp"}, {"TEAM match", 2, "Cross-Imp"}, {"teams", 2, "Cross-Imp"},
        {"Tea", 0, "Pairs"},               {"Mitchell", 0, "Pairs"},       {"Steam", 0, "Pairs"},
    };
    for (const Case &c : cases) {
        MovementText m = MitchellText(3);
        m.desc = c.desc;
        ASSERT_TRUE(choose(write("m.CT3", m.text()))) << c.desc;
        EXPECT_EQ(s.MovementDesc, c.desc);
        EXPECT_EQ(s.TeamsScoring, c.teams) << c.desc;
        EXPECT_EQ(s.ScoreMethod, c.method) << c.desc;
    }
    // A message would also mean failure here: none of the six descriptions may trouble the user.
    EXPECT_TRUE(app.prompter.texts().isEmpty());
}

TEST_F(MovementFileTest, RoundsItem)
{
    // An item of 0 leaves the movement's 7 rounds, -6 keeps 7 rounds but asks for 6 to be played,
    // and a positive 5 is the number of rounds itself with nothing held in RoundsToPlay.
    struct Case {
        int item, rounds, toPlay;
    } cases[] = {{0, 7, 0}, {-6, 7, 6}, {5, 5, 0}};
    for (const Case &c : cases) {
        MovementText m = MitchellText(7);
        m.rounds = c.item;
        if (c.item > 0) {
            // A movement of fewer rounds: the pair table holds only those rounds
            // and each set is played fewer times.
            for (auto &table : m.seats)
                table.resize(c.item);
            // In a 7-table Mitchell each set is at exactly one table in each round, so five rounds
            // give five plays a set. The row count must agree with the lines that text() writes.
            m.rows = c.item;
        }
        ASSERT_TRUE(choose(write("m.CT7", m.text()))) << c.item;
        EXPECT_EQ(s.NumRounds, c.rounds) << c.item;
        EXPECT_EQ(s.RoundsToPlay, c.toPlay) << c.item;
        EXPECT_FALSE(MovementDamaged(s)) << c.item;
    }
}

TEST_F(MovementFileTest, TravellerStyleFollowsTheClubOption)
{
    // Option 0 gives style 1 and option 1 gives style 0 whatever the file says; only option 2 lets
    // the file's own style through.
    struct Case {
        int option, fileStyle, style;
    } cases[] = {{0, 0, 1}, {0, 1, 1}, {1, 1, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 1}};
    for (const Case &c : cases) {
        Options().TravOption = c.option;
        MovementText m = MitchellText(3);
        m.style = c.fileStyle;
        ASSERT_TRUE(choose(write("m.CT3", m.text())));
        EXPECT_EQ(s.TravelOptions[0], c.style) << c.option << " " << c.fileStyle;
    }
}

TEST_F(MovementFileTest, TwoWinnerEastWestOffsetInTravellerOrderOnly)
{
    const QString path = write("MITCH07.CTM", MitchellText(7).text());
    ASSERT_TRUE(choose(path));
    // Set 1 is played at table 1 in round 1 by NS 1 and EW 1; every EW pair
    // written 3 is 10 in the traveller order but stays 3 in the pair table.
    bool sawThree = false;
    for (int set = 1; set <= 7; ++set)
        for (int play = 1; play <= 7; ++play) {
            // Written pairs 1 to 7 become 8 to 14 here, so any value under 8 is one that missed
            // the offset of 7.
            EXPECT_GE(s.MovementSets(set, play, 2), 8);
            if (s.MovementSets(set, play, 2) == 10)
                sawThree = true;
        }
    EXPECT_TRUE(sawThree);
    // Looks up the table whose East-West pair is still written 3 in round 1, which in this
    // Mitchell is table 3. The same cell is read again after the reload.
    int t3 = 0;
    for (int t = 1; t <= 7; ++t)
        if (s.Movement(t, 1, 2) == 3)
            t3 = t;
    // Stops the test if no such table exists, since t3 is used as an index below.
    ASSERT_NE(t3, 0);

    // Played with one winner after the arrow-switch choice.
    s.Winners = 1;
    // The winner count is set first, then the arrays are dimensioned, then the reload fills them;
    // the other tests that change Winners keep this order.
    s.DimSessionArrays();
    ASSERT_TRUE(ReloadMovementPairs(s));
    // With one winner the pair table is offset as well: 3 + 7 = 10.
    EXPECT_EQ(s.Movement(t3, 1, 2), 10);
}

TEST_F(MovementFileTest, OneWinnerFileIsNeverOffset)
{
    const MovementText m = OneWinnerMitchellText(3);
    ASSERT_TRUE(choose(write("m.CT3", m.text())));
    // The file already writes East-West as 4 to 6. Adding the three tables once more would turn
    // this 4 into 7.
    EXPECT_EQ(s.MovementSets(1, 1, 2), 4);
    EXPECT_EQ(s.Movement(1, 1, 2), 4);
    ASSERT_TRUE(ReloadMovementPairs(s));
    EXPECT_EQ(s.Movement(1, 1, 2), 4);
}

TEST_F(MovementFileTest, ChangeRoundsReadWhenPresent)
{
    // The items fill the entries from the first on: "4" sets one and leaves the other 0. Text that
    // is not a number gives 0 for both and, as the last check shows, no message.
    struct Case {
        const char *tail;
        int first, second;
    } cases[] = {{"", 0, 0}, {"3,6", 3, 6}, {"4", 4, 0}, {"x,y", 0, 0}};
    for (const Case &c : cases) {
        MovementText m = MitchellText(7);
        m.tail = c.tail;
        // The nines make sure that a 0 found afterwards was written by the load and is not just
        // left from the start.
        s.ChangeRounds = {9, 9, 9};
        ASSERT_TRUE(choose(write("m.CT7", m.text())));
        EXPECT_EQ(s.ChangeRounds[1], c.first) << c.tail;
        EXPECT_EQ(s.ChangeRounds[2], c.second) << c.tail;
    }
    EXPECT_TRUE(app.prompter.texts().isEmpty());
}

TEST_F(MovementFileTest, PairTableOneTripleShortMarksTheMovementQuietly)
{
    QString text = MitchellText(3).text();
    text = text.left(text.lastIndexOf(",", text.lastIndexOf(",", text.lastIndexOf(",") - 1) - 1)) + "\r\n";
    ASSERT_TRUE(choose(write("short.CT3", text)));
    // The load itself succeeds; the damage shows only as -1 in place of table 1's first
    // North-South pair, and that marker goes with MovementDamaged being true.
    EXPECT_EQ(s.Movement(1, 1, 1), -1);
    EXPECT_TRUE(MovementDamaged(s));
    // What was read before the failure stays.
    EXPECT_EQ(s.Movement(2, 1, 1), 2);
    EXPECT_EQ(s.Movement(3, 1, 1), 3);
    EXPECT_EQ(s.Movement(3, 3, 1), 0);  // the missing triple
    EXPECT_TRUE(app.prompter.texts().isEmpty());
}

TEST_F(MovementFileTest, HeaderReadsOnlyDescriptionAndCounts)
{
    MovementText m = MitchellText(5);
    m.phantom = 5;
    m.rounds = -4;
    s.MovementPath = write("h.CT5", m.text());
    // NumRounds and TeamsScoring get values this file could not produce, so finding them unchanged
    // at the end proves that the header read leaves them alone, although the file has a rounds
    // item of -4.
    s.NumRounds = 99;
    s.TeamsScoring = 3;
    ASSERT_TRUE(ReadMovementHeader(s));
    EXPECT_EQ(s.MovementDesc, "Mitchell 5 tables");
    EXPECT_EQ(s.NumSets, 5);
    EXPECT_EQ(s.TravRows, 5);
    EXPECT_EQ(s.Phantom, 5);
    EXPECT_EQ(s.Winners, 2);
    EXPECT_EQ(s.NumRounds, 99);
    EXPECT_EQ(s.TeamsScoring, 3);
}

TEST_F(MovementFileTest, StationaryLookups)
{
    ASSERT_TRUE(choose(write("MITCH05.CTM", MitchellText(5).text())));
    s.Winners = 2;
    s.DimSessionArrays();
    ASSERT_TRUE(ReloadMovementPairs(s));
    // Two winners: EW pair t shares entry t with NS pair t and writes 0 last.
    for (int t = 1; t <= 5; ++t) {
        EXPECT_EQ(s.TableStationary(t), 1);
        EXPECT_EQ(s.PairStationary(t), 0);
    }
    // One pair sits still at each of the five tables, the North-South one, so the count equals the
    // number of tables.
    EXPECT_EQ(s.ArrowTables, 5);

    s.Winners = 1;
    s.DimSessionArrays();
    ASSERT_TRUE(ReloadMovementPairs(s));
    for (int t = 1; t <= 5; ++t) {
        // Now each pair has an entry of its own: 1 to 5 hold their home table, and the moving
        // East-West pairs 6 to 10 hold 0.
        EXPECT_EQ(s.PairStationary(t), t);
        EXPECT_EQ(s.PairStationary(t + 5), 0);
    }
    EXPECT_EQ(s.ArrowTables, 5);
}

// The rounds a session has arrow-switched are switched by every reload,
// once: at every table (ArrowMode 1) or only at the tables with a stationary
// pair (ArrowMode 2), the stationary pairs being those of the file.
TEST_F(MovementFileTest, EveryReloadSwitchesTheSwitchedRoundsOnce)
{
    MovementText m = OneWinnerMitchellText(3);
    // Table 3 in round 2 goes from 3 against 5 to 5 against 3. Its North-South column then reads
    // 3, 5, 3, so neither side is constant and only tables 1 and 2 keep a stationary pair.
    std::swap(m.seats[2][1][1], m.seats[2][1][2]);  // table 3's pairs change sides in round 2
    ASSERT_TRUE(choose(write("MITCH03.CTM", m.text())));
    s.Winners = 1;
    s.DimSessionArrays();
    ASSERT_TRUE(ReloadMovementPairs(s));
    ASSERT_EQ(s.ArrowTables, 2);
    // A copy taken before any round is switched, used as the reference for every comparison below.
    const Array3<int> plain = s.Movement;
    const struct {
        int mode;
        QList<int> tables;
    } cases[] = {{1, {1, 2, 3}}, {2, {1, 2}}};
    for (const auto &c : cases) {
        s.ArrowMode = c.mode;
        s.RoundArrow.fill(0);
        s.RoundArrow(2) = 1;
        s.RoundArrow(3) = 1;
        // The second pass is the point of the test: switching an already switched table again
        // would bring back the plain one and fail here.
        for (int time = 1; time <= 2; ++time) {
            ASSERT_TRUE(ReloadMovementPairs(s));
            // Counting on the switched table would go wrong. In mode 1, table 1's North-South
            // column becomes 1, 6, 5 and no longer looks stationary, so the count has to come from
            // the pairs as the file has them.
            EXPECT_EQ(s.ArrowTables, 2);
            for (int t = 1; t <= 3; ++t)
                for (int r = 1; r <= 3; ++r) {
                    // Round 1 is not marked in RoundArrow and must stay plain in both modes.
                    const bool switched = r >= 2 && c.tables.contains(t);
                    // A switch exchanges the two pairs only; the board set at the table stays the
                    // same.
                    EXPECT_EQ(s.Movement(t, r, 0), plain(t, r, 0));
                    EXPECT_EQ(s.Movement(t, r, 1), plain(t, r, switched ? 2 : 1))
                        << "mode " << c.mode << " reload " << time << " table " << t << " round " << r;
                    EXPECT_EQ(s.Movement(t, r, 2), plain(t, r, switched ? 1 : 2))
                        << "mode " << c.mode << " reload " << time << " table " << t << " round " << r;
                }
        }
    }
}

TEST_F(MovementFileTest, BothPairsStationaryCountTwice)
{
    // The table is built by hand because a Mitchell never has both pairs of a table sitting still.
    // Table 1 keeps 1 and 3 in both rounds and counts two; table 2 keeps only pair 2, as its
    // East-West changes from 4 to 5, and counts one: 3 in all.
    s.NumTables = 2;
    s.NumRounds = 2;
    s.NumPairs = 4;
    s.Movement.redim(2, 2, 2);
    for (int r = 1; r <= 2; ++r) {
        s.Movement(1, r, 0) = r;
        s.Movement(1, r, 1) = 1;
        s.Movement(1, r, 2) = 3;
        s.Movement(2, r, 0) = 3 - r;
        s.Movement(2, r, 1) = 2;
        s.Movement(2, r, 2) = r == 1 ? 4 : 5;
    }
    DeriveMovementLookups(s);
    EXPECT_EQ(s.ArrowTables, 3);
    EXPECT_EQ(s.PairStationary(1), 1);
    EXPECT_EQ(s.PairStationary(3), 1);
    EXPECT_EQ(s.PairStationary(4), 0);
    EXPECT_EQ(s.TableStationary(2), 1);
}

TEST_F(MovementFileTest, ReloadWithTheFileGoneLeavesOnlyTheMarker)
{
    const QString path = write("MITCH03.CTM", MitchellText(3).text());
    ASSERT_TRUE(choose(path));
    s.DimSessionArrays();
    // A value no derivation would give for three tables. It survives below, which shows that a
    // failed reload does not derive the lookups again.
    s.PairStationary(2) = 7;
    QFile::remove(path);
    EXPECT_FALSE(ReloadMovementPairs(s));
    EXPECT_EQ(s.Movement(1, 1, 1), -1);
    int nonZero = 0;
    // Goes through the whole storage, not just the cells in use: the marker must be the single
    // value that is not zero.
    for (int v : s.Movement.raw())
        nonZero += v != 0;
    EXPECT_EQ(nonZero, 1);
    EXPECT_EQ(s.PairStationary(2), 7);
    EXPECT_TRUE(app.prompter.texts().isEmpty());
}

TEST_F(MovementFileTest, StoredPathResolvedByBaseNameInTheMovementFolder)
{
    write("MITCH03.CTM", MitchellText(3).text());
    const QString outside = app.dataFolder() + "/elsewhere/OTHER.CTM";
    WriteFile(outside, EncodeText(MitchellText(3).text()));
    // Only the last part of the stored path counts, after either kind of slash and without regard
    // to case. The refused ones either have no last part or name something that is not in the
    // movement folder, even though OTHER.CTM does exist elsewhere.
    struct Case {
        QString stored;
        bool found;
    } cases[] = {
        {"C:\\Talvidor\\movement\\mitch03.ctm", true},
        {"/home/club/movement/MITCH03.CTM", true},
        {"MITCH03.CTM", true},
        {outside, false},
        {"..\\elsewhere\\OTHER.CTM", false},
        {"../../etc/passwd", false},
        {"C:\\movement\\", false},
        {"", false},
        {"..", false},
    };
    for (const Case &c : cases) {
        const QString got = ResolveMovementPath(c.stored);
        EXPECT_EQ(!got.isEmpty(), c.found) << c.stored.toStdString();
        if (c.found) {
            // The result carries the name as it is on disk, in capitals, also when the stored name
            // was in small letters.
            EXPECT_EQ(got, app.dataFolder() + "/movement/MITCH03.CTM");
        }
    }

    // The reload reads the movement folder's file whatever folder was stored.
    s.MovementPath = "C:\\Orv\\movement\\mitch03.ctm";
    // The counts are set by hand because a stored session is reloaded without choosing the
    // movement again.
    s.NumTables = s.NumSets = s.TravRows = 3;
    s.NumPairs = 6;
    s.NumRounds = 3;
    s.Winners = 2;
    s.DimSessionArrays();
    EXPECT_TRUE(ReloadMovementPairs(s));
    EXPECT_EQ(s.Movement(2, 1, 1), 2);
    // A path naming a file outside the folder is never read.
    s.MovementPath = outside;
    // The file is there and holds a good movement, so the refusal comes from where it lies and not
    // from its contents.
    EXPECT_FALSE(ReloadMovementPairs(s));
    EXPECT_TRUE(MovementDamaged(s));
}

TEST_F(MovementFileTest, ListsOnlyFilesWithCtExtensions)
{
    write("b.CTM", "x");
    write("a.ct3", "x");
    write("c.TXT", "x");
    write("dCT.M", "x");
    QStringList names;
    for (const QString &p : ListMovementFiles())
        names << p.mid(p.lastIndexOf('/') + 1);
    // The letters CT must follow the dot, in either case, so "dCT.M" is left out. The list is
    // compared in order, and a.ct3 comes first although it was written second.
    EXPECT_EQ(names, QStringList({"a.ct3", "b.CTM"}));
}

TEST_F(MovementFileTest, BadFilesGiveAClearMessageAndChangeNothing)
{
    // Each text below starts from a good 3-table movement and is spoiled in one respect, so the
    // message can be tied to that item.
    QString huge = MitchellText(3).text();
    huge.replace("\"Mitchell 3 tables\",3,3,", "\"Mitchell 3 tables\",30000,30000,");
    QString noSets = MitchellText(3).text();
    noSets.replace("\"Mitchell 3 tables\",3,3,", "\"Mitchell 3 tables\",0,3,");
    QString negative = MitchellText(3).text();
    negative.replace("\"Mitchell 3 tables\",3,3,", "\"Mitchell 3 tables\",-3,3,");
    QString manyRounds = MitchellText(3).text();
    manyRounds.replace(",2,0,0\r\n", ",2,0,-32000\r\n");
    QString overflow = MitchellText(3).text();
    // 30000 is still read as a number and refused as a count of sets, while 99999 already fails
    // while it is being read.
    overflow.replace("\"Mitchell 3 tables\",3,3,", "\"Mitchell 3 tables\",99999,3,");
    QString nonNumeric = MitchellText(3).text();
    nonNumeric.replace("\"Mitchell 3 tables\",3,3,", "\"Mitchell 3 tables\",three,3,");
    QString badSets = MitchellText(3).text();
    // The pattern fits the first traveller line and also table 1's line in the pair table, so both
    // are changed. The traveller order comes first in the file.
    badSets.replace("\r\n1,1,1,", "\r\n1,one,1,");
    QByteArray binary;
    // The multiplier is odd, so the low byte runs through all 256 values and repeats 16 times. The
    // bytes are the same on every run.
    for (int i = 0; i < 4096; ++i)
        binary.append(static_cast<char>((i * 7919) & 0xFF));
    struct Case {
        const char *name;
        QByteArray bytes;
        const char *words;
    } cases[] = {
        {"empty", QByteArray(), "Input past end of file"},
        {"truncated header", QByteArray("\"Mitchell\",3,3,0"), "Input past end of file"},
        {"truncated order", EncodeText(MitchellText(3).text().left(60)), "Input past end of file"},
        {"huge counts", EncodeText(huge), "30000 board sets"},
        {"no sets", EncodeText(noSets), "no board sets"},
        {"negative sets", EncodeText(negative), "no board sets"},
        {"huge rounds", EncodeText(manyRounds), "-32000 rounds"},
        {"overflow", EncodeText(overflow), "Overflow"},
        {"non-numeric count", EncodeText(nonNumeric), "Type mismatch"},
        {"non-numeric order", EncodeText(badSets), "Type mismatch"},
        {"binary", binary, "damaged"},
    };
    for (const Case &c : cases) {
        app.prompter.clear();
        // A new state for each case, with two known values put in. A failed load must leave both
        // as they are, including when the header was good and the fault came later.
        s = SessionState();
        s.MovementDesc = "kept";
        s.NumSets = 4;
        const QString path = WriteFile(app.dataFolder() + "/movement/bad.CTM", c.bytes);
        EXPECT_FALSE(LoadMovement(s, path)) << c.name;
        EXPECT_EQ(s.MovementDesc, "kept") << c.name;
        EXPECT_EQ(s.NumSets, 4) << c.name;
        // An ASSERT, because the next lines read entry 0 of the list.
        ASSERT_EQ(app.prompter.texts().size(), 1) << c.name;
        EXPECT_TRUE(app.prompter.texts()[0].contains("ModTalvidor")) << c.name;
        EXPECT_TRUE(app.prompter.texts()[0].contains(c.words)) << c.name << ": "
                                                               << app.prompter.texts()[0].toStdString();
        // The reload of a stored session never shows anything.
        app.prompter.clear();
        // The same bad file is now approached as a stored session would, with its counts already
        // known. Failure is told by the return value and the marker alone.
        s.MovementPath = path;
        s.NumTables = 3;
        s.NumSets = 3;
        s.TravRows = 3;
        s.NumRounds = 3;
        EXPECT_FALSE(ReloadMovementPairs(s)) << c.name;
        EXPECT_TRUE(MovementDamaged(s)) << c.name;
        EXPECT_TRUE(app.prompter.texts().isEmpty()) << c.name;
    }
}

// A damaged header reads the same from the movement list (header only) and
// from the choice of a movement (whole file), and names the file's line of
// the item that is wrong.
TEST_F(MovementFileTest, DamagedHeaderGivesOneMessageWhereverItIsRead)
{
    QString text = MitchellText(3).text();
    text.replace("\"Mitchell 3 tables\",3,3,", "\"Mitchell 3 tables\"\r\n3,three,");
    const QString path = WriteFile(app.dataFolder() + "/movement/bad.CTM", EncodeText(text));
    s.MovementPath = path;
    EXPECT_FALSE(ReadMovementHeader(s));
    ASSERT_EQ(app.prompter.texts().size(), 1);
    const QString fromList = app.prompter.texts()[0];
    // Cleared so that the count of 1 below belongs to the full load alone.
    app.prompter.clear();
    EXPECT_FALSE(LoadMovement(s, path));
    ASSERT_EQ(app.prompter.texts().size(), 1);
    EXPECT_EQ(app.prompter.texts()[0], fromList);
    EXPECT_TRUE(fromList.contains("Type mismatch at line 2\r\n")) << fromList.toStdString();
}

TEST_F(MovementFileTest, MissingFileIsReported)
{
    s.MovementDesc = "kept";
    // The choice of a movement and the header read must each report the missing file once, and the
    // load must leave the earlier description in place.
    EXPECT_FALSE(LoadMovement(s, app.dataFolder() + "/movement/none.CTM"));
    EXPECT_EQ(s.MovementDesc, "kept");
    ASSERT_EQ(app.prompter.texts().size(), 1);
    EXPECT_TRUE(app.prompter.texts()[0].contains("File not found"));
    app.prompter.clear();
    s.MovementPath = app.dataFolder() + "/movement/none.CTM";
    EXPECT_FALSE(ReadMovementHeader(s));
    EXPECT_EQ(app.prompter.texts().size(), 1);
}

TEST_F(MovementFileTest, ReloadHookInstalled)
{
    // From here the reload is reached through the engine's hook table, not by calling the movement
    // code directly.
    InstallMovementHooks();
    write("MITCH03.CTM", MitchellText(3).text());
    s.MovementPath = "MITCH03.CTM";
    s.NumTables = s.NumSets = s.TravRows = s.NumRounds = 3;
    s.NumPairs = 6;
    // One winner with a file written for two makes the reload visible: table 1's East-West pair is
    // written 1 and must come out as 1 + 3 = 4.
    s.Winners = 1;
    s.DimSessionArrays();
    TheEngineHooks().reloadMovementPairs(s);
    EXPECT_EQ(s.Movement(1, 1, 2), 4);
    EXPECT_EQ(s.PairStationary(1), 1);
}
