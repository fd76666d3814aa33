// The PBN reader: deals from any first seat, double-dummy tables and tags,
// optimum scores, the Dealer 4 marker, and the lines it refuses.
#include "hands/handrecords.h"
#include "hands/pbnreader.h"

#include "handstestutil.h"

#include <gtest/gtest.h>

namespace {

// North all spades, East all hearts, South all diamonds, West all clubs.
const QString kSuitsDeal = QStringLiteral("aaaaaabffffffkkkkkklpppppp");
// The thirteen ranks of a suit from the ace down, as PBN writes them. The dots a test puts round
// it choose the suit: "." before it and ".." after it make a hand with no spades, all the hearts
// and no minors.
const char *kAll = "AKQJT98765432";

// The reader is kept beside what it read, because badText, faults and the loaded flags are asked
// of it after the reading. complete is false once a line has been refused, and hands may still
// hold the boards stored before that line.
struct Read {
    bool complete = false;
    std::vector<DealRecord> hands;
    PbnReader reader;
};

// A new reader and an empty table for each call, so no deal, flag or fault of one text can show up
// in the checks of another.
Read ReadText(const QByteArray &text)
{
    Read r;
    r.complete = r.reader.read(text, r.hands);
    return r;
}

// Taken by value because QByteArray::replace changes the array it is called on, and the caller's
// text must stay as it was. The text should have bare line feeds: a "\r\n" already in it would
// become "\r\r\n".
QByteArray Crlf(QByteArray text)
{
    return text.replace("\n", "\r\n");
}

// A board past the end of the table gives an empty record, so a missing board fails a comparison
// instead of reading outside the vector. The empty record is static because a reference to it is
// returned. In the other case the reference points into r, which has to outlive it. Board numbers
// must not be negative, as there is no check below zero.
const DealRecord &Board(const Read &r, int board)
{
    static const DealRecord none;
    return board < static_cast<int>(r.hands.size()) ? r.hands[static_cast<std::size_t>(board)] : none;
}

// The 20 table lines of a full table where every declarer takes `base` +
// strain tricks, in the order N S E W by C D H S N.
QByteArray Table(int base, bool shuffled = false)
{
    // The rows are written in the order of the DDTricks indexes, so row 5 * p + st belongs to
    // DDTricks[p][st]. With base 2, North's rows read C 2, D 3, H 4, S 5 and NT 6. A base above 9
    // would give notrump more than thirteen tricks.
    QList<QByteArray> rows;
    const char *seats = "NSEW";
    const char *strains[5] = {"C", "D", "H", "S", "NT"};
    for (int p = 0; p < 4; ++p)
        for (int st = 0; st < 5; ++st)
            rows << QByteArray(1, seats[p]) + " " + strains[st] + " " + QByteArray::number(base + st);
    // Reversing makes West's notrump row the first one. Every third row then gets leading blanks,
    // three blanks between its fields and a blank and a tab at its end, so a reader that relied on
    // row order or on fixed columns would store wrong figures.
    if (shuffled) {
        std::reverse(rows.begin(), rows.end());
        for (int i = 0; i < rows.size(); i += 3)
            rows[i] = "  " + rows[i].replace(" ", "   ") + " \t";
    }
    // The text ends with one line feed and no blank line, so a tag appended by a test stands
    // directly under the twentieth row, and the reader has to find the end of the table by itself.
    return "[OptimumResultTable \"Declarer;Denomination\\2R;Result\\2R\"]\n" + rows.join("\n") + "\n";
}

}  // namespace

