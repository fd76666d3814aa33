// Score entry under odd keys and odd sessions: a score box holding no
// number, digits from other scripts, pasted text, a sit-out pair's rows, and
// every contract result judged against the table of valid scores.
#include "engine/contractscore.h"
#include "engine/sessionstate.h"
#include "traveller/entrygrammar.h"
#include "traveller/scorecheck.h"
#include "traveller/travellerhooks.h"
#include "travellerwindowtest.h"

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// What leaving a score box does with text that the box's keys could not
// have produced, or that holds no number at all.
struct OddScoreCase {
    QString text;       // what the box holds when it is left
    bool refused;       // the text stays for correction, marked "invalid"
};

void PrintTo(const OddScoreCase &c, std::ostream *os)
{
    *os << '"' << c.text.left(12).toStdString() << '"';
}

class OddScoreText : public TravellerWindowTest, public ::testing::WithParamInterface<OddScoreCase> {};

TEST_P(OddScoreText, StoresNothing)
{
    const OddScoreCase c = GetParam();
    open();
    board(1);
    edit("txtScore_0")->setFocus();
    edit("txtScore_0")->setText(c.text);  // as a paste leaves it
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(s.TravScore(1, 1, 1).isNull()) << qPrintable(c.text) << " stored "
                                               << qPrintable(s.TravScore(1, 1, 1).toText());
    EXPECT_TRUE(s.TravScore(1, 1, 2).isNull()) << qPrintable(c.text);
    EXPECT_EQ(label("lblNSplus_0"), "") << qPrintable(c.text);
    if (c.refused) {
        EXPECT_EQ(FocusName(), "txtScore_0") << qPrintable(c.text);
        EXPECT_EQ(label("lblCheck_0"), "invalid") << qPrintable(c.text);
    } else {
        // Nothing typed: the focus moves on as from an empty box.
        EXPECT_EQ(FocusName(), "txtScore_1") << qPrintable(c.text);
        EXPECT_EQ(edit("txtScore_0")->text(), "") << qPrintable(c.text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OddScoreText,
    ::testing::Values(
        // A sign alone (a digit typed and rubbed out) is no score, not a pass.
        OddScoreCase{"+", false}, OddScoreCase{"-", false},
        // Pasted text the keys could never type: no average, no pass-out.
        OddScoreCase{"abc", true}, OddScoreCase{"1e3", true}, OddScoreCase{"+4 20", true},
        OddScoreCase{QString::fromUtf8("+٤٢٠"), true}, OddScoreCase{QString::fromUtf8("４２０"), true},
        // Far beyond any score: refused, never written to the file as 0.
        OddScoreCase{"+" + QString(400, '9'), true}));

TEST_F(TravellerWindowTest, DigitsOfOtherScriptsAreNotTyped)
{
    open();
    board(1);
    edit("txtScore_0")->setFocus();
    TypeKeys(QString::fromUtf8("٤٢٠"));  // Arabic-Indic 4, 2, 0
    EXPECT_EQ(edit("txtScore_0")->text(), "");
    EXPECT_EQ(app.prompter.beeps, 3);
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(s.TravScore(1, 1, 1).isNull());
    // The ordinary digits still make +420 for North-South.
    edit("txtScore_0")->setFocus();
    TypeKeys("420");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(s.TravScore(1, 1, 1), Value(420));
    EXPECT_EQ(s.TravScore(1, 1, 2), Value(-420));
}

TEST_F(TravellerWindowTest, ASignRubbedOutStoresNoPassOut)
{
    open();
    board(1);
    edit("txtScore_0")->setFocus();
    TypeKeys("4");
    PressKey(Qt::Key_Backspace);
    ASSERT_EQ(edit("txtScore_0")->text(), "+");
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(s.TravScore(1, 1, 1).isNull());
    EXPECT_EQ(label("lblNSplus_0"), "");
    EXPECT_EQ(label("lblTop_0"), "0");
}

TEST_F(TravellerWindowTest, APastedScoreDoesNotOverrideAContract)
{
    open();
    board(1);
    edit("txtContract_0")->setFocus();
    TypeKeys("4s=n");  // love all: 420 to North-South
    PressKey(Qt::Key_Return);
    QGuiApplication::clipboard()->setText("-100");
    edit("txtScore_0")->setFocus();
    PressKey(Qt::Key_V, Qt::ControlModifier);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(s.TravScore(1, 1, 1), Value(420));
    EXPECT_EQ(s.TravScore(1, 1, 2), Value(-420));
    EXPECT_EQ(s.TravText(1, 1, 0), "4S");
    EXPECT_EQ(label("lblNSplus_0"), "420");
    EXPECT_EQ(edit("txtScore_0")->text(), "");
}

// A 7-table Mitchell whose East-West pair 7 (pair 14) sits out.
class SitOutTest : public TravellerWindowTest {
protected:
    void SetUp() override
    {
        TravellerWindowTest::SetUp();
        s.Phantom = 14;
    }
    int sitOutRow(int b) const
    {
        for (int r = 1; r <= s.TravRows; ++r)
            if (std::abs(s.TravPairs(b, r, 2)) == 14)
                return r;
        return 0;
    }
};

TEST_F(SitOutTest, TypingSkipsTheSitOutRow)
{
    // Board 4 (all vulnerable) has the sit-out on its first row, board 1
    // (love all) on its fourth. Passes are possible on either.
    struct Case {
        int board;
        int sitOut;          // traveller row of the sit-out
        const char *first;   // FirstFocus
    };
    const Case cases[] = {{1, 4, "txtScore_0"}, {4, 1, "txtScore_1"}};
    open();
    for (const Case &c : cases) {
        ASSERT_EQ(sitOutRow(c.board), c.sitOut);
        board(c.board);
        EXPECT_EQ(FocusName(), c.first) << c.board;
        EXPECT_FALSE(edit(QString("txtScore_%1").arg(c.sitOut - 1))->isEnabled());
        for (int k = 0; k < 6; ++k) {
            TypeKeys("0");
            PressKey(Qt::Key_Return);
        }
        EXPECT_EQ(FocusName(), "txtBoard") << c.board;
        for (int r = 1; r <= 7; ++r) {
            if (r == c.sitOut)
                EXPECT_TRUE(s.TravScore(c.board, r, 1).isNull()) << c.board;
            else
                EXPECT_EQ(s.TravScore(c.board, r, 1), Value(0)) << c.board << " row " << r;
        }
        EXPECT_EQ(label(QString("lblTop_%1").arg(c.board - 1)), "6");
    }
}

TEST_F(SitOutTest, NoResumeQuestionWhenOnlyTheSitOutRowsAreEmpty)
{
    s.UseBridgemates = -1;
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= s.TravRows; ++r) {
            if (r == sitOutRow(b))
                continue;
            s.TravScore(b, r, 1) = Value(0);
            s.TravScore(b, r, 2) = Value(0);
        }
    open();
    EXPECT_TRUE(app.prompter.texts().isEmpty()) << qPrintable(app.prompter.texts().join("|"));
}

TEST_F(SitOutTest, ResumeQuestionWhenAPlayedRowIsEmpty)
{
    s.UseBridgemates = -1;
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= s.TravRows; ++r) {
            if (r == sitOutRow(b) || (b == 5 && r == 2))
                continue;
            s.TravScore(b, r, 1) = Value(0);
            s.TravScore(b, r, 2) = Value(0);
        }
    app.prompter.answer(Answer::No);
    open();
    EXPECT_EQ(app.prompter.texts(), QStringList({"Do you want to activate the Bridgemates now?"}));
}

