// The import of an event scored by Ecats from its three tab-separated files:
// pairs and phantom, adjusted scores, contracts and results, strata, the
// line-break repair, and failures that leave the open session as it was.
#include "ebufixture.h"

#include "ebu/ecatsimport.h"
#include "engine/resultsfile.h"

#include <QDir>
#include <QFileInfo>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with a macro of its own, while Clang answers through
// __has_feature.
#define TALVIDOR_UNDER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The test is nested because a compiler without __has_feature could not parse the call if it stood
// in the same condition.
#define TALVIDOR_UNDER_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef TALVIDOR_UNDER_ADDRESS_SANITIZER
// Defining the macro as 0 gives it a value either way, so the code below can use it in a plain
// #if.
#define TALVIDOR_UNDER_ADDRESS_SANITIZER 0
#endif

namespace {

// Each test writes the C (event), P (pairs) and R (results) files to an export folder and runs
// import() on the fixture's session, which starts as the only section of its day. Most tests call
// standardFiles() and then overwrite one file with the fault or the limit under test. A successful
// import adds a section and saves it; a refused one must leave the session unchanged and no
// results folder behind.
class Ecats : public EbuTest {
protected:
    void SetUp() override
    {
        EbuTest::SetUp();
        folder = app.dataFolder() + "/export";
        QDir().mkpath(folder);
        session.NumSections = 1;
        session.CurSection = 1;
        session.SessionTitle = "Open session";
        session.SessionDate = QDate(2026, 11, 28);
    }
    // Writes a tab-separated file; `lineEnd` "\r\n" or "\n".
    void file(const QString &name, const QList<QStringList> &lines, const QByteArray &lineEnd = "\r\n")
    {
        // Opening for writing empties the file, so writing the same name again replaces it. Text
        // mode is not set, so the line ends reach the disk exactly as given.
        QFile f(folder + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (const QStringList &l : lines)
            f.write(l.join('\t').toLatin1() + lineEnd);
    }
    // A C line of `fields` fields (the last one is never read).
    QStringList eventLine(int fields = 20)
    {
        // The indexes are one less than the field numbers in the import's messages: the boards in
        // l[2] are reported as field 3.
        QStringList l(fields);
        l[1] = "0";
        l[2] = "4";
        l[3] = "2";
        l[16] = "28/11/2026";
        l[17] = "Ecats heat";
        // An 18-field line ends at index 17, so setting the section name there would run past the
        // list.
        if (fields >= 20)
            l[18] = "Green";
        return l;
    }
    QStringList pairLine(int pair, const QString &first, const QString &stratum = "")
    {
        // The pair number is field 3 in messages. The two names are at 4 and 5, and the stratum
        // letter, empty unless a test gives one, is at 9.
        QStringList l(11);
        l[2] = QString::number(pair);
        l[4] = first;
        l[5] = "Partner" + QString::number(pair);
        l[7] = QString::number(1000 + pair);
        l[8] = "";
        l[9] = stratum;
        return l;
    }
    QStringList resultLine(int board, int ns, int ew, const QString &nsScore, const QString &ewScore,
                           const QString &contract = "", const QString &tricks = "", const QString &by = "",
                           const QString &adjusted = "")
    {
        // In messages the board is field 4, the pairs are fields 5 and 6, and the scores are
        // fields 7 and 8. Usually only one side's score is filled in, and the import works out the
        // other.
        QStringList l(19);
        l[3] = QString::number(board);
        l[4] = QString::number(ns);
        l[5] = QString::number(ew);
        l[6] = nsScore;
        l[7] = ewScore;
        l[9] = contract;
        l[10] = tricks;
        l[11] = by;
        l[14] = adjusted;
        return l;
    }
    void standardFiles(int pairs = 13)
    {
        file("C28Nov.txt", {eventLine()});
        QList<QStringList> p;
        // The default of 13 is odd, so the import has to add a phantom pair.
        for (int n = 1; n <= pairs; ++n)
            p << pairLine(n, "Player" + QString::number(n));
        file("P28Nov.txt", p);
        // The five results cover a contract made exactly, one that goes down with the score on the
        // E-W side, an adjustment with no scores, an overtrick, and an adjustment beside two zero
        // scores.
        file("R28Nov.txt", {resultLine(1, 1, 8, "420", "", "4 S", "10", "N"),
                            resultLine(1, 2, 9, "", "50", "4 S", "8", "S"),
                            resultLine(1, 3, 10, "", "", "", "", "", "A4060"),
                            resultLine(2, 1, 8, "450", "", "4 S", "11", "N"),
                            resultLine(2, 2, 9, "0", "0", "", "", "", "A4250")});
    }
    int import(const QString &dateGiven = QString())
    {
        // The callback stands in for the file dialog. It answers the request for the C file, and
        // any other request gets `chosen`, which is empty unless a test sets it and then means
        // cancel. The P and R files are normally found beside the C file without asking.
        return ImportEcats(session, [this](const QString &proposed) {
            ++dialogs;
            return proposed == "C.txt" ? folder + "/C28Nov.txt" : chosen;
        }, dateGiven);
    }
    QString folder, chosen;
    int dialogs = 0;
};

}  // namespace

TEST_F(Ecats, ThirteenPairsGiveAPhantomAndTravellers)
{
    standardFiles();
    ASSERT_EQ(import(), 0) << app.prompter.texts().join("|").toStdString();
    // The 13 pairs are made up to 14 with the phantom as the last one, which gives 14 / 2 = 7
    // tables.
    EXPECT_EQ(session.NumPairs, 14);
    EXPECT_EQ(session.NumTables, 7);
    EXPECT_EQ(session.Phantom, 14);
    EXPECT_EQ(session.HalfTable, -1);
    EXPECT_EQ(session.PlayerNames(14, 1).toText(), "Phantom pair");
    // The session had one section, so the import becomes section 2 and the current one.
    EXPECT_EQ(session.NumSections, 2);
    EXPECT_EQ(session.CurSection, 2);
    EXPECT_EQ(session.SectionName[2], "Green");
    EXPECT_EQ(session.MovementDesc, "Imported from Ecats");
    EXPECT_EQ(session.SessionTitle, "Ecats heat");
    // Board 1 has three results and board 2 has two: the rows follow the fullest board, not the
    // seven tables.
    EXPECT_EQ(session.TravRows, 3);
    // Contracts without blanks, results against the level.
    EXPECT_EQ(session.TravText(1, 1, 0), "4S");
    // Four spades needs 6 + 4 = 10 tricks, so 10 tricks give "=", 11 give "+1" and 8 give "-2".
    EXPECT_EQ(session.TravText(1, 1, 2), "=");
    EXPECT_EQ(session.TravText(2, 1, 2), "+1");
    EXPECT_EQ(session.TravText(1, 2, 2), "-2");
    // Scores mirrored, averages from the percentages.
    EXPECT_EQ(session.TravScore(1, 1, 2).toDouble(), -420);
    // The file gives only 50 to E-W on this line, so the N-S side gets the negative of it.
    EXPECT_EQ(session.TravScore(1, 2, 1).toDouble(), -50);
    // A4060 holds two percentages, 40 for N-S and 60 for E-W, which become the codes 9001 and
    // 9003.
    EXPECT_EQ(session.TravScore(1, 3, 1).toDouble(), 9001);
    EXPECT_EQ(session.TravScore(1, 3, 2).toDouble(), 9003);
    // This line also has a score of 0 for both sides; the adjustment wins over them.
    EXPECT_EQ(session.TravScore(2, 2, 1).toDouble(), 9002);
    EXPECT_EQ(session.TravScore(2, 2, 2).toDouble(), 9002);
    // Saved, and it reads back.
    SessionState back;
    // Only the section and the date are set, enough to build the file name, so the values checked
    // afterwards come from the saved file.
    back.CurSection = 2;
    back.SessionDate = session.SessionDate;
    BuildResultsFileName(back);
    ASSERT_TRUE(LoadResultsFile(back));
    EXPECT_EQ(back.NumPairs, 14);
    EXPECT_EQ(back.TravText(2, 1, 2), "+1");
}

// Each side's two digits are judged on their own: 40 and 41 give 9001, 42 and 50 give 9002, and 51
// and 60 give 9003. A4151 and A4250 sit on either side of the two limits.
TEST_F(Ecats, PercentagesToAverages)
{
    const struct {
        const char *code;
        int ns, ew;
    } cases[] = {{"A4060", 9001, 9003}, {"A5050", 9002, 9002}, {"A4151", 9001, 9003}, {"A4250", 9002, 9002}};
    for (const auto &c : cases) {
        // A new session for each case keeps the sections and scores of the case before out of this
        // one.
        session = SessionState();
        session.NumSections = 1;
        file("C28Nov.txt", {eventLine()});
        file("P28Nov.txt", {pairLine(1, "A"), pairLine(2, "B")});
        file("R28Nov.txt", {resultLine(1, 1, 2, "", "", "", "", "", c.code)});
        ASSERT_EQ(import(), 0) << c.code;
        EXPECT_EQ(session.TravScore(1, 1, 1).toDouble(), c.ns) << c.code;
        EXPECT_EQ(session.TravScore(1, 1, 2).toDouble(), c.ew) << c.code;
    }
}

TEST_F(Ecats, StrataOnlyForAnAffiliatedClub)
{
    file("C28Nov.txt", {eventLine()});
    file("P28Nov.txt", {pairLine(1, "A", "A"), pairLine(2, "B", "C")});
    file("R28Nov.txt", {resultLine(1, 1, 2, "100", "")});
    Options().Affiliated = -1;
    ASSERT_EQ(import(), 0);
    EXPECT_EQ(session.Stratified, -1);
    EXPECT_EQ(session.NumStrata, 3);
    // Letters count from 0, so A is 0 and C is 2. That makes three strata, although no pair is in
    // B.
    EXPECT_EQ(session.PairStratum(2), 2);
    // The session is replaced so that the strata of the first import cannot carry over into the
    // second, where the same files must give none.
    session = SessionState();
    session.NumSections = 1;
    Options().Affiliated = 0;
    ASSERT_EQ(import(), 0);
    EXPECT_EQ(session.Stratified, 0);
    EXPECT_EQ(session.PairStratum(2), 0);
}

TEST_F(Ecats, BareLineFeedsAreRepairedKeepingEveryLineAndEveryBackup)
{
    file("C28Nov.txt", {eventLine()});
    // Only the P file has bare line feeds, so it is the only one to be repaired.
    file("P28Nov.txt", {pairLine(1, "A"), pairLine(2, "B"), pairLine(3, "C"), pairLine(4, "D")}, "\n");
    file("R28Nov.txt", {resultLine(1, 1, 3, "420", "")});
    // The name the backup would normally take is already in use, so the repair has to move on to
    // P28Nov.txtX2 and leave this file's content alone.
    QFile old(folder + "/P28Nov.txtX");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an earlier backup");
    old.close();
    ASSERT_EQ(import(), 0) << app.prompter.texts().join("|").toStdString();
    EXPECT_EQ(session.NumPairs, 4);  // every line read
    EXPECT_TRUE(app.prompter.texts().contains("Attempting to repair " + folder + "/P28Nov.txt\r\nThe file has been renamed " +
                                              folder + "/P28Nov.txtX2"));
    QFile kept(folder + "/P28Nov.txtX");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "an earlier backup");
    QFile repaired(folder + "/P28Nov.txt");
    ASSERT_TRUE(repaired.open(QIODevice::ReadOnly));
    // One proper line end for each of the four pair lines: none lost and none doubled.
    EXPECT_EQ(repaired.readAll().count("\r\n"), 4);
}