// Packs 52 card holders into 26 letters and unpacks them again. Cards are counted spades, hearts,
// diamonds, clubs, and holders North 0, East 1, South 2, West 3.
TEST(DealString, BothWays)
{
    CardHolders holders{};
    for (int card = 0; card < 52; ++card)
        holders[static_cast<std::size_t>(card)] = card / 13;  // spades N, hearts E, diamonds S, clubs W
    // A letter stands for two neighbouring cards and is "a" plus four times the first holder plus
    // the second. North and North give "a", East and East "f" (4 + 1 = 5), South and South "k" (8
    // + 2 = 10), West and West "p" (12 + 3 = 15).
    EXPECT_EQ(DealFromHolders(holders), kSuitsDeal);
    // Letter 7 joins the two of spades (North) and the ace of hearts (East);
    // letter 20 the two of diamonds (South) and the ace of clubs (West).
    EXPECT_EQ(kSuitsDeal[6], QChar('b'));
    // South and West: 4 * 2 + 3 = 11, the letter eleven places after "a".
    EXPECT_EQ(kSuitsDeal[19], QChar('l'));

    CardHolders back{};
    ASSERT_TRUE(HoldersFromDeal(kSuitsDeal, back));
    EXPECT_EQ(back, holders);
    ASSERT_TRUE(HoldersFromDeal(kSuitsDeal.toUpper(), back));
    EXPECT_EQ(back, holders);
    // What is refused: a string too short, a letter one past "p" and so beyond West with West, 27
    // letters, and no string at all. The replaced letter is put into a copy, since
    // QString::replace works in place and kSuitsDeal is shared by the tests.
    for (const QString bad : {QString("aaaa"), QString(kSuitsDeal).replace(3, 1, "q"), kSuitsDeal + "a", QString()})
        EXPECT_FALSE(HoldersFromDeal(bad, back)) << bad.toStdString();
}

TEST(PbnReader, DealFromAnyFirstSeat)
{
    const QByteArray spades = QByteArray(kAll) + "...";
    const QByteArray hearts = "." + QByteArray(kAll) + "..";
    const QByteArray diamonds = ".." + QByteArray(kAll) + ".";
    const QByteArray clubs = "..." + QByteArray(kAll);
    struct Case {
        const char *name;
        QByteArray deal;
    };
    // The letter before the colon names the holder of the first hand, and the others follow
    // clockwise. All four cases are the same deal turned round: "E:" is followed by East's hearts,
    // South's diamonds, West's clubs and North's spades. One expected string therefore serves them
    // all, and a seat counted wrongly would change it.
    const Case cases[] = {
        {"north first", "N:" + spades + " " + hearts + " " + diamonds + " " + clubs},
        {"east first", "E:" + hearts + " " + diamonds + " " + clubs + " " + spades},
        {"south first, lower case", ("s:" + diamonds + " " + clubs + " " + spades + " " + hearts).toLower()},
        {"west first", "W:" + clubs + " " + spades + " " + hearts + " " + diamonds},
    };
    for (const Case &c : cases) {
        const Read r = ReadText("[Board \"1\"]\n[Deal \"" + c.deal + "\"]\n");
        EXPECT_TRUE(r.complete) << c.name;
        EXPECT_EQ(Board(r, 1).Deal, kSuitsDeal) << c.name;
    }
}

TEST(PbnReader, TwoBlanksSkipASeatAndUnnamedCardsKeepTheirHolder)
{
    // After North, two blanks give the next hand to South; the hearts are not
    // named, so they keep their holder from before (North, in a first deal).
    const QByteArray deal = "N:" + QByteArray(kAll) + "...  .." + kAll + ". ..." + kAll;
    const Read r = ReadText("[Board \"2\"]\n[Deal \"" + deal + "\"]\n");
    ASSERT_TRUE(r.complete);
    CardHolders h{};
    ASSERT_TRUE(HoldersFromDeal(Board(r, 2).Deal, h));
    // Cards 13 to 25 are the hearts, expected with North although his hand does not name them.
    // Diamonds go to 2 and clubs to 3, which shows that the seats are counted on from the skipped
    // East and not from the hands actually written.
    for (int card = 0; card < 52; ++card) {
        const int suit = card / 13;
        const int want = suit == 0 || suit == 1 ? 0 : suit == 2 ? 2 : 3;
        EXPECT_EQ(h[static_cast<std::size_t>(card)], want) << card;
    }
}

TEST(PbnReader, TagsInAnyCaseAndTheBoardTableGrows)
{
    const QByteArray text = "% PBN 2.1\n[EVENT \"Club\"]\n[BOARD \"3\"]\n[DEAL \"N:" + QByteArray(kAll) + "... ." +
                            kAll + ".. .." + kAll + ". ..." + kAll + "\"]\n[bOaRd \"12\"]\n[OptimumScore \"NS 620\"]\n";
    const Read r = ReadText(text);
    ASSERT_TRUE(r.complete);
    // The table is indexed by board number, so storing something for board 12 needs 13 elements,
    // from 0 to 12. The boards between 3 and 12 are empty records.
    ASSERT_EQ(r.hands.size(), 13u);
    EXPECT_EQ(Board(r, 3).Deal, kSuitsDeal);
    EXPECT_EQ(Board(r, 12).Deal, "");
    EXPECT_EQ(Board(r, 12).OptimumScore, "ns 620");  // lower-cased, blank kept
    EXPECT_TRUE(r.reader.optimumLoaded());
    EXPECT_FALSE(r.reader.ddLoaded());
    EXPECT_EQ(r.reader.handSource(), GeneralHandSource);
}

