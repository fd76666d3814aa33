// The BridgeWebs results file of a 3-table Mitchell under each pairs method:
// golden files, and the rules that matter to the service.
#include "publishfixture.h"
#include "splitrecord.h"

#include "core/codec.h"
#include "core/textutil.h"
#include "publish/bwresults.h"
#include "results/pairsranking.h"
#include "results/resultsdisplay.h"

#include <QMap>

#include <QLocale>
#include <QRegularExpression>

namespace {

class BWResults : public PublishTest {
protected:
    // 3 tables, 2 boards a round: 6 boards. North-South pairs 1 and 2
    // score alike (a tie); pair 3 holds a pass-out on board 3, an average-plus
    // on board 5 and did not play board 6.
    void play(const char *method, bool withContracts)
    {
        setUp("MITCH03.CTM", 3, 2, method);
        names();
        const int nsScore[4][7] = {{0}, {0, 420, -100, 110, 620, 200, 300}, {0, 420, -100, 110, 620, 200, 300},
                                   {0, 170, 50, 0, -100, 9003, 0}};
        for (int b = 1; b <= 6; ++b)
            for (int r = 1; r <= 3; ++r) {
                const int ns = s.TravPairs(b, r, 1);
                if (b == 6 && ns == 3)
                    continue;  // not played
                score(b, r, nsScore[ns][b]);
                if (withContracts && b == 1 && ns == 1)
                    contract(b, r, "4S", "N", "=", "H4");
                if (withContracts && b == 3 && ns == 3)
                    s.TravText(b, r, 0) = "Pass";
            }
        calculate();
    }
    // The traveller line of board b whose North-South pair is ns.
    QString travellerLine(int b, int ns)
    {
        const QStringList lines = csv().split("\r\n");
        for (int i = int(lines.indexOf(QString("#Board, %1 ").arg(b))) + 1; i < lines.size(); ++i) {
            if (lines[i].startsWith('#'))
                break;
            if (lines[i].startsWith(QString(" %1 ,").arg(ns)))
                return lines[i];
        }
        return QString();
    }
    QString csv() { return DecodeText(BridgeWebsResultsCsv(s, "Northfield BC", "1.0.00")); }
};

}  // namespace

TEST_F(BWResults, GoldenFilesForEachMethod)
{
    for (const char *method : {"Pairs", "Butler", "Aggregate"}) {
        play(method, true);
        expectGolden(QString("bw_%1.csv").arg(QString(method).toLower()),
                     BridgeWebsResultsCsv(s, "Northfield BC", "1.0.00"));
    }
}

TEST_F(BWResults, HeaderFollowsTheMethodAndTheSession)
{
    play("Butler", false);
    const QStringList lines = csv().split("\r\n");
    EXPECT_EQ(lines[0], "#Version,std1");
    EXPECT_EQ(lines[4], "#Date,05/10/2025");
    EXPECT_EQ(lines[6], "#Boards, 6 ");
    EXPECT_EQ(lines[7], "#Winners, 2 ");
    EXPECT_TRUE(lines.contains("#Butler,1"));
    EXPECT_TRUE(lines.contains("#BoardFormat,Board,Datum"));
    EXPECT_TRUE(lines.contains("Position,Pair,Name1,Name2,Score,Boards"));
    // No contract anywhere: six traveller fields.
    EXPECT_TRUE(lines.contains("NS,EW,NSScore,EWScore,NSPts,EWPts"));
    play("Pairs", false);
    EXPECT_TRUE(csv().contains("\r\nPosition,Pair,Name1,Name2,Score,Tops,Percent,Boards\r\n"));
    EXPECT_FALSE(csv().contains("#BoardFormat"));
}

