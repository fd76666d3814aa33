// talvidor-score end to end: hand-made results files are calculated, saved
// and printed one pair a line; bad files are refused and left unchanged.
#include "engine/contractscore.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "core/settingsstore.h"
#include "movements/movementfile.h"
#include "filesizelimit.h"
#include "printqstring.h"
#include "scoretool.h"
#include "testapp.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QDate Day(2026, 3, 9);

using ToolRun = ScoreToolRun;

ToolRun Score(const QStringList &args)
{
    return RunScoreTool(args);
}

QByteArray Bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A two-board, one-round section whose rows are given as
// {North-South pair, East-West pair, score board 1, score board 2}.
struct Row {
    int ns, ew, board1, board2;
};

QString SaveSection(int numSections, int section, int tables, int winners, int teamsScoring,
                    const std::vector<Row> &rows)
{
    SessionState s;
    s.NumSections = numSections;
    s.CurSection = section;
    for (int i = 1; i <= numSections; ++i)
        s.SectionName[i] = QString(QChar('A' + i - 1));
    s.SessionDate = Day;
    s.SessionTitle = "Monday pairs";
    s.NumTables = tables;
    s.NumPairs = 2 * tables;
    s.NumTeams = tables / 2;
    s.NumSets = 2;
    s.BoardsPerRound = 1;
    s.NumBoards = 2;
    s.TravRows = int(rows.size());
    s.NumRounds = 1;
    s.Winners = winners;
    s.TeamsScoring = teamsScoring;
    s.ScoreMethod = "Pairs";
    s.MovementDesc = teamsScoring ? "teams of four" : "Howell";
    s.DimSessionArrays();
    for (int r = 1; r <= s.TravRows; ++r) {
        const Row &row = rows[r - 1];
        for (int b = 1; b <= 2; ++b) {
            s.TravPairs(b, r, 0) = 1;
            s.TravPairs(b, r, 1) = row.ns;
            s.TravPairs(b, r, 2) = row.ew;
            const int score = b == 1 ? row.board1 : row.board2;
            s.TravScore(b, r, 1) = Value(score);
            s.TravScore(b, r, 2) = Value(-score);
        }
    }
    SetMethodPrecision(s);
    BuildResultsFileName(s);
    SaveResultsFile(s);
    EXPECT_EQ(s.SaveOK, -1);
    return ResultsFilePath(s);
}

// Three sections of two tables, two winners. Worked by hand, on a top of 2:
//   A: board 1 420 beats 400, board 2 a tie: NS 3 and 1, EW 1 and 3.
//   B: board 1 450 beats 420, board 2 110 beats -200: every pair 2.
//   C: 100 beats -50, 140 beats -100: NS 4 and 0, EW 0 and 4.
QStringList SaveThreeSections()
{
    return {SaveSection(3, 1, 2, 2, 0, {{1, 3, 420, -100}, {2, 4, 400, -100}}),
            SaveSection(3, 2, 2, 2, 0, {{1, 3, 450, -200}, {2, 4, 420, 110}}),
            SaveSection(3, 3, 2, 2, 0, {{1, 3, 100, 140}, {2, 4, -50, -100}})};
}

TEST(TalvidorScore, EachSectionOnItsOwn)
{
    TestApp app;
    const QStringList files = SaveThreeSections();
    const ToolRun run = Score(files);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QStringList expected = {
        files[0] + ",1,3.00,75.00,1st",  files[0] + ",2,1.00,25.00,2nd",  files[0] + ",3,1.00,25.00,2nd",  files[0] + ",4,3.00,75.00,1st",
        files[1] + ",1,2.00,50.00,1st=", files[1] + ",2,2.00,50.00,1st=", files[1] + ",3,2.00,50.00,1st=", files[1] + ",4,2.00,50.00,1st=",
        files[2] + ",1,4.00,100.00,1st", files[2] + ",2,0.00,0.00,2nd",   files[2] + ",3,0.00,0.00,2nd",   files[2] + ",4,4.00,100.00,1st",
    };
    EXPECT_EQ(run.lines, expected);
    EXPECT_TRUE(run.errors.isEmpty());

    // The results were saved with the file.
    SessionState s;
    s.SessionDate = Day;
    s.CurSection = 3;
    BuildResultsFileName(s);
    ASSERT_TRUE(LoadResultsFile(s));
    EXPECT_FLOAT_EQ(s.PairAdjValue(4), 4);
    EXPECT_FLOAT_EQ(s.PairPercent(4), 100);
    EXPECT_EQ(s.PairPosition(4), "   1st ");
}

