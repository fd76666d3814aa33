// The Ecats upload date and the UMS window's creation rules.
#include "submissionfixture.h"
#include "xmltree.h"

#include "submission/forms.h"
#include "submission/ums.h"

// Checks what is refused or asked before a submission goes out, and what accepted UMS exports
// write. The date tests are plain calls; the UMS tests play a small pairs session, change the
// charge code, scale or event fields, run CreateUMSFile, then look at the prompts and the XML
// file. The prompter keeps its texts from call to call, so it is cleared between exports.
TEST(EcatsDate, ThirtyDaysUpToToday)
{
    const QDate today(2026, 12, 14);
    EXPECT_EQ(EcatsDateProblem("14/12/2026", today), "");
    // Both ends of the range count: 14 November, thirty days before 14 December, passes, and the
    // 13th fails.
    EXPECT_EQ(EcatsDateProblem("14/11/2026", today), "");
    const QString between = "The date must be between 14/11/2026 and 14/12/2026";
    EXPECT_EQ(EcatsDateProblem("13/11/2026", today), between);
    EXPECT_EQ(EcatsDateProblem("15/12/2026", today), between);
    EXPECT_EQ(EcatsDateProblem("next week", today), "The date is not valid - please enter it in the form 30/11/2003");
    EXPECT_TRUE(EcatsCompulsory(10));
    EXPECT_FALSE(EcatsCompulsory(9));
}

namespace {

class Ums : public SubmissionTest {
protected:
    void pairs()
    {
        setUp("MITCH03.CTM", 3, 2, "Pairs");
        names();
        // The formula gives -150, -50, 50 or 150, so no result is a pass-out: board 1, result 1 is
        // 100 * 2 - 150 = 50.
        for (int b = 1; b <= 6; ++b)
            for (int r = 1; r <= 3; ++r)
                score(b, r, 100 * ((b + r) % 4) - 150);
        calculate();
    }
    QStringList files() { return QDir(store->options.P2PFolder).entryList(QDir::Files); }
};

}  // namespace

TEST_F(Ums, ClubDetailsFirst)
{
    pairs();
    store->options.P2PClub = "12";
    CreateUMSFile(s, {"10 : Club", 0});
    EXPECT_EQ(app.prompter.lastText(), "Please enter club details first\r\n\r\nClick on UMS settings to do so");
    // A refusal must come before the file is created, not leave an empty one behind.
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(Ums, GreenPointsQuestionsAndTeams)
{
    pairs();
    s.ChargeCode = "60";
    s.MPScale = 2;
    CreateUMSFile(s, {"60 : Green", 0});
    const QStringList asked = app.prompter.texts();
    // Stops the test here if too few questions came, since the lines below index into the list.
    ASSERT_GE(asked.size(), 3);
    EXPECT_EQ(asked[0], "Green points can only be issued for County events.\r\n\r\n"
                        "Are you sure you want to issue Green points?");
    EXPECT_TRUE(asked[1].contains("You have selected " + ScaleNames(2)));
    EXPECT_EQ(files(), QStringList{"2025Oct05-TMx.xml"});
    QString xmlError1;
    auto doc = ReadXml(*ReadWholeFile(store->options.P2PFolder + files()[0]), &xmlError1);
    ASSERT_TRUE(doc);
    EXPECT_FALSE(doc->first("EVENT")->has("MASTER_POINT_TYPE"));

    // Teams never get green points: one session or two.
    app.prompter.clear();
    s.TeamsScoring = 2;
    CreateUMSFile(s, {"60 : Green", 0});
    EXPECT_EQ(app.prompter.texts(), QStringList{"Cannot issue Green Points for teams"});
    app.prompter.clear();
    s.NumSessions = 2;
    CreateUMSFile(s, {"60 : Green", 0});
    EXPECT_EQ(app.prompter.texts(), QStringList{"Cannot issue Green Points for teams"});
    // A two-session pairs event: no question.
    app.prompter.clear();
    s.TeamsScoring = 0;
    // NumSessions is still 2 from the teams case, so InFinal alone turns this pairs event into a
    // refused one.
    s.InFinal = -1;
    CreateUMSFile(s, {"60 : Green", 0});
    EXPECT_EQ(app.prompter.texts(), QStringList{"UMS submissions are not possible for qualifinal events."});
}

TEST_F(Ums, NationalPairsHeatsAndNoMasterPoints)
{
    pairs();
    s.ChargeCode = "12";
    s.MPScale = 4;
    CreateUMSFile(s, {"12 : NPC", 1});
    // Scale 4 raises no question about the scale; the second export below, with scale 2, does.
    EXPECT_FALSE(app.prompter.texts().join("|").contains("Regional Scale"));
    QString xmlError2;
    auto doc = ReadXml(*ReadWholeFile(store->options.P2PFolder + "2025Oct05-TMx.xml"), &xmlError2);
    ASSERT_TRUE(doc);
    // The 1 passed with the charge code overrides the "Y" that SetUp put in MPsAwardedFlag.
    EXPECT_EQ(doc->first("EVENT")->value("MPS_AWARDED_FLAG"), "N");
    EXPECT_EQ(doc->first("EVENT")->value("MASTER_POINT_TYPE"), "Blue");
    EXPECT_TRUE(doc->every("MASTER_POINTS_AWARDED").empty());
    app.prompter.clear();
    s.MPScale = 2;
    app.prompter.answer(Answer::No);
    CreateUMSFile(s, {"12 : NPC", 0});
    EXPECT_TRUE(app.prompter.texts().value(0).startsWith(
        "Regional Scale is normally used for National Pairs Club heats.\r\nYou have selected "));
    // Answering No ends the export at once, so no second prompt follows.
    EXPECT_EQ(app.prompter.texts().size(), 1);
}
