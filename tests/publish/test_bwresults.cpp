// The BridgeWebs results file of a 3-table Mitchell under each pairs method:
// golden files, and the rules that matter to the service.
#include "publishfixture.h"

#include "core/codec.h"
#include "publish/bwresults.h"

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
    // Pair 3's Pairs total of 11.2 match points, and its 3.2 on board 5.
    EXPECT_TRUE(text.contains(QRegularExpression(" \\d+\\.\\d ,"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QRegularExpression(" \\d+,\\d ,")));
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