// Every result of every contract, at each vulnerability and for either
// side declaring, is a score the Check column accepts; undoubled results
// pass without a mark. The scores come from the Laws' table as the contract
// box computes them, the verdicts from the table of valid scores.
TEST(ValidScores, EveryContractResultIsPossible)
{
    const ScoreTables t = StandardScoreTables();
    int wrong = 0;
    for (int board : {1, 2, 3, 4})
        for (const char *declarer : {"N", "E"})
            for (int level = 1; level <= 7; ++level)
                for (const char *strain : {"C", "D", "H", "S", "NT"})
                    for (const QString doubling : {"", "x", "xx"})
                        for (int r = -(level + 6); r <= 7 - level; ++r) {
                            const QString result =
                                r == 0 ? QString("=") : (r > 0 ? "+" : "") + QString::number(r);
                            int ns = 0, ew = 0;
                            ContractScore(board, level, strain, doubling, result, declarer, ns, ew);
                            int verdict = 99;
                            QString text;
                            ScoreValid(Value(ns), Value(ew), QString(), verdict, text,
                                       ScoreCheckRules{&t, BoardVulnerability(board), -1});
                            const bool ok = doubling.isEmpty() ? verdict == VerdictPossible
                                                               : verdict != VerdictImpossible;
                            if (!ok && ++wrong < 10)
                                ADD_FAILURE() << "board " << board << " " << level << qPrintable(strain)
                                              << qPrintable(doubling) << " " << r << declarer << ": " << ns
                                              << " gives " << qPrintable(text);
                        }
    EXPECT_EQ(wrong, 0);
}

