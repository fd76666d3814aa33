// The session results file: its name, writer, reader and their fallbacks,
// golden files and damaged input.
#include "engine/resultsfile.h"

#include "engine/sessionstate.h"
#include "engine/contractscore.h"
#include "core/codec.h"
#include "engine/enginehooks.h"
#include "filesizelimit.h"
#include "printqstring.h"
#include "testapp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The golden files hold this date and the file names below come from it, so changing it means
// rebuilding them.
const QDate kDate(2024, 5, 14);

// Filled by position, so the order counts: {3, 2, 3, 3, 3} is 3 sets of 2 boards, hence 6 boards,
// with 3 traveller rows, 3 tables (6 pairs) and 3 rounds.
struct Shape {
    int sets;
    int perRound;
    int rows;
    int tables;
    int rounds;
};

// A section with every kind of item the file carries: names with and without
// member numbers, ordinary, Null, passed-out, average and split scores,
// adjustments as text and number, a round not played.
SessionState Sample(Shape shape, int session = 1)
{
    SessionState s;
    s.CurSession = session;
    s.NumSessions = session;
    s.SessionDate = kDate;
    s.SessionTitle = QStringLiteral("Tuesday Pairs, café €5");
    s.NumSets = shape.sets;
    s.BoardsPerRound = shape.perRound;
    s.NumBoards = shape.sets * shape.perRound;
    s.TravRows = shape.rows;
    s.NumTables = shape.tables;
    s.NumPairs = 2 * shape.tables;
    s.NumTeams = shape.tables / 2;
    s.NumRounds = shape.rounds;
    s.MovementDesc = QStringLiteral("Mitchell %1 tables").arg(shape.tables);
    s.MovementPath = QStringLiteral("C:\\Talvidor\\movement\\M%1.mov").arg(shape.tables);
    s.Winners = 2;
    s.UserName = QStringLiteral("Ann Scorer");
    s.ShowMPs = -1;
    s.TeamsScoring = 2;
    // The counts above must be set by now, as the arrays take their sizes from them and the loops
    // below write up to those limits.
    s.DimSessionArrays();
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= s.TravRows; ++r) {
            // The round runs from 1 to NumRounds: board 1 row 1 of 3 rounds gives 2 % 3 + 1 = 3.
            // qMax keeps the remainder from dividing by zero when there are no rounds.
            s.TravPairs(b, r, 0) = (b + r) % qMax(1, s.NumRounds) + 1;
            s.TravPairs(b, r, 1) = r;
            // Row 2 carries a negative East-West number so that the sign is tested too: at 3
            // tables it is -5.
            s.TravPairs(b, r, 2) = (r == 2 ? -1 : 1) * (s.NumTables + r);
            Value ns, ew;
            // Board plus row picks the kind of score, so a test can work out what a cell holds:
            // board 2 row 2 sums to 4 and gets -1100, board 3 row 3 sums to 6 and gets a null. The
            // split codes 9101 and 9102 come up at a sum of 5.
            switch ((b + r) % 6) {
            case 0: ns = ew = Value::null(); break;
            case 1: ns = 420; ew = -420; break;
            case 2: ns = 0; ew = 0; break;
            case 3: ns = 9002; ew = 9003; break;
            case 4: ns = -1100; ew = 1100; break;
            default: ns = 9101; ew = 9102; break;
            }
            s.TravScore(b, r, 1) = ns;
            s.TravScore(b, r, 2) = ew;
            if (!ns.isNull()) {
                s.TravText(b, r, 0) = QStringLiteral("4HX");
                s.TravText(b, r, 1) = QStringLiteral("N");
                s.TravText(b, r, 2) = QStringLiteral("-3");
                s.TravText(b, r, 3) = QStringLiteral("SA");
            }
        }
    if (session == 1) {
        // Rows up to NumPairs are first players, the rest their partners. Each third row has a
        // member number and each fifth lacks a name: row 3 has 103, row 5 has no name, and row 15
        // would have a number without a name.
        for (int row = 1; row <= 2 * s.NumPairs; ++row) {
            s.PlayerNames(row, 0) = row % 3 == 0 ? Value(row + 100) : Value(0);
            if (row % 5 != 0)
                s.PlayerNames(row, 1) = QStringLiteral("Player %1 Ødegård").arg(row);
        }
    } else {
        // Session 2 stores which pair of session 1 a pair was, in reverse: of 6 pairs, pair 1 was
        // 6. Each fourth pair has 0, meaning it had no session-1 number.
        for (int p = 1; p <= s.NumPairs; ++p)
            s.Sess2Pair(p) = p % 4 == 0 ? Value(0) : Value(s.NumPairs + 1 - p);
    }
    for (int p = 1; p <= s.NumPairs; ++p) {
        s.PairAdjValue(p) = 40.5f + p * 1.25f;
        s.PairPercent(p) = 45.83333f + p;
        s.PairPosition(p) = p % 3 ? QString::number(p) : QString::number(p) + "=";
        // Pair 1's adjustment is text and pair 2's a number, because the file must tell them
        // apart: the first is written in quotes, the second bare. The other pairs leave it empty.
        if (p == 1)
            s.PairAdjust(p) = QStringLiteral("+3");
        else if (p == 2)
            s.PairAdjust(p) = -2;
    }
    for (int r = 1; r <= s.NumRounds; ++r)
        s.RoundNotPlayed(r) = r == s.NumRounds ? 1 : 0;
    s.TeamNames[1] = QStringLiteral("Away Club");
    s.TeamNames[2] = QStringLiteral("Home Club");
    s.TDName = QStringLiteral("Jo Director");
    s.HandFile = QString();
    s.WeightedCount = 0;
    // Fields run from 0 to 12 and records from 1, so an upper bound of 0 means no records.
    s.Weighted.redim(12, 0);
    return s;
}

QString GoldenPath(const QString &name)
{
    return TestApp::testData(QStringLiteral("engine/resultsfile/") + name);
}

