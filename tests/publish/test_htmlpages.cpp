// The HTML pages of the two-teams-a-side match under each teams-of-eight
// method: golden pages, checked by an HTML parser and drawn by a browser, and
// the rules of the headline, cells and short names.
#include "publishfixture.h"

#include "core/codec.h"
#include "publish/bwresults.h"
#include "publish/htmlcells.h"
#include "publish/htmlpages.h"
#include "results/pairsranking.h"
#include "engine/teamsmatch.h"

#include <QDir>
#include <QRegularExpression>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>

namespace {

// The page as a file in `dir`; its path.
QString WritePage(const QTemporaryDir &dir, const QByteArray &page)
{
    const QString file = dir.path() + "/page.htm";
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    f.write(page);
    return file;
}

class HtmlPages : public PublishTest {
protected:
    // The shipped two-teams-a-side match, 2 boards a round (8 boards): the
    // home side wins most boards; one pass-out, one board a pair missed.
    void play(int t8, const char *method = "Butler")
    {
        setUp("TEAMS2.CTT", 4, 2, method);
        ASSERT_EQ(s.TeamsScoring, 2);
        s.T8Scoring = t8;
        s.SessionTitle = "Club match";
        names();
        s.PlayerNames(1, 1) = Value(QString("Jo <b>O'Neil</b> & co"));  // markup in a name
        for (int b = 1; b <= s.NumBoards; ++b)
            for (int r = 1; r <= s.TravRows; ++r) {
                if (b == 8 && r == 4)
                    continue;
                const int ns = s.TravPairs(b, r, 1);
                const bool home = ns > s.NumTables;  // a home pair sits North-South
                int v = (b % 3 == 0 ? 450 : 420) + 10 * r;
                if (b == 2)
                    v = 0;
                score(b, r, home ? v : v - 600);
            }
        calculate();
        GetButler(s);
        DisplayResults(s, 1);  // as the results window fills PrintHalfTotal
    }
    static bool parsesAsHtml(const QByteArray &page, QString *errors)
    {
        QTemporaryDir dir;
        const QString file = WritePage(dir, page);
        QProcess lint;
        lint.start("xmllint", {"--html", "--noout", "--encode", "windows-1252", file});
        lint.waitForFinished(20000);
        *errors = QString::fromLocal8Bit(lint.readAllStandardError() + lint.readAllStandardOutput());
        return lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0 && errors->isEmpty();
    }
};

QString Browser()
{
    QString browser;
    for (const char *name : {"chromium", "chromium-browser", "google-chrome"})
        if (browser.isEmpty())
            browser = QStandardPaths::findExecutable(name);
    return browser;
}

// The numbers a reader sees on the page, as the browser draws its text.
QStringList ShownNumbers(const QString &browser, const QByteArray &page)
{
    QTemporaryDir dir;
    const QString file = WritePage(dir, page);
    QProcess run;
    run.start(browser, {"--headless", "--no-sandbox", "--disable-gpu", "--user-data-dir=" + dir.path() + "/profile",
                        "--dump-dom", "file://" + file});
    run.waitForFinished(120000);
    QString text = QString::fromUtf8(run.readAllStandardOutput());
    text.remove(QRegularExpression("<[^>]*>"));
    QStringList numbers;
    auto it = QRegularExpression("-?\\d+(\\.\\d+)?").globalMatch(text);
    while (it.hasNext())
        numbers << it.next().captured();
    return numbers;
}

// The "Total" the results window shows beside each pair of the match, side
// by side, in pair-number order.
QStringList WindowTotals(SessionState &s)
{
    QStringList totals;
    for (int side : {1, 2}) {
        const ResultsGrid grid = DisplayResults(s, side).boardGrid;
        const int pairsBlock = grid.find(s.ScoreMethod == "Cross-Imp" ? "CROSS IMPS" : "BUTLER SCORES");
        for (int k = 1; k <= s.NumTables; ++k)
            totals << grid.rows[static_cast<std::size_t>(pairsBlock + k)].cells.last();
    }
    return totals;
}

int Decimals(const QString &number)
{
    const qsizetype point = number.indexOf('.');
    return point < 0 ? 0 : int(number.size() - point - 1);
}

QByteArray Bytes(const QStringList &lines)
{
    return EncodeText(lines.join("\r\n") + "\r\n");
}

}  // namespace

TEST(HtmlCells, CellsAndInitials)
{
    HtmlPage page;
    page.WrRow(Value::null());
    page.WrRow(Value());
    page.WrRow(Value(0));
    page.WrRow(Value(2.5));
    page.WrRowRight(Value(QString()));
    page.WrRow(Value(QString("A & <B>")));
    EXPECT_EQ(page.lines(), (QStringList{"<td>&nbsp;</td>", "<td>&nbsp;</td>", "<td>0</td>", "<td>2.5</td>",
                                         "<td style=\"text-align: right;\">&nbsp;</td>",
                                         "<td>A &amp; &lt;B&gt;</td>"}));
    const struct {
        const char *name;
        const char *inits;
    } cases[] = {{"Alan Brown", "AB"}, {"anne de la haye", "adlh"}, {"", ""}, {" Ann", " A"},
                 {"Ann  Lee", "A L"}, {"Ann ", "A"}};
    for (const auto &c : cases)
        EXPECT_EQ(GetInits(c.name), c.inits) << c.name;
}

