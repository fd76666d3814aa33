// What the traveller shows is what is stored: a half-typed entry hidden with
// Esc, a board chosen after the results window, and a correction typed just
// before a command that leaves or calculates, each compared across the rows
// shown, the session state and the saved results file.
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "modalscript.h"
#include "results/ui/resultswindow.h"
#include "traveller/travellerhooks.h"
#include "traveller/travelupdate.h"
#include "travellerwindowtest.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

namespace {

class ShownIsStored : public TravellerWindowTest {
protected:
    void TearDown() override
    {
        TheTravellerHooks() = saved;
        TravellerWindowTest::TearDown();
    }

    // Every row of the board shown against the session state: contract,
    // lead, both score cells and both scored results.
    void expectRowsAreTheState(const char *when)
    {
        ASSERT_GE(s.CurBoard, 1) << when;
        const BoardView view = DescribeBoard(s, s.CurBoard);
        for (int i = 0; i < s.TravRows; ++i) {
            const TravRowView &v = view.rows[static_cast<std::size_t>(i)];
            const QString n = QString::number(i);
            EXPECT_EQ(edit("txtContract_" + n)->text(), v.contract) << when << ", row " << i + 1;
            EXPECT_EQ(edit("txtLead_" + n)->text(), v.lead) << when << ", row " << i + 1;
            EXPECT_EQ(label("lblNSplus_" + n), v.nsPlus) << when << ", row " << i + 1;
            EXPECT_EQ(label("lblEWplus_" + n), v.ewPlus) << when << ", row " << i + 1;
            EXPECT_EQ(label("lblNSmp_" + n), v.nsPoints) << when << ", row " << i + 1;
            EXPECT_EQ(label("lblEWmp_" + n), v.ewPoints) << when << ", row " << i + 1;
        }
    }
    // The saved results file holds every score and text the state holds.
    void expectFileIsTheState(const char *when)
    {
        SessionState back;
        MakeMitchell(back);
        ASSERT_TRUE(LoadResultsFile(back)) << when;
        for (int b = 1; b <= s.NumBoards; ++b)
            for (int r = 1; r <= s.TravRows; ++r) {
                for (int k = 1; k <= 2; ++k)
                    EXPECT_EQ(back.TravScore(b, r, k).toText(), s.TravScore(b, r, k).toText())
                        << when << ", board " << b << " row " << r;
                for (int k = 0; k <= 3; ++k)
                    EXPECT_EQ(back.TravText(b, r, k), s.TravText(b, r, k)) << when << ", board " << b << " row " << r;
            }
    }
    void typeOver(QLineEdit *box, const QString &keys)
    {
        box->setFocus();
        box->selectAll();
        TypeKeys(keys);
    }
    // A click in the Board box, its number rubbed out and another typed.
    void clickBoardBoxAndChoose(int b)
    {
        QTest::mouseClick(w->txtBoard, Qt::LeftButton);
        ASSERT_EQ(FocusName(), "txtBoard");
        PressKey(Qt::Key_End);
        PressKey(Qt::Key_Backspace);
        PressKey(Qt::Key_Backspace);
        TypeKeys(QString::number(b));
        ASSERT_EQ(w->txtBoard->text(), QString::number(b));
        PressKey(Qt::Key_Return);
    }

