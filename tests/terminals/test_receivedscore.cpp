// The score of a result as the tables send it.
#include "terminals/receivedscore.h"

#include <gtest/gtest.h>

// Input and expected output of one CalculateScore call. The score is from North-South's side, so a
// contract made by East or West is negative. The fields put the result before the declarer, while
// CalculateScore takes the declarer first.
struct ScoreCase {
    const char *contract;
    const char *result;
    const char *declarer;
    int board;
    // On a refused row this is 1, which no real bridge score can be, as those are all multiples of
    // 10.
    int score;
    ReceivedScoreFault fault;
};

TEST(ReceivedScore, WorkedTable)
{
    // The board number sets the vulnerability. On board 2 only North-South are vulnerable, so 4 S
    // +1 by East is 5 x 30 + 300 = 450 to East-West, while 3 NT x -2 by North costs 200 + 300 =
    // 500. 1 NT x on board 1 is 80 for tricks, 50 for the part score and 50 for the double, 180 in
    // all. 7 C +1 would need 14 tricks and 1 C -8 would lose more than the 7 it needs, so both are
    // inconsistent.
    const ScoreCase cases[] = {
        {"PASS", "+3", "N", 5, 0, ReceivedScoreFault::None},
        {"3 NT", "=", "N", 1, 400, ReceivedScoreFault::None},
        {"4 S", "+1", "E", 2, -450, ReceivedScoreFault::None},
        {"6 H", "=", "S", 4, 1430, ReceivedScoreFault::None},
        {"7 NT", "=", "W", 13, -2220, ReceivedScoreFault::None},
        {"1 NT x", "=", "N", 1, 180, ReceivedScoreFault::None},
        {"2 H x", "=", "N", 1, 470, ReceivedScoreFault::None},
        {"1 C xx", "=", "N", 1, 230, ReceivedScoreFault::None},
        {"3 NT x", "-2", "N", 2, -500, ReceivedScoreFault::None},
        {"3 NT xx", "-2", "N", 2, -1000, ReceivedScoreFault::None},
        {"4 S", "-1", "E", 1, 50, ReceivedScoreFault::None},
        {"7 C", "+1", "N", 1, 1, ReceivedScoreFault::Inconsistent},
        {"1 C", "-8", "N", 1, 1, ReceivedScoreFault::Inconsistent},
        {"4 S X", "=", "N", 1, 1, ReceivedScoreFault::InvalidContract},
        {"Pass", "", "N", 1, 1, ReceivedScoreFault::InvalidContract},
        // Board 17 is board 1 again, board 32 board 16.
        {"3 NT", "=", "N", 17, 400, ReceivedScoreFault::None},
        {"4 S", "+1", "E", 18, -450, ReceivedScoreFault::None},
        {"3 NT", "=", "E", 32, -600, ReceivedScoreFault::None},
        // A doubled no-trump contract written with "N" is doubled.
        {"3 N x", "-1", "N", 1, -100, ReceivedScoreFault::None},
        {"3 N", "=", "N", 1, 400, ReceivedScoreFault::None},
        {"3 N x", "=", "S", 2, 750, ReceivedScoreFault::None},
        // A declarer that is no seat is refused, not scored for a side.
        {"4 S", "=", "Q", 1, 1, ReceivedScoreFault::InvalidContract},
        {"4 S", "two", "N", 1, 1, ReceivedScoreFault::InvalidResult},
        {"8 S", "=", "N", 1, 1, ReceivedScoreFault::InvalidContract},
        {"", "=", "N", 1, 1, ReceivedScoreFault::InvalidContract},
        {"4 S", "=", "NS", 2, 620, ReceivedScoreFault::None},
    };
    for (const ScoreCase &c : cases) {
        const ReceivedScore r = CalculateScore(c.board, c.contract, c.declarer, c.result);
        EXPECT_EQ(r.fault, c.fault) << c.contract << " " << c.result << " " << c.declarer;
        // The fault alone is not enough: a refused result must also come back with score 1, so
        // that half-computed points cannot slip through.
        if (c.fault == ReceivedScoreFault::None)
            EXPECT_EQ(r.score, c.score) << c.contract << " " << c.result << " " << c.declarer << " board " << c.board;
        else
            EXPECT_EQ(r.score, 1);
    }
}

