// Audit of score entry: odd keys, pasted text, sit-out rows and the table of
// valid scores, each case worked out by hand from the scoring rules.
#include "engine/contractscore.h"
#include "engine/sessionstate.h"
#include "traveller/entrygrammar.h"
#include "traveller/scorecheck.h"
#include "travellerwindowtest.h"

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Escape comes halfway through a contract that still lacks its declarer. The box text after the n
// tells the outcomes apart: 4s=n is a whole contract, while n alone is one the grammar refuses.
TEST_F(TravellerWindowTest, ExploreEsc)
{
    open();
    board(1);
    edit("txtContract_0")->setFocus();
    TypeKeys("4s=");
    PressKey(Qt::Key_Escape);
    fprintf(stderr, "focus after esc: %s visible %d texts %s\n", qPrintable(FocusName()), w->fraBlank->isVisible(),
            qPrintable(app.prompter.texts().join("|")));
    TypeKeys("n");
    fprintf(stderr, "focus after n: %s visible %d box %s\n", qPrintable(FocusName()), w->fraBlank->isVisible(),
            qPrintable(edit("txtContract_0")->text()));
    PressKey(Qt::Key_Return);
    fprintf(stderr, "focus after ret: %s score %s\n", qPrintable(FocusName()), qPrintable(s.TravScore(1,1,1).toText()));
}

// Backspace takes back the only digit, which leaves an empty box or just a sign for Return to
// store. isNull is printed beside the text because a score not entered is null, which is not the
// same as a stored 0.
TEST_F(TravellerWindowTest, ExploreLoneSign)
{
    open();
    board(1);
    edit("txtScore_0")->setFocus();
    TypeKeys("4");
    PressKey(Qt::Key_Backspace);
    fprintf(stderr, "box: %s\n", qPrintable(edit("txtScore_0")->text()));
    PressKey(Qt::Key_Return);
    fprintf(stderr, "stored: %d %s\n", s.TravScore(1,1,1).isNull(), qPrintable(s.TravScore(1,1,1).toText()));
    // The digits of 420 in Arabic-Indic form. No box is given the focus first, so the keys go
    // where Return left it; box txtScore_1 belongs to row 2, as boxes count from 0 and rows from
    // 1.
    TypeKeys(QString::fromUtf8("٤٢٠"));
    fprintf(stderr, "box2: %s\n", qPrintable(edit("txtScore_1")->text()));
    PressKey(Qt::Key_Return);
    fprintf(stderr, "stored2: %d %s\n", s.TravScore(1,2,1).isNull(), qPrintable(s.TravScore(1,2,1).toText()));
}

// 4S=N on board 1 is worth 420, which the pasted -100 contradicts. Both sides' scores and the
// contract text are printed together to show what is kept of each.
TEST_F(TravellerWindowTest, ExplorePaste)
{
    open();
    board(1);
    edit("txtContract_0")->setFocus();
    TypeKeys("4s=n");
    PressKey(Qt::Key_Return);
    QGuiApplication::clipboard()->setText("-100");
    edit("txtScore_0")->setFocus();
    PressKey(Qt::Key_V, Qt::ControlModifier);
    fprintf(stderr, "box: %s\n", qPrintable(edit("txtScore_0")->text()));
    PressKey(Qt::Key_Return);
    fprintf(stderr, "stored: %s / %s contract %s\n", qPrintable(s.TravScore(1,1,1).toText()), qPrintable(s.TravScore(1,1,2).toText()), qPrintable(s.TravText(1,1,0)));
}

TEST_F(TravellerWindowTest, ExploreSitOut)
{
    s.Phantom = 14;
    s.UseBridgemates = -1;
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= s.TravRows; ++r) {
            // Rows against the sit-out pair get no score here, while the others are given 0 to
            // both sides. The sign is dropped before comparing, so a pair stored as -14 is skipped
            // too.
            if (std::abs(s.TravPairs(b, r, 2)) == 14) continue;
            s.TravScore(b, r, 1) = Value(0);
            s.TravScore(b, r, 2) = Value(0);
        }
    open();
    fprintf(stderr, "texts: %s\n", qPrintable(app.prompter.texts().join("|")));
}

// Boards 1 to 4 cover the four vulnerabilities, and one declarer from each side is enough because
// partners score alike. Results run from no tricks to all thirteen: at level 4 from -10 to +3, so
// 14 results at each level.
TEST(Explore, AllContractsValid)
{
    const ScoreTables t = StandardScoreTables();
    int bad = 0;
    for (int board : {1, 2, 3, 4})
    for (const char *dec : {"N", "E"})
    for (int level = 1; level <= 7; ++level)
        for (const char *strain : {"C", "D", "H", "S", "NT"})
            for (const char *dbl : {"", "x", "xx"})
                for (int r = -(level + 6); r <= 7 - level; ++r) {
                    int ns, ew;
                    const QString res = r == 0 ? QString("=") : (r > 0 ? "+" + QString::number(r) : QString::number(r));
                    ContractScore(board, level, strain, dbl, res, dec, ns, ew);
                    ScoreCheckRules rules{&t, BoardVulnerability(board), -1};
                    // Starts at a value other than -1, so an undoubled score for which no verdict
                    // is set counts as bad.
                    int v = 9; QString text;
                    ScoreValid(Value(ns), Value(ew), QString(), v, text, rules);
                    // An undoubled score must get exactly -1. With 99 the second test below is
                    // switched off, so a doubled or redoubled score fails only on 0.
                    const int want = QString(dbl).isEmpty() ? -1 : 99;
                    if (v == 0 || (want == -1 && v != -1)) {
                        if (bad++ < 20) fprintf(stderr, "b%d %d%s%s %d %s -> %d %d %s\n", board, level, strain, dbl, r, dec, ns, v, qPrintable(text));
                    }
                }
    EXPECT_EQ(bad, 0);
}

} // namespace
namespace {
// A double ends near 1.8e308, so 400 nines are beyond it. The last line gives the same text
// straight to LeadingNumber, to tell what the parser does from what the box does.
TEST_F(TravellerWindowTest, ExploreHuge)
{
    open();
    board(1);
    edit("txtScore_0")->setFocus();
    TypeKeys(QString(400, '9'));
    PressKey(Qt::Key_Return);
    fprintf(stderr, "huge stored: %d %s focus %s\n", s.TravScore(1,1,1).isNull(), qPrintable(s.TravScore(1,1,1).toText()), qPrintable(FocusName()));
    fprintf(stderr, "LN %g\n", LeadingNumber(QString(400, '9')));
}
TEST_F(TravellerWindowTest, ExploreSitOutNav)
{
    s.Phantom = 14;
    open();
    for (int b : {1, 4, 7}) {
        board(b);
        QString rows;
        for (int r = 1; r <= 7; ++r) rows += QString::number(s.TravPairs(b, r, 2)) + " ";
        fprintf(stderr, "board %d ew %s focus %s\n", b, qPrintable(rows), qPrintable(FocusName()));
        // With pair 14 in one of the seven rows, six are left to score. The focus after each
        // Return, read against the pairs printed above, shows whether the sit-out row is passed
        // over.
        for (int k = 0; k < 6; ++k) { TypeKeys("420"); PressKey(Qt::Key_Return); fprintf(stderr, " -> %s", qPrintable(FocusName())); }
        fprintf(stderr, "\n");
    }
}
}
