// A handicap event's places are the same wherever they are shown: the
// results window ranks the pairs by percentage plus their two handicaps, and
// talvidor-score ranks the saved file with the handicaps it was scored with
// (kept in the section's session handicap file) or, where they cannot be
// found, says so and gives no place.
#include "engine/contractscore.h"
#include "engine/resultsfile.h"
#include "handicapevening.h"
#include "members/ui/sessionhandicapswindow.h"
#include "printfixture.h"
#include "results/ui/resultswindow.h"
#include "scoretool.h"
#include "setup/commitmovement.h"
#include "setup/movementchoice.h"
#include "setup/ui/oldsessiondialog.h"
#include "traveller/travellerhooks.h"
#include "traveller/travelupdate.h"
#include "traveller/ui/travellerwindow.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace {

struct Placed {
    QString percent, place;
    bool operator==(const Placed &o) const { return percent == o.percent && place == o.place; }
};
std::ostream &operator<<(std::ostream &os, const Placed &p)
{
    return os << p.percent.toStdString() << " " << p.place.toStdString();
}
using Places = std::map<int, Placed>;

using ToolRun = ScoreToolRun;

class HandicapPlaces : public HandicapEveningTest {
protected:
    void SetUp() override
    {
        HandicapEveningTest::SetUp();
        saved = TheTravellerHooks();
        InstallResultsHooks();
    }
    void TearDown() override
    {
        TheTravellerHooks() = saved;
        PrintTest::TearDown();
    }

    // The evening set up as a club that always assumes a handicap event
    // sets it up, every result typed.
    void makeEvening() { HandicapEveningTest::makeEvening(true, "Handicap pairs"); }

    // The traveller's "Results": the handicaps typed in the handicaps
    // window, then the results window's percentages and places.
    Places resultsThroughTheTraveller()
    {
        return PlacesOf(ResultsThroughTheTraveller(s, TypeEveningHandicaps));
    }
    static Places PlacesOf(const ResultsGridRows &rows)
    {
        Places out;
        for (const auto &[pair, cells] : rows)
            out[pair] = {cells.value("%"), cells.value("Place")};
        return out;
    }

    ToolRun score(const QStringList &files, bool combine = false)
    {
        QStringList args{"--data", app.dataFolder(), "--settings", app.settingsFolder()};
        if (combine)
            args << "--combine";
        return RunScoreTool(args + files);
    }
    static Places printed(const QString &file, const ToolRun &run)
    {
        Places out;
        const QMap<int, ScoreToolPair> pairs = ScoreToolPairs(file, run);
        for (auto p = pairs.begin(); p != pairs.end(); ++p)
            out[p.key()] = {QString::number(p->percent, 'f', 2), p->place};
        return out;
    }
    static QByteArray bytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(absent)");
    }

    TravellerHooks saved;
};

TEST_F(HandicapPlaces, TheScoreToolRanksWithTheHandicapsTheEventWasScoredWith)
{
    makeEvening();
    const Places shown = resultsThroughTheTraveller();
    const Places expected = {{4, {"70.17", "1st"}}, {1, {"59.33", "2nd"}}, {5, {"54.78", "3rd"}},
                             {6, {"50.78", "4th"}}, {3, {"45.47", "5th"}}, {2, {"26.22", "6th"}}};
    ASSERT_EQ(shown, expected);
    const QString file = ResultsFilePath(s);
    const QString handicaps = s.SessFileStem + s.SessFileExt + ".han";
    EXPECT_TRUE(QFile::exists(handicaps));

    // With the club's option on, and with only the session's handicap file
    // to tell that the event is handicapped: the window's places.
    for (const char *option : {"-1", "0"}) {
        SCOPED_TRACE(option);
        ASSERT_TRUE(store->write("Names", "Handicap", option));
        const ToolRun run = score({file});
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_EQ(printed(file, run), shown) << run.errors.toStdString();
    }
}

