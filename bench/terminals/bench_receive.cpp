// Speed of receiving results: one poll that finds 500 new rows (applied to
// the travellers of a 15-table section, rescored and saved) and one that
// finds nothing, against a real terminals database file.
#include "core/appcontext.h"
#include "core/clock.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "terminals/receiveresults.h"
#include "terminals/terminalsdatabase.h"
#include "terminals/terminalstate.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Members are destroyed in reverse order, so db goes before dir removes the folder that holds its
// file. The installed context keeps pointers to clock and s, so code that goes through App() needs
// this object alive.
struct ReceiveSetup {
    QTemporaryDir dir;
    FixedClock clock{QDateTime(QDate(2026, 12, 14), QTime(19, 5))};
    SessionState s;
    TerminalState t;
    TerminalsDb db;
    ResultReceiver rx;

    ReceiveSetup()
    {
        AppContext ctx;
        ctx.appFolder = dir.path();
        ctx.resFolder = dir.path() + "/RES";
        ctx.clock = &clock;
        ctx.session = &s;
        SetApp(ctx);
        // The database file goes into this folder, so the folder has to exist before
        // CreateTerminalsDatabase is called.
        QDir().mkpath(dir.path() + "/RES2026");
        // 15 tables, 15 rounds of 2 boards: board b is played once a round.
        s.SessionDate = QDate(2026, 12, 14);
        s.NumSets = 15;
        s.BoardsPerRound = 2;
        s.NumBoards = 30;
        s.TravRows = 15;
        s.NumTables = 15;
        s.NumPairs = 30;
        s.NumRounds = 15;
        s.RoundsToPlay = 15;
        s.Winners = 2;
        s.DimSessionArrays();
        s.Movement.redim(15, 15, 2);
        for (int tb = 1; tb <= 15; ++tb)
            for (int r = 1; r <= 15; ++r) {
                // Each table moves up one board set a round and wraps after 15: table 1 starts on
                // set 1, and table 15 in round 2 gets 15 % 15 + 1 = 1.
                const int set = (tb + r - 2) % 15 + 1;
                // Adding 30 keeps the remainder from going negative. Table 1 meets pair 16 in
                // round 1 and, with 29 % 15 = 14, pair 30 in round 2.
                const int ew = 15 + (tb - r + 30) % 15 + 1;
                s.Movement(tb, r, 0) = set;
                s.Movement(tb, r, 1) = tb;
                s.Movement(tb, r, 2) = ew;
                // Set 3 is boards 5 and 6. The traveller row is the round here, which is free of
                // clashes because a set is at one table in a round.
                for (int b = 2 * set - 1; b <= 2 * set; ++b) {
                    s.TravPairs(b, r, 0) = r;
                    s.TravPairs(b, r, 1) = tb;
                    s.TravPairs(b, r, 2) = ew;
                }
            }
        BuildResultsFileName(s);
        SaveResultsFile(s);
        t.BwsPath = dir.path() + "/RES2026/1214S1TMx.bws";
        CreateTerminalsDatabase(t.BwsPath);
        db.open(t.BwsPath);
        const char *contracts[] = {"3 NT", "4 S", "2 H x", "PASS", "6 N", "1 C xx", "5 D"};
        const char *results[] = {"+1", "=", "-1", "", "=", "+1", "-3"};
        db.begin();
        // Rows 0 to 449 cover each board in each round once. The last 50 start over: row 450 is
        // board 1, round 1 again and row 499 is board 20, round 2, with other contracts than
        // before.
        for (int i = 0; i < 500; ++i) {
            const int b = i % 30 + 1;
            const int r = (i / 30) % 15 + 1;
            // The N-S pair number doubles as the table number because that pair stays put. E-W
            // pairs are written from 1, so pair 30 goes in as 15.
            db.addRow("ReceivedData", {{"Section", 1}, {"Table", s.TravPairs(b, r, 1)}, {"Round", r}, {"Board", b},
                                       {"PairNS", s.TravPairs(b, r, 1)}, {"PairEW", s.TravPairs(b, r, 2) - 15},
                                       {"Declarer", 0}, {"NS/EW", i % 2 ? "N" : "E"}, {"Contract", contracts[i % 7]},
                                       {"Result", results[i % 7]}, {"LeadCard", "S5"}, {"Remarks", ""},
                                       {"Processed", 0}, {"Erased", 0}});
        }
        db.commit();
    }
};

void BM_PollFindingFiveHundredRows(benchmark::State &state)
{
    ReceiveSetup setup;
    ReceiveEvents events;
    for (auto _ : state) {
        state.PauseTiming();
        // Marks all rows as new again with the timer stopped, so each pass has the same 500 to
        // take.
        setup.db.exec("UPDATE ReceivedData SET Processed = FALSE");
        state.ResumeTiming();
        const PassOutcome p = setup.rx.readReceivedData(setup.s, setup.t, false, events);
        // The count includes the 50 repeated rows, so a repeat that is skipped also ends the run
        // with an error.
        if (p.written != 500 || setup.s.SaveOK != -1)
            state.SkipWithError("the rows were not all applied and saved");
    }
}

void BM_PollFindingNothing(benchmark::State &state)
{
    ReceiveSetup setup;
    ReceiveEvents events;
    // This untimed poll takes the waiting rows, so that the timed ones have nothing left to find.
    setup.rx.readReceivedData(setup.s, setup.t, false, events);
    for (auto _ : state) {
        const PassOutcome p = setup.rx.readReceivedData(setup.s, setup.t, false, events);
        if (p.taken != 0)
            state.SkipWithError("a row was taken twice");
    }
}

} // namespace

BENCHMARK(BM_PollFindingFiveHundredRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PollFindingNothing)->Unit(benchmark::kMicrosecond);
