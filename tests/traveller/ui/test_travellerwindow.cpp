// The traveller window driven at the keyboard under the offscreen platform:
// the Board box, the Contract, Lead and Score boxes and the row navigation.
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "core/settingsstore.h"
#include "traveller/travellerhooks.h"
#include "travellerwindowtest.h"

#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One typed contract is split over three text fields: "3n-1e" becomes "3NT", declarer "E" and
// result "-1", with the lead in field 3. East one down, not vulnerable, gives North-South 50,
// stored as 50 and -50. Return goes from Contract to Lead and then to the Contract box of the next
// row.
TEST_F(TravellerWindowTest, ContractAndLeadOnTheFirstRow)
{
    open();
    board(1);
    EXPECT_EQ(s.CurBoard, 1);
    EXPECT_EQ(label("lblVul"), "Love all");
    edit("txtContract_0")->setFocus();
    TypeKeys("3n-1e");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(FocusName(), "txtLead_0");
    TypeKeys("s9");
    PressKey(Qt::Key_Return);

    EXPECT_EQ(edit("txtContract_0")->text(), "3NT-1E");
    EXPECT_EQ(label("lblNSplus_0"), "50");
    // Only the side that gains shows a figure; the other side's cell stays empty, although -50 is
    // stored for it.
    EXPECT_EQ(label("lblEWplus_0"), "");
    EXPECT_EQ(edit("txtLead_0")->text(), "S9");
    EXPECT_EQ(FocusName(), "txtContract_1");
    EXPECT_EQ(s.TravScore(1, 1, 1), Value(50));
    EXPECT_EQ(s.TravScore(1, 1, 2), Value(-50));
    EXPECT_EQ(s.TravText(1, 1, 0), "3NT");
    EXPECT_EQ(s.TravText(1, 1, 1), "E");
    EXPECT_EQ(s.TravText(1, 1, 2), "-1");
    EXPECT_EQ(s.TravText(1, 1, 3), "S9");
    // The entries panel counts results per board, and lblTop_0 belongs to board 1.
    EXPECT_EQ(label("lblTop_0"), "1");
}

// "/" acts at once, without Return, and copies just what its box holds: the contract with its
// result from the Contract box, the lead from the Lead box. The focus then moves on as it does
// after a typed entry.
TEST_F(TravellerWindowTest, SlashCopiesTheRowAbove)
{
    open();
    board(1);
    edit("txtContract_0")->setFocus();
    TypeKeys("/");  // nothing above the first row
    EXPECT_EQ(app.prompter.beeps, 1);
    TypeKeys("4s=n");
    PressKey(Qt::Key_Return);
    TypeKeys("dq");
    PressKey(Qt::Key_Return);
    ASSERT_EQ(FocusName(), "txtContract_1");
    TypeKeys("/");
    EXPECT_EQ(FocusName(), "txtLead_1");
    EXPECT_EQ(edit("txtContract_1")->text(), "4S=N");
    EXPECT_EQ(s.TravScore(1, 2, 1), Value(420));
    TypeKeys("/");
    EXPECT_EQ(FocusName(), "txtContract_2");
    EXPECT_EQ(s.TravText(1, 2, 3), "DQ");
    // A score copied in the score box, skipping rows without a result.
    edit("txtScore_4")->setFocus();
    // This is row 5. Rows 3 and 4 have no result, so the copy comes from row 2, which holds 420.
    TypeKeys("/");
    EXPECT_EQ(s.TravScore(1, 5, 1), Value(420));
    EXPECT_EQ(s.TravScore(1, 5, 2), Value(-420));
    EXPECT_EQ(FocusName(), "txtScore_5");
    EXPECT_EQ(label("lblNSplus_4"), "420");
}