TEST(PbnReader, OptimumResultTableInAnyOrderAndSpacing)
{
    for (bool shuffled : {false, true}) {
        for (bool crlf : {false, true}) {
            // Board 2 follows the table at once, so the reader must stop after twenty rows and
            // take the next line as a tag again.
            QByteArray text = "[Board \"1\"]\n" + Table(2, shuffled) + "[Board \"2\"]\n";
            if (crlf)
                text = Crlf(text);
            const Read r = ReadText(text);
            ASSERT_TRUE(r.complete) << shuffled << crlf << r.reader.badText().toStdString();
            EXPECT_TRUE(r.reader.ddLoaded());
            for (int p = 0; p < 4; ++p)
                for (int st = 0; st < 5; ++st)
                    EXPECT_EQ(Board(r, 1).DDTricks[p][st], 2 + st) << p << st << shuffled << crlf;
            // The table has five strains, at indexes 0 to 4; the sixth place of a player is not
            // touched and keeps its zero.
            EXPECT_EQ(Board(r, 1).DDTricks[0][5], 0);
        }
    }
}

TEST(PbnReader, TableLinesAreTrimmedSoTrailingBlanksNeverCorruptACount)
{
    QByteArray table = Table(3);
    // The replacement reaches the heading of the table as well as its rows. The board tag added in
    // front keeps a bare line feed, so the text also mixes the two line endings.
    table.replace("\n", " \t\r\n");
    const Read r = ReadText("[Board \"1\"]\n" + table);
    ASSERT_TRUE(r.complete);
    EXPECT_EQ(Board(r, 1).DDTricks[3][4], 7);  // W NT: 3 + 4
}

TEST(PbnReader, DoubleDummyTricksTag)
{
    // Groups N S E W, each notrump, spades, hearts, diamonds, clubs; "e" and
    // "f" are beyond thirteen tricks and leave the figure as it was.
    const Read r = ReadText("[Board \"4\"]\n[DoubleDummyTricks \"9a8760d7c35e544f6543\"]\n");
    ASSERT_TRUE(r.complete);
    // The tag gives notrump first and the array clubs first, so character i of a group goes to
    // index 4 - i: South's "0d7c3" puts 0 at [1][4], 13 at [1][3] and 3 at [1][0]. The first index
    // runs N S E W, unlike the holders of a deal, which run N E S W. The reference is good as long
    // as r lives.
    const auto &t = Board(r, 4).DDTricks;
    EXPECT_EQ(t[0][4], 9);
    EXPECT_EQ(t[0][3], 10);
    EXPECT_EQ(t[0][2], 8);
    EXPECT_EQ(t[0][1], 7);
    EXPECT_EQ(t[0][0], 6);
    EXPECT_EQ(t[1][4], 0);
    EXPECT_EQ(t[1][3], 13);
    EXPECT_EQ(t[1][1], 12);
    EXPECT_EQ(t[1][0], 3);
    EXPECT_EQ(t[2][4], 5);
    EXPECT_EQ(t[2][3], 0);  // "e": skipped, nothing reported
    EXPECT_EQ(t[2][2], 5);
    EXPECT_EQ(t[3][4], 0);  // "f": skipped
    EXPECT_EQ(t[3][3], 6);
    EXPECT_EQ(t[3][0], 3);
    EXPECT_TRUE(r.reader.faults().empty());
}