TEST_F(BWResults, ExportRanksApartAndLeavesTheSessionsRankingAlone)
{
    play("Pairs", true);
    const auto order = s.PairOrder.raw();
    const auto places = s.PairPosition.raw();
    const QString text = csv();
    EXPECT_EQ(s.PairOrder.raw(), order);
    EXPECT_EQ(s.PairPosition.raw(), places);
    // North-South and East-West each start from place 1.
    int firsts = 0;
    for (const QString &line : text.split("\r\n"))
        if (line.startsWith(" 1 ,"))
            ++firsts;
    EXPECT_GE(firsts, 2);
}

TEST_F(BWResults, NumbersUseAPointWhateverTheLocale)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German));
    play("Pairs", true);
    const QString text = csv();
    QLocale::setDefault(saved);
    // Pair 3's total of 7.68 match points (6.4 over five boards, factored to
    // six), and its 2.4 on board 5.
    EXPECT_TRUE(text.contains(QRegularExpression(" \\d+\\.\\d+ ,"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QRegularExpression(" \\d+,\\d+ ,")));
}

TEST_F(BWResults, TravellerRowsShowPassesAveragesAndTricks)
{
    play("Pairs", true);
    EXPECT_TRUE(travellerLine(3, 3).startsWith(" 3 ,")) << travellerLine(3, 3).toStdString();
    EXPECT_TRUE(travellerLine(3, 3).contains(",,,")) << travellerLine(3, 3).toStdString();  // passed out
    EXPECT_TRUE(travellerLine(1, 1).endsWith(",4S, 10 ,N,H4")) << travellerLine(1, 1).toStdString();
    EXPECT_TRUE(travellerLine(5, 3).contains(",Ave+,Ave-,")) << travellerLine(5, 3).toStdString();
    EXPECT_TRUE(travellerLine(2, 1).contains(",,100,")) << travellerLine(2, 1).toStdString();
    EXPECT_EQ(travellerLine(6, 3), "");  // not played: no line

    // A contract of a damaged file may hold any number: its level is held
    // within 16 bits on the way to the tricks.
    for (int r = 1; r <= s.TravRows; ++r)
        if (s.TravPairs(1, r, 1) == 1)
            s.TravText(1, r, 0) = "99999999999S";
    EXPECT_TRUE(travellerLine(1, 1).endsWith(",99999999999S, 32773 ,N,H4")) << travellerLine(1, 1).toStdString();
}

TEST_F(BWResults, TiedPairsShareTheirPlace)
{
    play("Aggregate", false);
    const QStringList lines = csv().split("\r\n");
    int seconds = 0;
    for (const QString &line : lines)
        if (line.startsWith(" 1 , 1 ,") || line.startsWith(" 1 , 2 ,"))
            ++seconds;
    EXPECT_EQ(seconds, 2);
}

TEST_F(BWResults, NamesAndTheFolderMadeWhenMissing)
{
    play("Pairs", false);
    const BWNames n = BridgeWebsNames(s, app.dataFolder());
    EXPECT_EQ(n.BWResultsName, "20251005S1TMx.csv");
    EXPECT_EQ(n.BWInfoName, "20251005S1TMx.htm");
    EXPECT_EQ(SaveBridgeWebsFile(n.BWResultsPath, "a"), "");
    EXPECT_EQ(SaveBridgeWebsFile(n.BWResultsPath, "b"), "");  // replaced
    QFile f(n.BWResultsPath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "b");
}