// The fixture has 21 boards. "+", ">" and "." step forward, "-", "<" and "," step back, and both
// directions wrap: back from board 1 gives 21, forward from 21 gives 1. The first "-" is typed
// before a board has been chosen and also lands on 21.
TEST_F(TravellerWindowTest, BoardKeysWrap)
{
    open();
    struct Step {
        const char *key;
        int board;
    };
    const Step steps[] = {{"-", 21}, {"+", 1}, {",", 21}, {".", 1}, {"<", 21}, {">", 1}, {"+", 2}, {"-", 1}};
    for (const Step &st : steps) {
        w->txtBoard->setFocus();
        TypeKeys(st.key);
        EXPECT_EQ(s.CurBoard, st.board) << st.key;
        EXPECT_EQ(w->txtBoard->text(), QString::number(st.board)) << st.key;
    }
    // In an empty score box too.
    board(21);
    edit("txtScore_0")->setFocus();
    // The step keys work here only because the box is empty;
    // ScoreBoxShowsItsSignAndRefusesCapitals types "." after a score and stays on its board.
    TypeKeys(".");
    EXPECT_EQ(s.CurBoard, 1);
    edit("txtScore_0")->setFocus();
    TypeKeys(",");
    EXPECT_EQ(s.CurBoard, 21);
    EXPECT_EQ(label("StatusBar1_2"), "Results saved at 14:05:09");
}

TEST_F(TravellerWindowTest, RefusedBoardNumberKeepsTheBoardShown)
{
    open();
    board(3);
    // Choosing board 3 saved the file. It is removed so that the refused number can be seen not to
    // save.
    EXPECT_TRUE(QFile::remove(savedFile()));
    board(25);
    EXPECT_EQ(app.prompter.beeps, 1);
    EXPECT_EQ(s.CurBoard, 3);
    EXPECT_EQ(w->txtBoard->text(), "25");
    // The refused number stays in the box, selected, so the next digits typed replace it.
    EXPECT_EQ(w->txtBoard->selectedText(), "25");
    EXPECT_EQ(FocusName(), "txtBoard");
    EXPECT_FALSE(QFile::exists(savedFile()));
    // The rows still belong to board 3: an entry goes there.
    edit("txtScore_0")->setFocus();
    EXPECT_EQ(w->boardState(), -1);  // the refused number keeps the rows from storing
    // Choosing a valid board again ends the refused state; only then does the score typed below
    // reach board 3.
    board(3);
    edit("txtScore_0")->setFocus();
    TypeKeys("420");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(s.TravScore(3, 1, 1), Value(420));
}