// Where the handicaps cannot be found the tool says so and gives no place;
// the results file is left as it was.
TEST_F(HandicapPlaces, HandicapsThatCannotBeFoundAreToldAndNoPlaceIsGiven)
{
    makeEvening();
    ASSERT_EQ(resultsThroughTheTraveller().size(), 6u);
    const QString file = ResultsFilePath(s);
    const QString handicaps = s.SessFileStem + s.SessFileExt + ".han";
    const QByteArray kept = bytes(handicaps);
    const QByteArray results = bytes(file);
    const struct {
        const char *what;
        QByteArray handicapFile;  // empty: no file
        bool combine;
        QString told;
    } cases[] = {
        {"a player missing from it", QByteArray(kept).replace("0,\"South 2\",-1.45\r\n", ""), false,
         "a handicap event whose handicaps cannot be found: none for South 2 in " + handicaps},
        {"a line that cannot be read", kept + "x,\"North 9\",1\r\n", false,
         "a handicap event whose handicaps cannot be found: " + handicaps + ": line 13 cannot be read"},
        // A damaged file: a handicap no player may have (the club's range is
        // -5 to 5, -50 marks a non-qualifier), or a number no member has.
        {"a huge handicap", QByteArray(kept).replace("0,\"South 2\",-1.45", "0,\"South 2\",1e9"), false,
         "a handicap event whose handicaps cannot be found: " + handicaps +
             ": line 8: the handicap of South 2, 1000000000, is outside the club's handicap range -5 to 5"},
        {"a handicap beyond the range", QByteArray(kept).replace("0,\"South 2\",-1.45", "0,\"South 2\",99999"),
         false,
         "a handicap event whose handicaps cannot be found: " + handicaps +
             ": line 8: the handicap of South 2, 99999, is outside the club's handicap range -5 to 5"},
        {"a handicap a single cannot hold", QByteArray(kept).replace("0,\"South 2\",-1.45", "0,\"South 2\",1e39"),
         false,
         "a handicap event whose handicaps cannot be found: " + handicaps +
             ": line 8: the handicap of South 2, 1e+39, is outside the club's handicap range -5 to 5"},
        {"a handicap far below", QByteArray(kept).replace("0,\"South 2\",-1.45", "0,\"South 2\",-1e300"), false,
         "a handicap event whose handicaps cannot be found: " + handicaps +
             ": line 8: the handicap of South 2, -1e+300, is outside the club's handicap range -5 to 5"},
        {"a handicap just outside", QByteArray(kept).replace("0,\"South 2\",-1.45", "0,\"South 2\",5.01"), false,
         "a handicap event whose handicaps cannot be found: " + handicaps +
             ": line 8: the handicap of South 2, 5.01, is outside the club's handicap range -5 to 5"},
        {"a membership number beyond any", QByteArray(kept).replace("0,\"South 2\",-1.45", "1e300,\"South 2\",1"),
         false,
         "a handicap event whose handicaps cannot be found: " + handicaps +
             ": line 8: 1e+300 is not a membership number"},
        {"sections combined", kept, true,
         "the sections of a handicap event are not combined: the combined ranking would leave out their "
         "handicaps"},
    };
    ASSERT_TRUE(kept.contains("0,\"South 2\",-1.45\r\n")) << kept.toStdString();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(handicaps);
        if (!c.handicapFile.isEmpty()) {
            QFile f(handicaps);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.handicapFile);
        }
        const ToolRun run = score({file}, c.combine);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.lines.isEmpty()) << run.lines.join('\n').toStdString();
        EXPECT_EQ(run.errors.trimmed(), "talvidor-score: " + file + ": " + c.told);
        EXPECT_EQ(bytes(file), results);
    }

    // Without its handicap file nothing tells that the section was scored
    // with handicaps, whatever the club's option for new sessions: it is
    // ranked by its percentages alone, as the window ranks it reopened.
    QFile::remove(handicaps);
    const ToolRun run = score({file});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const Places plain = {{4, {"66.67", "1st"}}, {1, {"58.33", "2nd"}}, {5, {"50.00", "3rd="}},
                          {6, {"50.00", "3rd="}}, {3, {"45.83", "5th"}}, {2, {"29.17", "6th"}}};
    EXPECT_EQ(printed(file, run), plain) << run.errors.toStdString();
}