// On a full disk (here a file-size limit smaller than the file) the save
// fails: the file is left as it was, the reason is given and the exit
// status is 1.
TEST(TalvidorScore, AFullDiskLeavesTheFileAndExitsOne)
{
    TestApp app;
    const QString file = SaveThreeSections()[0];
    const QByteArray before = Bytes(file);
    ASSERT_GT(before.size(), 256);
    const LimitedRun run =
        RunProgramWithFileSizeLimit(QString(TALVIDOR_BIN_DIR) + "/talvidor-score", {file}, before.size() / 2);
    EXPECT_EQ(run.exitCode, 1) << run.errors.toStdString();
    EXPECT_TRUE(Bytes(file) == before) << "the results file was changed";
    EXPECT_EQ(run.errors.trimmed(), "talvidor-score: " + file + ": Results cannot be saved File too large for file " +
                                        file);
    EXPECT_TRUE(run.output.isEmpty()) << run.output.toStdString();
}

// All three sections as one field of six results a board (top 10):
//   board 1 NS 420 400 450 420 100 -50 -> 7 4 10 7 2 0
//   board 2 NS -100 -100 -200 110 140 -100 -> 4 4 0 8 10 4
// NS pairs 1-6 total 11 8 10 15 12 4; EW pairs 7-12 total 9 12 10 5 8 16.
TEST(TalvidorScore, ThreeSectionsCombined)
{
    TestApp app;
    const QStringList files = SaveThreeSections();
    const ToolRun run = Score({"--combine", files[0]});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QString s0 = QString(files[0]).replace("0309S1.TMx", "0309S0.TMx");
    const QStringList expected = {
        s0 + ",1,11.00,55.00,3rd", s0 + ",2,8.00,40.00,5th",   s0 + ",3,10.00,50.00,4th",  s0 + ",4,15.00,75.00,1st",
        s0 + ",5,12.00,60.00,2nd", s0 + ",6,4.00,20.00,6th",   s0 + ",7,9.00,45.00,4th",   s0 + ",8,12.00,60.00,2nd",
        s0 + ",9,10.00,50.00,3rd", s0 + ",10,5.00,25.00,6th",  s0 + ",11,8.00,40.00,5th",  s0 + ",12,16.00,80.00,1st",
    };
    EXPECT_EQ(run.lines, expected);
    EXPECT_TRUE(QFile::exists(s0));
}

// Two teams a side on four tables: team 1 is pairs 1 and 3, team 2 pairs 2
// and 4 (away), team 3 pairs 5 and 7, team 4 pairs 6 and 8 (home). The file
// is scored by match points; the pairs are printed as the results window
// shows them, by Butler IMPs, each club's pairs ranked apart. The datum of
// board 1 (450, 420 twice, 400) is 420 and of board 2 (100, -50 twice,
// -100) -50: pairs 1-8 score 0 5 1 2 | 0 -5 -1 -2.
TEST(TalvidorScore, TwoTeamsASideMatch)
{
    TestApp app;
    const QString file =
        SaveSection(1, 1, 4, 1, 2, {{1, 5, 420, -50}, {7, 3, 400, -50}, {2, 6, 450, 100}, {8, 4, 420, -100}});
    const ToolRun run = Score({file});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // The match itself: team 1 +20 and 0, team 2 +30 and +200: 1 + 1 IMPs on
    // board 1 (the first half), 0 + 5 on board 2; 7 IMPs are 15 VPs to 5.
    const QStringList expected = {
        file + ",1,0,,4th",  file + ",2,5,,1st",  file + ",3,1,,3rd",  file + ",4,2,,2nd",
        file + ",5,0,,1st",  file + ",6,-5,,4th", file + ",7,-1,,2nd", file + ",8,-2,,3rd",
        file + ",Home team,Away team,0,7,5", file + ",Away team,Home team,7,0,15",
        file + ",Home team,1,0,2", file + ",Away team,1,2,0",
        file + ",Home team,2,0,5", file + ",Away team,2,5,0",
    };
    EXPECT_EQ(run.lines.join('\n').toStdString(), expected.join('\n').toStdString());

    SessionState s;
    s.SessionDate = Day;
    BuildResultsFileName(s);
    ASSERT_TRUE(LoadResultsFile(s));
    EXPECT_EQ(s.TeamNames[1], "Away team");
    EXPECT_EQ(s.TeamNames[2], "Home team");
    // The file keeps the method it was scored by, as "Results" saves it.
    EXPECT_EQ(s.ScoreMethod, "Pairs");
}