TEST(PbnReader, TheLaterOfTableAndTagWins)
{
    const QByteArray tag = "[DoubleDummyTricks \"77777777777777777777\"]\n";
    // Table(1) gives East 1 + 3 = 4 tricks in spades and the tag gives 7. Both orders are read
    // because the figure must come from whichever stands later in the text, not from a preferred
    // kind.
    const Read tableFirst = ReadText("[Board \"1\"]\n" + Table(1) + tag);
    const Read tagFirst = ReadText("[Board \"1\"]\n" + tag + Table(1));
    EXPECT_EQ(Board(tableFirst, 1).DDTricks[2][3], 7);
    EXPECT_EQ(Board(tagFirst, 1).DDTricks[2][3], 4);
    // A tag with a skipped figure keeps the table's figure there.
    const Read partial = ReadText("[Board \"1\"]\n" + Table(1) + "[DoubleDummyTricks \"e7777777777777777777\"]\n");
    // The "e" stands in North's notrump place, where the table had put 1 + 4 = 5. The next
    // character is a valid 7 and replaces the table's spade figure.
    EXPECT_EQ(Board(partial, 1).DDTricks[0][4], 5);
    EXPECT_EQ(Board(partial, 1).DDTricks[0][3], 7);
}

TEST(PbnReader, DealerFourMarkerAnywhereInAnyCase)
{
    EXPECT_EQ(ReadText("% DEALER4 hand records\n[Board \"1\"]\n").reader.handSource(), "D4");
    EXPECT_EQ(ReadText("\xEF\xBB\xBF% Dealer4\r\n[Board \"1\"]\r\n").reader.handSource(), "D4");  // UTF-8 mark
    EXPECT_EQ(ReadText("[Board \"1\"]\n[Deal \"N:... ... ... ...\"]\n%   dealer 4 version 2\n").reader.handSource(),
              GeneralHandSource);  // the marker must begin the line
    // Two blanks after the percent sign are enough to lose the marker, while the next text has one
    // blank and is accepted. That text also shows that words may stand between "Dealer" and the 4,
    // and that the marker may come after the first board.
    EXPECT_EQ(ReadText("[Board \"1\"]\n%  Dealer version 4\n").reader.handSource(), GeneralHandSource);
    EXPECT_EQ(ReadText("[Board \"1\"]\n% Dealer version 4\n").reader.handSource(), "D4");
}

TEST(PbnReader, DealBeforeAnyBoardIsBoardZeroAndAFileWithoutDealsReadsEmpty)
{
    const Read r = ReadText("[Deal \"N:" + QByteArray(kAll) + "... ." + kAll + ".. .." + kAll + ". ..." + kAll +
                            "\"]\n");
    ASSERT_TRUE(r.complete);
    EXPECT_EQ(Board(r, 0).Deal, kSuitsDeal);
    // A text with no boards counts as read to the end, so complete alone does not say that there
    // are hands; the empty table does.
    const Read none = ReadText("% just comments\n{ and a commentary }\n[Event \"x\"]\n");
    EXPECT_TRUE(none.complete);
    EXPECT_TRUE(none.hands.empty());
}

TEST(PbnReader, AuctionsNotesAndCommentsBetweenBoardsArePassedOver)
{
    // Several lines here could be mistaken for data: the note has the word Deal inside its value,
    // the play line is made of card names, and the commentary runs over a line end. None of them
    // may alter board 1 or stop the reading.
    const QByteArray text = "%PBN 2.1\n%Creator: a dealing program\n[Board \"1\"]\n[Dealer \"N\"]\n"
                            "[Deal \"N:" + QByteArray(kAll) + "... ." + kAll + ".. .." + kAll + ". ..." + kAll +
                            "\"]\n[Auction \"N\"]\n1S Pass 2C =1= Pass\n4S AP\n[Note \"1:Deal comment\"]\n"
                            "{ A commentary\n  over two lines }\n\n[Play \"E\"]\nHA SA DA CA\n*\n\n[Board \"2\"]\n";
    const Read r = ReadText(text);
    ASSERT_TRUE(r.complete);
    EXPECT_EQ(Board(r, 1).Deal, kSuitsDeal);
    // Board 2 has a tag but nothing to store, so the table is not enlarged for it and ends at
    // index 1.
    EXPECT_EQ(r.hands.size(), 2u);
}