TEST_F(Ecats, FailuresLeaveTheOpenSessionAsItWas)
{
    standardFiles();
    file("C28Nov.txt", {eventLine(18)});  // F - 2 = 16
    // A full copy is taken before the import, to compare with afterwards.
    const SessionState before = session;
    EXPECT_EQ(import(), -1);
    EXPECT_EQ(app.prompter.lastText(), "Unable to import Ecats files\r\nError reading file " + folder +
                                           "/C28Nov.txt\r\n- needs at least 17 fields\r\n");
    EXPECT_EQ(session.NumSections, before.NumSections);
    EXPECT_EQ(session.SessionTitle, before.SessionTitle);

    // A result for a board the event does not have.
    standardFiles();
    // The C and P files are good this time, so the failure comes only after both have been read.
    // The pair count checked below shows that nothing read from them reached the session.
    file("R28Nov.txt", {resultLine(9, 1, 8, "420", "")});
    EXPECT_EQ(import(), -1);
    EXPECT_EQ(app.prompter.lastText(), "Unable to import Ecats files\r\nError reading file " + folder +
                                           "/R28Nov.txt\r\nLine 1, field 4: board 9 is not one of the event's 4 boards");
    EXPECT_EQ(session.NumSections, 1);
    EXPECT_EQ(session.NumPairs, before.NumPairs);
}

