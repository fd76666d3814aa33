// The printed results summary on the recording surface: heading, tables of
// teams and boards, away scores and the pairs pages.
#include "core/textutil.h"
#include "platform/printlayout.h"
#include "printfixture.h"
#include "results/resultsdisplay.h"
#include "results/ui/resultssummaryprint.h"

namespace {

class Summary : public PrintTest {
protected:
    RecordingPrintSurface &print(const QString &device = {})
    {
        return record([&] {
            ASSERT_TRUE(ModPrint().ChoosePrinter(nullptr));
            PrintResultsSummary(s, ModPrint(), {});
        }, 11000, 15500, device);
    }
    static int pageOf(const RecordingPrintSurface &p, const QString &text)
    {
        for (const auto &op : p.textOps())
            if (op.text == text)
                return op.page;
        return 0;
    }
    // The texts of the pairs ranking page from the away club's heading on.
    static QStringList rankingTexts(const RecordingPrintSurface &p)
    {
        QStringList out;
        bool on = false;
        for (const auto &op : p.textOps()) {
            on = on || (op.page == 2 && op.text == "BUTLER SCORES") || (op.page == 2 && op.text == "CROSS-IMP SCORES");
            if (on)
                out << op.text;
        }
        return out;
    }
};

TEST_F(Summary, LineThicknesses)
{
    struct Case {
        QString device;
        int thin, thick;
    } cases[] = {{"Acrobat PDFWriter", 2, 3}, {"ACROBAT", 2, 3}, {"acrobat distiller", 2, 3},
                 {"My acrobat", 4, 8}, {"", 4, 8}, {"Acroba", 4, 8}};
    for (const Case &c : cases) {
        int thin = 0, thick = 0;
        SummaryLineThicknesses(c.device, thin, thick);
        EXPECT_EQ(thin, c.thin) << c.device.toStdString();
        EXPECT_EQ(thick, c.thick) << c.device.toStdString();
    }
    MakeTeams2();
    for (const Case &c : {cases[1], cases[3]}) {
        std::set<int> widths;
        for (const auto &op : print(c.device).ops)
            if (op.kind == RecordingPrintSurface::Op::Line)
                widths.insert(op.lineWidth);
        EXPECT_EQ(widths, std::set<int>({1, c.thin, c.thick})) << c.device.toStdString();
    }
}

TEST_F(Summary, ResultLine)
{
    MakeTeams2();
    struct Case {
        int method, half;
        Value margin;
        QString line;
    } cases[] = {
        {0, 0, Value(-12), "Hilltop won :  +12 IMP"},
        {0, 0, Value(5), "Riverside won :  +5 IMP"},
        {0, 2, Value(-5), "Hilltop :  +5 IMP"},
        {0, 0, Value(0), "Draw"},
        {0, 0, Value(), "Draw"},
        {1, 0, Value(3), "Riverside won :  +3 IMP"},
        {2, 1, Value(-7), "Hilltop :  +7 IMP"},
    };
    for (const Case &c : cases) {
        s.T8Scoring = c.method;
        s.HalfShown = c.half;
        s.T4Total(1, c.half) = Value(99);
        s.AddTotal(1, c.half) = Value(99);
        s.XImpTotal(1, c.half) = Value(99);
        (c.method == 0 ? s.T4Total : c.method == 1 ? s.AddTotal : s.XImpTotal)(1, c.half) = c.margin;
        EXPECT_EQ(SummaryResultLine(s), c.line) << c.method << " " << c.half;
    }
}

TEST_F(Summary, HeadingOfTheWholeMatch)
{
    MakeTeams2();
    s.T4Total(1, 0) = Value(-12);
    auto &p = print();
    const QStringList texts = p.texts();
    EXPECT_EQ(texts[0], "Riverside v Hilltop - December 14, 2026");
    EXPECT_EQ(texts[1], "FINAL RESULTS");
    EXPECT_EQ(texts[2], "2 teams of 4");
    EXPECT_TRUE(texts[3].startsWith("Hilltop: ")) << texts[3].toStdString();
    EXPECT_EQ(texts[4], "Hilltop won :  +12 IMP");
    EXPECT_TRUE(texts.contains("Riverside (Away)"));
    EXPECT_TRUE(texts.contains("Hilltop (Home)"));
    // The heading is printed again at the top of the pairs page.
    EXPECT_EQ(texts.count("Hilltop won :  +12 IMP"), 2);
    EXPECT_EQ(pageOf(p, "BUTLER SCORES"), 2);
}

TEST_F(Summary, FourTeamsASideStartTheBoardTableOnANewPage)
{
    MakeTeams("TEAMS4.CTT");
    s.HalfShown = 0;
    auto &four = print();
    EXPECT_EQ(pageOf(four, "Boards"), 2);
    EXPECT_EQ(pageOf(four, "Riverside (Away)"), 1);

    MakeTeams("TEAMS3.CTT");
    s.HalfShown = 0;
    EXPECT_EQ(pageOf(print(), "Boards"), 1);
}

TEST_F(Summary, SecondHalfOnly)
{
    MakeTeams2();
    s.HalfShown = 2;
    auto &p = print();
    const QStringList texts = p.texts();
    EXPECT_EQ(texts[1], "SESSION 2");
    EXPECT_FALSE(texts[4].contains(" won"));
    EXPECT_TRUE(texts.contains("H2"));
    EXPECT_FALSE(texts.contains("H1"));
    // "Boards" ends where the second board column ends; 13 heads the first.
    const double boards = xOf(p, "Boards", true);
    const double b14 = xOf(p, "14", true);
    EXPECT_DOUBLE_EQ(boards, b14);
    EXPECT_LT(xOf(p, "13"), b14);
}

TEST_F(Summary, PlacesAndTies)
{
    MakeTeams2();
    // The whole match ranks the pairs' totals, as the window's Total column
    // shows them.
    const double totals[] = {0, 12.3, 12.30009, 5, 1, 20, 12.3, 12.301, 2};
    for (int pair = 1; pair <= 8; ++pair)
        s.PairScore(pair) = static_cast<float>(totals[pair]);
    const QStringList r = rankingTexts(print());
    // Away: 1st=, 1st=, 3rd, 4th; home: pair 5 first, then 12.301 before 12.3 (not tied).
    const int away = static_cast<int>(r.indexOf("Riverside"));
    ASSERT_GE(away, 0);
    const QStringList awayRows = r.mid(away + 3, 4 * 5);
    EXPECT_EQ(awayRows.join("|").toStdString(), QStringList({"2", "A Carver & B Dunlop", "12", "1", "st=",
                                                             "1", "A Abbott & B Baines", "12", "1", "st=",
                                                             "3", "A Ellery & B Foster", "5", "3", "rd ",
                                                             "4", "A Garside & B Hartley", "1", "4", "th "})
                                                    .join("|")
                                                    .toStdString());
    const int home = static_cast<int>(r.indexOf("Hilltop"));
    const QStringList homeRows = r.mid(home + 3, 3 * 5);
    EXPECT_EQ(homeRows[0], "5");   // a home pair first among its club shows its own number
    EXPECT_EQ(homeRows[3], "1");
    EXPECT_EQ(homeRows[5], "7");
    EXPECT_EQ(homeRows[9], "nd ");
    EXPECT_EQ(homeRows[10], "6");
    EXPECT_EQ(homeRows[14], "rd ");
    EXPECT_EQ(s.PairOrder(5), 5);
    EXPECT_EQ(s.PairPosition(1), "   1st=");
}

TEST_F(Summary, PairsTotalsByMethod)
{
    MakeTeams2();
    s.PairScore(1) = 12.6f;
    QStringList r = rankingTexts(print());
    EXPECT_EQ(r[0], "BUTLER SCORES");
    EXPECT_TRUE(r.contains("IMP"));
    EXPECT_TRUE(r.contains("13"));  // no decimals

    s.ScoreMethod = "Cross-Imp";
    s.PairScore(1) = 0.5f;
    s.PairScore(2) = 0;
    r = rankingTexts(print());
    EXPECT_EQ(r[0], "CROSS-IMP SCORES");
    EXPECT_TRUE(r.contains("XIMP"));
    EXPECT_TRUE(r.contains("0.5"));  // as the window writes it
    EXPECT_TRUE(r.contains("0.0"));
}

// A half is ranked by the sum of each pair's results over it, as the
// window's half column adds them up; the whole match by the pairs' totals,
// adjustments included.
TEST_F(Summary, RankingFollowsThePartShown)
{
    MakeTeams2();
    s.PairScore(3) = 99;  // an adjusted total beats every other away pair's
    QStringList r = rankingTexts(print());
    int away = static_cast<int>(r.indexOf("Riverside"));
    ASSERT_GE(away, 0);
    EXPECT_EQ(r.mid(away + 3, 5), QStringList({"3", "A Ellery & B Foster", "99", "1", "st "}));

    s.HalfShown = 2;
    float best = -1e9f;
    for (int pair = 1; pair <= s.NumTables; ++pair) {
        float sum = 0;
        for (int b = s.NumBoards / 2 + 1; b <= s.NumBoards; ++b)
            if (!s.PairBoardResult(b, pair).isNull() && !s.PairBoardResult(b, pair).isEmpty())
                sum += static_cast<float>(s.PairBoardResult(b, pair).toDouble());
        best = std::max(best, sum);
    }
    ASSERT_LT(best, 99);
    r = rankingTexts(print());
    away = static_cast<int>(r.indexOf("Riverside"));
    ASSERT_GE(away, 0);
    EXPECT_EQ(r[away + 5], FormatNumber(best, "0"));  // the first pair's figure
    EXPECT_EQ(r[away + 6], "1");
    EXPECT_EQ(s.PairPosition(r[away + 3].toInt()).trimmed().left(1), "1");
}

TEST_F(Summary, AwayScores)
{
    struct Case {
        int method;
        QString scoreMethod;
        bool datum, total, imps, ximps;
    } cases[] = {{0, "Butler", true, false, false, false},
                 {1, "Butler", true, true, true, false},
                 {2, "Cross-Imp", false, false, false, true}};
    for (const Case &c : cases) {
        MakeTeams2(c.method);
        s.ScoreMethod = c.scoreMethod;
        auto &p = print();
        QStringList away;
        bool on = false;
        for (const auto &op : p.textOps()) {
            if (op.page != 1)
                break;
            on = on || op.text.startsWith("Away Scores");
            if (on)
                away << op.text;
        }
        ASSERT_FALSE(away.isEmpty()) << c.method;
        EXPECT_EQ(away[0] == "Away Scores (Datum ignores best and worst scores)", c.scoreMethod == "Butler");
        EXPECT_EQ(away.contains("Datum"), c.datum) << c.method;
        EXPECT_EQ(away.contains("Total"), c.total) << c.method;
        EXPECT_EQ(away.contains("IMPs"), c.imps) << c.method;
        EXPECT_EQ(away.contains("XIMPs"), c.ximps) << c.method;
        EXPECT_EQ(away.count("Table"), 1);  // only the first block is headed
        EXPECT_EQ(away.count("Board"), 1);
        // The away pair of the split score's row sat East-West: its record is
        // the second, explained under the table.
        for (const char *t : {"Pass", "Ave+", "W2", "W2 = 60% -620 / 40% 100"})
            EXPECT_TRUE(away.contains(t)) << t;
        for (const QString &t : away)
            EXPECT_FALSE(t.contains("910")) << t.toStdString();
    }
}

TEST_F(Summary, AddThenImpHeadingAndTableOfTeams)
{
    MakeTeams2(1);
    s.ImpScale = -1;
    auto &p = print();
    const QStringList texts = p.texts();
    EXPECT_EQ(texts[2], s.T8Captions[1] + " (modified IMP)");
    EXPECT_FALSE(texts.contains("Boards"));      // no board table
    // The table of teams has the name columns only.
    for (const QString &t : texts.mid(0, static_cast<int>(texts.indexOf("Away Scores (Datum ignores best and worst scores)"))))
        EXPECT_NE(t, "Total");
    EXPECT_TRUE(texts.contains("A Abbott & B Baines"));
}

TEST_F(Summary, StatusLineShownThenHidden)
{
    MakeTeams2();
    QStringList shown;
    record([&] {
        ASSERT_TRUE(ModPrint().ChoosePrinter(nullptr));
        PrintResultsSummary(s, ModPrint(), [&](const QString &t) { shown << t; });
    });
    EXPECT_EQ(shown, QStringList({"Printing ... please wait", ""}));
}

}  // namespace

