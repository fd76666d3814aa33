// The rounds check of the session calculation, installed as the engine's
// question and shown when rounds hold different numbers of results.
#include "engine/calculate.h"
#include "engine/contractscore.h"
#include "engine/enginehooks.h"
#include "hooksnapshot.h"
#include "modalsteps.h"
#include "setupfixture.h"
#include "setup/ui/roundscheckdialog.h"
#include "setup/ui/setuproad.h"

#include <QLabel>
#include <QPushButton>

namespace {

class RoundsCheck : public SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        InstallSetupHooks();
        // Four tables, three boards a set; row r of every board is played in round r.
        s.NumTables = 4;
        s.NumPairs = 8;
        s.NumSets = 4;
        s.BoardsPerRound = 3;
        s.NumBoards = 12;
        s.TravRows = 4;
        s.NumRounds = 4;
        s.Winners = 2;
        s.ScoreMethod = "Pairs";
        SetMethodPrecision(s);
        s.DimSessionArrays();
        s.TravScore.fill(Value::null());
        for (int b = 1; b <= 12; ++b)
            for (int r = 1; r <= 4; ++r) {
                s.TravPairs(b, r, 0) = r;
                s.TravPairs(b, r, 1) = r;
                s.TravPairs(b, r, 2) = r + 4;
            }
        s.CurSection = 1;
    }
    void TearDown() override { saved.restore(); }

    // Results in the given rounds of every board, less `missing` rows of round 3.
    void play(std::initializer_list<int> rounds, int missing = 0)
    {
        for (int b = 1; b <= 12; ++b)
            for (int r : rounds) {
                if (r == 3 && b <= missing)
                    continue;
                s.TravScore(b, r, 1) = 100 * r;
                s.TravScore(b, r, 2) = -100 * r;
            }
    }
    // Counts the questions; the engine is answered through a recorder.
    int asked(bool answer = true)
    {
        int n = 0;
        TheEngineHooks().checkRounds = [&n, answer](SessionState &) {
            ++n;
            return answer;
        };
        CalculateSession(s);
        return n;
    }

    HookSnapshot saved;
};

TEST_F(RoundsCheck, TheDialogShowsEveryRoundAndNoStopsTheCalculation)
{
    play({1, 2, 3, 4}, 2);  // 12, 12, 10, 12
    QStringList rows;
    QString question;
    When([] { return Modal<RoundsCheckDialog>() != nullptr; }, [&] {
        auto *d = Modal<RoundsCheckDialog>();
        EXPECT_EQ(d->windowTitle(), "Number of entries on travellers for each round");
        question = d->Label1->text();
        for (int i = 0; i < d->lblRound.size(); ++i)
            rows << d->lblRound[i]->text() + ":" + d->lblEntries[i]->text();
        d->cmdNo->click();
    });
    CalculateSession(s);
    EXPECT_EQ(question, "Different number of entries for different rounds\nIs that OK?");
    EXPECT_EQ(rows, QStringList({"1:12", "2:12", "3:10", "4:12"}));
    EXPECT_EQ(s.CalcOK, 0);

    When([] { return Modal<RoundsCheckDialog>() != nullptr; }, [] { Modal<RoundsCheckDialog>()->cmdYes->click(); });
    CalculateSession(s);
    EXPECT_EQ(s.CalcOK, -1);
}

TEST_F(RoundsCheck, WhenTheQuestionIsAsked)
{
    play({1, 2});  // 12, 12, 0, 0: rounds not yet played are left out
    EXPECT_EQ(asked(), 0);
    play({3, 4}, 2);  // 12, 12, 10, 12
    EXPECT_EQ(asked(false), 1);
    EXPECT_EQ(s.CalcOK, 0);
    s.CalcPrompts = 0;
    EXPECT_EQ(asked(), 0);
    EXPECT_EQ(s.CalcOK, -1);
    s.CalcPrompts = -1;
    s.CurSection = 0;
    EXPECT_EQ(asked(), 0);
}

TEST_F(RoundsCheck, ASecondSessionNamesItself)
{
    s.NumSessions = 2;
    s.CurSession = 2;
    RoundsCheckDialog d(s);
    EXPECT_EQ(d.Label1->text(), "Session 2\nDifferent number of entries for different rounds\nIs that OK?");
    EXPECT_EQ(d.lblRound.size(), 4);
}

}  // namespace