// Fills rows in different ways, leaves the board with "+" and compares the saved file with the
// state. The rows cover a contract with a lead, a lead written "ct" that is stored as C10, a pass,
// a bare score in row 6, and rows 5 and 7 left empty.
TEST_F(TravellerWindowTest, LeavingTheBoardSavesAndReloadGivesEveryRow)
{
    open();
    board(1);
    edit("txtContract_0")->setFocus();
    const char *rows[][2] = {{"3n-1e", "s9"}, {"4s=n", "ct"}, {"2d+1s", "hx"}, {"p", ""}};
    // The focus is set once, before the loop: Return carries it from Contract to Lead and on to
    // the next row.
    for (const auto &r : rows) {
        TypeKeys(r[0]);
        PressKey(Qt::Key_Return);
        TypeKeys(r[1]);
        PressKey(Qt::Key_Return);
    }
    edit("txtScore_5")->setFocus();
    TypeKeys("-100");
    PressKey(Qt::Key_Return);
    w->txtBoard->setFocus();
    TypeKeys("+");
    EXPECT_EQ(s.CurBoard, 2);

    // The bytes on disk are read into a second state, so the comparison is with what was written
    // and not with what is still in memory.
    QFile f(savedFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    SessionState back;
    QString error;
    ASSERT_TRUE(ReadResultsFileBytes(back, f.readAll(), &error)) << error.toStdString();
    for (int r = 1; r <= 7; ++r) {
        for (int k = 1; k <= 2; ++k)
            EXPECT_EQ(back.TravScore(1, r, k), s.TravScore(1, r, k)) << r;
        for (int k = 0; k <= 3; ++k)
            EXPECT_EQ(back.TravText(1, r, k), s.TravText(1, r, k)) << r;
    }
    EXPECT_EQ(back.TravText(1, 2, 3), "C10");
    EXPECT_EQ(back.TravText(1, 4, 0), "Pass");
    // A pass is a result of 0, while row 7 has no result and stays null. The file must keep the
    // two apart, or empty rows would come back as passes.
    EXPECT_EQ(back.TravScore(1, 4, 1), Value(0));
    EXPECT_EQ(back.TravScore(1, 6, 1), Value(-100));
    EXPECT_TRUE(back.TravScore(1, 7, 1).isNull());
}

// A refusal leaves the typed text in the box, keeps the focus there and stores nothing. The lead
// is checked on its own, so refusing "s0" does not touch the contract already stored in the row,
// 3NT made for 400.
TEST_F(TravellerWindowTest, RefusedContractAndLeadKeepTheRow)
{
    open();
    board(1);
    edit("txtContract_0")->setFocus();
    TypeKeys("3nt1e");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(app.prompter.lastText(),
              "Invalid contract\nCorrect examples are 1c=n, 2d+1s, 3n-1e, 3sx-5S, 7ntxx-13s");
    EXPECT_EQ(FocusName(), "txtContract_0");
    EXPECT_EQ(edit("txtContract_0")->text(), "3n1e");  // "t" is not a key of the box
    EXPECT_TRUE(s.TravScore(1, 1, 1).isNull());
    // The refused text is still in the box, so it is cleared first; otherwise the new keys would
    // be added to it.
    edit("txtContract_0")->clear();
    TypeKeys("3n=s");
    PressKey(Qt::Key_Return);
    TypeKeys("s0");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(app.prompter.lastText(), "Invalid lead\nCorrect examples are s9, dq, c10 etc.");
    EXPECT_EQ(FocusName(), "txtLead_0");
    EXPECT_EQ(s.TravText(1, 1, 3), "");
    EXPECT_EQ(s.TravScore(1, 1, 1), Value(400));
    // A key the box does not take beeps and is not typed.
    const int beeps = app.prompter.beeps;
    TypeKeys("z");
    EXPECT_EQ(app.prompter.beeps, beeps + 1);
    EXPECT_EQ(edit("txtLead_0")->text(), "s0");
}

// The row goes as a whole: once the contract is emptied, its score, its texts and the lead are
// deleted, and the cells shown are emptied with them.
TEST_F(TravellerWindowTest, EmptyingTheContractDeletesTheResultAndLead)
{
    open();
    board(1);
    edit("txtContract_0")->setFocus();
    TypeKeys("1c=n");
    PressKey(Qt::Key_Return);
    TypeKeys("s9");
    PressKey(Qt::Key_Return);
    edit("txtContract_0")->setFocus();
    edit("txtContract_0")->clear();
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(s.TravScore(1, 1, 1).isNull());
    EXPECT_EQ(s.TravText(1, 1, 0), "");
    EXPECT_EQ(s.TravText(1, 1, 3), "");
    EXPECT_EQ(edit("txtLead_0")->text(), "");
    EXPECT_EQ(label("lblNSplus_0"), "");
}

// One typed score and its outcome. The East-West score has a field of its own because averages are
// not opposites: "mp" stores 9001 and 9003, while 420 stores 420 and -420. When stored is false,
// the scores and label texts are not compared.
struct TypedScoreCase {
    const char *keys;
    bool tens;
    bool stored;
    double ns;
    double ew;
    const char *nsPlus;
    const char *ewPlus;
};

class TypedScoreWindow : public TravellerWindowTest, public ::testing::WithParamInterface<TypedScoreCase> {};

TEST_P(TypedScoreWindow, StoresOrRefuses)
{
    const TypedScoreCase c = GetParam();
    // With this option on, the last zero may be left out: "42" is taken as 420.
    Options().OmitTrailingZero = c.tens ? -1 : 0;
    open();
    board(1);
    edit("txtScore_0")->setFocus();
    TypeKeys(c.keys);
    PressKey(Qt::Key_Return);
    if (c.stored) {
        EXPECT_EQ(s.TravScore(1, 1, 1), Value(c.ns)) << c.keys;
        EXPECT_EQ(s.TravScore(1, 1, 2), Value(c.ew)) << c.keys;
        EXPECT_EQ(label("lblNSplus_0"), c.nsPlus) << c.keys;
        EXPECT_EQ(label("lblEWplus_0"), c.ewPlus) << c.keys;
        EXPECT_EQ(FocusName(), "txtScore_1") << c.keys;
        EXPECT_EQ(edit("txtScore_0")->text(), "");
        // A typed score records that results are entered as scores, which decides the column in
        // which the next board opens.
        EXPECT_EQ(s.EnterContract, 0);
    } else {
        EXPECT_TRUE(s.TravScore(1, 1, 1).isNull()) << c.keys;
        EXPECT_EQ(label("lblCheck_0"), "invalid") << c.keys;
        EXPECT_EQ(FocusName(), "txtScore_0") << c.keys;
        // The refused text stays in the box for correction, while an accepted one is cleared from
        // it.
        EXPECT_FALSE(edit("txtScore_0")->text().isEmpty());
        EXPECT_GE(app.prompter.beeps, 1);
    }
}

// Averages are typed as letters or digits, North-South first: m or 1, a or 2, p or 3, each added
// to 9000. So "13" equals "mp" and gives 9001 and 9003, and a single "a" counts for both sides.
// The minus may come before or after the figure. The last three cases are refused: three letters,
// an impossible score, and a 4 to which the option adds a zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedScoreWindow,
    ::testing::Values(TypedScoreCase{"420", false, true, 420, -420, "420", ""},
                      TypedScoreCase{"-50", false, true, -50, 50, "", "50"},
                      TypedScoreCase{"50-", false, true, -50, 50, "", "50"},
                      TypedScoreCase{"0", false, true, 0, 0, "All", "Pass"},
                      TypedScoreCase{"a", false, true, 9002, 9002, "Ave ", "Ave "},
                      TypedScoreCase{"aa", false, true, 9002, 9002, "Ave ", "Ave "},
                      TypedScoreCase{"22", false, true, 9002, 9002, "Ave ", "Ave "},
                      TypedScoreCase{"mp", false, true, 9001, 9003, "Ave-", "Ave+"},
                      TypedScoreCase{"13", false, true, 9001, 9003, "Ave-", "Ave+"},
                      TypedScoreCase{"pm", false, true, 9003, 9001, "Ave+", "Ave-"},
                      TypedScoreCase{"42", true, true, 420, -420, "420", ""},
                      TypedScoreCase{"mpa", false, false, 0, 0, "", ""},
                      TypedScoreCase{"410", false, false, 0, 0, "", ""},
                      TypedScoreCase{"4", true, false, 0, 0, "", ""}));

