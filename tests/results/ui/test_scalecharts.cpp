// The IMP and VP scale charts on the recording surface: row texts, the
// copies question, tiling across and down the page.
#include "engine/impvp.h"
#include "platform/printlayout.h"
#include "printfixture.h"
#include "results/ui/scalecharts.h"

namespace {

// Runs the IMP and VP scale chart commands against a recorded print surface and checks what they
// draw and how the job closes. The fixture fills in a small teams event and has the IMP table
// worked out from it. Each printing test queues its answers in the prompter before calling the
// command, because the questions come up while it runs. The recorded text operations, page numbers
// and ended or aborted flags are then compared with the expected chart. Row and band texts are
// also checked directly on threshold tables, without printing.
class ScaleCharts : public PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        s.NumTables = 4;
        s.NumPairs = 8;
        s.NumTeams = 2;
        s.BoardsPerRound = 4;
        s.T8Scoring = 0;
        SetImpTable(s);
    }
    // Counts exact matches of the whole text on one page, each match adding 1; pages are numbered
    // from 1.
    int count(const RecordingPrintSurface &p, const QString &text, int page)
    {
        int n = 0;
        for (const auto &op : p.textOps())
            n += op.text == text && op.page == page;
        return n;
    }
};

TEST_F(ScaleCharts, ImpRowTexts)
{
    const ImpThresholds t = StandardImpTable();
    EXPECT_EQ(ImpChartRow(t, 0), QStringList({"0", " - ", QString::number(t[0]), "0"}));
    // A row starts 10 above the top of the row before and ends at its own threshold, so row 1 runs
    // from t[0] + 10 to t[1].
    for (int n = 1; n <= 23; ++n)
        EXPECT_EQ(ImpChartRow(t, n),
                  QStringList({QString::number(t[n - 1] + 10), " - ", QString::number(t[n]), QString::number(n)}));
    // The last row has no upper bound: its third cell is empty and " + " replaces the dash.
    EXPECT_EQ(ImpChartRow(t, 24), QStringList({QString::number(t[23] + 10), " + ", "", "24"}));
}

TEST_F(ScaleCharts, HeadingAndThresholdsFollowTheMethod)
{
    // The modified heading needs T8Scoring 1 together with ImpScale -1; either value alone gives
    // the standard scale.
    struct Case {
        int t8, impScale;
        QString heading;
        bool scaled;
    } cases[] = {{1, -1, "MODIFIED IMP SCALE", true},
                 {1, 0, "STANDARD IMP SCALE", false},
                 {0, -1, "STANDARD IMP SCALE", false},
                 {2, -1, "STANDARD IMP SCALE", false}};
    for (const Case &c : cases) {
        s.T8Scoring = c.t8;
        s.ImpScale = c.impScale;
        // Worked out again for each case, since ImpsInUse is compared below and must match the
        // fields just set.
        SetImpTable(s);
        app.prompter.type(QString("1"));
        auto &p = record([&] { PrintImpScaleCommand(s, nullptr); });
        const QStringList texts = p.texts();
        EXPECT_TRUE(texts.contains("TEAMS OF 8"));
        EXPECT_TRUE(texts.contains(c.heading)) << c.t8;
        // Row 1 starts 10 above the top of row 0 of the thresholds in use.
        const ImpThresholds used = c.scaled ? s.ImpsInUse : StandardImpTable();
        EXPECT_TRUE(texts.contains(QString::number(used[0] + 10))) << c.t8;
        EXPECT_TRUE(texts.contains(QString::number(used[23]))) << c.t8;
    }
    EXPECT_EQ(app.prompter.shown.front().text, "How many copies?");
    EXPECT_EQ(app.prompter.shown.front().title, "Number of copies");
}

TEST_F(ScaleCharts, SixCopiesFourAcrossMakeTwoPages)
{
    // At 12 points a chart is 3024 twips wide and 8616 high with a margin of
    // 288: a page 12500 by 10000 takes four across and one down.
    app.prompter.type(QString("6"));
    // Four charts take 4 x 3024 = 12096 of the 12500 twips and a fifth would need 15120; two rows
    // would need 17232 of the 10000. Six copies therefore split 4 and 2.
    auto &p = record([&] { PrintImpScaleCommand(s, nullptr); }, 12500, 10000);
    EXPECT_EQ(p.pages(), 2);
    EXPECT_EQ(count(p, "TEAMS OF 8", 1), 4);
    EXPECT_EQ(count(p, "TEAMS OF 8", 2), 2);
    EXPECT_TRUE(p.ended);
    // The charts abut, left to right.
    std::vector<double> xs;
    for (const auto &op : p.textOps())
        if (op.text == "TEAMS OF 8" && op.page == 1)
            xs.push_back(op.x);
    // Stops the test here, because the lines below index up to xs[3].
    ASSERT_EQ(xs.size(), 4u);
    EXPECT_DOUBLE_EQ(xs[1] - xs[0], 3024);
    EXPECT_DOUBLE_EQ(xs[3] - xs[2], 3024);
}