// Hand-worked scores against the table, vulnerable and not.
TEST(ValidScores, HandWorkedVerdicts)
{
    const ScoreTables t = StandardScoreTables();
    struct Case {
        double ns;
        int vulnerability;   // bit 1 North-South, bit 2 East-West
        int verdict;
    };
    const Case cases[] = {
        {1430, 1, VerdictPossible},     // 6S= vulnerable: 180 + 500 + 750
        {1430, 0, VerdictRedoubled},    // not vulnerable only 1Cxx+6: 80 + 50 + 100 + 6 x 200
        {-1430, 2, VerdictPossible},    // the same made by East-West
        {980, 0, VerdictPossible},
        {2220, 3, VerdictPossible},     // 7NT vulnerable: 220 + 500 + 1500
        {-7600, 3, VerdictRedoubled},   // 7NTxx-13 vulnerable: 2 x 3800
        {-3500, 0, VerdictDoubled},     // 7NTx-13 not vulnerable
        {-800, 0, VerdictDoubledOrRedoubled},  // 4 down doubled, or 3NTxx= by East-West, not vulnerable
        {-800, 1, VerdictPossible},     // eight down undoubled, vulnerable
        {590, 2, VerdictDoubled},       // 4Hx= not vulnerable: 240 + 300 + 50
        {-50, 3, VerdictImpossible},    // one down vulnerable is 100
    };
    for (const Case &c : cases) {
        int verdict = 99;
        QString text;
        ScoreValid(Value(c.ns), Value(-c.ns), QString(), verdict, text,
                   ScoreCheckRules{&t, c.vulnerability, -1});
        EXPECT_EQ(verdict, c.verdict) << c.ns << " at " << c.vulnerability;
    }
}

} // namespace

namespace {

// A score refused on one board and left by Home must not be stored on the
// next board shown: 620 is impossible on board 1 (love all) but a possible
// score on board 2 (North-South vulnerable).
TEST_F(TravellerWindowTest, ARefusedScoreDoesNotFollowToTheNextBoard)
{
    open();
    board(1);
    edit("txtScore_0")->setFocus();
    TypeKeys("620");
    PressKey(Qt::Key_Return);
    ASSERT_EQ(label("lblCheck_0"), "invalid");
    ASSERT_EQ(FocusName(), "txtScore_0");
    PressKey(Qt::Key_Home);
    ASSERT_EQ(FocusName(), "txtBoard");
    TypeKeys("2");
    PressKey(Qt::Key_Return);
    ASSERT_EQ(FocusName(), "txtScore_0");
    EXPECT_EQ(edit("txtScore_0")->text(), "");
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(s.TravScore(2, 1, 1).isNull());
    EXPECT_TRUE(s.TravScore(1, 1, 1).isNull());
}

} // namespace

