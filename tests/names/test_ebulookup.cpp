// EBU number lookups over the EBU member list, the chooser standing in for
// the members window that provides it.
#include "names/ebulookup.h"

#include "ebu/ebunumbers.h"
#include "names/nameshooks.h"
#include "namesfixture.h"
#include "testapp.h"

#include <gtest/gtest.h>

namespace {

// Each test puts names and numbers into a section of 3 tables, runs a lookup with the scripted
// chooser, and checks both what the chooser was shown and what the session holds afterwards. The
// chooser takes its replies from answers in order and keeps a copy of each request in shown. A
// test must therefore list its answers in the order in which the rows will be asked about.
struct EbuLookupTest : ::testing::Test {
    TestApp app;
    SessionState s;
    EBULookupRequest q;
    struct Shown {
        EBULookupRequest request;
        int matches;
    };
    std::vector<Shown> shown;
    // What the chooser answers, in turn ("" cancels).
    QStringList answers;

    void SetUp() override
    {
        MakeSection(s, 3);  // 6 pairs, player rows 1..12
        // The match counts in the tests rest on this list: three people named Lloyd, one named L*,
        // and two surnames beginning with G.
        LoadEbuList("1001,Peter,Lloyd,ESX,Lewes,20\r\n"
                    "1002,Anna,Lloyd,ESX,Lewes,20\r\n"
                    "1003,Anna Jo,Lloyd,KEN,Dover,20\r\n"
                    "1004,Paul,Green,KEN,Dover,20\r\n"
                    "1005,Gill,Grey,KEN,Dover,20\r\n"
                    "1006,Lars,L*,KEN,Dover,20\r\n");
    }
    // The EBU tables are global, so they are emptied to keep this list out of other tests.
    void TearDown() override { TheEbuTables() = EbuTables(); }
    EbuChooser chooser()
    {
        return [this](EBULookupRequest &r) {
            // The request is copied before the answer is written into it, so shown holds what the
            // lookup itself passed. Entry 0 of EBUMatches is not a match, hence the 1 taken off.
            shown.push_back({r, static_cast<int>(TheEbuLookup().EBUMatches.size()) - 1});
            // When the answers run out the chooser cancels, so a test that wants a cancel can
            // leave the list empty.
            const QString a = answers.isEmpty() ? QString() : answers.takeFirst();
            r.LookupResult = a;
            if (!a.isEmpty() && a != "STOP") {
                r.LookupResultFirst = "Chosen";
                r.LookupResultSurname = "Person" + a;
            }
        };
    }
};

TEST_F(EbuLookupTest, OnePlayerTakesTheChosenPerson)
{
    s.PlayerNames(1, 1) = " Anna Jo Lloyd ";
    s.PlayerEBU(1) = "88888888";
    answers = {"1003"};
    QString name, notKept;
    ASSERT_TRUE(LookupPlayerEbu(s, 1, chooser(), q, name, notKept));
    ASSERT_EQ(shown.size(), 1u);
    const EBULookupRequest &r = shown[0].request;
    // The outer blanks are dropped, and the last word alone is the surname; the words before it
    // form the first name.
    EXPECT_EQ(r.LookupName, "Anna Jo Lloyd");
    EXPECT_EQ(r.LookupFirst, "Anna Jo");
    EXPECT_EQ(r.LookupSurname, "Lloyd");
    EXPECT_EQ(r.LookupKey, "Lloyd");
    EXPECT_EQ(shown[0].matches, 3);
    // LookupCount is a position among the matches, and the match count is 3 as well only because
    // Anna Jo is the last Lloyd.
    EXPECT_EQ(r.LookupCount, 3);    // the Lloyd named Anna Jo
    EXPECT_EQ(r.LookupEBU, "0");    // a guest is passed as no number
    EXPECT_EQ(r.LookupAll, 0);
    EXPECT_EQ(name, "Chosen Person1003");
    EXPECT_EQ(s.PlayerNames(1, 1).toText(), "Chosen Person1003");
    EXPECT_EQ(s.PlayerEBU(1), "1003");

    // The number held is the one offered first.
    s.PlayerNames(2, 1) = "Anna Lloyd";
    // 1001 belongs to Peter, not Anna. The position offered is 1, which shows that a number held
    // counts for more than the first name.
    s.PlayerEBU(2) = "1001";
    LookupPlayerEbu(s, 2, chooser(), q, name, notKept);
    EXPECT_EQ(shown.back().request.LookupCount, 1);
    EXPECT_EQ(s.PlayerNames(2, 1).toText(), "Anna Lloyd");  // cancelled: unchanged
    EXPECT_EQ(s.PlayerEBU(2), "1001");
    // With no number to go by, the first name decides, and Anna is the second Lloyd.
    s.PlayerEBU(2) = "";
    LookupPlayerEbu(s, 2, chooser(), q, name, notKept);
    EXPECT_EQ(shown.back().request.LookupCount, 2);  // by first name
}

TEST_F(EbuLookupTest, NoSurnameNoExactMatchAndNoLetter)
{
    QString name, notKept;
    s.PlayerNames(1, 1) = "Lloyd";
    // A single word is not taken as a surname. The lookup stops before the chooser, which is why
    // shown has just one entry after the next lookup.
    EXPECT_FALSE(LookupPlayerEbu(s, 1, chooser(), q, name, notKept));
    EXPECT_EQ(app.prompter.lastText(), "Cannot lookup if no surname");

    // Not found exactly: said, then every surname with its first letter.
    s.PlayerNames(2, 1) = "Ann Grant";
    // The result is false because the chooser cancels, not because the wider search finds nobody.
    EXPECT_FALSE(LookupPlayerEbu(s, 2, chooser(), q, name, notKept));
    EXPECT_EQ(app.prompter.lastText(), "No exact match for surname - Grant");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].request.LookupKey, "G*");
    EXPECT_EQ(shown[0].matches, 2);  // Green and Grey

    s.PlayerNames(3, 1) = "Ann Zeta";
    EXPECT_FALSE(LookupPlayerEbu(s, 3, chooser(), q, name, notKept));
    // Two messages come in turn, one for the exact search and one for the search by first letter.
    // Only the last two are compared, as earlier lookups have left theirs.
    EXPECT_EQ(app.prompter.texts().mid(app.prompter.texts().size() - 2),
              (QStringList{"No exact match for surname - Zeta", "No names in the database begin with Z"}));
}