namespace {

// The texts printed on the line of the first text `label` printed after
// `from`.
QStringList LineOf(const RecordingPrintSurface &p, const QString &label, const QString &from)
{
    const auto ops = p.textOps();
    bool after = false;
    for (const auto &op : ops) {
        after = after || op.text == from;
        if (!after || op.text != label)
            continue;
        QStringList line;
        for (const auto &other : ops)
            if (other.page == op.page && other.y == op.y)
                line << other.text;
        return line;
    }
    return {};
}

}  // namespace

// A match's pairs ranked by cross-IMPs: each total to the window's one
// decimal, rounded from the decimal the total stands for, halves away from
// zero (several of these lie just below the half in binary).
TEST_F(Summary, CrossImpTotalsEndingInFiveReadAsTheWindowShowsThem)
{
    MakeTeams2();
    s.ScoreMethod = "Cross-Imp";
    const struct {
        float total;
        const char *shown;
    } cases[] = {{16.75f, "16.8"}, {48.35f, "48.4"}, {-11.65f, "-11.7"}, {8.45f, "8.5"}};
    for (int p = 1; p <= 4; ++p)
        s.PairScore(p) = cases[p - 1].total;
    const QStringList r = rankingTexts(print());
    for (const auto &c : cases)
        EXPECT_TRUE(r.contains(c.shown)) << c.shown << " in " << r.join(" | ").toStdString();
}

