// Loading a hand-record file by its extension, and the Duplimate reader.
#include "hands/dlmreader.h"
#include "hands/handrecords.h"

#include "handstestutil.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Twenty-six letters from a to p: LinesAsTheyCome expects a line with fewer letters, or with one
// beyond p, to be refused.
const QString kSuitsDeal = QStringLiteral("aaaaaabffffffkkkkkklpppppp");

// A Duplimate file as the dealing machine's software writes it, boards 1 to n.
QByteArray Dlm(int boards, int toBoard)
{
    // The limit is given apart from the number of board lines, so a test can set it below what the
    // file holds, as Dlm(24, 20), or above, as Dlm(24, 32).
    QByteArray t = "[Document]\r\nHeadline=Club boards\r\nStatus=Sealed\r\nDuplicates=1\r\nFrom board=1\r\n"
                   "To board=" + QByteArray::number(toBoard) + "\r\n";
    for (int b = 1; b <= boards; ++b) {
        QByteArray deal = kSuitsDeal.toLatin1();
        // Makes neighbouring deals differ. The remainder keeps the letter within a to p: board 15
        // gives p and board 16 starts again at a.
        deal[0] = static_cast<char>('a' + b % 16);
        t += "Board " + QByteArray::number(b) + "=" + deal + "\r\n";
    }
    // The same checksum whatever the deals; the tests expect files with it to load, so a changed
    // deal needs no new figure.
    return t + "Checksum=123456\r\n";
}

}  // namespace

TEST(OpenHandRecords, ExtensionChoosesTheReaderInAnyCase)
{
    HandsTestApp app;
    SessionState s = SessionOf(24, 4);
    for (const char *name : {"a.DLM", "b.Dlm", "c.dlm"}) {
        s.HandFile = app.write(name, Dlm(3, 3));
        // Cleared each time, so that the -1 below must come from this file and not from the one
        // before.
        s.HandsLoaded = 0;
        OpenHandRecords(s, s.HandFile);
        EXPECT_EQ(s.HandsLoaded, -1) << name;
        EXPECT_EQ(HandsUpperBound(s), 3) << name;
    }
    EXPECT_TRUE(app.prompter.shown.empty());
}

TEST(OpenHandRecords, AnotherExtensionEmptiesTheTableAndKeepsHandsLoaded)
{
    HandsTestApp app;
    SessionState s = SessionOf(24, 4);
    // Only board 5 is given, yet the upper bound becomes 5: it is the highest board number, not a
    // count of deals. The score line sets OptimumLoaded, so the next load has something to clear.
    s.HandFile = app.write("hands.pbn", "[Board \"5\"]\n[Deal \"N:... ... ... ...\"]\n[OptimumScore \"NS 50\"]\n");
    OpenHandRecords(s, s.HandFile);
    ASSERT_EQ(HandsUpperBound(s), 5);
    ASSERT_EQ(s.OptimumLoaded, -1);

    // The content is a valid Duplimate line, which shows that the extension alone decides.
    s.HandFile = app.write("hands.txt", "Board 1=" + kSuitsDeal.toLatin1() + "\r\n");
    OpenHandRecords(s, s.HandFile);
    EXPECT_EQ(s.HandsLoaded, -1);  // as it was
    EXPECT_EQ(HandsUpperBound(s), 1);
    EXPECT_EQ(s.Hands[0].Deal, "");
    EXPECT_EQ(s.Hands[1].Deal, "");
    EXPECT_EQ(s.OptimumLoaded, 0);
    EXPECT_EQ(s.DDLoaded, 0);
    EXPECT_EQ(app.prompter.lastText(),
              "File /res/RES2024/0507S1.TMx\r\nUnkown file format for hands record file -\r\n" + s.HandFile);

    // Not told while the session loader reopens the file.
    app.prompter.clear();
    s.QuietHandLoad = -1;
    OpenHandRecords(s, s.HandFile);
    EXPECT_TRUE(app.prompter.shown.empty());
}

TEST(OpenHandRecords, MissingFile)
{
    HandsTestApp app;
    SessionState s = SessionOf(24, 4);
    // Set beforehand to show that a missing file clears the flag, unlike an unknown extension,
    // which leaves it alone.
    s.HandsLoaded = -1;
    s.HandFile = app.dataFolder() + "/gone.pbn";
    OpenHandRecords(s, s.HandFile);
    EXPECT_EQ(s.HandsLoaded, 0);
    EXPECT_EQ(HandsUpperBound(s), 1);
    EXPECT_EQ(app.prompter.lastText(),
              "File /res/RES2024/0507S1.TMx - the hands record file " + s.HandFile + " does not exist");

    // Reopening a session whose file has gone shows nothing.
    app.prompter.clear();
    s.HandsLoaded = -1;
    s.QuietHandLoad = -1;
    OpenHandRecords(s, s.HandFile);
    EXPECT_EQ(s.HandsLoaded, 0);
    EXPECT_TRUE(app.prompter.shown.empty());
}

