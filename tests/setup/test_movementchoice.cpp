// What picking a movement does to the session: boards per round, rounds,
// phantom pair, winners and the arrow switch.
#include "setup/movementchoice.h"
#include "setupfixture.h"

// Feeds movement files to ChooseMovement and checks its two results: the session it changes and
// the ChoiceView it returns. The movement file, options and session fields that steer the choice
// have to be in place before the call. One test then hands the same session and view on to
// ApplyPhantomPair and ApplyArrowSwitch, so each step there builds on the one before.
class MovementChoice : public SetupTest {};

TEST_F(MovementChoice, BoardsPerRoundAndRounds)
{
    struct Case {
        const char *file;
        int prefMax;
        int largest;
        int bpr;
        int boards;
        int rounds;
        int roundsMax;
    } cases[] = {
        {"mitch7.ct", 26, 7, 3, 21, 7, 7},    // 26 \ 7 rounds
        {"teams7.ct", 26, 10, 3, 21, 7, 7},   // teams: up to 70 \ 7
        {"mitch5.ct", 60, 10, 4, 20, 5, 5},   // small movements: 24 \ 5 whatever the preference
        {"mitch7r6.ct", 26, 7, 4, 28, 6, 7},  // 6 of 7 rounds: 26 \ 6
    };
    for (const Case &c : cases) {
        addMovement(c.file);
        Options().PrefBoards[1] = c.prefMax;
        const ChoiceView v = ChooseMovement(s, c.file, Options());
        EXPECT_EQ(v.largestBoardsPerRound, c.largest) << c.file;
        EXPECT_EQ(s.BoardsPerRound, c.bpr) << c.file;
        EXPECT_EQ(s.NumBoards, c.boards) << c.file;
        EXPECT_EQ(s.RoundsToPlay, c.rounds) << c.file;
        EXPECT_EQ(s.NumRounds, c.roundsMax) << c.file;
        EXPECT_EQ(s.NumTables, s.NumSets) << c.file;
        EXPECT_EQ(s.NumPairs, 2 * s.NumSets) << c.file;
    }
}

TEST_F(MovementChoice, TeamsOfEightCaptions)
{
    addMovement("teams7.ct");
    const ChoiceView v = ChooseMovement(s, "teams7.ct", Options());
    EXPECT_FALSE(v.pairs);
    EXPECT_EQ(v.t8Caption[0], "3 teams of 4");
    EXPECT_EQ(v.t8Caption[1], "Teams of 14");
    EXPECT_EQ(v.t8Caption[2], "Cross-Imps");
    EXPECT_EQ(s.T8Captions[1], "Teams of 14");
}

TEST_F(MovementChoice, PhantomOfAHalfTableTwoWinnerMovement)
{
    struct Case {
        const char *file;
        int halfTable;
        int phantom;
        bool shown;
        const char *text;
        int side;
    } cases[] = {
        {"mitch7.ct", 1, 7, true, "7", 0},     // phantom item 0: the highest NS pair
        {"mitch7p10.ct", 1, 10, true, "3", 1}, // an East-West phantom
        {"mitch7.ct", 0, 0, false, "", 0},     // no half table, no phantom
    };
    for (const Case &c : cases) {
        addMovement(c.file);
        // The session carries over between cases, so the last row also checks that a choice
        // without a half table clears the phantom 10 left by the row before.
        s.HalfTable = c.halfTable;
        const ChoiceView v = ChooseMovement(s, c.file, Options());
        EXPECT_EQ(s.Phantom, c.phantom) << c.file;
        EXPECT_EQ(v.phantom.shown, c.shown) << c.file;
        EXPECT_EQ(v.phantom.text, QString(c.text)) << c.file;
        if (c.shown) {
            EXPECT_TRUE(v.phantom.optionsVisible) << c.file;
            EXPECT_EQ(v.phantom.side, c.side) << c.file;
        }
        EXPECT_EQ(s.Winners, 2);
        EXPECT_TRUE(v.arrowShown);
        EXPECT_EQ(v.arrowIndex, 0);
    }
}

TEST_F(MovementChoice, ArrowSwitchAndOneWinnerSuggestion)
{
    addMovement("mitch7.ct");
    Options().SuggestOneWinner = -1;
    ChoiceView v = ChooseMovement(s, "mitch7.ct", Options());
    EXPECT_EQ(s.Winners, 1);
    EXPECT_EQ(v.arrowIndex, 1);
    EXPECT_EQ(s.OneWinnerArrow, -1);
    EXPECT_TRUE(v.arrowNoteShown);
    EXPECT_EQ(v.arrowNote, "E/W pair nos. are table number plus 7");

    Options().SuggestOneWinner = 0;
    s.NumSessions = 2;  // a two-session event always plays one winner
    v = ChooseMovement(s, "mitch7.ct", Options());
    EXPECT_EQ(s.Winners, 1);
    EXPECT_FALSE(v.arrowNoEnabled);
}

TEST_F(MovementChoice, SwitchingWinnersReshowsThePhantom)
{
    addMovement("mitch10.ct");
    s.HalfTable = 1;
    ChoiceView v = ChooseMovement(s, "mitch10.ct", Options());
    // East-West 3 at 10 tables is stored as 3 + 10 = 13. The arrow switch changes only how it is
    // shown: as 13 for one winner, and as 3 on side 1 for two.
    EXPECT_EQ(ApplyPhantomPair(s, "3", true), "");
    EXPECT_EQ(s.Phantom, 13);
    ApplyArrowSwitch(s, 1, v);
    EXPECT_EQ(v.phantom.text, "13");
    EXPECT_FALSE(v.phantom.optionsVisible);
    // A refused number leaves the stored phantom alone. The upper limit is 20 because 10 tables
    // seat 20 pairs.
    EXPECT_EQ(ApplyPhantomPair(s, "21", false), "Pair number must be between 1 and 20");
    EXPECT_EQ(s.Phantom, 13);
    ApplyArrowSwitch(s, 0, v);
    EXPECT_EQ(v.phantom.text, "3");
    EXPECT_EQ(v.phantom.side, 1);
}

TEST_F(MovementChoice, LongTravellersForLongOneWinnerMovements)
{
    addMovement("howell10.ct");
    addMovement("mitch10.ct");
    ChooseMovement(s, "howell10.ct", Options());
    EXPECT_EQ(s.TravelOptions[1], -1);
    // The session is reused, so this choice has to clear the flag that the Howell set.
    ChooseMovement(s, "mitch10.ct", Options());
    EXPECT_EQ(s.TravelOptions[1], 0);
}