QByteArray ReadBytes(const QString &path)
{
    // A file that cannot be opened yields empty bytes and no failure here, so a test that relies
    // on the contents has to check them.
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // ASSERT_TRUE leaves this helper only, and needs it to return void; the calling test runs on
    // with the failure recorded.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A state pointed at section `section` of session `session` on kDate.
SessionState Pointed(int section = 1, int session = 1)
{
    SessionState s;
    s.CurSection = section;
    s.CurSession = session;
    s.SessionDate = kDate;
    // The file name is built last because it comes from the three fields above.
    BuildResultsFileName(s);
    return s;
}

struct Golden {
    const char *file;
    int section;
    int session;
};
// Section and session must suit the file: Pointed builds the name from them, and session 2 uses
// the TW2 extension.
const Golden kGoldens[] = {
    {"pairs.TMx", 1, 1},
    {"teams.TMx", 1, 1},
    {"session2.TW2", 1, 2},
    {"threesections.TMx", 1, 1},
};

// Gives the state a golden file was written from; a name it does not know yields the pairs state.
// The resulting bytes are compared with the stored files, so a change here or in Sample calls for
// rebuilding them.
SessionState GoldenState(const QString &file)
{
    if (file == "teams.TMx") {
        SessionState s = Sample({4, 4, 2, 4, 4});
        s.MovementDesc = QStringLiteral("teams of 4 v 4");
        s.TeamsScoring = 3;
        s.T8Scoring = 1;
        s.ImpScale = -1;
        s.Winners = 1;
        s.ScoreMethod = QStringLiteral("Cross-Imp");
        s.HandFile = QStringLiteral("C:\\Hands\\0514.pbn");
        return s;
    }
    if (file == "session2.TW2") {
        SessionState s = Sample({3, 2, 3, 3, 3}, 2);
        s.ScoreMethod = QStringLiteral("Butler");
        return s;
    }
    if (file == "threesections.TMx") {
        SessionState s = Sample({2, 3, 3, 3, 2});
        s.NumSections = 3;
        s.SectionName[1] = QStringLiteral("blue");
        s.SectionName[2] = QStringLiteral("red");
        s.SectionName[3] = QStringLiteral("Upstairs, back");
        s.Phantom = 6;
        return s;
    }
    SessionState s = Sample({3, 2, 3, 3, 3});
    s.ScoreMethod = QStringLiteral("Pairs");
    s.WeightedCount = 2;
    s.Weighted.redim(12, 2);
    // A record holds board, row counted from 0, side, five percentages and five scores. These two
    // belong to the first row of board 1: 60% of 620 and 40% of -100 for North-South, negated for
    // East-West.
    const int rec[2][13] = {{1, 0, 1, 60, 40, 0, 0, 0, 620, -100, 0, 0, 0},
                            {1, 0, 2, 60, 40, 0, 0, 0, -620, 100, 0, 0, 0}};
    // Weighted is indexed by field first and record second, the reverse of rec.
    for (int k = 1; k <= 2; ++k)
        for (int f = 0; f <= 12; ++f)
            s.Weighted(f, k) = rec[k - 1][f];
    return s;
}

}  // namespace

// Run by hand (--gtest_also_run_disabled_tests) to rebuild the golden files.
TEST(ResultsFile, DISABLED_WriteGoldenFiles)
{
    for (const auto &g : kGoldens) {
        SessionState s = GoldenState(g.file);
        WriteBytes(GoldenPath(g.file), ResultsFileBytes(s));
    }
}

TEST(ResultsFile, BuildsTheNameFromDateSectionAndSession)
{
    TestApp app;
    struct Case {
        QDate date;
        int section;
        int session;
        const char *stem;
        const char *ext;
    };
    // The date passed in decides the folder and the four digits that open the name; the section
    // follows unpadded, so section 12 gives S12 and the combined section S0. The session changes
    // the extension alone, so the two sessions of a day share a stem.
    const Case cases[] = {
        {QDate(2024, 5, 14), 1, 1, "RES2024/0514S1", "TMx"},
        {QDate(2024, 5, 14), 0, 1, "RES2024/0514S0", "TMx"},
        {QDate(2023, 12, 3), 12, 1, "RES2023/1203S12", "TMx"},
        {QDate(2024, 5, 14), 1, 2, "RES2024/0514S1", "TW2"},
    };
    for (const auto &c : cases) {
        SessionState s;
        s.CurSection = c.section;
        s.CurSession = c.session;
        QString stem, ext;
        BuildResultsFileName(s, stem, ext, c.date);
        EXPECT_EQ(stem, app.dataFolder() + "/" + c.stem);
        EXPECT_EQ(ext, c.ext);
    }
    SessionState s = Pointed(1);
    EXPECT_EQ(ResultsFilePath(s), app.dataFolder() + "/RES2024/0514S1.TMx");
}