    TravellerHooks saved = TheTravellerHooks();
};

// Board 6 (East-West vulnerable), row 2: a contract stored, another typed
// over it and hidden with Esc, then a click in the Board box and the board
// chosen again. The typed contract is applied and shown.
struct EscCase {
    const char *stored;
    const char *typed;
    const char *shown;
    const char *nsPlus;
    int ns;
};

void PrintTo(const EscCase &c, std::ostream *os)
{
    *os << c.stored << " then " << c.typed;
}

class EscThenClick : public ShownIsStored, public ::testing::WithParamInterface<EscCase> {};

TEST_P(EscThenClick, TheTypedContractIsStoredAndShown)
{
    const EscCase c = GetParam();
    open();
    board(6);
    QLineEdit *contract = edit("txtContract_1");
    typeOver(contract, c.stored);
    PressKey(Qt::Key_Return);
    typeOver(contract, c.typed);
    PressKey(Qt::Key_Escape);
    EXPECT_FALSE(w->rowsShown());
    EXPECT_EQ(FocusName(), "txtContract_1");

    clickBoardBoxAndChoose(6);
    EXPECT_TRUE(w->rowsShown());
    EXPECT_EQ(contract->text(), c.shown);
    EXPECT_EQ(label("lblNSplus_1"), c.nsPlus);
    EXPECT_EQ(s.TravScore(6, 2, 1), Value(c.ns));
    EXPECT_EQ(s.TravScore(6, 2, 2), Value(-c.ns));
    expectRowsAreTheState("after the board was chosen again");
    expectFileIsTheState("after the board was chosen again");
}

INSTANTIATE_TEST_SUITE_P(Cases, EscThenClick,
                         ::testing::Values(EscCase{"3n-2w", "6n=s", "6NT=S", "990", 990},
                                           EscCase{"6n=s", "3n-2w", "3NT-2W", "200", 200}));

TEST_F(ShownIsStored, EscThenAClickInAnotherRowShowsTheTypedLead)
{
    open();
    board(6);
    typeOver(edit("txtContract_1"), "3n-2w");
    PressKey(Qt::Key_Return);
    ASSERT_EQ(FocusName(), "txtLead_1");
    TypeKeys("s9");
    PressKey(Qt::Key_Escape);
    QTest::mouseClick(edit("txtScore_3"), Qt::LeftButton);
    EXPECT_EQ(s.TravText(6, 2, 3), "S9");
    EXPECT_EQ(edit("txtLead_1")->text(), "S9");
    expectRowsAreTheState("after the click");
}

// After the results window, a board number typed in the Board box shows and
// saves that board, and what is typed next lands on it.
TEST_F(ShownIsStored, ABoardChosenAfterTheResultsWindowIsLoaded)
{
    InstallResultsHooks();
    open();
    board(6);
    edit("txtScore_1")->setFocus();
    TypeKeys("420");
    PressKey(Qt::Key_Return);
    ModalScript script;
    script.on<ResultsWindow>([](ResultsWindow *d) { QTest::keyClick(d, Qt::Key_Escape); });
    QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
    EXPECT_TRUE(script.done());
    EXPECT_EQ(s.CalcOK, -1);
    QApplication::setActiveWindow(w.get());  // back from the results window
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));

    clickBoardBoxAndChoose(4);
    EXPECT_EQ(s.CurBoard, 4);
    EXPECT_EQ(label("lblVul"), "All vul");
    EXPECT_EQ(label("lblRound_0"), QString::number(s.TravPairs(4, 1, 0)));
    ASSERT_EQ(FocusName(), "txtScore_0");
    expectRowsAreTheState("board 4 shown");
    TypeKeys("620");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(s.TravScore(4, 1, 1), Value(620));
    EXPECT_TRUE(s.TravScore(6, 1, 1).isNull());
    w->cmdCancel->click();
    expectFileIsTheState("closed");
}

// Typing in the Board box arms its check however the box got the focus.
TEST_F(ShownIsStored, ANumberTypedInTheBoardBoxIsCheckedAfterAQuietFocus)
{
    open();
    board(6);
    ASSERT_EQ(w->boardState(), 1);
    QApplication::setActiveWindow(nullptr);
    w->txtBoard->setFocus();  // while the window is not active: no focus-in
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    ASSERT_EQ(FocusName(), "txtBoard");
    w->txtBoard->selectAll();
    TypeKeys("9");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(s.CurBoard, 9);
    EXPECT_EQ(label("lblVul"), "EW vul");
    expectRowsAreTheState("board 9 shown");
}

// A correction typed in a row box and a command clicked at once: the command
// applies it exactly as leaving the box would, then goes on.
enum class Command { Close, CloseByKey, Stop, Results };

struct CommandCase {
    Command command;
    const char *box;     // the row box typed into
    const char *typed;
    double ns;           // what row 1 of board 6 then stores for North-South
    const char *text;    // its contract or lead as stored
    bool hidden = false; // the rows hidden with Esc before the command
};

void PrintTo(const CommandCase &c, std::ostream *os)
{
    const char *names[] = {"Close", "Close by its key", "Stop", "Results"};
    *os << names[static_cast<int>(c.command)] << " after " << c.typed << (c.hidden ? " and Esc" : "") << " in "
        << c.box;
}

class CommandAfterTyping : public ShownIsStored, public ::testing::WithParamInterface<CommandCase> {
protected:
    void run(Command c)
    {
        switch (c) {
        case Command::Close:
            QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
            break;
        case Command::CloseByKey:
            // A button's key clicks it a moment later, the focus left where it is.
            PressKey(Qt::Key_C, Qt::AltModifier);
            QTRY_VERIFY(!w->isVisible());
            break;
        case Command::Stop:
            app.prompter.answer(Answer::No);
            QTest::mouseClick(w->cmdStop, Qt::LeftButton);
            break;
        case Command::Results:
            QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
            break;
        }
    }
};