// A score a traveller cannot hold (it keeps scores in 16 bits) is refused, so
// that no section is saved that could not be read again; the largest one a
// traveller holds is imported and reads back.
TEST_F(Ecats, AScoreNoTravellerHoldsIsRefused)
{
    // The range is -32768 to 32767, so 32768 and -32769 are the first values outside it. 1e9 does
    // count as a number and is refused for its size, and the message quotes it as it was written.
    for (const char *score : {"40000", "-32769", "32768", "1e9"}) {
        standardFiles();
        file("R28Nov.txt", {resultLine(1, 1, 8, score, "", "4 S", "10", "N")});
        app.prompter.clear();
        EXPECT_EQ(import(), -1) << score;
        EXPECT_EQ(app.prompter.lastText(), "Unable to import Ecats files\r\nError reading file " + folder +
                                               "/R28Nov.txt\r\nLine 1, field 7: the score " + score +
                                               " is too large for a traveller")
            << score;
        EXPECT_EQ(session.NumSections, 1) << score;
        // Not even the year's results folder may have been made, so the refusal has to come before
        // the save starts.
        EXPECT_FALSE(QFileInfo::exists(app.dataFolder() + "/RES2026")) << score;
    }
    standardFiles();
    file("R28Nov.txt", {resultLine(1, 1, 8, "", "32767", "4 S", "10", "N")});
    ASSERT_EQ(import(), 0) << app.prompter.lastText().toStdString();
    SessionState back;
    back.SessionDate = session.SessionDate;
    // The new section is the last one, so the section count is also its number.
    back.CurSection = session.NumSections;
    BuildResultsFileName(back);
    ASSERT_TRUE(LoadResultsFile(back)) << app.prompter.lastText().toStdString();
    EXPECT_EQ(back.TravScore(1, 1, 2), Value(32767));
    // The largest E-W score has to fit on the other side as well, where it is held as its
    // negative.
    EXPECT_EQ(back.TravScore(1, 1, 1), Value(-32767));
}