// The box writes the plus sign itself, and a later "-" turns the sign of what is there. A key that
// it does not take beeps once and leaves the text alone, so "A" and "\" make two beeps and the "."
// makes the third.
TEST_F(TravellerWindowTest, ScoreBoxShowsItsSignAndRefusesCapitals)
{
    open();
    board(1);
    edit("txtScore_0")->setFocus();
    TypeKeys("42");
    EXPECT_EQ(edit("txtScore_0")->text(), "+42");
    TypeKeys("-");
    EXPECT_EQ(edit("txtScore_0")->text(), "-42");
    TypeKeys("A\\");
    EXPECT_EQ(edit("txtScore_0")->text(), "-42");
    EXPECT_EQ(app.prompter.beeps, 2);
    TypeKeys(".");  // not an empty box: no board change
    EXPECT_EQ(s.CurBoard, 1);
    EXPECT_EQ(app.prompter.beeps, 3);
}

// Not vulnerable, 470 is possible only in a doubled contract, such as two hearts doubled and made:
// 120 for tricks, 300 for game and 50 for the double. Unlike 410, which no contract gives, it is
// stored, with one beep and the mark "dbl" as a warning.
TEST_F(TravellerWindowTest, DoubledOnlyScoreIsStoredWithItsMark)
{
    open();
    board(1);
    edit("txtScore_0")->setFocus();
    TypeKeys("470");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(s.TravScore(1, 1, 1), Value(470));
    EXPECT_EQ(label("lblCheck_0"), "dbl");
    EXPECT_EQ(app.prompter.beeps, 1);
}