TEST(PbnReader, BadLinesStopTheReadingKeepingWhatWasStored)
{
    // Board 1 is complete before the bad line comes, and board 2 is open to receive that line.
    const QByteArray good = "[Board \"1\"]\n[Deal \"N:" + QByteArray(kAll) + "... ." + kAll + ".. .." + kAll +
                            ". ..." + kAll + "\"]\n[Board \"2\"]\n";
    struct Case {
        const char *name;
        QByteArray line;
        QString shown;
    };
    // The text reported depends on where the reading stopped. A tag refused as a whole is shown in
    // lower case, a bad card shows the hands after the colon, a short figure tag shows its value
    // with the closing signs, and a table row is shown as written. Where a blank line stands in
    // place of a row, the text is empty.
    const Case cases[] = {
        {"no colon", "[Deal \"N AKQ... ... ... ...\"]", "[deal \"n akq... ... ... ...\"]"},
        {"seat letter", "[Deal \"X:AKQ... ... ... ...\"]", "[deal \"x:akq... ... ... ...\"]"},
        {"card letter", "[Deal \"N:AKQ... .Z.. ... ...\"]", "akq... .z.. ... ..."},
        {"void written as a dash", "[Deal \"N:AKQ.-.. ... ... ...\"]", "akq.-.. ... ... ..."},
        {"short tag", "[DoubleDummyTricks \"9a876\"]", "9a876\"]"},
        {"table declarer", "[OptimumResultTable \"x\"]\nX C 9", "X C 9"},
        {"table strain", "[OptimumResultTable \"x\"]\nN Z 9", "N Z 9"},
        {"table row missing", "[OptimumResultTable \"x\"]\nN C 9\n\nN H 9", ""},
    };
    for (const Case &c : cases) {
        const Read r = ReadText(good + c.line + "\n[Board \"3\"]\n[Deal \"N:... ... ... ...\"]\n");
        EXPECT_FALSE(r.complete) << c.name;
        EXPECT_EQ(r.reader.badText(), c.shown) << c.name;
        EXPECT_EQ(Board(r, 1).Deal, kSuitsDeal) << c.name;
        // Board 3 stands after the bad line. Had the reading gone on, its deal would have been
        // stored at index 3 and the table would have at least four elements.
        EXPECT_LT(r.hands.size(), 4u) << c.name;
    }
}

TEST(PbnReader, RuntimeFaultsAreReportedAndReadingGoesOn)
{
    // A hand of five suits, an optimum score too short to cut, and a table cut
    // short by the end of the file.
    const Read r = ReadText("[Board \"1\"]\n[Deal \"N:AK.Q.J.T.9 ... ... ...\"]\n[OptimumScore x]\n[Board \"2\"]\n"
                            "[OptimumResultTable \"x\"]\nN C 9\nS C 9\n");
    // A fault differs from a bad line: it is noted with its number and the reading continues, so
    // the text still counts as complete. The faults are listed in the order in which they were
    // met.
    EXPECT_TRUE(r.complete);
    ASSERT_EQ(r.reader.faults().size(), 3u);
    EXPECT_EQ(r.reader.faults()[0].number, 9);
    EXPECT_EQ(r.reader.faults()[1].number, 5);
    EXPECT_EQ(r.reader.faults()[2].number, 62);
    // South's club row came before the end of the text and is kept, although eighteen rows of the
    // table are missing.
    EXPECT_EQ(Board(r, 2).DDTricks[1][0], 9);
    EXPECT_EQ(Board(r, 1).Deal.size(), 26);
}