// Only pairs ranked by match points take handicaps: a club that always
// assumes a handicap event has its home v away match's pairs ranked by their
// IMPs, with no handicap file to look for.
TEST_F(HandicapPlaces, AMatchOfAHandicapClubNeedsNoHandicaps)
{
    ASSERT_TRUE(store->write("Names", "Handicap", "-1"));
    const QString file = SaveTeams2ScoredByMatchPoints();
    ASSERT_FALSE(file.isEmpty());
    ASSERT_FALSE(QFile::exists(s.SessFileStem + s.SessFileExt + ".han"));
    const ToolRun run = score({file});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.isEmpty()) << run.errors.toStdString();
    EXPECT_EQ(printed(file, run).size(), 8u);
}


// Reopened after a restart, with a plain session clicked in "Old" first, a
// handicap event is still one: Results asks for its handicaps again, with
// the ones it was scored with in the boxes, and ranks with them, as
// talvidor-score ranks the file the window saved. Nothing is written beside
// the plain session.
TEST_F(HandicapPlaces, AReopenedHandicapEventAsksForItsHandicapsAndRanksWithThem)
{
    makeEvening();
    const Places scored = resultsThroughTheTraveller();
    ASSERT_EQ(scored.size(), 6u);
    const QString file = ResultsFilePath(s);
    // The same evening kept as a plain session on 10/12, without handicaps.
    s.SessionDate = QDate(2026, 12, 10);
    BuildResultsFileName(s);
    SaveResultsFile(s);
    const QString plainHan = s.SessFileStem + s.SessFileExt + ".han";
    ASSERT_FALSE(QFile::exists(plainHan));

    // The program started again: nothing of the run is left.
    s = SessionState();
    s.OldSearchDate = QDate(2026, 12, 15);
    {
        OldSessionDialog old(s);
        ASSERT_EQ(old.lstFiles->count(), 2);
        old.lstFiles->setCurrentRow(1);
        old.lstFiles->setCurrentRow(0);
        EXPECT_TRUE(old.lblDay->text().contains("\nHandicapped")) << old.lblDay->text().toStdString();
        old.findChild<QPushButton *>("cmdOK")->click();
    }
    EXPECT_FALSE(QFile::exists(plainHan));
    ASSERT_EQ(ResultsFilePath(s), file);
    EXPECT_NE(s.Handicapped, 0);

    QStringList asked;
    const Places shown = PlacesOf(ResultsThroughTheTraveller(s, [&](SessionHandicapsWindow &h) {
        if (!asked.isEmpty()) {  // refused once: not asked as it should be
            h.findChild<QPushButton *>("cmdCancel")->click();
            return;
        }
        for (int i = 0; i < 12; ++i)
            asked << h.findChild<QLineEdit *>(QString("txtHand(%1)").arg(i))->text();
        h.cmdOK->click();
    }));
    QStringList typed;
    for (int p = 1; p <= 6; ++p)
        for (int k = 0; k < 2; ++k)
            typed << kEveningHandicaps[p][k];
    EXPECT_EQ(asked, typed);
    EXPECT_EQ(shown, scored);

    // The file the window saved, ranked by the tool, with or without the
    // club's option.
    for (const char *option : {"-1", "0"}) {
        SCOPED_TRACE(option);
        ASSERT_TRUE(store->write("Names", "Handicap", option));
        const ToolRun run = score({file});
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_EQ(printed(file, run), shown) << run.errors.toStdString();
    }
}

}  // namespace
