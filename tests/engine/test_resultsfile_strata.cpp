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