// A damaged export file is refused naming the file, the line and the field
// and what is wrong there; nothing is saved.
TEST_F(Ecats, ADamagedResultsFileIsRefusedNamingLineAndField)
{
    QList<QStringList> eightOnBoardOne;
    for (int n = 1; n <= 8; ++n)
        eightOnBoardOne << resultLine(1, n, 14 - n, "100", "");
    QStringList hundredBoards = eventLine();
    hundredBoards[2] = "100";
    // Each case replaces a single file, and its detail text names the line and the field, counted
    // from 1, where the import has to stop.
    const struct {
        const char *name;
        QString file;
        QList<QStringList> lines;
        QString detail;
    } cases[] = {
        {"a board the event lacks", "R28Nov.txt", {resultLine(1, 1, 8, "420", ""), resultLine(9, 1, 8, "420", "")},
         "Line 2, field 4: board 9 is not one of the event's 4 boards"},
        {"more results than tables", "R28Nov.txt", eightOnBoardOne,
         "Line 8, field 4: board 1 has more results than the 7 tables can play"},
        {"a 23-digit score", "R28Nov.txt", {resultLine(1, 1, 8, "12345678901234567890123", "")},
         "Line 1, field 7: 12345678901234567890123 is too large"},
        {"a score that is no number", "R28Nov.txt", {resultLine(1, 1, 8, "", "4x0")},
         "Line 1, field 8: \"4x0\" is not a number"},
        {"a pair the event lacks", "R28Nov.txt", {resultLine(1, 1, 20, "100", "")},
         "Line 1, field 6: pair 20 is not one of the event's 14 pairs"},
        {"more boards than a section takes", "C28Nov.txt", {hundredBoards},
         "Line 1, field 3: the event has 100 boards: a section can have at most 99"},
        {"a pair number no section takes", "P28Nov.txt", {pairLine(1, "Ann"), pairLine(129, "Bob")},
         "Line 2, field 3: pair number 129: a section can have at most 128 pairs"},
    };
    for (const auto &c : cases) {
        // All three files are written afresh, which removes the damage of the case before.
        standardFiles();
        file(c.file, c.lines);
        app.prompter.clear();
        EXPECT_EQ(import(), -1) << c.name;
        EXPECT_EQ(app.prompter.lastText(),
                  "Unable to import Ecats files\r\nError reading file " + folder + "/" + c.file + "\r\n" + c.detail)
            << c.name;
        // The session is not reset between cases, so a single wrongly accepted case would also
        // show up in the ones after it.
        EXPECT_EQ(session.NumSections, 1) << c.name;
        EXPECT_FALSE(QFileInfo::exists(app.dataFolder() + "/RES2026")) << c.name;
    }
}

