// EBU number lookups, with the EBU member list and the chooser standing in
// for the subsystems that provide them.
#include "names/ebulookup.h"

#include "names/nameshooks.h"
#include "namesfixture.h"
#include "testapp.h"

#include <gtest/gtest.h>

namespace {

struct Search {
    QString first, key;
    SurnameMatch match;
    QString current;
};

struct EbuLookup : ::testing::Test {
    TestApp app;
    SessionState s;
    NamesHooks hooks;
    EBULookupRequest q;
    std::vector<Search> searches;
    std::vector<EBULookupRequest> shown;
    // What the list holds: surnames in capitals.
    QStringList surnames = {"LLOYD", "LONG", "GREEN", "GREY"};
    // What the chooser answers, in turn ("" cancels).
    QStringList answers;

    void SetUp() override
    {
        MakeSection(s, 3);  // 6 pairs, player rows 1..12
        hooks.searchEbuMembers = [this](const QString &first, const QString &key, SurnameMatch match,
                                        const QString &current, int &position) {
            searches.push_back({first, key, match, current});
            int n = 0;
            for (const QString &sn : surnames)
                if (match == SurnameMatch::Exact ? sn == key.toUpper() : sn.startsWith(key.toUpper()))
                    ++n;
            position = n > 0 ? 1 : 0;
            return n;
        };
    }
    EbuChooser chooser()
    {
        return [this](EBULookupRequest &r) {
            shown.push_back(r);
            const QString a = answers.isEmpty() ? QString() : answers.takeFirst();
            r.LookupResult = a;
            if (!a.isEmpty() && a != "STOP") {
                r.LookupResultFirst = "Chosen";
                r.LookupResultSurname = "Person" + a;
            }
        };
    }
};

TEST_F(EbuLookup, OnePlayerTakesTheChosenPerson)
{
    s.PlayerNames(1, 1) = " Anna Jo Lloyd ";
    s.PlayerEBU(1) = "88888888";
    answers = {"4321"};
    QString name;
    ASSERT_TRUE(LookupPlayerEbu(s, 1, hooks, chooser(), q, name));
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(searches[0].first, "Anna Jo");
    EXPECT_EQ(searches[0].key, "Lloyd");
    EXPECT_EQ(searches[0].match, SurnameMatch::Exact);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].LookupName, "Anna Jo Lloyd");
    EXPECT_EQ(shown[0].LookupEBU, "0");  // a guest is passed as no number
    EXPECT_EQ(shown[0].LookupAll, 0);
    EXPECT_EQ(name, "Chosen Person4321");
    EXPECT_EQ(s.PlayerNames(1, 1).toText(), "Chosen Person4321");
    EXPECT_EQ(s.PlayerEBU(1), "4321");
}

TEST_F(EbuLookup, NoSurnameNoExactMatchAndNoLetter)
{
    QString name;
    s.PlayerNames(1, 1) = "Lloyd";
    EXPECT_FALSE(LookupPlayerEbu(s, 1, hooks, chooser(), q, name));
    EXPECT_EQ(app.prompter.lastText(), "Cannot lookup if no surname");
    EXPECT_TRUE(searches.empty());

    // Not found exactly: said, then every surname with its first letter.
    s.PlayerNames(2, 1) = "Ann Grant";
    answers = {""};
    EXPECT_FALSE(LookupPlayerEbu(s, 2, hooks, chooser(), q, name));
    EXPECT_EQ(app.prompter.lastText(), "No exact match for surname - Grant");
    ASSERT_EQ(searches.size(), 2u);
    EXPECT_EQ(searches[1].first, "A");
    EXPECT_EQ(searches[1].key, "G");
    EXPECT_EQ(searches[1].match, SurnameMatch::Prefix);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].LookupKey, "G*");
    EXPECT_EQ(s.PlayerNames(2, 1).toText(), "Ann Grant");  // cancelled: unchanged

    s.PlayerNames(3, 1) = "Ann Zeta";
    EXPECT_FALSE(LookupPlayerEbu(s, 3, hooks, chooser(), q, name));
    EXPECT_EQ(app.prompter.texts().mid(app.prompter.texts().size() - 2),
              (QStringList{"No exact match for surname - Zeta", "No names in the database begin with Z"}));
}