TEST(HtmlCells, ControlCharactersAreDroppedAndFiguresReadAsShown)
{
    EXPECT_EQ(HtmlEscape(QString("Jo\x01 \x1b[31mRed\x7f") + QChar(0x85) + "\tTab"), "Jo [31mRed\tTab");
    HtmlPage page;
    page.WrRow(Value(QString("A\x02") + "B"));
    page.WrRow(Value(double(142.4f)));
    page.WrRowRight(Value(double(-7.3f)));
    EXPECT_EQ(page.lines(), (QStringList{"<td>AB</td>", "<td>142.4</td>",
                                         "<td style=\"text-align: right;\">-7.3</td>"}));
}

TEST_F(HtmlPages, GoldenPagesForEachMethodParseAsHtml)
{
    for (int t8 = 0; t8 <= 2; ++t8) {
        play(t8);
        const QByteArray results = Bytes(HtmlResultsPage(s));
        const QByteArray info = Bytes(BWInformationPage(s));
        expectGolden(QString("results_t8_%1.htm").arg(t8), results);
        expectGolden(QString("info_t8_%1.htm").arg(t8), info);
        for (const QByteArray &page : {results, info}) {
            QString errors;
            EXPECT_TRUE(parsesAsHtml(page, &errors)) << errors.toStdString();
            EXPECT_FALSE(page.contains("<b>O'Neil")) << "markup from a name reached the page";
        }
    }
}

TEST_F(HtmlPages, HeadlineNamesTheWinnerWithoutAMinusSign)
{
    play(1);
    const QStringList page = HtmlResultsPage(s);
    const double net = s.AddTotal(1, 0).toDouble();
    ASSERT_LT(net, 0);  // the home side leads
    EXPECT_TRUE(page.contains(QString("<h2 align=\"center\">Home team won :  +%1 IMP</h2>").arg(-net)));
    // A draw on the information page.
    s.AddTotal(1, 0) = Value(0);
    EXPECT_TRUE(BWInformationPage(s).contains("<h2 align=\"center\">Draw</h2>"));
    s.AddTotal(1, 0) = Value(0);
    s.T8Scoring = 1;
    EXPECT_TRUE(HtmlResultsPage(s).contains("<h2 align=\"center\">Away team :  0 IMP</h2>"));
}

TEST_F(HtmlPages, PagesLeaveTheSessionsRankingAlone)
{
    play(2, "Cross-Imp");
    const auto order = s.PairOrder.raw();
    const auto places = s.PairPosition.raw();
    HtmlResultsPage(s);
    BWInformationPage(s);
    EXPECT_EQ(s.PairOrder.raw(), order);
    EXPECT_EQ(s.PairPosition.raw(), places);
}

TEST_F(HtmlPages, InformationPageFollowsTheMethod)
{
    play(2, "Cross-Imp");
    const QStringList info = BWInformationPage(s);
    EXPECT_TRUE(info.contains("<h2 align=\"center\">Cross-Imp scoring</h2>"));
    EXPECT_FALSE(info.contains("<th>Totals</th>"));
    EXPECT_TRUE(info.contains("<th>XIMP</th>"));
    EXPECT_TRUE(info.contains("<h2 align=\"center\">Cross-Imp scores</h2>"));
    play(1);
    s.ImpScale = 1;
    EXPECT_TRUE(BWInformationPage(s).contains("<h2 align=\"center\">Add then IMP (modified IMP) scoring</h2>"));
}

TEST_F(HtmlPages, TravellersWriteEveryBoardAndBlankRowsForMissedOnes)
{
    play(0);
    const QStringList page = HtmlResultsPage(s);
    EXPECT_EQ(page.filter("<th colspan=8>Board ").size(), s.NumBoards);  // no contracts: 8 columns
    EXPECT_TRUE(page.contains("<th colspan=8>Board 3, EW vul, Datum: " + QString::number(s.ButlerDatum(3, 1)) +
                              "</th>"));
    const int at = int(page.indexOf("<th colspan=8>Board 8, Love all, Datum: " +
                                    QString::number(s.ButlerDatum(8, 1)) + "</th>"));
    ASSERT_GT(at, 0);
    const QStringList rest = page.mid(at);
    EXPECT_GE(rest.join("\n").count("<tr align=center>\n</tr>"), 1);  // the missed row
    EXPECT_TRUE(page.contains("<td>Pass</td>"));
}