// The shipped two-teams-a-side movement, one board a round, with the
// teams-of-eight method given. Traveller rows (round, NS, EW) by board:
//   1: 1v5 7v3 2v6 8v4   2: 1v6 8v3 2v5 7v4   3: 2v6 8v4 1v5 7v3   4: 2v5 7v4 1v6 8v3
// Away team 1 is pairs 1 and 3, team 2 pairs 2 and 4; home team 3 is pairs 5
// and 7, team 4 pairs 6 and 8. The North-South scores of the rows in order:
const int kTeams2Scores[4][4] = {{620, 170, 130, 100}, {0, 0, -50, -100}, {-200, 140, 450, 420}, {100, -100, 0, 0}};

QString SaveTeams2(const QString &dataFolder, int method)
{
    SessionState s;
    s.MovementPath = dataFolder + "/movement/TEAMS2.CTT";
    s.NumTables = 0;
    EXPECT_TRUE(LoadMovement(s));
    s.NumTables = s.NumSets;
    s.NumPairs = 2 * s.NumSets;
    EXPECT_TRUE(LoadMovement(s));
    s.NumTeams = s.NumTables / 2;
    s.BoardsPerRound = 1;
    s.NumBoards = s.NumSets;
    s.SessionDate = Day.addDays(10 + method);
    s.SessionTitle = "Club match";
    s.TeamsScoring = 2;
    s.T8Scoring = method;
    s.ImpScale = 0;
    s.DimSessionArrays();
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= s.TravRows; ++r) {
            for (int f = 0; f <= 2; ++f)
                s.TravPairs(b, r, f) = s.MovementSets(b, r, f);
            s.TravScore(b, r, 1) = Value(kTeams2Scores[b - 1][r - 1]);
            s.TravScore(b, r, 2) = Value(-kTeams2Scores[b - 1][r - 1]);
        }
    SetMethodPrecision(s);
    BuildResultsFileName(s);
    SaveResultsFile(s);
    EXPECT_EQ(s.SaveOK, -1);
    return ResultsFilePath(s);
}

// The match lines, from the last line up to the first that is not one.
QStringList MatchLines(const QStringList &lines, const QString &file)
{
    QStringList out;
    for (const QString &line : lines)
        if (line.startsWith(file + ",Home team,") || line.startsWith(file + ",Away team,"))
            out << line.mid(file.size() + 1);
    return out;
}