namespace {

// A half-typed contract or lead dropped by a click on a button that opens
// another window: the box shows again what the row holds, so nothing unsaved
// looks saved.
TEST_F(TravellerWindowTest, ADroppedEntryShowsWhatTheRowHolds)
{
    const TravellerHooks saved = TheTravellerHooks();
    TheTravellerHooks().openMembers = [](QWidget *) {};
    struct Case {
        const char *box;
        const char *typed;
        const char *shown;   // the row's stored entry
    };
    const Case cases[] = {{"txtContract_0", "4s=", ""}, {"txtContract_1", "4s=n", "3NT-1E"},
                          {"txtLead_1", "dq", "S9"}};
    open();
    board(1);
    edit("txtContract_1")->setFocus();
    TypeKeys("3n-1e");
    PressKey(Qt::Key_Return);
    TypeKeys("s9");
    PressKey(Qt::Key_Return);
    for (const Case &c : cases) {
        edit(c.box)->setFocus();
        edit(c.box)->clear();
        TypeKeys(c.typed);
        QTest::mouseClick(w->cmdMembers, Qt::LeftButton);
        EXPECT_EQ(edit(c.box)->text(), c.shown) << c.box;
    }
    TheTravellerHooks() = saved;
    EXPECT_TRUE(s.TravScore(1, 1, 1).isNull());
    EXPECT_EQ(s.TravScore(1, 2, 1), Value(50));
    EXPECT_EQ(s.TravText(1, 2, 3), "S9");
}

} // namespace

namespace {

// Contracts typed on boards past 16 score at their board's vulnerability
// (board 17 is board 1 again) and for the side that declared.
struct BoardContractCase {
    int board;
    const char *typed;
    const char *shown;
    int ns;                // North-South score, worked from the Laws' table
    const char *nsPlus;
    const char *ewPlus;
    const char *check;
};

class ContractOnBoard : public TravellerWindowTest, public ::testing::WithParamInterface<BoardContractCase> {};

TEST_P(ContractOnBoard, ScoresForTheDeclaringSide)
{
    const BoardContractCase c = GetParam();
    open();
    board(c.board);
    edit("txtContract_0")->setFocus();
    TypeKeys(c.typed);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(edit("txtContract_0")->text(), c.shown) << c.typed;
    EXPECT_EQ(s.TravScore(c.board, 1, 1), Value(c.ns)) << c.typed;
    EXPECT_EQ(s.TravScore(c.board, 1, 2), Value(-c.ns)) << c.typed;
    EXPECT_EQ(label("lblNSplus_0"), c.nsPlus) << c.typed;
    EXPECT_EQ(label("lblEWplus_0"), c.ewPlus) << c.typed;
    EXPECT_EQ(label("lblCheck_0"), c.check) << c.typed;
    EXPECT_EQ(FocusName(), "txtLead_0") << c.typed;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContractOnBoard,
    ::testing::Values(
        // 17 is love all: 2Hx by East made, 120 + 300 + 50, possible only doubled.
        BoardContractCase{17, "2hx=e", "2Hx=E", -470, "", "470", "dbl"},
        // 18 North-South vulnerable: 120 + 500.
        BoardContractCase{18, "4s=n", "4S=N", 620, "620", "", ""},
        // 19 East-West vulnerable: the same game made by East.
        BoardContractCase{19, "4s=e", "4S=E", -620, "", "620", ""},
        // 20 all vulnerable: 3NTx by West two down, 200 + 300.
        BoardContractCase{20, "3nx-2w", "3NTx-2W", 500, "500", "", ""},
        // 21 North-South vulnerable: 6C+1 by South, 120 + 500 + 750 + 20.
        BoardContractCase{21, "6c+1s", "6C+1S", 1390, "1390", "", ""},
        // 8 love all: 1NTxx+1 by North, 160 + 300 + 100 + 200.
        BoardContractCase{8, "1ntxx+1n", "1NTxx+1N", 760, "760", "", "dbl/rdb"}));

} // namespace