TEST(ReceivedScore, DeclarerTrimmedAndMessages)
{
    // The declarer arrives padded to two characters, and the returned field must have lost the
    // blank.
    ReceivedScore r = CalculateScore(1, "3 NT", "N ", "=");
    EXPECT_EQ(r.declarer, "N");
    EXPECT_EQ(r.score, 400);
    // For a pass the declarer and result are still filled in, and neither may affect the score.
    r = CalculateScore(1, "PASS", "N ", "=");
    EXPECT_TRUE(r.pass);
    EXPECT_EQ(r.score, 0);
    // The message quotes the declarer as it was sent, blank included, although the returned field
    // is trimmed.
    r = CalculateScore(3, "4 S X", "N ", "=");
    EXPECT_EQ(r.message, "Invalid Contract - Board / Contract / Dec / Result4 S X/3/N /=");
    r = CalculateScore(3, "4 S", "N", "x1");
    EXPECT_EQ(r.message, "Invalid Resultx1");
    r = CalculateScore(3, "7 C", "N", "+1");
    EXPECT_EQ(r.message, "Inconsistent Contract / Result 7 C/+1");
}

// A contract, declarer or result holding a character no table sends is
// refused, never scored as if the character were a blank; the contract kept
// is the one typing the same result would keep.
TEST(ReceivedScore, ControlCharactersAreRefusedAndTheContractIsKeptAsTyped)
{
    // Built from a QChar because a NUL inside a plain string literal would end the text there on
    // conversion to QString.
    const QString nul(QChar(0));
    const struct {
        QString contract, declarer, result;
        ReceivedScoreFault fault;
        // The contract in its stored form: blanks and hyphens gone and "N" written as "NT", so "3
        // N x" gives "3NTx". It is empty on any refusal, even when only the declarer or the result
        // is at fault.
        const char *kept;
    } cases[] = {
        {"3" + nul + "NT", "N", "=", ReceivedScoreFault::InvalidContract, ""},
        {"3\tNT", "N", "=", ReceivedScoreFault::InvalidContract, ""},
        {"3 NT\x1b[2J", "N", "=", ReceivedScoreFault::InvalidContract, ""},
        {"\tPASS", "N", "", ReceivedScoreFault::InvalidContract, ""},
        {"PASS" + nul, "N", "", ReceivedScoreFault::InvalidContract, ""},
        {"3 NT", "N\t", "=", ReceivedScoreFault::InvalidContract, ""},
        {"3 NT", "\x1bN", "=", ReceivedScoreFault::InvalidContract, ""},
        {"3 NT", "N", "=" + nul, ReceivedScoreFault::InvalidResult, ""},
        {"3 NT", "N", "\t+1", ReceivedScoreFault::InvalidResult, ""},
        {"3 NT", "N", QString(1 << 20, '1'), ReceivedScoreFault::InvalidResult, ""},
        {"3 NT" + QString(1 << 20, ' ') + "x", "N", "=", ReceivedScoreFault::None, "3NTx"},
        {QString(1 << 20, '3'), "N", "=", ReceivedScoreFault::InvalidContract, ""},
        {"3 NT", "N", "=", ReceivedScoreFault::None, "3NT"},
        {"3 N x", "N", "-1", ReceivedScoreFault::None, "3NTx"},
        {"3-NT", "N", "=", ReceivedScoreFault::None, "3NT"},
        {"2 H xx", "E", "+1", ReceivedScoreFault::None, "2Hxx"},
        {"PASS", "", "", ReceivedScoreFault::None, "Pass"},
    };
    for (const auto &c : cases) {
        const ReceivedScore r = CalculateScore(1, c.contract, c.declarer, c.result);
        // Made printable and cut short, since some rows hold control characters or over a million
        // letters that would swamp a failure report.
        const std::string what = ShownReceivedText(c.contract + "|" + c.declarer + "|" + c.result).toStdString();
        EXPECT_EQ(r.fault, c.fault) << what;
        EXPECT_EQ(r.contract, c.kept) << what;
        for (const QChar ch : r.message)
            EXPECT_TRUE(ch.isPrint()) << what;
        // Room for three quoted texts, each at most 255 characters plus "...", and 60 for the
        // fixed wording and the board number. A message quoting a million-character input in full
        // would break this.
        EXPECT_LE(r.message.size(), 3 * 260 + 60) << what;
    }
    EXPECT_EQ(CalculateScore(1, "3\tNT", "N", "=").message, "Invalid Contract - Board / Contract / Dec / Result3?NT/1/N/=");
}