// Once a row has a contract, its score is worked out from that contract, so a digit in the Score
// box is refused with a message. Delete is still accepted there and takes contract and score away
// together.
TEST_F(TravellerWindowTest, ScoreBoxRefusesTypingUnderAContract)
{
    open();
    board(1);
    edit("txtContract_0")->setFocus();
    TypeKeys("4s=n");
    PressKey(Qt::Key_Return);
    edit("txtScore_0")->setFocus();
    TypeKeys("5");
    EXPECT_EQ(app.prompter.lastText(),
              "You cannot change a score once you have entered a contract\n"
              "Delete the contract if you want to enter a score");
    EXPECT_EQ(edit("txtScore_0")->text(), "");
    // Delete clears the whole row.
    PressKey(Qt::Key_Delete);
    EXPECT_TRUE(s.TravScore(1, 1, 1).isNull());
    EXPECT_EQ(s.TravText(1, 1, 0), "");
    EXPECT_EQ(edit("txtContract_0")->text(), "");
}

// The mark is an "F" in front of the stored contract text: "F" alone on a row without a contract,
// "F4S" with one. The Contract box shows the contract without it, so storing from that box has to
// keep the prefix, or the mark would be lost.
TEST_F(TravellerWindowTest, FouledMarkSurvivesTheContractBox)
{
    open();
    board(1);
    edit("txtScore_0")->setFocus();
    TypeKeys("420");
    // Leaving with Up stores the score just as Return does.
    PressKey(Qt::Key_Up);
    edit("txtScore_0")->setFocus();
    TypeKeys("f");
    EXPECT_EQ(s.TravText(1, 1, 0), "F");
    EXPECT_EQ(label("lblCheck_0"), "Fouled");
    EXPECT_EQ(FocusName(), "txtScore_1");
    // Passing through the (empty) Contract box keeps the mark.
    edit("txtContract_0")->setFocus();
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(s.TravText(1, 1, 0), "F");
    // So does a contract typed on the fouled row, which then scores.
    edit("txtContract_1")->setFocus();
    TypeKeys("f");  // not a key of the Contract box
    edit("txtScore_1")->setFocus();
    TypeKeys("f");
    EXPECT_EQ(s.TravText(1, 2, 0), "F");
    edit("txtContract_1")->setFocus();
    TypeKeys("4s=n");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(s.TravText(1, 2, 0), "F4S");
    EXPECT_EQ(edit("txtContract_1")->text(), "4S=N");
    EXPECT_EQ(label("lblCheck_1"), "Fouled");
    // A second "f" takes the mark away again.
    edit("txtScore_1")->setFocus();
    TypeKeys("f");
    // Only the prefix goes; the contract behind it stays.
    EXPECT_EQ(s.TravText(1, 2, 0), "4S");
}

// Emptying the Contract box of a fouled row deletes its result and its mark,
// as Delete in the score box does: no "Fouled" on a row without a result.
TEST_F(TravellerWindowTest, DeletingAFouledRowsContractClearsTheMark)
{
    // The contract comes first and the mark second, so the stored text is "F4S" when the box is
    // emptied. An "F" kept at that point would leave "Fouled" on a row with no score.
    open();
    board(1);
    edit("txtContract_0")->setFocus();
    TypeKeys("4s=n");
    PressKey(Qt::Key_Return);
    edit("txtScore_0")->setFocus();
    TypeKeys("f");
    ASSERT_EQ(label("lblCheck_0"), "Fouled");
    edit("txtContract_0")->setFocus();
    edit("txtContract_0")->clear();
    // Down leaves the box and so applies the emptied text, as Return would.
    PressKey(Qt::Key_Down);
    EXPECT_EQ(s.TravText(1, 1, 0), "");
    EXPECT_TRUE(s.TravScore(1, 1, 1).isNull());
    EXPECT_EQ(label("lblCheck_0"), "");
    EXPECT_EQ(label("lblNSplus_0"), "");
}

// A refused contract still says that results are typed as contracts: the
// next board opens in the Contract box even after a score in another row.
TEST_F(TravellerWindowTest, RefusedContractStillOpensTheNextBoardInTheContractBox)
{
    open();
    board(1);
    // The score comes first on purpose: it sets the next board to open in the Score box, and the
    // refused contract must turn that round.
    edit("txtScore_0")->setFocus();
    TypeKeys("420");
    PressKey(Qt::Key_Return);
    edit("txtContract_1")->setFocus();
    TypeKeys("3nt1e");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(app.prompter.lastText(), "Invalid contract\nCorrect examples are 1c=n, 2d+1s, 3n-1e, 3sx-5S, 7ntxx-13s");
    // Leaving the box with the refused text in it would bring the refusal again, so it is emptied
    // before the board is changed.
    edit("txtContract_1")->clear();
    board(2);
    EXPECT_EQ(FocusName(), "txtContract_0");
}

