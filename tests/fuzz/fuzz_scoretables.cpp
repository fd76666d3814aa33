// Feeds arbitrary bytes to the score tables reader ("scores.csv") and scores
// with what it read.
#include "fuzzcommon.h"
#include "core/scoretables.h"
#include "engine/impvp.h"
#include "engine/sessionstate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz();
    ScoreTables t;
    if (ParseScoreTables(FuzzFixture::bytes(data, size), t).stage != ScoreTablesRead::Ok)
        return 0;
    const ScoreTables kept = TheScoreTables();
    TheScoreTables() = t;
    SessionState s;
    s.NumTeams = 3;
    s.ImpScale = -1;
    SetImpTable(s);
    for (int d : {0, 10, 420, -1100, 9999, 30000})
        GetImps(d, s.ImpsInUse);
    for (int boards : {1, 8, 24, 60}) {
        s.OldVPScales = -1;
        SetVPScale(s, boards);
    }
    TheScoreTables() = kept;
    return 0;
}