TEST_P(CommandAfterTyping, AppliesTheEntryFirst)
{
    const CommandCase c = GetParam();
    open();
    board(6);
    typeOver(edit("txtContract_0"), "3n-2w");  // +200 to North-South
    PressKey(Qt::Key_Return);
    QLineEdit *box = edit(QString(c.box) + "_0");
    typeOver(box, c.typed);
    if (c.hidden)
        PressKey(Qt::Key_Escape);
    run(c.command);
    EXPECT_EQ(s.TravScore(6, 1, 1).toDouble(), c.ns);
    EXPECT_EQ(s.TravScore(6, 1, 2).toDouble(), c.ns >= 9000 ? 18004 - c.ns : -c.ns);
    const int field = QString(c.box) == QLatin1String("txtLead") ? 3 : 0;
    EXPECT_EQ(s.TravText(6, 1, field), c.text);
    if (c.command == Command::Close || c.command == Command::CloseByKey) {
        EXPECT_FALSE(w->isVisible());
    } else {
        expectRowsAreTheState("after the command");
    }
    if (c.command == Command::Results) {
        EXPECT_EQ(s.CalcOK, -1);
    }
    expectFileIsTheState("after the command");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandAfterTyping,
    ::testing::Values(CommandCase{Command::Close, "txtContract", "6n=s", 990, "6NT"},
                      CommandCase{Command::CloseByKey, "txtContract", "6n=s", 990, "6NT"},
                      CommandCase{Command::Stop, "txtContract", "4s-1n", -50, "4S"},
                      CommandCase{Command::Results, "txtContract", "2hx=s", 470, "2Hx"},
                      CommandCase{Command::Close, "txtLead", "hq", 200, "HQ"},
                      CommandCase{Command::Results, "txtLead", "d10", 200, "D10"},
                      CommandCase{Command::Close, "txtContract", "6n=s", 990, "6NT", true},
                      CommandCase{Command::Results, "txtContract", "4s-1n", -50, "4S", true}));

// A typed score in an empty row, then a command.
TEST_F(ShownIsStored, ATypedScoreThenCloseIsSaved)
{
    open();
    board(6);
    edit("txtScore_2")->setFocus();
    TypeKeys("420");
    QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(s.TravScore(6, 3, 1), Value(420));
    expectFileIsTheState("closed");
}

// A refused entry stops the command: its message, the focus back in the box,
// the window still open and the row as it was.
TEST_F(ShownIsStored, ARefusedEntryStopsTheCommand)
{
    open();
    board(6);
    typeOver(edit("txtContract_0"), "3n-2w");
    PressKey(Qt::Key_Return);
    typeOver(edit("txtContract_0"), "8s=n");
    QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(app.prompter.lastText(), "Invalid contract\nCorrect examples are 1c=n, 2d+1s, 3n-1e, 3sx-5S, 7ntxx-13s");
    EXPECT_EQ(FocusName(), "txtContract_0");
    EXPECT_EQ(s.TravScore(6, 1, 1), Value(200));

    // An impossible score beeps and stops "Results" the same way.
    typeOver(edit("txtContract_0"), "3n-2w");
    PressKey(Qt::Key_Return);
    edit("txtScore_2")->setFocus();
    TypeKeys("410");
    const int beeps = app.prompter.beeps;
    s.CalcOK = 0;
    QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
    EXPECT_EQ(app.prompter.beeps, beeps + 1);
    EXPECT_EQ(FocusName(), "txtScore_2");
    EXPECT_EQ(s.CalcOK, 0);
    EXPECT_TRUE(s.TravScore(6, 3, 1).isNull());
}

// Other buttons leave the half-typed text unchecked: the box shows the row
// as stored again.
TEST_F(ShownIsStored, AnotherButtonDropsTheHalfTypedText)
{
    TheTravellerHooks().openMembers = [](QWidget *) {};
    open();
    board(6);
    typeOver(edit("txtContract_0"), "3n-2w");
    PressKey(Qt::Key_Return);
    typeOver(edit("txtContract_0"), "6n=s");
    QTest::mouseClick(w->cmdMembers, Qt::LeftButton);
    EXPECT_EQ(s.TravScore(6, 1, 1), Value(200));
    expectRowsAreTheState("after Members");
}

} // namespace