// With two winners the pairs keep their direction, so the key brings a message and the pair
// numbers stay as they are.
TEST_F(TravellerWindowTest, TwoWinnerRowsCannotBeArrowSwitched)
{
    open();
    board(1);
    edit("txtScore_0")->setFocus();
    PressKey(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(app.prompter.lastText(), "Cannot arrow switch 2-winner movements");
    EXPECT_EQ(s.TravPairs(1, 1, 1), 1);
}

TEST_F(TravellerWindowTest, OneWinnerRowSwitchesItsPairs)
{
    // The fixture's movement has two winners. It is changed to one before the window opens, since
    // only then may a row be switched.
    s.Winners = 1;
    open();
    board(1);
    // The East-West number is noted before the key, because the switch overwrites it in the state.
    const int ew = s.TravPairs(1, 1, 2);
    edit("txtScore_0")->setFocus();
    PressKey(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(s.TravPairs(1, 1, 1), ew);
    EXPECT_EQ(s.TravPairs(1, 1, 2), 1);
    EXPECT_EQ(label("lblNS_0"), QString::number(ew));
    EXPECT_EQ(label("lblEW_0"), "1");
}

// The focus goes to the first row without a result, in the Score or the Contract column as
// EnterContract says. Rows 1 and 2 of board 2 are filled, so it lands on row 3, whose boxes end in
// _2.
TEST_F(TravellerWindowTest, FirstFocusFindsTheFirstEmptyRow)
{
    s.TravScore(2, 1, 1) = Value(100);
    s.TravScore(2, 1, 2) = Value(-100);
    s.TravScore(2, 2, 1) = Value(100);
    s.TravScore(2, 2, 2) = Value(-100);
    open();
    board(2);
    EXPECT_EQ(FocusName(), "txtScore_2");
    s.EnterContract = -1;
    // Choosing the same board again makes the window pick the box anew, now with EnterContract
    // set.
    board(2);
    EXPECT_EQ(FocusName(), "txtContract_2");
    // A full board: the first enabled score box.
    for (int r = 1; r <= 7; ++r) {
        // Zero is a result like any other here; only a null score makes a row empty.
        s.TravScore(3, r, 1) = Value(0);
        s.TravScore(3, r, 2) = Value(0);
    }
    board(3);
    // With no empty row left the focus goes to the Score box, although EnterContract was set to -1
    // above.
    EXPECT_EQ(FocusName(), "txtScore_0");
}

TEST_F(TravellerWindowTest, RowsOutOfPlayAreDisabledAndSkipped)
{
    // A row is out of play in two ways, and both are set up here: row 2 lacks a pair, and row 3
    // belongs to a round that is not played. The focus must jump over both, from row 1 to row 4
    // and back.
    s.TravPairs(1, 2, 2) = 0;  // no pair: row 2 out of play
    s.RoundNotPlayed(s.TravPairs(1, 3, 0)) = 1;
    open();
    board(1);
    EXPECT_FALSE(edit("txtScore_1")->isEnabled());
    EXPECT_FALSE(edit("txtContract_2")->isEnabled());
    edit("txtScore_0")->setFocus();
    TypeKeys("420");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(FocusName(), "txtScore_3");
    PressKey(Qt::Key_Up);
    EXPECT_EQ(FocusName(), "txtScore_0");
    PressKey(Qt::Key_Up);
    EXPECT_EQ(FocusName(), "txtBoard");
}

TEST_F(TravellerWindowTest, EntriesPanelColoursTheFullestBoards)
{
    open();
    QLabel *top0 = Child<QLabel>(w.get(), "lblTop_0");
    QLabel *top1 = Child<QLabel>(w.get(), "lblTop_1");
    const QColor darkRed(0xC0, 0, 0), green(0, 0x80, 0);
    // With no results yet, all boards are equally full, but that does not make them green.
    EXPECT_EQ(top0->palette().color(QPalette::Window), darkRed);
    board(1);
    edit("txtScore_0")->setFocus();
    TypeKeys("420");
    PressKey(Qt::Key_Return);
    // One result is not enough for green. With the second, board 1 turns green while board 2,
    // still at 0, stays dark red.
    EXPECT_EQ(top0->palette().color(QPalette::Window), darkRed);
    TypeKeys("420");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(top0->text(), "2");
    EXPECT_EQ(top0->palette().color(QPalette::Window), green);
    EXPECT_EQ(top1->palette().color(QPalette::Window), darkRed);
}

// A button that opens another window ("Members" here) drops what was half
// typed in a row box; "< Close", "Stop" and "Results" apply it first.
TEST_F(TravellerWindowTest, ClickingAButtonDropsAHalfTypedEntry)
{
    const TravellerHooks saved = TheTravellerHooks();
    // The hook is replaced by one that does nothing, so the click returns at once without opening
    // a window. The saved hooks are put back below because they are shared with other tests.
    TheTravellerHooks().openMembers = [](QWidget *) {};
    open();
    board(1);
    edit("txtContract_0")->setFocus();
    TypeKeys("4s=n");
    QTest::mouseClick(w->cmdMembers, Qt::LeftButton);
    EXPECT_TRUE(s.TravScore(1, 1, 1).isNull());
    EXPECT_EQ(s.TravText(1, 1, 0), "");
    edit("txtScore_1")->setFocus();
    TypeKeys("420");
    QTest::mouseClick(w->cmdMembers, Qt::LeftButton);
    TheTravellerHooks() = saved;
    EXPECT_TRUE(s.TravScore(1, 2, 1).isNull());
    EXPECT_EQ(edit("txtScore_1")->text(), "");
    // A number typed in the Board box is not checked either.
    w->txtBoard->setFocus();
    TypeKeys("5");
    // "Results" applies an entry typed in a row box, but not a number waiting in the Board box:
    // board 1 stays current and 5 is dropped.
    QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
    EXPECT_EQ(s.CurBoard, 1);
}

// The hint follows the focus: board keys while the Board box has it, help with entries once a row
// box has it. Choosing the board also saves, which gives the time in the other panel.
TEST_F(TravellerWindowTest, StatusBarHints)
{
    open();
    EXPECT_EQ(label("StatusBar1_1"), "Press + or > or . for next board, - or < or , for previous board");
    board(2);
    EXPECT_EQ(label("StatusBar1_1"), "Press F1 for help with entering scores, contract or lead");
    EXPECT_EQ(label("StatusBar1_2"), "Results saved at 14:05:09");
    EXPECT_EQ(w->lblScoring->text(), "Pairs scoring");
}

// Esc hides the frame with the rows but leaves the window open, and the next key typed brings the
// rows back.
TEST_F(TravellerWindowTest, EscHidesTheRowsUntilTheNextKey)
{
    open();
    board(1);
    w->txtBoard->setFocus();
    PressKey(Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->fraBlank->isVisible());
    TypeKeys("1");
    EXPECT_TRUE(w->fraBlank->isVisible());
    // An empty box hides the rows and keeps the focus, without a sound.
    w->txtBoard->clear();
    PressKey(Qt::Key_Return);
    EXPECT_FALSE(w->fraBlank->isVisible());
    EXPECT_EQ(FocusName(), "txtBoard");
    EXPECT_EQ(app.prompter.beeps, 0);
    // An empty Board box means that no board is current, which is held as 0.
    EXPECT_EQ(s.CurBoard, 0);
}

// End goes to the last of the seven rows in the same column. Home goes to the Board box, not to
// the first row, and Up from the first row ends there too.
TEST_F(TravellerWindowTest, HomeAndEndKeys)
{
    open();
    board(1);
    edit("txtContract_2")->setFocus();
    PressKey(Qt::Key_End);
    EXPECT_EQ(FocusName(), "txtContract_6");
    PressKey(Qt::Key_Up);
    EXPECT_EQ(FocusName(), "txtContract_5");
    PressKey(Qt::Key_Home);
    EXPECT_EQ(FocusName(), "txtBoard");
    edit("txtScore_0")->setFocus();
    PressKey(Qt::Key_End);
    EXPECT_EQ(FocusName(), "txtScore_6");
    edit("txtContract_0")->setFocus();
    PressKey(Qt::Key_Up);
    EXPECT_EQ(FocusName(), "txtBoard");
}

TEST_F(TravellerWindowTest, TerminalSessionAsksToActivateTheTerminals)
{
    s.UseBridgemates = -1;
    // The question comes while the window opens, so the answer has to be queued before open().
    app.prompter.answer(Answer::No);
    open();
    EXPECT_EQ(app.prompter.texts(), QStringList({"Do you want to activate the Bridgemates now?"}));
}

// Each row gets a result except those of round 7, and round 7 is then marked as not played.
// Results are therefore missing only where none can come, and the window opens without asking.
TEST_F(TravellerWindowTest, NoResumeQuestionWhenOnlyUnplayedRoundsLackResults)
{
    s.UseBridgemates = -1;
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= s.TravRows; ++r) {
            // Field 0 of TravPairs is the round of the row.
            if (s.TravPairs(b, r, 0) == 7)
                continue;
            s.TravScore(b, r, 1) = Value(0);
            s.TravScore(b, r, 2) = Value(0);
        }
    s.RoundNotPlayed(7) = 1;
    open();
    EXPECT_TRUE(app.prompter.texts().isEmpty());
}

// With three sections the label lists them all, the current one included, each under a fixed key.
// With two it names only the other one.
TEST_F(TravellerWindowTest, SeveralSectionsColourTheFrame)
{
    s.NumSections = 3;
    s.CurSection = 2;
    // Sections are numbered from 1, so the list starts with an empty name that is not used.
    for (int k = 1; k <= 3; ++k)
        s.SectionName[static_cast<std::size_t>(k)] = QStringList({"", "red", "blue", "green"})[k];
    s.SectionColour[2] = QColor(0, 0, 255);
    open();
    EXPECT_EQ(w->fraBlank->title(), "blue section");
    EXPECT_EQ(label("lblSection"), "F2: red section\nF3: blue section\nF4: green section\n");
}

TEST_F(TravellerWindowTest, ABrokenSessionIsReportedNotFatal)
{
    open();
    // Shrunk after open(), so the fault arises when board 5 is shown and not while the window is
    // being built. The error must reach the user as a message, with the window still open.
    s.TravScore.redim(1, 1, 2);  // arrays smaller than the section's counts
    board(5);
    ASSERT_FALSE(app.prompter.texts().isEmpty());
    EXPECT_TRUE(app.prompter.texts().join("|").contains("Subscript out of range"));
    EXPECT_TRUE(w->isVisible());
}

// The focus starts in the Board box, so the number can be typed straight after open(). Tab accepts
// it as Return does: the board is shown and the results are saved.
TEST_F(TravellerWindowTest, TabOutOfTheBoardBoxShowsAndSaves)
{
    open();
    TypeKeys("2");
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(s.CurBoard, 2);
    EXPECT_TRUE(QFile::exists(ResultsFilePath(s)));
    EXPECT_EQ(FocusName(), "txtContract_0");
    EXPECT_EQ(label("lblVul"), "NS vul");
}

// The panel lays out 12 boards with four to a row: board b belongs in row (b - 1) / 4 and column
// (b - 1) % 4, so board 5 starts the second row and board 12 ends the third.
TEST(EntriesPanel, OneRowPerBoardSet)
{
    TestApp app;
    SessionState s;
    MakeMitchell(s, 3, 4);
    TravellerWindow w(s);
    auto *grid = qobject_cast<QGridLayout *>(w.fraTops->layout());
    ASSERT_TRUE(grid);
    const struct {
        int board, row, column;
    } cases[] = {{1, 0, 0}, {4, 0, 3}, {5, 1, 0}, {12, 2, 3}};
    for (const auto &c : cases) {
        auto *l = w.fraTops->findChild<QLabel *>(QString("lblBoard_%1").arg(c.board - 1));
        ASSERT_TRUE(l);
        EXPECT_EQ(l->text(), QString::number(c.board));
        int row = -1, col = -1, rs = 0, cs = 0;
        grid->getItemPosition(grid->indexOf(l), &row, &col, &rs, &cs);
        EXPECT_EQ(row, c.row) << c.board;
        // Each board takes up two grid columns, so the grid column is halved to get the board's
        // place in its row.
        EXPECT_EQ(col / 2, c.column) << c.board;
    }
}

} // namespace