TEST_F(ScaleCharts, CopiesAnswers)
{
    struct Case {
        // nullopt stands for Cancel, which is a different answer from an empty text though both
        // abort the job.
        std::optional<QString> answer;
        bool printed, aborted, message;
    } cases[] = {
        {QString("0"), false, false, false},    // no chart, the document ends at once
        {QString(""), false, true, false},      // empty: the job is cancelled
        {std::nullopt, false, true, false},     // Cancel
        {QString("abc"), false, true, true},    // not a number
        {QString("-2"), false, true, true},
        {QString("1000"), false, true, true},   // more than any club needs
        {QString(" 2 "), true, false, false},
    };
    for (const Case &c : cases) {
        // Cleared for each case so that a count of 2 below means this case's question plus one
        // message.
        app.prompter.clear();
        app.prompter.type(c.answer);
        auto &p = record([&] { PrintImpScaleCommand(s, nullptr); });
        EXPECT_EQ(!p.textOps().empty(), c.printed) << c.answer.value_or("(cancel)").toStdString();
        EXPECT_EQ(p.aborted, c.aborted) << c.answer.value_or("(cancel)").toStdString();
        EXPECT_EQ(app.prompter.shown.size() == 2, c.message) << c.answer.value_or("(cancel)").toStdString();
        // Zero copies is the one case neither printed nor aborted: the document ends without
        // having started.
        if (!c.printed && !c.aborted) {
            EXPECT_TRUE(p.ended);
            EXPECT_FALSE(p.started());
        }
    }
}

TEST_F(ScaleCharts, ChartLargerThanThePageGetsAPageToItself)
{
    app.prompter.type(QString("3"));
    // The page is both narrower than a chart (3024) and shorter (8616), yet one chart still goes
    // on each page, so three copies take three pages.
    auto &p = record([&] { PrintImpScaleCommand(s, nullptr); }, 2000, 4000);
    EXPECT_EQ(p.pages(), 3);
    EXPECT_EQ(count(p, "TEAMS OF 8", 3), 1);
}

TEST_F(ScaleCharts, VPBands)
{
    VPThresholds t{};
    // Entry 0 is a filler, as bands count from 1. Entry 10 (24) is lower than entry 9 (26) on
    // purpose: band 10 then reads 26 + 1 = 27 to 24, showing that the bounds are printed as they
    // stand.
    const int highs[] = {0, 0, 2, 4, 7, 10, 13, 17, 21, 26, 24, 9999};
    for (int k = 1; k <= 11; ++k)
        t[k] = highs[k];
    const QStringList bands = VPChartBands(t);
    EXPECT_EQ(bands[1], "0");        // equal bounds: one number
    EXPECT_EQ(bands[2], "1 - 2");
    EXPECT_EQ(bands[3], "3 - 4");
    EXPECT_EQ(bands[10], "27 - 24"); // each band starts one above the last
    // The open band starts at 24 + 1 = 25, and the 9999 does not appear.
    EXPECT_EQ(bands[11], "25+");     // whatever the table's last entry holds
}

TEST_F(ScaleCharts, VPScaleCommand)
{
    // The answers are used in order: boards in each match first, then copies.
    app.prompter.type(QString("4"));
    app.prompter.type(QString("2"));
    auto &p = record([&] { PrintVPScaleCommand(s, nullptr); });
    EXPECT_EQ(app.prompter.shown[0].text, "How many boards in each match?");
    EXPECT_EQ(app.prompter.shown[0].title, "Matches of ..");
    EXPECT_EQ(app.prompter.shown[1].text, "How many copies?");
    const QStringList texts = p.texts();
    // Two copies were asked for, so each of these texts appears twice, once per chart.
    EXPECT_EQ(texts.count("Matches of 4 boards"), 2);
    EXPECT_EQ(texts.count("10 - 10"), 2);
    EXPECT_EQ(texts.count("20 - 0"), 2);
    // The table is read after the command has run, so the expected band comes from the thresholds
    // it left in s.
    EXPECT_TRUE(texts.contains(VPChartBands(s.VPTable)[11]));

    // An empty answer to either question stops before the printer dialog.
    for (int which : {0, 1}) {
        app.prompter.clear();
        app.printers.shown = 0;
        // For the second question, a valid board count goes first so that the empty answer falls
        // on the copies.
        if (which == 1)
            app.prompter.type(QString("4"));
        app.prompter.type(QString(""));
        PrintVPScaleCommand(s, nullptr);
        EXPECT_EQ(app.printers.shown, 0);
    }
}

}  // namespace

#include "hooksnapshot.h"
#include "results/ui/resultswindow.h"
#include "traveller/travellerhooks.h"

namespace {

TEST_F(ScaleCharts, TravellerPrintMenuReachesTheCharts)
{
    // Taken before the hooks are installed, so that the restore at the end puts back the earlier
    // ones.
    HookSnapshot saved;
    InstallResultsHooks();
    ASSERT_TRUE(TheTravellerHooks().printImpScale);
    ASSERT_TRUE(TheTravellerHooks().printVPScale);
    app.prompter.type(QString("1"));
    auto &imp = record([&] { TheTravellerHooks().printImpScale(nullptr); });
    EXPECT_TRUE(imp.texts().contains("STANDARD IMP SCALE"));
    // Through the hook the questions keep their order: 6 boards, then 1 copy.
    app.prompter.type(QString("6"));
    app.prompter.type(QString("1"));
    auto &vp = record([&] { TheTravellerHooks().printVPScale(nullptr); });
    EXPECT_TRUE(vp.texts().contains("Matches of 6 boards"));
    saved.restore();
}

}  // namespace