TEST(ResultsFile, StripQuotes)
{
    // The closing quote goes only if there is an opening one: Club Pairs with a lone final quote
    // is left alone. A single quote character counts as the opening one and leaves nothing.
    const std::pair<QString, QString> cases[] = {
        {"\"Club Pairs\"", "Club Pairs"},
        {"\"Club Pairs", "Club Pairs"},
        {"Club Pairs\"", "Club Pairs\""},
        {"Club \"Pairs\"", "Club \"Pairs\""},
        {"\"", ""},
        {"\"\"", ""},
        {"", ""},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(StripQuotes(in), out) << in.toStdString();
}

TEST(ResultsFile, LineCountFollowsTheCounts)
{
    TestApp app;
    // 2 tables, 2 boards, 1 round, session 1: 9 head lines, 12 traveller
    // pairs, 16 names, 8 scores, 4 pair results, 1 round, 16 texts, 2 club
    // names, director and hand-record file.
    SessionState s = Sample({1, 2, 2, 2, 1});
    QByteArray bytes = ResultsFileBytes(s);
    EXPECT_EQ(bytes.count("\r\n"), 70);
    EXPECT_EQ(bytes.count('\n'), 70) << "every line ends in CR LF";
    EXPECT_TRUE(bytes.endsWith("\r\n"));

    s.NumSections = 3;
    EXPECT_EQ(ResultsFileBytes(s).count("\r\n"), 73) << "one line per section name";
    // NumSections goes back to 1 first, or three name lines would still be counted. Session 2 then
    // drops 16 lines, two for each of 8 players, and adds 4, one per pair: 58 in all.
    s.NumSections = 1;
    s.CurSession = 2;
    EXPECT_EQ(ResultsFileBytes(s).count("\r\n"), 70 - 16 + 4) << "session 2 keeps pair numbers, not names";
}

TEST(ResultsFile, WritesTheItemsInOrder)
{
    TestApp app;
    SessionState s = Sample({1, 2, 2, 2, 1});
    QStringList lines = DecodeText(ResultsFileBytes(s)).split("\r\n");
    EXPECT_EQ(lines[0], "\"1.0\"");
    EXPECT_EQ(lines[1], "Tuesday Pairs, café €5");
    EXPECT_EQ(lines[2], "1,1");
    EXPECT_EQ(lines[3], "#2024-05-14#");
    EXPECT_EQ(lines[4], "1,2,2,2,4");
    EXPECT_EQ(lines[5], "\"Mitchell 2 tables\"");
    EXPECT_EQ(lines[7], "0,2,\"Pairs\",1");
    EXPECT_EQ(lines[8], "\"Ann Scorer\",-1,0,2,0,0");
    // Offsets add up from the counts. After 9 head lines the travellers start at 9 with three
    // lines per row (round, North-South, East-West); 12 of them put the names at 21, 16 name lines
    // the scores at 37, and 8 scores the pair results at 45.
    EXPECT_EQ(lines.mid(9, 6), (QStringList{"1", "1", "3", "1", "2", "-4"}));
    EXPECT_EQ(lines.mid(21, 4), (QStringList{"0", "\"Player 1 Ødegård\"", "0", "\"Player 2 Ødegård\""}));
    // Scores of board 1: row 1 (b + r = 2, passed out), row 2 (average codes).
    EXPECT_EQ(lines.mid(37, 4), (QStringList{"0", "0", "9002", "9003"}));
    EXPECT_EQ(lines[45], "41.75,46.83333,\"1\",\"+3\"");
    EXPECT_EQ(lines[46], "43,47.83333,\"2\",-2");
    // An empty adjustment still keeps its comma, so the line has four fields as the others do.
    EXPECT_EQ(lines[47], "44.25,48.83333,\"3=\",");
    EXPECT_EQ(lines[49], "1");
    EXPECT_EQ(lines[66], "Away Club");
    EXPECT_EQ(lines[68], "\"Jo Director\"");
    EXPECT_EQ(lines[69], "\"\"");
    QByteArray bytes = ResultsFileBytes(s);
    // The literal is cut in two because a hex escape takes in the hex digits that follow it, so
    // the 5 would become part of the character before it.
    EXPECT_TRUE(bytes.contains("caf\xE9 \x80" "5")) << "Windows-1252 text";
}

TEST(ResultsFile, GoldenFilesWriteReadWriteByteIdentical)
{
    for (const auto &g : kGoldens) {
        TestApp app;
        const QByteArray golden = ReadBytes(GoldenPath(g.file));
        ASSERT_FALSE(golden.isEmpty()) << g.file;
        // Checks the writer alone against the stored bytes; the steps after it check that reading
        // and writing again lose nothing.
        EXPECT_EQ(golden, ResultsFileBytes(GoldenState(g.file))) << g.file << " matches its builder";
        EXPECT_EQ(golden.count('\n'), golden.count("\r\n")) << g.file;

        SessionState s = Pointed(g.section, g.session);
        WriteBytes(ResultsFilePath(s), golden);
        ASSERT_TRUE(LoadResultsFile(s)) << g.file;
        // With the file gone, the bytes compared below can only come from the state.
        QFile::remove(ResultsFilePath(s));
        SaveResultsFile(s);
        EXPECT_EQ(s.SaveOK, -1);
        EXPECT_EQ(ReadBytes(ResultsFilePath(s)), golden) << g.file;
        EXPECT_TRUE(app.prompter.texts().isEmpty()) << app.prompter.texts().join("|").toStdString();
    }
}

TEST(ResultsFile, ReadsEveryItemBack)
{
    TestApp app;
    SessionState s = Pointed();
    WriteBytes(ResultsFilePath(s), ReadBytes(GoldenPath("pairs.TMx")));
    ASSERT_TRUE(LoadResultsFile(s));
    EXPECT_EQ(s.SessionTitle, "Tuesday Pairs, café €5");
    EXPECT_EQ(s.SessionDate, kDate);
    EXPECT_EQ(s.NumBoards, 6);
    EXPECT_EQ(s.NumTeams, 1);
    EXPECT_EQ(s.T8Captions[0], "1 teams of 4");
    EXPECT_EQ(s.T8Captions[1], "Teams of 6");
    EXPECT_EQ(s.SessionTime, 2);
    EXPECT_EQ(s.TravPairs(1, 2, 2), -5) << "the sign is kept";
    // Board 3 row 3 sums to 6, the null case of Sample; board 1 row 2 sums to 3, the one with 9002
    // and 9003.
    EXPECT_TRUE(s.TravScore(3, 3, 1).isNull());
    EXPECT_EQ(s.TravScore(1, 2, 1), Value(9002));
    EXPECT_EQ(s.TravScore(1, 2, 2), Value(9003));
    EXPECT_EQ(s.PlayerNames(3, 0), Value(103));
    EXPECT_TRUE(s.PlayerNames(5, 1).isEmpty());
    EXPECT_EQ(s.PlayerNames(1, 1).toText(), "Player 1 Ødegård");
    EXPECT_EQ(s.PairAdjust(1), Value("+3")) << "an adjustment typed as text stays text";
    EXPECT_EQ(s.PairAdjust(2), Value(-2));
    EXPECT_TRUE(s.PairAdjust(3).isEmpty());
    EXPECT_FLOAT_EQ(s.PairPercent(1), 46.83333f);
    EXPECT_EQ(s.PairPosition(3), "3=");
    EXPECT_EQ(s.RoundNotPlayed(3), 1);
    EXPECT_EQ(s.TravText(1, 1, 0), "4HX");
    EXPECT_EQ(s.TeamNames[2], "Home Club");
    EXPECT_EQ(s.TDName, "Jo Director");
    EXPECT_EQ(s.WeightedCount, 2);
    EXPECT_EQ(s.Weighted(8, 1), Value(620));
    EXPECT_EQ(s.Weighted(9, 2), Value(100));
}

TEST(ResultsFile, NoMovementYetKeepsOnlyTheHead)
{
    TestApp app;
    SessionState s = Pointed();
    s.SessionTitle = "New night";
    // No sets means no movement yet. The writer then stops after the counts line, keeping tables
    // and pairs but nothing sized by boards or players.
    s.NumSets = 0;
    s.NumTables = 5;
    s.NumPairs = 10;
    SaveResultsFile(s);
    ASSERT_EQ(s.SaveOK, -1);
    QByteArray bytes = ReadBytes(ResultsFilePath(s));
    EXPECT_EQ(bytes, "\"1.0\"\r\nNew night\r\n1,1\r\n#2024-05-14#\r\n0,0,0,5,10\r\n");

    SessionState t = Sample({1, 2, 2, 2, 1});
    t.SessionDate = kDate;
    BuildResultsFileName(t);
    bool reloaded = false;
    TheEngineHooks().reloadMovementPairs = [&](SessionState &) { reloaded = true; };
    ASSERT_TRUE(LoadResultsFile(t));
    // The hook refers to a local variable, so it is put back to an empty one before that variable
    // goes.
    TheEngineHooks().reloadMovementPairs = [](SessionState &) {};
    EXPECT_EQ(t.SessionTitle, "New night");
    EXPECT_EQ(t.NumSets, 0);
    EXPECT_EQ(t.NumTables, 5);
    EXPECT_EQ(t.NumTeams, 2);
    // Nothing of the section read before is left (the reading below lists it).
    EXPECT_EQ(t.MovementDesc, "");
    EXPECT_EQ(t.TravScore.upper(0), 0);
    // Pair arrays take their size from the 10 pairs in the head, although there are no boards.
    EXPECT_EQ(t.PairAdjust.upper(0), 10);
    EXPECT_FALSE(reloaded);
}

// A section whose movement is not yet entered, read after a scored section
// of the same session (red, with split scores, club and player names,
// adjustments and a sit-out; blue, not yet set up): nothing of red is left,
// in either session, while what the session's sections share is kept.
TEST(ResultsFile, NoMovementYetIsReadIntoACleanSection)
{
    for (int session : {1, 2}) {
        SCOPED_TRACE(session);
        TestApp app;
        // Blue is saved as a head alone first, to be read over red further down.
        SessionState blue = Pointed(2, session);
        blue.NumSections = 2;
        blue.NumSets = 0;
        SaveResultsFile(blue);
        ASSERT_EQ(blue.SaveOK, -1);

        SessionState s = GoldenState("pairs.TMx");
        s.CurSession = session;
        s.NumSessions = 2;
        s.NumSections = 2;
        s.CurSection = 1;
        s.Phantom = 6;
        s.Stratified = -1;
        s.QualiFinal = -1;
        s.Sess1Pairs = 6;
        s.Sess1Players.redim(12, 1);
        s.Sess1Players(1, 1) = QStringLiteral("Kept from session 1");
        // Makes sure red really has split records, or the check for none below would prove
        // nothing.
        ASSERT_GT(s.WeightedCount, 0);
        // The state in memory is still red's; the section number and the file name are all that
        // move to blue before the load.
        s.CurSection = 2;
        BuildResultsFileName(s);
        ASSERT_TRUE(LoadResultsFile(s));

        EXPECT_EQ(s.CurSection, 2);
        EXPECT_EQ(s.NumSets, 0);
        EXPECT_EQ(s.NumBoards, 0);
        EXPECT_EQ(s.WeightedCount, 0);
        EXPECT_EQ(s.TeamNames[1], "");
        EXPECT_EQ(s.TeamNames[2], "");
        EXPECT_EQ(s.Phantom, 0);
        EXPECT_EQ(s.MovementDesc, "");
        // Every per-section array holds nothing: no board, no name, no adjustment.
        EXPECT_EQ(s.TravScore.upper(0), 0);
        // Includes index 0 and goes by the real upper bound, so the loop holds whatever size the
        // reader gives the array.
        for (int row = 0; row <= s.PlayerNames.upper(0); ++row)
            EXPECT_TRUE(s.PlayerNames(row, 1).isEmpty()) << row;
        for (int p = 0; p <= s.PairAdjust.upper(0); ++p)
            EXPECT_TRUE(s.PairAdjust(p).isEmpty()) << p;
        // What the session's sections and the event share stays.
        EXPECT_EQ(s.Stratified, -1);
        EXPECT_EQ(s.QualiFinal, -1);
        EXPECT_EQ(s.Sess1Players(1, 1).toText(), "Kept from session 1");
        EXPECT_FALSE(s.LoadIncomplete);
    }
}

TEST(ResultsFile, OlderFilesAndFallbacks)
{
    // Each case edits the pairs golden file and states what the reader makes of it.
    struct Case {
        const char *name;
        std::function<void(QStringList &)> edit;
        std::function<void(const SessionState &)> check;
    };
    // The edits address lines of the decoded file by index: 1 is the title, 7 holds phantom,
    // winners, method and rounds, 8 starts with the user's name. Odd values here are mapped, not
    // refused: teams method 0 becomes 2, and so does a teams-of-eight value of -2.
    const Case cases[] = {
        {"title in quotes", [](QStringList &l) { l[1] = "\"Old Title\""; },
         [](const SessionState &s) { EXPECT_EQ(s.SessionTitle, "Old Title"); }},
        {"title only opening quote", [](QStringList &l) { l[1] = "\"Old Title"; },
         [](const SessionState &s) { EXPECT_EQ(s.SessionTitle, "Old Title"); }},
        {"teams method 0 and negative teams-of-eight",
         [](QStringList &l) { l[8] = "\"Ann\",0,0,0,-2,0"; },
         [](const SessionState &s) {
             EXPECT_EQ(s.TeamsScoring, 2);
             EXPECT_EQ(s.T8Scoring, 2);
         }},
        {"method 0 and no rounds", [](QStringList &l) { l[7] = "0,1,\"0\",0"; },
         [](const SessionState &s) {
             EXPECT_EQ(s.ScoreMethod, "Pairs");
             EXPECT_EQ(s.NumRounds, 3) << "rounds below 1 become the number of sets";
         }},
        {"ends after the club names",
         [](QStringList &l) {
             while (l.size() > 0 && !l.last().startsWith("Home Club"))
                 l.removeLast();
             // The empty last element makes join end the file with CR LF, as the writer does.
             l.append("");
         },
         [](const SessionState &s) {
             // The director in memory stays when the file ends before that item, while the
             // hand-record name is cleared.
             EXPECT_EQ(s.TDName, "Kept Director");
             EXPECT_EQ(s.HandFile, "");
             EXPECT_EQ(s.WeightedCount, 0) << "no split records: none kept";
         }},
        {"short hand-record name", [](QStringList &l) {
             int i = l.indexOf("\"Jo Director\"");
             l[i + 1] = "\"a.b\"";
             while (l.size() > i + 2)
                 l.removeLast();
             l.append("");
         },
         [](const SessionState &s) { EXPECT_EQ(s.HandFile, ""); }},
    };
    for (const auto &c : cases) {
        TestApp app;
        QStringList lines = DecodeText(ReadBytes(GoldenPath("pairs.TMx"))).split("\r\n");
        c.edit(lines);
        SessionState s = Pointed();
        // Marked beforehand so that a check can tell a value that was kept from one that was read
        // or cleared.
        s.TDName = "Kept Director";
        s.HandFile = "C:\\old.pbn";
        WriteBytes(ResultsFilePath(s), EncodeText(lines.join("\r\n")));
        int handOpened = 0;
        // None of the cases has a usable hand-record name, so the count must stay 0; the short a.b
        // is dropped by the reader.
        TheEngineHooks().openHandRecords = [&](SessionState &) { ++handOpened; };
        EXPECT_TRUE(LoadResultsFile(s)) << c.name;
        TheEngineHooks().openHandRecords = [](SessionState &) {};
        EXPECT_EQ(handOpened, 0) << c.name;
        EXPECT_TRUE(app.prompter.texts().isEmpty()) << c.name;
        c.check(s);
    }
}

// The method "0" is read as "Pairs" and rounded as "Pairs", whatever the
// session in memory was scored by before (or when nothing was set yet).
TEST(ResultsFile, MethodZeroTakesTheRoundingOfPairs)
{
    for (const QString &before : {QString("Aggregate"), QString()}) {
        TestApp app;
        QStringList lines = DecodeText(ReadBytes(GoldenPath("pairs.TMx"))).split("\r\n");
        lines[7] = "0,1,\"0\",0";
        SessionState s = Pointed();
        s.ScoreMethod = before;
        // Sets the steps of the earlier method first, so that steps left over from it would show
        // in the checks below.
        SetMethodPrecision(s);
        WriteBytes(ResultsFilePath(s), EncodeText(lines.join("\r\n")));
        ASSERT_TRUE(LoadResultsFile(s));
        EXPECT_EQ(s.ScoreMethod, "Pairs");
        EXPECT_DOUBLE_EQ(s.CalcStep, 0.00001) << before.toStdString();
        EXPECT_DOUBLE_EQ(s.ShowStep, 0.1) << before.toStdString();
    }
}

TEST(ResultsFile, LoadReopensMovementAndHandRecordsQuietly)
{
    TestApp app;
    SessionState s = Pointed();
    WriteBytes(ResultsFilePath(s), ReadBytes(GoldenPath("teams.TMx")));
    std::vector<std::string> calls;
    // The movement must come before the hands, and by then MovementDesc must already hold the
    // file's text, which the recorded string proves.
    TheEngineHooks().reloadMovementPairs = [&](SessionState &st) { calls.push_back("movement " + st.MovementDesc.toStdString()); };
    TheEngineHooks().openHandRecords = [&](SessionState &st) {
        calls.push_back(st.QuietHandLoad == -1 ? "hands quietly" : "hands");
        // The hook leaves both flags set: HandsLoaded has to survive, while Cancelled must be
        // cleared by the loader, as must the QuietHandLoad it raised for the call.
        st.HandsLoaded = -1;
        st.Cancelled = -1;
    };
    ASSERT_TRUE(LoadResultsFile(s));
    TheEngineHooks().reloadMovementPairs = [](SessionState &) {};
    TheEngineHooks().openHandRecords = [](SessionState &) {};
    EXPECT_EQ(calls, (std::vector<std::string>{"movement teams of 4 v 4", "hands quietly"}));
    EXPECT_EQ(s.HandsLoaded, -1);
    EXPECT_EQ(s.QuietHandLoad, 0);
    EXPECT_EQ(s.Cancelled, 0);
    EXPECT_EQ(s.TeamsScoring, 3);
    EXPECT_EQ(s.ImpScale, -1);
}

TEST(ResultsFile, SectionNamesOnlyFromSectionOne)
{
    const QByteArray golden = ReadBytes(GoldenPath("threesections.TMx"));
    struct Case {
        int section;
        int numSections;
        const char *name2;
        const char *name0;
    };
    // The same bytes are read as three sections. Section 1 takes the count and names from the
    // file; the other two leave the name in memory alone, and section 0 is named combined.
    const Case cases[] = {{1, 3, "red", "combined"}, {2, 1, "kept", "combined"}, {0, 1, "kept", "combined"}};
    for (const auto &c : cases) {
        TestApp app;
        SessionState s = Pointed(c.section);
        s.SectionName[2] = "kept";
        s.SectionName[0] = "";
        WriteBytes(ResultsFilePath(s), golden);
        ASSERT_TRUE(LoadResultsFile(s)) << c.section;
        EXPECT_EQ(s.NumSections, c.numSections) << c.section;
        EXPECT_EQ(s.SectionName[2], c.name2) << c.section;
        if (c.section == 0) {
            EXPECT_EQ(s.SectionName[0], c.name0);
        }
        if (c.section == 1) {
            // Colours come from names that are colours: blue is the dark 0, 0, 0x80, red the full
            // one, and the third name gives none. That name also shows that a comma inside a name
            // does not cut it short.
            EXPECT_EQ(s.SectionColour[1], QColor(0, 0, 0x80));
            EXPECT_EQ(s.SectionColour[2], QColor(0xFF, 0, 0));
            EXPECT_FALSE(s.SectionColour[3].isValid());
            EXPECT_EQ(s.SectionName[3], "Upstairs, back");
        }
    }
}

TEST(ResultsFile, SessionTwoTakesNamesFromSessionOne)
{
    TestApp app;
    SessionState s = Pointed(1, 2);
    s.MergedPairs = 6;
    // Twelve rows are six pairs with partners six rows on, so pair 6 of session 1 is rows 6 and
    // 12.
    s.Sess1Players.redim(12, 2);
    for (int row = 1; row <= 12; ++row)
        s.Sess1Players(row, 1) = QStringLiteral("S1 player %1").arg(row);
    WriteBytes(ResultsFilePath(s), ReadBytes(GoldenPath("session2.TW2")));
    ASSERT_TRUE(LoadResultsFile(s));
    // Pair 1 of session 2 was pair 6 of session 1; pair 4 had none.
    EXPECT_EQ(s.Sess2Pair(1), Value(6));
    EXPECT_EQ(s.PlayerNames(1, 1).toText(), "S1 player 6");
    EXPECT_EQ(s.PlayerNames(1 + 6, 1).toText(), "S1 player 12");
    EXPECT_TRUE(s.PlayerNames(4, 1).isEmpty());
}

TEST(ResultsFile, QuotesInsideTextsDoNotBreakTheFile)
{
    TestApp app;
    SessionState s = Sample({1, 2, 2, 2, 1});
    s.CurSection = 1;
    BuildResultsFileName(s);
    // A double quote would end a quoted item, so the writer turns it into a single one; the title
    // is an unquoted line, so its line break becomes one space.
    s.PlayerNames(1, 1) = QStringLiteral("Bob \"The Hat\" Smith");
    s.TDName = QStringLiteral("Say \"hi\", Jo");
    s.SessionTitle = QStringLiteral("Two\r\nlines");
    SaveResultsFile(s);
    SessionState t = Pointed();
    ASSERT_TRUE(LoadResultsFile(t));
    EXPECT_EQ(t.PlayerNames(1, 1).toText(), "Bob 'The Hat' Smith");
    EXPECT_EQ(t.TDName, "Say 'hi', Jo");
    EXPECT_EQ(t.SessionTitle, "Two lines");
    // Scores come after the title and the names in the file, so a right value here shows that the
    // changed texts have not shifted the lines behind them.
    EXPECT_EQ(t.TravScore(2, 2, 1), Value(-1100));
}

TEST(ResultsFile, FirstSaveMakesTheYearFolder)
{
    TestApp app;
    SessionState s = Sample({1, 2, 2, 2, 1});
    BuildResultsFileName(s);
    ASSERT_FALSE(QFileInfo::exists(app.dataFolder() + "/RES2024"));
    SaveResultsFile(s);
    EXPECT_EQ(s.SaveOK, -1);
    EXPECT_TRUE(QFileInfo::exists(ResultsFilePath(s)));
    EXPECT_EQ(s.SavedAt, app.clock.time());
    EXPECT_TRUE(app.prompter.texts().isEmpty());
}

TEST(ResultsFile, FolderThatCannotBeMadeFailsWithTheGeneralMessage)
{
    TestApp app;
    SessionState s = Sample({1, 2, 2, 2, 1});
    // The writer makes the year folder but not a missing parent above it, so the save fails with a
    // path error.
    s.SessFileStem = app.dataFolder() + "/missing/RES2024/0514S1";
    s.SessFileExt = "TMx";
    SaveResultsFile(s);
    EXPECT_EQ(s.SaveOK, 0);
    ASSERT_EQ(app.prompter.texts().size(), 1);
    EXPECT_EQ(app.prompter.lastText(),
              "Results cannot be saved\nPath not found for file " + ResultsFilePath(s));
}

TEST(ResultsFile, ReadOnlyFileIsReportedAndKept)
{
    TestApp app;
    SessionState s = Sample({1, 2, 2, 2, 1});
    BuildResultsFileName(s);
    WriteBytes(ResultsFilePath(s), "old contents\r\n");
    // Leaves read permission only. This has to follow WriteBytes, which needs to write the old
    // contents.
    QFile::setPermissions(ResultsFilePath(s), QFile::ReadOwner | QFile::ReadUser);
    SaveResultsFile(s);
    EXPECT_EQ(s.SaveOK, 0);
    EXPECT_EQ(app.prompter.lastText(), "Results cannot be saved\nthe file " + ResultsFilePath(s) +
                                           "\nis in use by another program or is read-only");
    EXPECT_EQ(ReadBytes(ResultsFilePath(s)), "old contents\r\n");
}

// A save that fails part-way (a full disk) keeps the results saved before,
// byte for byte, and says so; SaveOK tells the callers.
TEST(ResultsFile, FullDiskKeepsTheLastSaveAndIsReported)
{
    // A true result means this process has nothing more to check; the rest runs where it is false.
    if (RunInLimitedChild())
        return;
    TestApp app;
    SessionState s = Sample({4, 3, 4, 4, 4});
    BuildResultsFileName(s);
    SaveResultsFile(s);
    ASSERT_EQ(s.SaveOK, -1);
    const QByteArray before = ReadBytes(ResultsFilePath(s));
    // The good file must be well over the 1024-byte limit set below, or the second save would fit
    // and not fail.
    ASSERT_GT(before.size(), 2048);
    const QTime savedAt = s.SavedAt;
    // The clock moves on and the score changes, so a refreshed SavedAt or a rewritten file would
    // differ from what was noted.
    app.clock.advance(60);
    s.SessionTitle = QStringLiteral("Tuesday Pairs, scored again");
    s.TravScore(1, 1, 1) = Value(620);
    {
        FileSizeLimit limit(1024);
        SaveResultsFile(s);
    }
    EXPECT_EQ(s.SaveOK, 0);
    EXPECT_EQ(s.SavedAt, savedAt);
    EXPECT_TRUE(ReadBytes(ResultsFilePath(s)) == before) << "the results file was changed";
    EXPECT_EQ(app.prompter.texts(),
              QStringList{"Results cannot be saved\nFile too large for file " + ResultsFilePath(s)});
    // One file, hidden ones included: a failed save leaves no half-written file beside the
    // results.
    EXPECT_EQ(QDir(QFileInfo(ResultsFilePath(s)).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(ResultsFile, CombinedTwoSessionViewIsNeverSaved)
{
    TestApp app;
    SessionState s = Sample({1, 2, 2, 2, 1});
    BuildResultsFileName(s);
    WriteBytes(ResultsFilePath(s), "kept\r\n");
    // Set after the name was built, so the path still points at the existing file that must
    // survive.
    s.CurSession = 3;
    s.SaveOK = 0;
    SaveResultsFile(s);
    EXPECT_EQ(app.prompter.texts(), QStringList{"Session = 3"});
    EXPECT_EQ(s.SaveOK, 0) << "SaveOK keeps its value";
    EXPECT_EQ(ReadBytes(ResultsFilePath(s)), "kept\r\n");
}

TEST(ResultsFile, SelectSectionLoadsOnlyAnotherSection)
{
    TestApp app;
    SessionState s = Pointed(1);
    WriteBytes(app.dataFolder() + "/RES2024/0514S2.TMx", ReadBytes(GoldenPath("teams.TMx")));
    s.MovementDesc = "in memory";
    SelectSection(s, 1);
    EXPECT_EQ(s.MovementDesc, "in memory") << "the current section is not reloaded";
    // Section 1 has no file, so a reload would have shown a message; the silence proves that none
    // was tried.
    EXPECT_TRUE(app.prompter.texts().isEmpty());
    SelectSection(s, 2);
    EXPECT_EQ(s.CurSection, 2);
    EXPECT_EQ(s.SessFileStem, app.dataFolder() + "/RES2024/0514S2");
    EXPECT_EQ(s.MovementDesc, "teams of 4 v 4");
}

// Damaged files: each is reported once, leaves the state as it was, and the
// state cannot then be saved over the file.
class DamagedFile : public ::testing::Test {
protected:
    // One data folder for all cases of a test: making and removing folders is slow.
    TestApp app;

    // Tries the bytes over a scored state and checks the refusal, then tries to save that state.
    // After a failed read the save must be refused as well, or the state in memory would replace
    // the damaged file. The save adds its own message, so callers read the load's message as the
    // first text, not the last.
    void expectRefused(const QByteArray &bytes, const std::string &what, int session = 1)
    {
        // The prompter is shared by the cases of a test, and the count of one message below needs
        // a fresh start.
        app.prompter.clear();
        SessionState s = Sample({1, 2, 2, 2, 1}, session);
        s.CurSection = 1;
        BuildResultsFileName(s);
        WriteBytes(ResultsFilePath(s), bytes);
        EXPECT_FALSE(LoadResultsFile(s)) << what;
        EXPECT_EQ(s.FileReadError, -1) << what;
        EXPECT_EQ(s.MovementDesc, "Mitchell 2 tables") << what << ": state left as it was";
        EXPECT_EQ(s.TravScore(2, 2, 1), Value(-1100)) << what;
        ASSERT_EQ(app.prompter.texts().size(), 1) << what;
        EXPECT_TRUE(app.prompter.texts()[0].startsWith("ModTalvidor\r\n")) << what;
        EXPECT_TRUE(app.prompter.texts()[0].contains(ResultsFilePath(s))) << what;

        SaveResultsFile(s);
        EXPECT_EQ(s.SaveOK, 0) << what;
        EXPECT_EQ(ReadBytes(ResultsFilePath(s)), bytes) << what << ": the file is untouched";
        EXPECT_TRUE(app.prompter.lastText().startsWith("Results cannot be saved\nthe file ")) << what;
    }
};

TEST_F(DamagedFile, TruncatedAtEveryLine)
{
    for (const auto &g : kGoldens) {
        const QByteArray golden = ReadBytes(GoldenPath(g.file));
        // Splitting at the line feed leaves the carriage return on the pieces, hence its place in
        // the search text below.
        QList<QByteArray> lines = golden.split('\n');
        lines.removeLast();  // after the final line end
        // Files that end after the club names (items 19 and 20 are optional)
        // or after item 20 (no split records) are whole.
        int clubLine = lines.indexOf("Home Club\r");
        ASSERT_GT(clubLine, 0);
        // n is the number of lines kept: 0 is an empty file, and clubLine drops the Home Club line
        // itself, the last one the reader needs.
        for (int n = 0; n <= clubLine; ++n) {
            QByteArray cut;
            for (int i = 0; i < n; ++i)
                cut += lines[i] + '\n';
            expectRefused(cut, std::string(g.file) + " cut at line " + std::to_string(n), g.session);
            // An ASSERT inside expectRefused ends only that helper, so the loop has to stop
            // itself; otherwise one fault could repeat for hundreds of cuts.
            if (HasFailure())
                return;
        }
    }
}

TEST_F(DamagedFile, BadValuesAndCounts)
{
    const QStringList golden = DecodeText(ReadBytes(GoldenPath("pairs.TMx"))).split("\r\n");
    struct Case {
        const char *name;
        int line;
        const char *text;
    };
    // The counts line reads sets, boards per round, rows, tables and pairs, 3,2,3,3,6 in the
    // golden file. 20000 x 3 = 60,000 boards exceed 32,767 although both factors fit. Pair numbers
    // are checked without their sign, so -7 is refused with 6 pairs. Index 123 is pair 1's result:
    // 9 head lines, 54 for the travellers, 24 for names and 36 scores.
    const Case cases[] = {
        {"text where a count belongs", 4, "3,two,2,3,6"},
        {"count too large for 16 bits", 4, "3,99999,2,3,6"},
        {"counts far beyond the file", 4, "3000,3000,10,3,6"},
        {"boards beyond 16 bits", 4, "20000,3,20000,3,6"},
        {"tables beyond the pairs", 4, "3,3,2,30000,6"},
        {"negative count", 4, "3,-3,2,3,6"},
        {"sections beyond 26", 2, "27,1"},
        {"text where a date belongs", 3, "\"yesterday\""},
        {"text where a pair number belongs", 9, "\"N\""},
        {"huge split-record count", -2, "\"Weighted\",30000"},
        {"total beyond a 32-bit float", 123, "1e39,46.83333,\"1\",\"+3\""},
        // Readable, but what they say cannot be scored as the file stands.
        {"unknown scoring method", 7, "0,2,\"Xyzzy\",3"},
        {"winners neither 1 nor 2", 7, "0,9,\"Pairs\",3"},
        {"phantom beyond the pairs", 7, "7,2,\"Pairs\",3"},
        {"unknown teams method", 8, "\"Ann\",0,0,4,0,0"},
        {"unknown teams-of-eight method", 8, "\"Ann\",0,0,2,3,0"},
        {"pair number beyond the pairs", 10, "9999"},
        {"negative pair number beyond the pairs", 11, "-7"},
        {"split record for no board", -1, "9999,0,1,60,40,0,0,0,620,-100,0,0,0"},
        {"split record for no row", -1, "1,3,1,60,40,0,0,0,620,-100,0,0,0"},
        {"split record for no side", -1, "1,0,3,60,40,0,0,0,620,-100,0,0,0"},
    };
    for (const auto &c : cases) {
        QStringList lines = golden;
        int at = c.line;
        if (at < 0)
            at = lines.indexOf("\"Weighted\",2") + (at == -1 ? 1 : 0);
        lines[at] = c.text;
        expectRefused(EncodeText(lines.join("\r\n")), c.name);
    }
    // A section whose movement is not yet entered holds only its head: its
    // tables are checked as any section's are.
    for (const char *counts : {"0,0,0,6,4", "0,0,0,501,1002"}) {
        const QStringList head{"\"1.0\"", "New night", "1,1", "#2024-05-14#", counts, ""};
        expectRefused(EncodeText(head.join("\r\n")), std::string("no movement yet: ") + counts);
    }
}

// Numbers that the program makes whole numbers: a session-2 pair's session-1
// number is a 16-bit pair number, and a traveller score (or the code of an
// average or a split score) a whole number. One that cannot be held is a
// damaged field, however it is written.
TEST_F(DamagedFile, NumbersBeyondTheWholeNumbersTheyStandFor)
{
    struct Field {
        const char *name;
        const char *file;
        int session;
        int line;  // from 0: the header, the pair numbers of every row of every board, then ...
        const char *was;
        std::vector<const char *> refused;
        std::vector<const char *> read;
    };
    // The index counts the lines before the field: 9 of the head, then 6 boards x 3 rows x 3
    // numbers = 54. One more reaches session-2 pair 2, whose number is 6 + 1 - 2 = 5; in the pairs
    // file 12 players x 2 lines = 24 more reach the first score, at 87.
    const Field fields[] = {
        {"session-1 pair", "session2.TW2", 2, 9 + 6 * 3 * 3 + 1, "5",
         {"1e+87", "-1e+87", "2147483648", "-2147483649", "32768", "-32769", "\"1e+87\"", "\" 40000 \""},
         {"32767", "-32768", "\"none\"", "", "2.5"}},
        // ... the players' names and numbers, then the scores.
        // A score, or the code of an average or a split score, is kept in 16 bits.
        {"traveller score", "pairs.TMx", 1, 9 + 6 * 3 * 3 + 6 * 2 * 2, "0",
         {"1e+87", "-1e+87", "2147483648", "-2147483649", "1e308", "\"1e+87\"", "\"-3e9\"", "2147483647",
          "-2147483648", "32768", "-32769", "\"32768\""},
         {"32767", "-32768", "9103", "\"420\"", "#NULL#", ""}},
    };
    for (const Field &f : fields) {
        const QStringList golden = DecodeText(ReadBytes(GoldenPath(f.file))).split("\r\n");
        // Guards the arithmetic above: a file of another layout stops the test here and not with
        // puzzling messages later.
        ASSERT_EQ(golden[f.line], f.was) << f.name;
        for (const char *text : f.refused) {
            QStringList lines = golden;
            lines[f.line] = text;
            const std::string what = std::string(f.name) + " " + text;
            expectRefused(EncodeText(lines.join("\r\n")), what, f.session);
            const QString shown = app.prompter.texts().value(0);
            EXPECT_TRUE(shown.contains(QString("\r\nOverflow at line %1 in file").arg(f.line + 1)))
                << what << ": " << shown.toStdString();
            EXPECT_TRUE(shown.contains("\r\nError no. 6\r\n")) << what << ": " << shown.toStdString();
        }
        // At the edges, and a value that is no number at all, the file reads.
        for (const char *text : f.read) {
            QStringList lines = golden;
            lines[f.line] = text;
            SessionState s = Pointed(1, f.session);
            WriteBytes(ResultsFilePath(s), EncodeText(lines.join("\r\n")));
            EXPECT_TRUE(LoadResultsFile(s)) << f.name << " " << text;
        }
    }
}

// What no score cell, split-score record or adjustment can hold is a damaged
// file, told as such, and nothing is saved over it: texts that no number
// parser of ours should take ("nan", "inf", "0x7f"), numbers beyond the 16
// bits of a score and parts of scores.
TEST_F(DamagedFile, ImpossibleNumbersAreRefused)
{
    const QStringList golden = DecodeText(ReadBytes(GoldenPath("pairs.TMx"))).split("\r\n");
    const int score = 9 + 6 * 3 * 3 + 6 * 2 * 2;  // board 1, row 1, North-South
    const int split = golden.indexOf("\"Weighted\",2") + 1;
    const int pair = golden.indexOf("41.75,46.83333,\"1\",\"+3\"");
    ASSERT_EQ(golden[score], "0");
    ASSERT_GT(split, 0);
    ASSERT_GT(pair, 0);
    struct Case {
        int line;
        const char *text;
        int number;  // the error number the message gives
    };
    // The numbers separate the kinds of fault: 13 for something that is not a whole number, 6 for
    // a number too large for its type, 9 for a share that cannot be a percentage. 160 and -60 add
    // up to 100 and are still refused, so the shares are checked one by one. score + 5 is the
    // East-West score of row 3.
    const Case cases[] = {
        {score, "nan", 13},
        {score, "NaN", 13},
        {score, "inf", 13},
        {score, "-inf", 13},
        {score, "infinity", 13},
        {score, "0x7f", 13},
        {score, "&H7F", 13},
        {score, "\"nan\"", 13},
        {score, "\"no score\"", 13},
        {score, "#2024-05-14#", 13},
        {score, "420.5", 13},
        {score, "32768", 6},
        {score, "-32769", 6},
        {score + 5, "1e5", 6},
        // A split score's shares are percentages, its parts scores.
        {split, "1,0,1,nan,40,0,0,0,620,-100,0,0,0", 9},
        {split, "1,0,1,160,-60,0,0,0,620,-100,0,0,0", 9},
        {split, "1,0,1,1e39,40,0,0,0,620,-100,0,0,0", 9},
        {split, "1,0,1,60,40,0,0,0,inf,-100,0,0,0", 13},
        {split, "1,0,1,60,40,0,0,0,620,-100.5,0,0,0", 13},
        {split, "1,0,1,60,40,0,0,0,620,-100,0,0,32768", 6},
        // An adjustment joins the pair's total, a 32-bit float.
        {pair, "41.75,46.83333,\"1\",1e39", 6},
        {pair, "41.75,46.83333,\"1\",\"-1e39\"", 6},
    };
    for (const Case &c : cases) {
        QStringList lines = golden;
        lines[c.line] = c.text;
        const std::string what = std::to_string(c.line) + ": " + c.text;
        expectRefused(EncodeText(lines.join("\r\n")), what);
        const QString shown = app.prompter.texts().value(0);
        EXPECT_TRUE(shown.contains(QString(" at line %1 in file").arg(c.line + 1))) << what << ": " << shown.toStdString();
        EXPECT_TRUE(shown.contains(QString("\r\nError no. %1\r\n").arg(c.number))) << what << ": " << shown.toStdString();
    }
    // Written as the program writes them, the same values read.
    for (const char *text : {"-7600", "7600", "9001", "9003", "9100", "\" 420 \"", "1e3"}) {
        QStringList lines = golden;
        lines[score] = text;
        SessionState s = Pointed(1);
        WriteBytes(ResultsFilePath(s), EncodeText(lines.join("\r\n")));
        EXPECT_TRUE(LoadResultsFile(s)) << text;
    }
}

// The message names the file's line that holds the wrong item (counted from 1).
TEST_F(DamagedFile, MessageNamesTheLineOfTheWrongItem)
{
    const QStringList golden = DecodeText(ReadBytes(GoldenPath("pairs.TMx"))).split("\r\n");
    struct Case {
        int index;  // of the line replaced, from 0
        const char *text;
    };
    const Case cases[] = {
        {2, "27,1"},
        {3, "\"yesterday\""},
        {4, "3,two,2,3,6"},
        {4, "3,3,2,30000,6"},
        {123, "1e39,46.83333,\"1\",\"+3\""},
    };
    for (const auto &c : cases) {
        QStringList lines = golden;
        lines[c.index] = c.text;
        expectRefused(EncodeText(lines.join("\r\n")), c.text);
        const QString shown = app.prompter.texts().value(0);
        EXPECT_TRUE(shown.contains(QString(" at line %1 in file").arg(c.index + 1))) << shown.toStdString();
    }
}

TEST_F(DamagedFile, BinaryAndEmptyAndMissing)
{
    QByteArray binary;
    for (int i = 0; i < 4096; ++i)
        binary.append(static_cast<char>((i * 7919) & 0xFF));
    expectRefused(binary, "binary");
    expectRefused(QByteArray(), "empty");

    app.prompter.clear();
    // The cases of this class write their files for section 1, so section 4 has none and the load
    // fails on a missing file.
    SessionState s = Pointed(4);
    EXPECT_FALSE(LoadResultsFile(s));
    EXPECT_TRUE(app.prompter.lastText().contains("File not found"));
    SaveResultsFile(s);
    EXPECT_FALSE(QFileInfo::exists(ResultsFilePath(s))) << "a section that was not read is not written";
}

TEST(ResultsFile, GoodLoadAfterAFailureAllowsSavingAgain)
{
    TestApp app;
    SessionState s = Pointed(2);
    // There is no file yet, so the load fails and sets LoadIncomplete; the successful load further
    // down has to clear it before the save can go through.
    EXPECT_FALSE(LoadResultsFile(s));
    EXPECT_TRUE(s.LoadIncomplete);
    WriteBytes(ResultsFilePath(s), ReadBytes(GoldenPath("pairs.TMx")));
    ASSERT_TRUE(LoadResultsFile(s));
    EXPECT_FALSE(s.LoadIncomplete);
    SaveResultsFile(s);
    EXPECT_EQ(s.SaveOK, -1);
}

TEST(ResultsFile, NewSectionAfterAFailureCanBeSaved)
{
    TestApp app;
    SessionState s = Pointed(3);
    EXPECT_FALSE(LoadResultsFile(s));
    // The set-up of a new section shapes fresh arrays and saves them.
    s.NumSets = 0;
    // Shaping fresh arrays ends the hold left by the failed load: without this set-up the save is
    // refused, as the missing-file check of DamagedFile shows.
    s.DimSessionArrays();
    SaveResultsFile(s);
    EXPECT_EQ(s.SaveOK, -1);
    EXPECT_TRUE(QFileInfo::exists(ResultsFilePath(s)));
}

TEST(ResultsFile, UnknownItemsAfterTheLastAreIgnored)
{
    TestApp app;
    SessionState s = Pointed();
    // The teams file ends with the hand-record name, so the extra line stands where the split
    // records would begin and must not be taken for them.
    QByteArray bytes = ReadBytes(GoldenPath("teams.TMx")) + "\"Future\",1,2\r\n";
    WriteBytes(ResultsFilePath(s), bytes);
    EXPECT_TRUE(LoadResultsFile(s));
    EXPECT_EQ(s.WeightedCount, 0);
}