TEST_F(HtmlPages, RenderedByAHeadlessBrowser)
{
    const QString browser = Browser();
    if (browser.isEmpty())
        GTEST_SKIP() << "no headless browser here: install chromium to draw the pages";
    play(1);
    QTemporaryDir dir;
    const QString page = dir.path() + "/page.htm";
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Bytes(HtmlResultsPage(s)));
    f.close();
    const QString png = dir.path() + "/page.png";
    QProcess run;
    run.start(browser, {"--headless", "--no-sandbox", "--disable-gpu", "--user-data-dir=" + dir.path() + "/profile",
                        "--screenshot=" + png, "--window-size=1000,1400", "file://" + page});
    ASSERT_TRUE(run.waitForFinished(120000));
    EXPECT_TRUE(QFileInfo(png).size() > 1000) << run.readAllStandardError().toStdString();
    if (qEnvironmentVariableIsSet("TALVIDOR_KEEP_RENDERING"))
        QFile::copy(png, qEnvironmentVariable("TALVIDOR_KEEP_RENDERING"));
}

TEST_F(HtmlPages, FiguresShowNoMoreDecimalsThanTheWindow)
{
    // Cross-IMPs averaged over the other tables: totals with fractions, kept
    // (as the results window keeps them) in single precision.
    play(1, "Cross-Imp");
    bool fraction = false;
    for (int p = 1; p <= s.NumPairs; ++p)
        fraction = fraction || s.ButlerTotals(p, 0) != std::floor(s.ButlerTotals(p, 0));
    ASSERT_TRUE(fraction) << "the match gives no fractional totals to show";
    // The window's figures carry at most the calculation step's decimals.
    const int windowDecimals = int(std::lround(-std::log10(s.CalcStep)));
    const QStringList results = HtmlResultsPage(s);
    for (const QString &total : WindowTotals(s)) {
        const QString shown = "<td>" + total + "</td>";
        EXPECT_TRUE(results.contains(shown)) << shown.toStdString();
    }
    const QString browser = Browser();
    if (browser.isEmpty())
        GTEST_SKIP() << "no headless browser here: install chromium to draw the pages";
    for (const QByteArray &page : {Bytes(results), Bytes(BWInformationPage(s))}) {
        const QStringList numbers = ShownNumbers(browser, page);
        EXPECT_GT(numbers.size(), 50);
        for (const QString &n : numbers)
            EXPECT_LE(Decimals(n), windowDecimals) << n.toStdString();
    }
}

// Cross-IMP totals whose first decimal ends in 5 in the decimal they stand
// for (kept in single precision, several just below it in binary): the
// window's half and total columns, the results page and the information page
// all show them to the window's one decimal, rounded from that decimal,
// halves away from zero.
TEST_F(HtmlPages, FiguresEndingInFiveReadAsTheWindowShowsThem)
{
    play(2, "Cross-Imp");
    const struct {
        float total;
        const char *shown;
    } cases[] = {{16.75f, "16.8"}, {48.35f, "48.4"}, {-11.65f, "-11.7"}, {1.15f, "1.2"},
                 {8.45f, "8.5"},   {24.95f, "25.0"}, {-0.35f, "-0.4"},   {2.25f, "2.3"}};
    ASSERT_EQ(s.NumPairs, 8);
    for (int p = 1; p <= s.NumPairs; ++p) {
        for (int b = 1; b <= s.NumBoards; ++b)
            s.PairBoardResult(b, p) = b == 1 ? Value(double(cases[p - 1].total)) : Value::null();
        s.PairScore(p) = cases[p - 1].total;
    }
    GetButler(s);
    QStringList expected;
    for (const auto &c : cases)
        expected << c.shown;
    EXPECT_EQ(WindowTotals(s), expected);
    // The first half's column of the window shows the same (board 1 is the
    // pair's only result).
    for (int side : {1, 2}) {
        const ResultsGrid grid = DisplayResults(s, side).boardGrid;
        const int pairsBlock = grid.find("CROSS IMPS");
        const int h1 = int(grid.headings.indexOf("H1"));
        for (int k = 1; k <= s.NumTables; ++k)
            EXPECT_EQ(grid.rows[static_cast<std::size_t>(pairsBlock + k)].cells[h1],
                      expected[(side - 1) * s.NumTables + k - 1]);
    }
    const QStringList results = HtmlResultsPage(s);
    const QStringList info = BWInformationPage(s);
    for (const QString &shown : expected) {
        EXPECT_TRUE(results.contains("<td>" + shown + "</td>")) << shown.toStdString();
        EXPECT_TRUE(info.contains("<td style=\"text-align: right;\">" + shown + "</td>")) << shown.toStdString();
    }
    // The BridgeWebs results file gives each pair the same score.
    const QStringList csv = DecodeText(BridgeWebsResultsCsv(s, "Club", "1.0")).split("\r\n");
    int read = 0;
    for (int i = int(csv.indexOf("#Scores")) + 2; i < csv.size() && !csv[i].startsWith('#'); ++i, ++read) {
        const QStringList f = csv[i].split(',');
        const int pair = f[1].trimmed().toInt();
        ASSERT_TRUE(pair >= 1 && pair <= 8) << csv[i].toStdString();
        EXPECT_EQ(f[4].trimmed().toDouble(), expected[pair - 1].toDouble()) << csv[i].toStdString();
    }
    EXPECT_EQ(read, 8);
}
