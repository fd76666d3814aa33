// A stratified section keeps its levels and players' strata in its results
// file, after the last item, so reopening or combining it later keeps them;
// files without them read as before.
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "testapp.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray ReadGolden(const QString &name)
{
    QFile f(TestApp::testData("engine/resultsfile/" + name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(ResultsFileStrata, StrataSurviveASaveAndReload)
{
    TestApp app;
    SessionState s;
    s.CurSection = 1;
    ASSERT_TRUE(ReadResultsFileBytes(s, ReadGolden("pairs.TMx")));
    const QByteArray plain = ResultsFileBytes(s);
    EXPECT_FALSE(plain.contains("\"Strata\""));  // an unstratified section writes none

    s.NumStrata = 3;
    s.StratCodes = {"", "50", "70", ""};
    s.SectionStratified[1] = -1;
    s.PlayerStratum.redim(2 * s.NumPairs);
    for (int r = 1; r <= 2 * s.NumPairs; ++r)
        s.PlayerStratum(r) = r % 3;
    const QByteArray bytes = ResultsFileBytes(s);
    EXPECT_TRUE(bytes.startsWith(plain.left(plain.size() - 2)));  // the earlier items keep their places

    SessionState t;
    t.CurSection = 1;
    ASSERT_TRUE(ReadResultsFileBytes(t, bytes));
    EXPECT_EQ(t.NumStrata, 3);
    EXPECT_EQ(t.StratCodes[2], "70");
    EXPECT_EQ(t.SectionStratified[1], -1);
    EXPECT_EQ(t.Stratified, -1);
    for (int r = 1; r <= 2 * s.NumPairs; ++r)
        EXPECT_EQ(t.PlayerStratum(r), r % 3) << r;
    EXPECT_EQ(t.PairStratum(1), std::min(1 % 3, (1 + s.NumPairs) % 3));
    EXPECT_EQ(ResultsFileBytes(t), bytes);
}

TEST(ResultsFileStrata, DamagedStrataAreRefused)
{
    TestApp app;
    SessionState s;
    s.CurSection = 1;
    ASSERT_TRUE(ReadResultsFileBytes(s, ReadGolden("pairs.TMx")));
    QByteArray bytes = ResultsFileBytes(s) + "\"Strata\",3,-1,\"50\",\"70\",\"\",999\r\n1,2\r\n";
    SessionState t;
    t.CurSection = 1;
    QString error;
    EXPECT_FALSE(ReadResultsFileBytes(t, bytes, &error));
    EXPECT_FALSE(error.isEmpty());
}

// Every section is read into a clean section: nothing its file does not
// hold is left over from the section worked on before (its hand records, a
// strata mark that would write strata into a section that never had them),
// while what the session's sections share stays.
TEST(ResultsFileStrata, ASectionIsReadIntoACleanSection)
{
    TestApp app;
    SessionState s;
    s.CurSection = 1;
    ASSERT_TRUE(ReadResultsFileBytes(s, ReadGolden("pairs.TMx")));
    const QByteArray plain = ResultsFileBytes(s);
    ASSERT_FALSE(plain.contains("\"Strata\""));
    // What working on the section before left in memory.
    s.Hands.resize(4);
    s.DDLoaded = -1;
    s.HandSource = "D4";
    s.SectionStratified[2] = -1;
    s.Stratified = -1;
    s.NumStrata = 2;
    s.StratCodes = {"", "50", "", ""};

    s.CurSection = 2;
    ASSERT_TRUE(ReadResultsFileBytes(s, plain));
    EXPECT_TRUE(s.Hands.empty());
    EXPECT_EQ(s.DDLoaded, 0);
    EXPECT_EQ(s.HandSource, "");
    EXPECT_EQ(s.SectionStratified[2], 0);
    EXPECT_FALSE(ResultsFileBytes(s).contains("\"Strata\""));
    // The session's own: stratified with its levels.
    EXPECT_EQ(s.Stratified, -1);
    EXPECT_EQ(s.NumStrata, 2);
    EXPECT_EQ(s.StratCodes[1], "50");
}