TEST_F(EbuLookupTest, ATypedSurnameIsLiteralText)
{
    QString name, notKept;
    // "L*" is a surname of the list, not every surname beginning with L.
    s.PlayerNames(1, 1) = "Lars L*";
    LookupPlayerEbu(s, 1, chooser(), q, name, notKept);
    ASSERT_EQ(shown.size(), 1u);
    // Read as a pattern, the surname would also have found the three Lloyds and given 4.
    EXPECT_EQ(shown[0].matches, 1);
    // "Ll?yd" finds no Lloyd; its first letter then offers every L.
    s.PlayerNames(2, 1) = "Ann Ll?yd";
    LookupPlayerEbu(s, 2, chooser(), q, name, notKept);
    EXPECT_TRUE(app.prompter.texts().contains("No exact match for surname - Ll?yd"));
    EXPECT_EQ(shown.back().matches, 4);
    // The signs #, [ and * are each put in brackets so that they match only themselves, while a
    // closing bracket stays as it is. The last * is outside brackets: it is the wildcard that the
    // second argument asks for.
    EXPECT_EQ(LiteralSurnameKey("O'Neil#[1]*", true), "O'Neil[#][[]1][*]*");
}

TEST_F(EbuLookupTest, AllMissingSkipsThePhantomKnownNumbersAndEmptyNames)
{
    // With 6 pairs, the players of pair 3 are in rows 3 and 9, so both rows are passed over.
    s.Phantom = 3;
    for (int row = 1; row <= 12; ++row)
        s.PlayerNames(row, 1) = QStringLiteral("Player%1 Lloyd").arg(row);
    s.PlayerNames(5, 1) = "Lloyd";     // cannot be split
    s.PlayerNames(6, 1) = QString();   // empty
    s.PlayerEBU(7) = "12345";          // known
    s.PlayerEBU(8) = "88888888";       // guest
    // Skipped rows use up no answer: the third one goes to row 4, the third row asked about.
    answers = {"1001", "", "1002"};
    LookupAllMissingEbu(s, chooser(), q);
    QStringList asked;
    for (const Shown &x : shown) {
        asked << x.request.LookupName;
        // LookupAll is -1 in every request of the run and goes back to 0 at its end, so a later
        // single lookup does not look like part of a run.
        EXPECT_EQ(x.request.LookupAll, -1);
    }
    EXPECT_EQ(asked, (QStringList{"Player1 Lloyd", "Player2 Lloyd", "Player4 Lloyd", "Player10 Lloyd",
                                  "Player11 Lloyd", "Player12 Lloyd"}));
    EXPECT_TRUE(app.prompter.texts().contains("Invalid name - Lloyd"));
    EXPECT_EQ(s.PlayerEBU(1), "1001");
    EXPECT_EQ(s.PlayerNames(1, 1).toText(), "Chosen Person1001");
    EXPECT_EQ(s.PlayerEBU(2), "");  // cancelled: left empty
    EXPECT_EQ(s.PlayerNames(2, 1).toText(), "Player2 Lloyd");
    EXPECT_EQ(s.PlayerEBU(4), "1002");
    EXPECT_EQ(s.PlayerEBU(7), "12345");
    EXPECT_EQ(q.LookupAll, 0);
}