// A results file cut short (16 of its 32 results: boards 5 to 8 lost) is
// told, how many results and which boards, before anything is saved; the
// director may refuse it or import it as it is.
TEST_F(Ecats, AResultsFileCutShortIsToldBeforeAnythingIsSaved)
{
    QStringList event = eventLine();
    // Eight boards at the four tables of eight pairs make the 32 results the import expects.
    event[2] = "8";
    file("C28Nov.txt", {event});
    QList<QStringList> p;
    for (int n = 1; n <= 8; ++n)
        p << pairLine(n, "Player" + QString::number(n));
    file("P28Nov.txt", p);
    QList<QStringList> r;
    // Four boards with four results each make 16, so boards 5 to 8 have none at all.
    for (int b = 1; b <= 4; ++b)
        for (int table = 1; table <= 4; ++table)
            r << resultLine(b, table, 4 + table, "110", "", "2 S", "8", "N");
    file("R28Nov.txt", r);
    const QString told = "The file " + folder + "/R28Nov.txt holds 16 results where 32 are expected\r\n"
                         "Boards short of results: 5, 6, 7, 8\r\n\r\nDo you want to import it as it is?";
    app.prompter.answer(Answer::OK);  // the opening notice
    // The answers are used in the order given, so No goes to the question about the missing
    // results.
    app.prompter.answer(Answer::No);
    EXPECT_EQ(import(), -1);
    EXPECT_EQ(app.prompter.lastText(), told);
    EXPECT_EQ(session.NumSections, 1);
    EXPECT_FALSE(QFileInfo::exists(app.dataFolder() + "/RES2026"));

    app.prompter.clear();
    app.prompter.answer(Answer::OK);
    app.prompter.answer(Answer::Yes);
    ASSERT_EQ(import(), 0);
    EXPECT_EQ(app.prompter.lastText(), told);
    EXPECT_EQ(session.NumSections, 2);
    // The event keeps its eight boards although results came in for only four.
    EXPECT_EQ(session.NumBoards, 8);

    // A whole file asks nothing.
    for (int b = 5; b <= 8; ++b)
        for (int table = 1; table <= 4; ++table)
            r << resultLine(b, table, 4 + table, "110", "", "2 S", "8", "N");
    // The list still holds the first 16 results, and with the 16 just added the file has all 32.
    file("R28Nov.txt", r);
    app.prompter.clear();
    ASSERT_EQ(import(), 0);
    // The word occurs in the question about missing results, so its absence shows that the
    // question was not asked.
    EXPECT_FALSE(app.prompter.texts().join("|").contains("expected"));
}