// A lead is kept only when the tables sent one card.
TEST(ReceivedScore, ALeadIsOneCardOrNothing)
{
    const QString nul(QChar(0));
    const struct {
        QString sent;
        // Suit first, then rank, whichever order was sent, with capitals for suit and honours. A
        // ten is "10" whether sent as "T", "1" or "10", so "c1" gives "C10".
        const char *kept;  // "" for no lead
    } cases[] = {
        {"S5", "S5"}, {"HA", "HA"}, {"C10", "C10"}, {"CT", "C10"}, {"c1", "C10"}, {"dq", "DQ"},
        {"H x", "Hx"}, {" SK ", "SK"}, {"9D", "D9"}, {"10S", "S10"}, {"", ""},
        {"S" + nul + "\x01\x1b[2JA", ""}, {"S\t5", ""}, {"S5" + nul, ""}, {"\x1b" "S5", ""},
        {"S5H", ""}, {"SS5", ""}, {"S55", ""}, {"S", ""}, {"5", ""}, {"S 1 0", "S10"}, {"S11", ""},
        {QString::fromUtf8("\xf0\x9f\x82\xa1"), ""}, {QString::fromUtf8("\xe2\x99\xa0" "A"), ""},
        {QString::fromUtf8("\xc5\xbf" "5"), ""},  // a long s is no S
        {QString(1 << 20, 'S'), ""}, {"S" + QString(1 << 20, ' ') + "5", "S5"},
    };
    // No lead and an empty lead compare alike here, because value_or turns a missing card into an
    // empty string.
    for (const auto &c : cases)
        EXPECT_EQ(ReceivedLead(c.sent).value_or(QString()), c.kept) << ShownReceivedText(c.sent).toStdString();
}

TEST(ReceivedScore, TextsShownAsTheyCanBe)
{
    const QString nul(QChar(0));
    EXPECT_EQ(ShownReceivedText("3 NT"), "3 NT");
    // Each control character becomes one "?", so NUL, 0x01 and escape give three, and the
    // printable "[2JA" after them stays.
    EXPECT_EQ(ShownReceivedText("S" + nul + "\x01\x1b[2JA"), "S???[2JA");
    // This playing card character takes two QChars in UTF-16, and the pair must survive as one
    // character.
    EXPECT_EQ(ShownReceivedText(QString::fromUtf8("\xf0\x9f\x82\xa1")), QString::fromUtf8("\xf0\x9f\x82\xa1"));
    EXPECT_EQ(ShownReceivedText(QString(QChar(0xd83c))), "?");  // half a character
    // 255 is the longest text shown whole. Anything longer keeps its first 255 characters and
    // gains "...", 258 in all.
    EXPECT_EQ(ShownReceivedText(QString(255, 'a')), QString(255, 'a'));
    EXPECT_EQ(ShownReceivedText(QString(1 << 20, 'a')), QString(255, 'a') + "...");
}
