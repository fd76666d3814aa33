// Speed of making a new terminals database: created and filled for a
// 15-table Mitchell of 30 boards (15 rounds of 2 boards) with hand records,
// as the terminal session window does before it starts the control software.
#include "core/appcontext.h"
#include "core/clock.h"
#include "engine/sessionstate.h"
#include "terminals/terminaloptions.h"
#include "terminals/terminalsdatabase.h"
#include "terminals/terminalshooks.h"
#include "terminals/terminalstate.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Fills in the sizes and the movement only; the travellers stay as DimSessionArrays leaves them.
SessionState FullSection()
{
    SessionState s;
    s.SessionDate = QDate(2026, 12, 14);
    s.SessionTitle = QStringLiteral("Tuesday Pairs");
    s.NumSets = 15;
    s.BoardsPerRound = 2;
    s.NumBoards = 30;
    s.TravRows = 15;
    s.NumTables = 15;
    s.NumPairs = 30;
    s.NumRounds = 15;
    s.RoundsToPlay = 15;
    s.Winners = 1;
    s.HandsLoaded = -1;
    s.DimSessionArrays();
    s.Movement.redim(15, 15, 2);
    for (int t = 1; t <= 15; ++t)
        for (int r = 1; r <= 15; ++r) {
            // The board set: table 15 in round 15 plays 28 % 15 + 1 = 14.
            s.Movement(t, r, 0) = (t + r - 2) % 15 + 1;
            s.Movement(t, r, 1) = t;
            // E-W pairs are 16 to 30. The added 30 keeps the remainder positive: table 1 in round
            // 15 meets 15 + 16 % 15 + 1 = 17.
            s.Movement(t, r, 2) = 15 + (t - r + 30) % 15 + 1;
        }
    return s;
}

void BM_CreateAndFillDatabase(benchmark::State &state)
{
    QTemporaryDir dir;
    FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(19, 5)));
    AppContext ctx;
    ctx.appFolder = dir.path();
    ctx.clock = &clock;
    SetApp(ctx);
    // Supplies the deals without any hand record being loaded. Entry 0 stays empty so that the
    // index is the board number, which makes 31 entries for 30 boards.
    TheTerminalsHooks().sectionDeals = [](const SessionState &st) {
        std::vector<QString> deals(size_t(st.NumBoards + 1));
        for (int b = 1; b <= st.NumBoards; ++b)
            deals[size_t(b)] = QStringLiteral("aebfcgdhmnopijklaebfcgdhmn");
        return deals;
    };
    SessionState s = FullSection();
    TerminalState t;
    ReadClubOptions(t.BMOptions);
    const QString path = dir.path() + "/1214S1TMx.bws";
    for (auto _ : state) {
        // The file of the pass before has to go, or creation would not start from nothing. The
        // removal is inside the timed part.
        QFile::remove(path);
        // Filling is tried only when creation succeeded; a failure of either is reported as an
        // error.
        const bool ok = CreateTerminalsDatabase(path) && FillTerminalsDatabase(s, t, path);
        if (!ok)
            state.SkipWithError("the database was not made");
    }
}

} // namespace

BENCHMARK(BM_CreateAndFillDatabase)->Unit(benchmark::kMillisecond);