// Worked by hand, away side's figures by board (first half boards 1 and 2):
//   Teams of 4: team 1 +450 (10) +0 +30 (1) +0; team 2 +30 (1) +50 (2) -340 (-8) +200 (5)
//               -> 11, 2, -7, 5
//   Add then IMP: +480 (10), +50 (2), -310 (-7), +200 (5) -> 10, 2, -7, 5
//   Cross-Imp: the four pairings of each board 10+11-1+1, 0+3-2+2, 1+7-12-8,
//              0+3+3+5 -> 21, 3, -12, 11 (the home side's own figures mirror them)
// The VPs follow the Teams of 4 total, 11 IMPs over 4 boards: 15 to 5.
TEST(TalvidorScore, ShippedTwoTeamsMovementUnderEachMethod)
{
    TestApp app;
    app.seed("movement");
    app.seed("scores.csv");
    struct Case {
        int method;
        QStringList match;
    };
    const Case cases[] = {
        {0, {"Home team,Away team,7,18,5", "Away team,Home team,18,7,15", "Home team,1,0,13", "Away team,1,13,0",
             "Home team,2,7,5", "Away team,2,5,7"}},
        {1, {"Home team,Away team,7,17,5", "Away team,Home team,17,7,15", "Home team,1,0,12", "Away team,1,12,0",
             "Home team,2,7,5", "Away team,2,5,7"}},
        {2, {"Home team,Away team,12,35,5", "Away team,Home team,35,12,15", "Home team,1,0,24",
             "Away team,1,24,0", "Home team,2,12,11", "Away team,2,11,12"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method);
        const QString file = SaveTeams2(app.dataFolder(), c.method);
        const ToolRun run = Score({"--data", app.dataFolder(), "--settings", app.settingsFolder(), file});
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_EQ(run.lines.size(), 8 + 6);
        EXPECT_EQ(MatchLines(run.lines, file).join('\n').toStdString(), c.match.join('\n').toStdString());
        EXPECT_EQ(run.lines.mid(8), QStringList(c.match).replaceInStrings(QRegularExpression("^"), file + ","));
    }
}

// --data is the program's: the score tables (and movements) are that
// folder's. Here its IMP scale gives nothing below 9999 points.
TEST(TalvidorScore, DataFolderScoreTablesAreUsed)
{
    TestApp app;
    app.seed("movement");
    app.seed("scores.csv");
    const QString file = SaveTeams2(app.dataFolder(), 0);
    QFile scores(app.dataFolder() + "/scores.csv");
    ASSERT_TRUE(scores.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = scores.readAll().split('\n');
    scores.close();
    ASSERT_TRUE(lines[80].startsWith("10,40,80,"));
    lines[80] = QByteArray("9999,").repeated(24) + "9999\r";
    ASSERT_TRUE(scores.open(QIODevice::WriteOnly | QIODevice::Truncate));
    scores.write(lines.join('\n'));
    scores.close();

    const ToolRun flat = Score({"--data", app.dataFolder(), file});
    ASSERT_EQ(flat.exitCode, 0) << flat.errors.toStdString();
    EXPECT_EQ(MatchLines(flat.lines, file).mid(0, 2),
              QStringList({"Home team,Away team,0,0,10", "Away team,Home team,0,0,10"}));
    // The program's own folder holds the standard tables.
    const ToolRun standard = Score({file});
    ASSERT_EQ(standard.exitCode, 0) << standard.errors.toStdString();
    EXPECT_EQ(MatchLines(standard.lines, file).mid(0, 2),
              QStringList({"Home team,Away team,7,18,5", "Away team,Home team,18,7,15"}));

    const ToolRun noFolder = Score({file, "--data"});
    EXPECT_EQ(noFolder.exitCode, 2);
    EXPECT_TRUE(noFolder.lines.isEmpty());
}

TEST(TalvidorScore, BadFilesAreRefusedAndLeftAlone)
{
    TestApp app;
    const QString good = SaveSection(1, 1, 2, 2, 0, {{1, 3, 420, -100}, {2, 4, 400, -100}});
    const QString truncated = app.dataFolder() + "/RES2026/0310S1.TMx";
    ASSERT_TRUE(QFile::copy(TestApp::testData("engine/calc/truncated.TMx"), truncated));
    SessionState none;
    none.SessionDate = Day.addDays(2);
    none.NumSets = 1;
    none.BoardsPerRound = 1;
    none.NumBoards = 1;
    none.TravRows = 1;
    none.NumTables = 1;
    none.NumPairs = 2;
    none.NumRounds = 1;
    none.Winners = 2;
    none.ScoreMethod = "Pairs";
    none.DimSessionArrays();
    none.TravPairs(1, 1, 0) = 1;
    none.TravPairs(1, 1, 1) = 1;
    none.TravPairs(1, 1, 2) = 2;
    none.TravScore(1, 1, 1) = Value::null();
    none.TravScore(1, 1, 2) = Value::null();
    BuildResultsFileName(none);
    SaveResultsFile(none);
    const QString noResults = ResultsFilePath(none);
    // Readable, but scored by a method there is no such thing as.
    const QString unknownMethod = app.dataFolder() + "/RES2026/0312S1.TMx";
    QByteArray bytes = Bytes(good);
    bytes.replace("\"Pairs\"", "\"Xyzzy\"");
    {
        QFile f(unknownMethod);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    struct Case {
        QString file;
        QString why;
    };
    const Case cases[] = {
        {truncated, "not a readable results file"},
        {noResults, "No results have been entered"},
        {unknownMethod, "Scoring method \"Xyzzy\" is unknown"},
        {app.dataFolder() + "/RES2026/0101S1.TMx", "cannot be opened"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const QByteArray before = Bytes(c.file);
        const ToolRun run = Score({c.file});
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.lines.isEmpty());
        EXPECT_EQ(run.errors.count('\n'), 1) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(c.file)) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(c.why)) << run.errors.toStdString();
        EXPECT_EQ(Bytes(c.file), before);
    }

    // A bad file among good ones: the good ones are still scored.
    const ToolRun mixed = Score({truncated, good});
    EXPECT_NE(mixed.exitCode, 0);
    EXPECT_EQ(mixed.lines.size(), 4);
}

TEST(TalvidorScore, CombineRefusesASetWithABadSection)
{
    TestApp app;
    const QStringList files = SaveThreeSections();
    ASSERT_TRUE(QFile::remove(files[1]));
    ASSERT_TRUE(QFile::copy(TestApp::testData("engine/calc/truncated.TMx"), files[1]));
    const QByteArray first = Bytes(files[0]);
    const ToolRun run = Score({"--combine", files[0]});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.lines.isEmpty());
    EXPECT_EQ(run.errors.count('\n'), 1) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(files[1])) << run.errors.toStdString();
    EXPECT_EQ(Bytes(files[0]), first);
    EXPECT_FALSE(QFile::exists(QString(files[0]).replace("0309S1.TMx", "0309S0.TMx")));
}

}  // namespace