TEST_F(EbuLookup, ATypedSurnameIsLiteralText)
{
    // "*" in a name is a character of the surname, never a pattern.
    s.PlayerNames(1, 1) = "Ann L*";
    QString name;
    EXPECT_FALSE(LookupPlayerEbu(s, 1, hooks, chooser(), q, name));
    ASSERT_FALSE(searches.empty());
    EXPECT_EQ(searches[0].key, "L*");
    EXPECT_EQ(searches[0].match, SurnameMatch::Exact);
}

TEST_F(EbuLookup, AllMissingSkipsThePhantomKnownNumbersAndEmptyNames)
{
    s.Phantom = 3;
    for (int row = 1; row <= 12; ++row)
        s.PlayerNames(row, 1) = QStringLiteral("Player Lloyd%1").arg(row);
    s.PlayerNames(5, 1) = "Lloyd";     // cannot be split
    s.PlayerNames(6, 1) = QString();   // empty
    s.PlayerEBU(7) = "12345";          // known
    s.PlayerEBU(8) = "88888888";       // guest
    surnames = {"LLOYD1", "LLOYD2", "LLOYD4", "LLOYD10", "LLOYD11", "LLOYD12"};
    answers = {"101", "", "104"};
    LookupAllMissingEbu(s, hooks, chooser(), q);
    QStringList keys;
    for (const Search &x : searches)
        if (x.match == SurnameMatch::Exact)
            keys << x.key;
    EXPECT_EQ(keys, (QStringList{"Lloyd1", "Lloyd2", "Lloyd4", "Lloyd10", "Lloyd11", "Lloyd12"}));
    EXPECT_TRUE(app.prompter.texts().contains("Invalid name - Lloyd"));
    EXPECT_EQ(s.PlayerEBU(1), "101");
    EXPECT_EQ(s.PlayerNames(1, 1).toText(), "Chosen Person101");
    EXPECT_EQ(s.PlayerEBU(2), "");  // cancelled: left empty
    EXPECT_EQ(s.PlayerNames(2, 1).toText(), "Player Lloyd2");
    EXPECT_EQ(s.PlayerEBU(4), "104");
    EXPECT_EQ(s.PlayerEBU(7), "12345");
    for (const EBULookupRequest &r : shown)
        EXPECT_EQ(r.LookupAll, -1);
    EXPECT_EQ(q.LookupAll, 0);
}

TEST_F(EbuLookup, StopKeepsWhatWasDone)
{
    for (int row = 1; row <= 12; ++row)
        s.PlayerNames(row, 1) = QStringLiteral("Player Lloyd");
    surnames = {"LLOYD"};
    answers = {"101", "102", "STOP", "104"};
    LookupAllMissingEbu(s, hooks, chooser(), q);
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_EQ(s.PlayerEBU(1), "101");
    EXPECT_EQ(s.PlayerEBU(2), "102");
    EXPECT_EQ(s.PlayerEBU(3), "");
    EXPECT_EQ(s.PlayerNames(3, 1).toText(), "Player Lloyd");
}

TEST_F(EbuLookup, WithoutTheEbuListTheCommandSaysSo)
{
    hooks.searchEbuMembers = nullptr;
    s.PlayerNames(1, 1) = "Peter Lloyd";
    QString name;
    EXPECT_FALSE(LookupPlayerEbu(s, 1, hooks, chooser(), q, name));
    EXPECT_EQ(app.prompter.lastText(), "The EBU member list is not available");
    app.prompter.clear();
    LookupAllMissingEbu(s, hooks, chooser(), q);
    EXPECT_EQ(app.prompter.lastText(), "The EBU member list is not available");
    EXPECT_EQ(s.PlayerNames(1, 1).toText(), "Peter Lloyd");
}

}  // namespace