TEST(OpenHandRecords, APathWrittenOnAnotherMachineIsFoundByItsName)
{
    HandsTestApp app;
    SessionState s = SessionOf(24, 4);
    const QString folder = app.dataFolder() + "/Dealer/";
    QDir().mkpath(folder);
    QFile f(folder + "240507.DLM");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Dlm(2, 2));
    // Closed before the load, so that the bytes are on disk when the reader opens the file.
    f.close();
    Options().DuplimateFolder = folder;
    // The stored path has backslashes and a lower-case extension. Its last part is looked up in
    // the Duplimate folder without regard to case, and the name comes back as the disk spells it.
    s.HandFile = "C:\\Dealer\\240507.dlm";
    EXPECT_EQ(ResolveHandFile(s.HandFile), folder + "240507.DLM");
    OpenHandRecords(s, s.HandFile);
    EXPECT_EQ(s.HandsLoaded, -1);
    EXPECT_EQ(HandsUpperBound(s), 2);
    // None of these ends in a usable file name, so the result must be empty and not the folder
    // itself.
    for (const QString bad : {QString("C:\\Dealer\\"), QString(".."), QString()})
        EXPECT_EQ(ResolveHandFile(bad), "") << bad.toStdString();
}

TEST(DlmReader, ToBoardLowersTheLimit)
{
    std::vector<DealRecord> hands(2);
    // The limit goes in as the session's boards and comes out as the lower of that and the file's
    // "To board": 24 and 20 give 20, and 16 and 32 below give 16. The table has one more record,
    // for the unused board 0.
    int played = 24;
    DlmReader r;
    ASSERT_TRUE(r.read(Dlm(24, 20), hands, played));
    EXPECT_EQ(played, 20);
    EXPECT_EQ(hands.size(), 21u);  // boards 21 to 24 not read
    EXPECT_EQ(hands[20].Deal.size(), 26);

    // A limit above the session's boards changes nothing; a board line above
    // them ends the reading.
    hands.assign(2, {});
    played = 16;
    ASSERT_TRUE(r.read(Dlm(24, 32), hands, played));
    EXPECT_EQ(played, 16);
    EXPECT_EQ(hands.size(), 17u);
}

// A line starting with "board" in either case must parse completely or the whole read fails, which
// is why "Boards=24" is an error. With a blank in front the line is passed over instead. The
// letters are checked for number and range, not for how many cards a player gets.
TEST(DlmReader, LinesAsTheyCome)
{
    struct Case {
        const char *name;
        QByteArray line;
        bool complete;
        int board;  // the board stored, 0 for none
    };
    const Case cases[] = {
        {"upper-case letters", "BOARD 3=" + kSuitsDeal.toUpper().toLatin1(), true, 3},
        {"blanks before the number", "Board    7=" + kSuitsDeal.toLatin1() + " trailing", true, 7},
        {"blank before the word", " Board 4=" + kSuitsDeal.toLatin1(), true, 0},
        {"one player holding too many cards", "Board 2=aaaaaaaaaaaaaaaaaaaaaaaaaa", true, 2},
        {"25 letters", "Board 5=" + kSuitsDeal.left(25).toLatin1(), false, 0},
        {"letter beyond p", "Board 5=" + kSuitsDeal.left(25).toLatin1() + "q", false, 0},
        {"board 0", "Board 0=" + kSuitsDeal.toLatin1(), false, 0},
        {"a longer word", "Boards=24", false, 0},
    };
    for (const Case &c : cases) {
        std::vector<DealRecord> hands(2);
        int played = 24;
        DlmReader r;
        const QByteArray text = "[Document]\r\nBoard 1=" + kSuitsDeal.toLatin1() + "\r\n" + c.line + "\r\n";
        EXPECT_EQ(r.read(text, hands, played), c.complete) << c.name;
        // Board 1 comes first in each text and must survive a failure on the line after it.
        EXPECT_EQ(hands[1].Deal, kSuitsDeal) << c.name;
        if (c.board > 0) {
            // Stops the test before the next line could index past the end of the table.
            ASSERT_GT(hands.size(), static_cast<std::size_t>(c.board)) << c.name;
            EXPECT_EQ(hands[static_cast<std::size_t>(c.board)].Deal.size(), 26) << c.name;
        } else {
            EXPECT_EQ(hands.size(), 2u) << c.name;
        }
        if (!c.complete)
            EXPECT_EQ(r.badText(), QString::fromLatin1(c.line).toLower()) << c.name;
    }
}

TEST(DlmReader, ThroughOpenHandRecords)
{
    HandsTestApp app;
    SessionState s = SessionOf(24, 4);
    s.HandSource = "D4";
    s.HandFile = app.write("0507.dlm", Dlm(24, 20));
    OpenHandRecords(s, s.HandFile);
    EXPECT_EQ(s.HandsLoaded, -1);
    // The file's limit of 20 reaches the session as its number of boards played.
    EXPECT_EQ(s.BoardsPlayed, 20);
    EXPECT_EQ(HandsUpperBound(s), 20);
    EXPECT_EQ(s.DDLoaded, 0);
    EXPECT_EQ(s.HandSource, "D4");  // left as it was
    EXPECT_TRUE(app.prompter.shown.empty());

    // The bad line stands between two good ones: board 1 is kept and board 3 is not reached. The
    // table is thus not empty after a failure, and HandsLoaded is what tells that the records are
    // not in use.
    s.HandFile = app.write("bad.dlm", "Board 1=" + kSuitsDeal.toLatin1() + "\r\nBoard 2=abc\r\nBoard 3=" +
                                          kSuitsDeal.toLatin1() + "\r\n");
    OpenHandRecords(s, s.HandFile);
    EXPECT_EQ(s.HandsLoaded, 0);
    EXPECT_EQ(app.prompter.lastText(),
              "Cannot read the file " + s.HandFile + "\r\nThe following line is not valid\r\nboard 2=abc");
    EXPECT_EQ(s.Hands[1].Deal, kSuitsDeal);
    EXPECT_EQ(HandsUpperBound(s), 1);
}