TEST(PbnReader, ThroughOpenHandRecords)
{
    HandsTestApp app;
    SessionState s = SessionOf(24, 4);
    const QByteArray text = Crlf("% Dealer4 v1\n[Board \"1\"]\n[Deal \"N:" + QByteArray(kAll) + "... ." + kAll +
                                 ".. .." + kAll + ". ..." + kAll + "\"]\n" + Table(1) +
                                 "[OptimumScore \"EW 100\"]\n[Board \"16\"]\n[Deal \"E:... ... ... ...\"]\n");
    s.HandFile = app.write("0507.PbN", text);
    // A count that does not fit the session, so that the 24 expected below can only come from the
    // loading. The odd case of the file's extension is deliberate too: the file must still be read
    // as PBN.
    s.BoardsPlayed = 3;
    OpenHandRecords(s, s.HandFile);
    EXPECT_EQ(s.HandsLoaded, -1);
    EXPECT_EQ(s.DDLoaded, -1);
    EXPECT_EQ(s.OptimumLoaded, -1);
    EXPECT_EQ(s.HandSource, "D4");
    EXPECT_EQ(s.BoardsPlayed, 24);
    EXPECT_EQ(HandsUpperBound(s), 16);  // boards 17 to 24 have no hand record
    EXPECT_EQ(HandRecordOf(s, 17), nullptr);
    EXPECT_EQ(HandRecordOf(s, 1)->Deal, kSuitsDeal);
    EXPECT_TRUE(app.prompter.shown.empty());

    // A bad line: told, HandsLoaded 0, the boards before it kept.
    s.HandFile = app.write("bad.pbn", "[Board \"1\"]\n[Deal \"N:" + QByteArray(kAll) + "... ." + kAll + ".. .." +
                                          kAll + ". ..." + kAll + "\"]\n[Board \"2\"]\n[Deal \"Q:...\"]\n");
    OpenHandRecords(s, s.HandFile);
    // The session still has its flags and "D4" from the good file. A failed load has to take them
    // back, or the old file's figures would seem to belong to the new one.
    EXPECT_EQ(s.HandsLoaded, 0);
    EXPECT_EQ(s.DDLoaded, 0);
    EXPECT_EQ(s.HandSource, GeneralHandSource);
    EXPECT_EQ(app.prompter.lastText(), "Cannot read the file " + s.HandFile +
                                           "\r\nThe following line is not valid\r\n[deal \"q:...\"]");
    EXPECT_EQ(HandRecordOf(s, 1)->Deal, kSuitsDeal);
}

TEST(PbnReader, AFaultIsReportedThroughTheErrorReport)
{
    HandsTestApp app;
    SessionState s = SessionOf(4, 2);
    s.HandFile = app.write("five.pbn", "[Board \"1\"]\n[Deal \"N:AK.Q.J.T.9 ... ... ...\"]\n");
    OpenHandRecords(s, s.HandFile);
    // The fault was reported, yet the hands are in use, in contrast to a refused line, which
    // leaves HandsLoaded at 0.
    EXPECT_EQ(s.HandsLoaded, -1);
    ASSERT_EQ(app.prompter.shown.size(), 1u);
    EXPECT_TRUE(app.prompter.lastText().startsWith("ModTalvidor\r\nSubscript out of range in line 2 of "));
    EXPECT_TRUE(app.prompter.lastText().endsWith("Do you wish to try to continue?"));
}

TEST(PbnReader, FixtureFiles)
{
    HandsTestApp app;
    struct Case {
        const char *name;
        int upper;
        int dd, optimum;
        QString source;
        QString board1Optimum;
    };
    // dd and optimum are the flags expected after loading, -1 for found and 0 for not found. The
    // .dlm file leaves HandSource empty, while a PBN file gives either the general source or "D4".
    const Case cases[] = {
        {"analysis_crlf.pbn", 6, -1, -1, GeneralHandSource, "ns 400"},
        {"commented_lf.pbn", 5, -1, 0, GeneralHandSource, ""},
        {"dealer4.pbn", 4, -1, 0, "D4", ""},
        {"club.dlm", 6, 0, 0, "", ""},
    };
    for (const Case &c : cases) {
        SessionState s = SessionOf(24, 4);
        s.HandFile = TestApp::testData(QString("hands/") + c.name);
        OpenHandRecords(s, s.HandFile);
        EXPECT_EQ(s.HandsLoaded, -1) << c.name;
        EXPECT_EQ(HandsUpperBound(s), c.upper) << c.name;
        EXPECT_EQ(s.DDLoaded, c.dd) << c.name;
        EXPECT_EQ(s.OptimumLoaded, c.optimum) << c.name;
        EXPECT_EQ(s.HandSource, c.source) << c.name;
        EXPECT_EQ(s.Hands[1].OptimumScore, c.board1Optimum) << c.name;
        for (int b = 1; b <= c.upper; ++b) {
            CardHolders h{};
            ASSERT_TRUE(HoldersFromDeal(s.Hands[static_cast<std::size_t>(b)].Deal, h)) << c.name << b;
            // Counting the cards of each holder catches a deal that unpacks without complaint but
            // is wrong: a misplaced card would give one hand fourteen and another twelve.
            std::array<int, 4> cards{};
            for (int holder : h)
                ++cards[static_cast<std::size_t>(holder)];
            EXPECT_EQ(cards, (std::array<int, 4>{13, 13, 13, 13})) << c.name << b;
        }
        EXPECT_TRUE(app.prompter.shown.empty()) << c.name;
    }
}