// An event larger than a section can be (more boards than the traveller takes,
// more pairs than a movement seats) is refused before anything is sized,
// naming the file and the value.
TEST_F(Ecats, AnEventLargerThanASectionIsRefusedNamingFileAndValue)
{
    // A section takes at most 99 boards and 128 pairs. Each limit is tried just beyond, with 100
    // and 129, and far beyond, while the other value stays within bounds so that only one refusal
    // can apply.
    struct Case {
        const char *name;
        int boards;
        int pair;
        QString file;
        QString detail;
    } cases[] = {
        {"boards", 32767, 13, "C28Nov.txt", "Line 1, field 3: the event has 32767 boards: a section can have at most 99"},
        {"one board too many", 100, 13, "C28Nov.txt", "Line 1, field 3: the event has 100 boards: a section can have at most 99"},
        {"pairs", 4, 1000, "P28Nov.txt", "Line 2, field 3: pair number 1000: a section can have at most 128 pairs"},
        {"one pair too many", 4, 129, "P28Nov.txt", "Line 2, field 3: pair number 129: a section can have at most 128 pairs"},
    };
    for (const auto &c : cases) {
        standardFiles();
        QStringList event = eventLine();
        event[2] = QString::number(c.boards);
        file("C28Nov.txt", {event});
        file("P28Nov.txt", {pairLine(1, "Ann"), pairLine(c.pair, "Bob")});
        app.prompter.clear();
        const SessionState before = session;
        EXPECT_EQ(import(), -1) << c.name;
        EXPECT_EQ(app.prompter.lastText(),
                  "Unable to import Ecats files\r\nError reading file " + folder + "/" + c.file + "\r\n" + c.detail)
            << c.name;
        EXPECT_EQ(session.NumSections, before.NumSections) << c.name;
        EXPECT_FALSE(QFileInfo::exists(app.dataFolder() + "/RES2026")) << c.name;
    }
    // The largest section imports.
    standardFiles();
    QStringList event = eventLine();
    event[2] = "99";
    event[3] = "3";
    file("C28Nov.txt", {event});
    file("P28Nov.txt", {pairLine(1, "Ann"), pairLine(128, "Bob")});
    ASSERT_EQ(import(), 0) << app.prompter.lastText().toStdString();
    EXPECT_EQ(session.NumBoards, 99);
    // The P file has only two lines, so the highest pair number sets the size, not the number of
    // lines: 128 pairs make 64 tables.
    EXPECT_EQ(session.NumPairs, 128);
    EXPECT_EQ(session.NumTables, 64);
}