TEST_F(BWResults, NoValueChangesTheNumberOfFieldsOfALine)
{
    for (const char *method : {"Pairs", "Butler", "Aggregate"}) {
        play(method, true);
        // Names, the title, the teams and the traveller texts as they arrive
        // from the names window, the tables and an import.
        s.PlayerNames(1, 1) = Value(QString("Lee, Ann"));
        s.PlayerNames(2 + s.NumPairs, 1) = Value(QString("Fox,Bob,Jr"));
        s.PlayerNames(4, 1) = Value(QString("Two\r\nLines"));
        s.SessionTitle = "Pairs, Teams";
        s.TeamNames[1] = "Away, Club";
        for (int r = 1; r <= s.TravRows; ++r)
            if (s.TravPairs(1, r, 1) == 1) {
                s.TravText(1, r, 0) = "4S,";
                s.TravText(1, r, 1) = "N,E";
                s.TravText(1, r, 3) = "H,4";
            }
        const QStringList lines = DecodeText(BridgeWebsResultsCsv(s, "Northfield, BC", "1.0.00")).split("\r\n");
        const auto fields = [](const QString &line) { return int(line.count(',')) + 1; };
        const int scores = int(lines.indexOf("#Scores"));
        const int travellers = int(lines.indexOf("#Travellers"));
        ASSERT_GT(scores, 0) << method;
        ASSERT_GT(travellers, scores) << method;
        EXPECT_EQ(lines[5], "#Title,Pairs  Teams") << method;
        EXPECT_TRUE(lines.contains("#Comment,Northfield  BC")) << method;
        // A score line: a field under each heading before Boards, then one
        // result a board.
        const int scoreFields = int(lines[scores + 1].split(',').indexOf("Boards")) + s.NumBoards;
        int scoreLines = 0;
        for (int i = scores + 2; i < travellers; ++i, ++scoreLines)
            EXPECT_EQ(fields(lines[i]), scoreFields) << method << ": " << lines[i].toStdString();
        EXPECT_EQ(scoreLines, s.NumPairs) << method;
        // A traveller line: the columns its header names.
        const int travellerFields = fields(lines[travellers + 1]);
        int travellerLines = 0;
        for (int i = travellers + 2; i < lines.size() && !lines[i].isEmpty(); ++i) {
            if (lines[i].startsWith('#'))
                continue;
            ++travellerLines;
            EXPECT_EQ(fields(lines[i]), travellerFields) << method << ": " << lines[i].toStdString();
        }
        EXPECT_GT(travellerLines, 0) << method;
        // The names read back with a blank for each comma.
        bool lee = false;
        for (int i = scores + 2; i < travellers; ++i) {
            const QStringList f = lines[i].split(',');
            if (f[1] == " 1 ") {
                lee = true;
                EXPECT_EQ(f[2], "Lee  Ann") << method;
            }
        }
        EXPECT_TRUE(lee) << method;
        // Board 1's row of pair 1 (a row of its own whatever the method's board line).
        EXPECT_EQ(lines.filter(QRegularExpression("^ 1 , \\d+ ,.*,4S , 10 ,N E,H 4$")).size(), 1) << method;
    }
}

TEST_F(BWResults, FiguresReadBackAsTheEngineHoldsThem)
{
    for (const char *method : {"Pairs", "Butler", "Aggregate"}) {
        play(method, true);
        const QStringList lines = csv().split("\r\n");
        const int scores = int(lines.indexOf("#Scores"));
        const int travellers = int(lines.indexOf("#Travellers"));
        const PairsRanking ranking = RankPairsAsShown(s, 0);
        // The board results stand from the heading Boards on.
        const int boards = int(lines[scores + 1].split(',').indexOf("Boards"));
        ASSERT_GT(boards, 4) << method;
        for (int i = scores + 2; i < travellers; ++i) {
            const QStringList f = lines[i].split(',');
            const int p = f[1].trimmed().toInt();
            // The total the window shows, to the hundredth and no further.
            const RankedPair *ranked = ranking.find(p);
            ASSERT_NE(ranked, nullptr) << method << " pair " << p;
            if (ranked->placed) {
                EXPECT_EQ(f[4].trimmed().toDouble(), RankedScoreText(*ranked).toDouble()) << method << " pair " << p;
                EXPECT_LE(f[4].trimmed().section('.', 1).size(), 2) << f[4].toStdString();
            }
            for (int b = 1; b <= s.NumBoards; ++b) {
                const Value v = s.PairBoardResult(b, p);
                const QString expected =
                    v.isNull() || v.isEmpty() ? QString()
                                              : FormatGeneral(float(RoundToUnit(v.toDouble(), s.ShowStep)), 7);
                EXPECT_EQ(f[boards + b - 1], expected) << method << " pair " << p << " board " << b;
            }
        }
    }
}