namespace {

// Pasted contracts and leads with characters the boxes' keys never type are
// refused, however long, and never crash the reader.
TEST(PastedEntries, AreRefused)
{
    const QString contracts[] = {QString::fromUtf8("４s=n"), QString::fromUtf8("3n-1é"), QString::fromUtf8("٣n-1e"),
                                 QString(1000, '9') + "n", QString(1000, '-'),
                                 QString(QChar(0)) + "3n-1e"};
    for (const QString &c : contracts)
        EXPECT_FALSE(ParseContract(c).has_value()) << qPrintable(c.left(12));
    const QString leads[] = {QString::fromUtf8("ｓ9"), QString::fromUtf8("s٩"), QString(1000, 'z'), QStringLiteral("\t")};
    for (const QString &l : leads)
        EXPECT_FALSE(ParseLead(l).has_value()) << qPrintable(l.left(12));
}

} // namespace

namespace {

// Esc in a row box hides the rows but leaves the focus and the half-typed
// text where they are: nothing is checked, and the next keys go on into the
// same box instead of the Board box (where "-" would change the board).
TEST_F(TravellerWindowTest, EscInARowBoxKeepsTheEntryWhereItIs)
{
    struct Case {
        const char *box;
        const char *before;   // typed before Esc
        const char *after;    // typed after Esc
        const char *text;     // the box's text then
        bool shownAgain;      // the boxes' keys show the rows
    };
    const Case cases[] = {{"txtContract_0", "4s=", "n", "4s=n", true},
                          {"txtScore_1", "42", "0", "+420", true},
                          {"txtLead_0", "d", "q", "dq", true}};
    open();
    board(3);
    for (const Case &c : cases) {
        edit(c.box)->setFocus();
        TypeKeys(c.before);
        PressKey(Qt::Key_Escape);
        EXPECT_FALSE(w->rowsShown()) << c.box;
        EXPECT_EQ(FocusName(), c.box);
        EXPECT_TRUE(app.prompter.texts().isEmpty()) << qPrintable(app.prompter.texts().join("|"));
        TypeKeys(c.after);
        EXPECT_EQ(w->rowsShown(), c.shownAgain) << c.box;
        EXPECT_EQ(edit(c.box)->text(), c.text);
        PressKey(Qt::Key_Return);
    }
    EXPECT_EQ(s.CurBoard, 3);
    EXPECT_EQ(s.TravScore(3, 1, 1), Value(420));   // 4S=N, board 3 North-South not vulnerable
    EXPECT_EQ(s.TravText(3, 1, 3), "DQ");
    EXPECT_EQ(s.TravScore(3, 2, 1), Value(420));
    // In the Board box Esc still hides the rows altogether.
    w->txtBoard->setFocus();
    PressKey(Qt::Key_Escape);
    EXPECT_FALSE(w->rowsShown());
    EXPECT_FALSE(w->fraBlank->isVisible());
}

// Text typed while the rows are hidden goes where the focus visibly is: a
// click into the Board box takes the keys there, not into the hidden row box
// that had the focus when Esc was pressed.
TEST_F(TravellerWindowTest, ClickIntoTheBoardBoxWhileTheRowsAreHidden)
{
    open();
    board(1);
    edit("txtScore_6")->setFocus();
    PressKey(Qt::Key_Escape);
    ASSERT_FALSE(w->rowsShown());
    QTest::mouseClick(w->txtBoard, Qt::LeftButton);
    QApplication::processEvents();  // as between a click and the next key
    EXPECT_EQ(FocusName(), "txtBoard");
    TypeKeys("5");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(edit("txtScore_6")->text(), "");
    EXPECT_TRUE(s.TravScore(1, 7, 1).isNull());
    EXPECT_EQ(s.CurBoard, 5);
    EXPECT_TRUE(w->rowsShown());

    // Typed on without a click, the score shows in its box as it is typed.
    edit("txtScore_6")->setFocus();
    PressKey(Qt::Key_Escape);
    ASSERT_FALSE(w->rowsShown());
    TypeKeys("5");
    EXPECT_TRUE(w->rowsShown());
    EXPECT_EQ(edit("txtScore_6")->text(), "+5");
}

} // namespace