// The huge event of three small files ends with its message in a process that
// may use no more than 2 GB of memory (a sanitizer's own maps need more, so
// there the limit is left out).
TEST_F(Ecats, AHugeEventEndsWithAMessageWithinTwoGigabytes)
{
    // In this style the child process starts the test program again and runs this test up to the
    // EXPECT_EXIT, so the memory limit is set in the child and the remaining tests are not bound
    // by it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    standardFiles();
    QStringList event = eventLine();
    event[2] = "32767";
    file("C28Nov.txt", {event});
    // The pair number is too large as well, but the message has to be about the boards, because
    // the C file is checked first.
    file("P28Nov.txt", {pairLine(1, "Ann"), pairLine(1000, "Bob")});
    file("R28Nov.txt", {resultLine(1, 1, 2, "420", "")});
    auto importWithinTwoGigabytes = [this] {
#if !TALVIDOR_UNDER_ADDRESS_SANITIZER
        // The cast comes before the shift because 2 << 30 does not fit in a 32-bit int.
        const rlim_t twoGigabytes = rlim_t(2) << 30;
        const rlimit limit{twoGigabytes, twoGigabytes};
        // Exit code 2 tells a limit that could not be set from code 1, a wrong outcome of the
        // import.
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            _exit(2);
#endif
        const int result = import();
        const QString shown = app.prompter.lastText();
        // EXPECT_EXIT compares its pattern with what the child writes to stderr, so the message is
        // sent there, with its line breaks replaced to keep it on one line.
        fprintf(stderr, "%s\n", qPrintable(QString(shown).replace("\r\n", " | ")));
        // The child has to end itself here, as returning from the statement would fail the test.
        // Code 0 needs the refusal together with both the value and the file name in the message.
        _exit(result == -1 && shown.contains("32767") && shown.contains("C28Nov.txt") ? 0 : 1);
    };
    EXPECT_EXIT(importWithinTwoGigabytes(),
        ::testing::ExitedWithCode(0), "Line 1, field 3: the event has 32767 boards");
}

TEST_F(Ecats, MissingPairsFileIsAskedForAndCancelEndsQuietly)
{
    standardFiles();
    QFile::remove(folder + "/P28Nov.txt");
    chosen.clear();  // the user cancels
    EXPECT_EQ(import(), -1);
    EXPECT_EQ(app.prompter.lastText(), "Cannot find the file " + folder + "/P28Nov.txt\r\nPlease open the P file");
    // One dialog for the C file and one for the P file: after the cancel the R file is not asked
    // for, and no failure message follows the request.
    EXPECT_EQ(dialogs, 2);
}

TEST_F(Ecats, AGivenDateKeepsTheSessionsDate)
{
    standardFiles();
    ASSERT_EQ(import("given"), 0);
    EXPECT_EQ(session.SessionDate, QDate(2026, 11, 28));
}

TEST_F(Ecats, AddedToAStoredSessionItsFirstSectionListsTheNewOne)
{
    standardFiles();
    session.NumTables = 3;
    session.NumPairs = 6;
    session.NumBoards = 2;
    session.BoardsPerRound = 1;
    session.NumSets = 2;
    session.TravRows = 3;
    session.NumRounds = 2;
    // The arrays are sized from the counts set above, so those have to be in place first.
    session.DimSessionArrays();
    BuildResultsFileName(session);
    SaveResultsFile(session);
    // The first section has to be on disk before the import, because its file is what the import
    // must update.
    ASSERT_EQ(session.SaveOK, -1);
    int shown = 0;
    // ImportEcats is called directly because import() does not pass the fourth argument, the
    // callback that is shown the details of the event.
    const int result = ImportEcats(session, [this](const QString &proposed) {
        return proposed == "C.txt" ? folder + "/C28Nov.txt" : QString();
    }, QString(), [&](SessionState &, const QStringList &details) {
        ++shown;
        // The details describe the imported event with its 7 tables, not the stored section with
        // 3.
        EXPECT_EQ(details.value(3), "7 tables");
        // With 1 returned the import goes ahead and ends with 0.
        return 1;
    });
    ASSERT_EQ(result, 0) << app.prompter.texts().join("|").toStdString();
    EXPECT_EQ(shown, 1);
    // Section 1 is read back from its file into a new state, so the check shows that the stored
    // file was updated, not just the session in memory.
    SessionState first;
    first.CurSection = 1;
    first.SessionDate = session.SessionDate;
    BuildResultsFileName(first);
    ASSERT_TRUE(LoadResultsFile(first));
    EXPECT_EQ(first.NumSections, 2);
    EXPECT_EQ(first.SectionName[2], "Green");
}