// A 7-table Mitchell by match points in which North-South pair 3 misses
// board 5: its total is factored up to the line's 21 boards. The file's
// places and totals are those the results window shows, line by line in the
// window's order, whatever the method.
TEST_F(BWResults, PlacesAndTotalsAreTheWindows)
{
    for (const char *method : {"Pairs", "Butler", "Aggregate"}) {
        SCOPED_TRACE(method);
        playMitchell7(method);
        // (An aggregate scores the missing result at the board's average.)
        if (QString(method) != "Aggregate") {
            ASSERT_LT(s.PairBoardsPlayed(3), s.PairBoardsPlayed(4));
        }
        const ResultsDisplay shown = DisplayResults(s, 2);
        QStringList window;
        for (const GridRow &row : shown.boardGrid.rows)
            if (row.cells.size() > 3 && !row.cells[1].isEmpty())
                window << QString("%1,%2,%3").arg(int(Val(row.cells[0]))).arg(row.cells[1]).arg(row.cells[3].toDouble());
        QStringList file;
        bool inScores = false;
        for (const QString &line : csv().split("\r\n")) {
            if (line.startsWith("#"))
                inScores = line == "#Scores";
            else if (inScores && !line.startsWith("Position")) {
                const QStringList f = line.split(',');
                file << QString("%1,%2,%3").arg(f[0].trimmed(), f[1].trimmed()).arg(f[4].trimmed().toDouble());
            }
        }
        EXPECT_EQ(file.join('\n').toStdString(), window.join('\n').toStdString());
        EXPECT_EQ(window.size(), 14);
    }
}

// Each score line read as a table by the header above it: a field under
// every heading before Boards, the place, the score and (match points) the
// percentage the results window shows, the top the percentage is of, and
// then the pair's result on each board under Boards, one a board.
TEST_F(BWResults, ScoreLinesReadAsATableByTheirHeader)
{
    for (const char *method : {"Pairs", "Butler", "Aggregate"}) {
        SCOPED_TRACE(method);
        play(method, true);
        const bool pairs = QString(method) == "Pairs";
        QMap<int, QStringList> window;  // the window's row of each pair
        const ResultsDisplay shown = DisplayResults(s, 2);
        for (const GridRow &row : shown.boardGrid.rows)
            if (row.cells.size() > 3 && !row.cells[1].isEmpty())
                window[row.cells[1].toInt()] = row.cells;
        ASSERT_EQ(shown.boardGrid.headings.contains("%"), pairs);

        const QStringList lines = csv().split("\r\n");
        const int scores = int(lines.indexOf("#Scores"));
        ASSERT_GT(scores, 0);
        const QStringList header = lines[scores + 1].split(',');
        const int boards = int(header.indexOf("Boards"));
        ASSERT_EQ(boards, header.size() - 1) << lines[scores + 1].toStdString();
        EXPECT_EQ(header.contains("Tops") && header.contains("Percent"), pairs);
        int read = 0;
        for (int i = scores + 2; i < lines.size() && !lines[i].startsWith('#'); ++i, ++read) {
            const QStringList f = lines[i].split(',');
            ASSERT_EQ(f.size(), boards + s.NumBoards) << lines[i].toStdString();
            auto field = [&](const char *heading) { return f[header.indexOf(heading)].trimmed(); };
            const int pair = field("Pair").toInt();
            ASSERT_TRUE(window.contains(pair)) << pair;
            const QStringList &row = window[pair];
            EXPECT_EQ(field("Position").toInt(), int(Val(row[0]))) << pair;
            EXPECT_EQ(field("Score").toDouble(), row[3].toDouble()) << pair;
            if (pairs) {
                EXPECT_EQ(field("Percent").toDouble(), row[4].toDouble()) << pair;
                const double tops = field("Tops").toDouble();
                ASSERT_GT(tops, 0) << pair;
                EXPECT_NEAR(field("Score").toDouble() * 100 / tops, field("Percent").toDouble(), 0.006) << pair;
            }
            for (int b = 1; b <= s.NumBoards; ++b) {
                const Value v = s.PairBoardResult(b, pair);
                const QString cell = f[boards + b - 1];
                if (v.isNull() || v.isEmpty())
                    EXPECT_EQ(cell, "") << pair << " board " << b;
                else
                    EXPECT_NEAR(cell.toDouble(), v.toDouble(), s.ShowStep / 2 + 1e-9) << pair << " board " << b;
            }
        }
        EXPECT_EQ(read, s.NumPairs);
    }
}

