// The places of a match's pairs are the same wherever they are shown: the
// results window, talvidor-score and the printed summary rank each club's
// pairs apart.
#include "engine/contractscore.h"
#include "engine/resultsfile.h"
#include "platform/printlayout.h"
#include "printfixture.h"
#include "printqstring.h"
#include "results/printedtexts.h"
#include "results/ui/resultssummaryprint.h"
#include "results/ui/resultswindow.h"
#include "scoretool.h"

#include <QProcess>
#include <QRadioButton>
#include <QTableWidget>

namespace {

class MatchPlaces : public PrintTest {
protected:
    // The window's pairs block of the side shown: each pair's names and the
    // place beside them.
    static QMap<QString, QString> WindowPlaces(QTableWidget *flex)
    {
        QMap<QString, QString> places;
        bool pairs = false;
        for (int r = 0; r < flex->rowCount(); ++r) {
            const QString label = flex->item(r, 0)->text();
            if (label == "BUTLER SCORES" || label == "CROSS IMPS") {
                pairs = true;
                continue;
            }
            if (pairs)
                places[label] = flex->item(r, 1)->text();
        }
        return places;
    }
};

// Two teams a side scored by match points in the file: the window shows the
// pairs by Butler IMPs, and talvidor-score prints the places it shows.
TEST_F(MatchPlaces, ScoreToolPrintsTheWindowsPlaces)
{
    const QString file = SaveTeams2ScoredByMatchPoints();
    ASSERT_FALSE(file.isEmpty());

    const ScoreToolRun tool = RunScoreTool({"--data", app.dataFolder(), "--settings", app.settingsFolder(), file});
    ASSERT_EQ(tool.exitCode, 0) << tool.errors.toStdString();
    QMap<int, QString> printed;
    for (const auto &[pair, figures] : ScoreToolPairs(file, tool).asKeyValueRange())
        printed[pair] = figures.place;
    ASSERT_EQ(printed.size(), 8);

    ResultsWindow w(s);
    ASSERT_EQ(s.ScoreMethod, "Butler");
    auto *flex = w.findChild<QTableWidget *>("Flex");
    QMap<QString, QString> shown = WindowPlaces(flex);
    w.findChild<QRadioButton *>("optOrder(0)")->click();
    const QMap<QString, QString> away = WindowPlaces(flex);
    for (auto it = away.begin(); it != away.end(); ++it)
        shown[it.key()] = it.value();
    ASSERT_EQ(shown.size(), 8);
    int firsts = 0;
    for (int pair = 1; pair <= 8; ++pair) {
        const QString names = PairNamesText(s, pair);
        ASSERT_TRUE(shown.contains(names)) << names.toStdString();
        EXPECT_EQ(printed[pair], shown[names]) << "pair " << pair;
        firsts += shown[names].startsWith("1st");
    }
    // Each club has its own first place.
    EXPECT_GE(firsts, 2);

    // The printed summary ranks each club the same way.
    record([&] {
        ASSERT_TRUE(ModPrint().ChoosePrinter(nullptr));
        PrintResultsSummary(s, ModPrint(), {});
    });
    for (int pair = 1; pair <= 8; ++pair)
        EXPECT_EQ(s.PairPosition(pair).trimmed(), printed[pair]) << "pair " << pair;
}

}  // namespace