// As "Results" does for an affiliated club, players without an EBU number
// take the number of the member of the same name before the section is
// saved; the results file has no place for the numbers, so the run is
// checked to read the members and to leave the section's figures as they are.
TEST(TalvidorScore, AffiliatedClubsMembersAreReadForTheirNumbers)
{
    TestApp app;
    app.seed("scores.csv");
    QFile members(app.dataFolder() + "/Membersh.dat");
    ASSERT_TRUE(members.open(QIODevice::WriteOnly));
    members.write("2 13 01/03/2026\r\n"
                  "Mrs,Ann,Lee,,,,,123,,,,,\r\n"
                  "Mr,Bob,Fox,,,,,456,,,,,\r\n");
    members.close();
    const QString file = SaveSection(1, 1, 2, 2, 0, {{1, 3, 420, -100}, {2, 4, 400, -100}});
    const ToolRun plain = Score({"--data", app.dataFolder(), "--settings", app.settingsFolder(), file});
    ASSERT_EQ(plain.exitCode, 0) << plain.errors.toStdString();
    {
        SettingsStore store(app.settingsFolder());
        store.chooseSettingsTree(app.dataFolder());
        store.save(store.appName(), "Club", "Affiliated", "-1");
    }
    const ToolRun affiliated = Score({"--data", app.dataFolder(), "--settings", app.settingsFolder(), file});
    ASSERT_EQ(affiliated.exitCode, 0) << affiliated.errors.toStdString();
    EXPECT_EQ(affiliated.lines, plain.lines);
    EXPECT_TRUE(affiliated.errors.isEmpty()) << affiliated.errors.toStdString();
}