// A pairs evening's board table: each board result as the traveller shows
// it (a whole 26 as 26 beside 34.5; a half above the board's average rounded
// up, 16.75 to 16.8 and 48.35 to 48.4, one below it down, 2.75 to 2.7),
// each half's sum to one decimal (26.0), and the Total as the window's Total
// shows it (the pair's total, factored where boards were missed, to two
// decimals), not the sum of the board results.
TEST_F(Summary, PairsEveningBoardTableShowsTheTravellersFigures)
{
    MakeMitchell7();
    ASSERT_EQ(s.ScoreMethod, "Pairs");
    ASSERT_EQ(s.BoardEntries(1), 7);  // an average of 6 on the board
    const int second = s.NumBoards / 2 + 1;
    for (int b = 1; b <= s.NumBoards; ++b) {
        s.PairBoardResult(b, 1) = b == 1 ? Value(double(16.75f)) : b == second ? Value(double(48.35f)) : Value::null();
        s.PairBoardResult(b, 2) = b == 1 ? Value(26) : b == second ? Value(34.5) : Value::null();
        s.PairBoardResult(b, 3) = b == 1 ? Value(double(2.75f)) : Value::null();
    }
    GetButler(s);
    s.PairScore(1) = 68.73f;  // factored up from the 65.1 its results add to
    s.PairScore(2) = 60.5f;
    const RecordingPrintSurface &p = print();
    EXPECT_EQ(LineOf(p, "1.", "H1"), QStringList({"1.", "16.8", "16.8"}));
    EXPECT_EQ(LineOf(p, "2.", "H1"), QStringList({"2.", "26", "26.0"}));
    EXPECT_EQ(LineOf(p, "3.", "H1").value(1), "2.7");
    EXPECT_EQ(LineOf(p, "1.", "H2"), QStringList({"1.", "48.4", "48.4", "68.73"}));
    EXPECT_EQ(LineOf(p, "2.", "H2"), QStringList({"2.", "34.5", "34.5", "60.50"}));
}