namespace {

class BWResultsColumns : public BWResults {
protected:
    // A split score of row r of board b, each side's own record: 60% of the
    // first score, 40% of the second, North-South's view; East-West's the
    // same scores from its side.
    void split(int b, int r, int first, int second)
    {
        const int ns = AddSplit(s, b, r, 1, {{60, first}, {40, second}});
        const int ew = AddSplit(s, b, r, 2, {{60, -first}, {40, -second}});
        s.TravScore(b, r, 1) = ns;
        s.TravScore(b, r, 2) = ew;
    }
    // The row of board b whose North-South pair is ns (0 when none).
    int rowOf(int b, int ns)
    {
        for (int r = 1; r <= s.TravRows; ++r)
            if (std::abs(s.TravPairs(b, r, 1)) == ns)
                return r;
        return 0;
    }
    static bool hasResult(const Value &v) { return !v.isNull() && !v.isEmpty(); }
};

}  // namespace

// Board 2 passed out at one table, board 3 split at one table, board 4 played
// at one table only, board 6 at none: every line of the file has one field
// under each heading of its block (one a board under Boards), empty where
// there is no value, and read by its header each field holds what the
// heading names.
TEST_F(BWResultsColumns, EveryLineHasAFieldUnderEachHeading)
{
    for (const char *method : {"Pairs", "Butler", "Aggregate"}) {
        SCOPED_TRACE(method);
        setUp("MITCH03.CTM", 3, 2, method);
        names();
        s.WeightedCount = 0;
        const char *contracts[3] = {"4S", "3N", "2H"};
        const char *results[3] = {"=", "-1", "+1"};
        for (int b = 1; b <= 5; ++b)
            for (int r = 1; r <= 3; ++r) {
                if (b == 4 && r > 1)
                    continue;
                contract(b, r, contracts[(b + r) % 3], r == 2 ? "E" : "N", results[(b * r) % 3], r == 3 ? "" : "HK");
            }
        score(2, 1, 0);
        s.TravText(2, 1, 0) = "Pass";
        s.TravText(2, 1, 1).clear();
        s.TravText(2, 1, 2).clear();
        s.TravText(2, 1, 3).clear();
        split(3, 2, 620, -100);
        calculate();

        const QStringList lines = csv().split("\r\n");
        const int scores = int(lines.indexOf("#Scores"));
        const int travellers = int(lines.indexOf("#Travellers"));
        ASSERT_GT(scores, 0);
        ASSERT_GT(travellers, scores);

        // The score lines: the place, the pair, its names and its score, then
        // a field a board, empty for a board the pair did not play.
        const QStringList scoreHeader = lines[scores + 1].split(',');
        const int boards = int(scoreHeader.indexOf("Boards"));
        ASSERT_EQ(boards, scoreHeader.size() - 1);
        for (int i = scores + 2; i < travellers; ++i) {
            const QStringList f = lines[i].split(',');
            ASSERT_EQ(f.size(), boards + s.NumBoards) << lines[i].toStdString();
            auto field = [&](const char *heading) { return f[scoreHeader.indexOf(heading)].trimmed(); };
            const int p = field("Pair").toInt();
            ASSERT_TRUE(p >= 1 && p <= s.NumPairs) << lines[i].toStdString();
            EXPECT_GE(field("Position").toInt(), 1) << lines[i].toStdString();
            EXPECT_EQ(field("Name1"), s.PlayerNames(p, 1).toText());
            EXPECT_EQ(field("Name2"), s.PlayerNames(p + s.NumPairs, 1).toText());
            bool number = false;
            field("Score").toDouble(&number);
            EXPECT_TRUE(number) << lines[i].toStdString();
            for (int b = 1; b <= s.NumBoards; ++b) {
                const QString cell = f[boards + b - 1];
                if (!hasResult(s.PairBoardResult(b, p))) {
                    EXPECT_EQ(cell, "") << "pair " << p << " board " << b;
                    continue;
                }
                cell.toDouble(&number);
                EXPECT_TRUE(number) << "pair " << p << " board " << b << ": " << cell.toStdString();
                EXPECT_NEAR(cell.toDouble(), s.PairBoardResult(b, p).toDouble(), 0.5);
            }
        }

        // The traveller lines: one field under each heading of the header.
        const QStringList header = lines[travellers + 1].split(',');
        ASSERT_EQ(header, (QStringList{"NS", "EW", "NSScore", "EWScore", "NSPts", "EWPts", "Contract", "Tricks",
                                       "Declarer", "Lead"}));
        QMap<int, int> linesOfBoard;
        int b = 0;
        for (int i = travellers + 2; i < lines.size() && !lines[i].isEmpty(); ++i) {
            if (lines[i].startsWith("#Board,")) {
                b = lines[i].split(',')[1].trimmed().toInt();
                continue;
            }
            if (lines[i].startsWith('#'))
                continue;
            const QStringList f = lines[i].split(',');
            ASSERT_EQ(f.size(), header.size()) << "board " << b << ": " << lines[i].toStdString();
            auto field = [&](const char *heading) { return f[header.indexOf(heading)].trimmed(); };
            const int ns = field("NS").toInt();
            const int r = rowOf(b, ns);
            ASSERT_GT(r, 0) << lines[i].toStdString();
            ++linesOfBoard[b];
            const int ew = std::abs(s.TravPairs(b, r, 2));
            EXPECT_EQ(field("EW").toInt(), ew);
            QString nsText, ewText;
            GetScoreTexts(nsText, ewText, s.TravScore(b, r, 1), s.TravScore(b, r, 2), 0);
            EXPECT_EQ(field("NSScore"), nsText.trimmed() == "All" ? QString() : nsText.trimmed());
            EXPECT_EQ(field("EWScore"), ewText.trimmed() == "Pass" ? QString() : ewText.trimmed());
            for (auto [heading, pair] : {std::pair{"NSPts", ns}, std::pair{"EWPts", ew}}) {
                const Value v = s.PairBoardResult(b, pair);
                if (!hasResult(v)) {
                    EXPECT_EQ(field(heading), "") << heading << " board " << b << ": " << lines[i].toStdString();
                    continue;
                }
                bool number = false;
                field(heading).toDouble(&number);
                EXPECT_TRUE(number) << heading << " board " << b << ": " << lines[i].toStdString();
                EXPECT_NEAR(field(heading).toDouble(), v.toDouble(), 0.5) << heading << " board " << b;
            }
            EXPECT_EQ(field("Contract"), s.TravText(b, r, 0)) << lines[i].toStdString();
            const int level = s.TravText(b, r, 0).left(1).toInt();
            EXPECT_EQ(field("Tricks"), level > 0 ? QString::number(level + 6 + int(Val(s.TravText(b, r, 2))))
                                                 : QString())
                << lines[i].toStdString();
            EXPECT_EQ(field("Declarer"), s.TravText(b, r, 1)) << lines[i].toStdString();
            EXPECT_EQ(field("Lead"), s.TravText(b, r, 3)) << lines[i].toStdString();
        }
        EXPECT_EQ(linesOfBoard, (QMap<int, int>{{1, 3}, {2, 3}, {3, 3}, {4, 1}, {5, 3}}));
    }
}