TEST_F(EbuLookupTest, StopKeepsWhatWasDone)
{
    for (int row = 1; row <= 12; ++row)
        s.PlayerNames(row, 1) = QStringLiteral("Player Lloyd");
    answers = {"1001", "1002", "STOP", "1004"};
    LookupAllMissingEbu(s, chooser(), q);
    // The chooser is not called again after STOP, so the fourth answer is never used.
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_EQ(s.PlayerEBU(1), "1001");
    EXPECT_EQ(s.PlayerEBU(2), "1002");
    EXPECT_EQ(s.PlayerEBU(3), "");
    EXPECT_EQ(s.PlayerNames(3, 1).toText(), "Player Lloyd");
}

// Names taken before "Stop all lookups" stay, and so does the word about the
// first of them that the results file cannot keep whole.
TEST_F(EbuLookupTest, AStopStillTellsOfTheFirstNameNotKept)
{
    for (int row = 1; row <= 12; ++row)
        s.PlayerNames(row, 1) = QStringLiteral("Player Lloyd");
    const QStringList firsts = {"Ann", QString::fromUtf8("Łucja"), QString::fromUtf8("Jiří"), "STOP"};
    int asked = 0;
    const EbuChooser choose = [&](EBULookupRequest &r) {
        // value gives an empty string past the end of the list where indexing would fail. The
        // count goes up here, so the numbers handed out start at 1001.
        const QString first = firsts.value(asked++);
        r.LookupResult = first == "STOP" ? first : QString::number(1000 + asked);
        r.LookupResultFirst = first;
        r.LookupResultSurname = "Lloyd";
    };
    // Jiří loses a character too, but the message names only the first person affected.
    EXPECT_EQ(LookupAllMissingEbu(s, choose, q),
              QString::fromUtf8("Some names found hold characters that the results file cannot keep, the first being "
                                "Łucja Lloyd.\r\nEach such character is shown and will be saved as ?"));
    EXPECT_EQ(s.PlayerNames(1, 1).toText(), "Ann Lloyd");
    EXPECT_EQ(s.PlayerNames(2, 1).toText(), "?ucja Lloyd");
    // The replacement is made letter by letter: ř becomes ? while í, which the file can hold,
    // stays.
    EXPECT_EQ(s.PlayerNames(3, 1).toText(), "Ji?í Lloyd");
    EXPECT_EQ(s.PlayerNames(4, 1).toText(), "Player Lloyd");
    // The text is the return value and is not shown here, so the caller has to pass it on.
    EXPECT_TRUE(app.prompter.texts().isEmpty());
}

TEST_F(EbuLookupTest, WithoutTheChooserTheCommandSaysSo)
{
    s.PlayerNames(1, 1) = "Peter Lloyd";
    QString name, notKept;
    EXPECT_FALSE(LookupPlayerEbu(s, 1, nullptr, q, name, notKept));
    EXPECT_EQ(app.prompter.lastText(), "The EBU number chooser is not available");
    app.prompter.clear();
    LookupAllMissingEbu(s, nullptr, q);
    // The whole list is compared, so the run must say this once and not again for further rows.
    EXPECT_EQ(app.prompter.texts(), (QStringList{"The EBU number chooser is not available"}));
    EXPECT_EQ(s.PlayerNames(1, 1).toText(), "Peter Lloyd");
}

}  // namespace
