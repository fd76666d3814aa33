// Opening the old-session dialog over two years of stored sessions: a
// session of three sections every day for 730 days, the dialog walking back
// from the newest and summarising it.
#include "core/appcontext.h"
#include "core/clock.h"
#include "core/outside.h"
#include "core/prompter.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "setup/oldsessions.h"
#include "setup/ui/oldsessiondialog.h"

#include <QListWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct BenchApp {
    BenchApp()
    {
        AppContext ctx;
        ctx.appFolder = dir.path();
        ctx.resFolder = dir.path() + "/RES";
        ctx.prompter = &prompter;
        ctx.clock = &clock;
        ctx.outside = &outside;
        ctx.session = &session;
        SetApp(ctx);
        // Two years of sessions, three 8-table sections a day.
        SessionState s;
        const QDate last(2026, 12, 14);
        for (int day = 0; day < 730; ++day) {
            s.SessionDate = last.addDays(-day);
            s.SessionTitle = "Club pairs";
            s.NumSections = 3;
            for (int c = 1; c <= 3; ++c) {
                s.CurSection = c;
                s.NumTables = 8;
                s.NumPairs = 16;
                s.NumSets = 8;
                s.BoardsPerRound = 3;
                s.NumBoards = 24;
                s.TravRows = 8;
                s.NumRounds = 8;
                s.Winners = 2;
                s.MovementDesc = "Mitchell 8 tables";
                s.DimSessionArrays();
                BuildResultsFileName(s);
                SaveResultsFile(s);
            }
        }
        clock.set(QDateTime(last, QTime(20, 0)));
    }
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    FixedClock clock;
    RecordingOutside outside;
    SessionState session;
};

BenchApp &Bench()
{
    static BenchApp app;
    return app;
}

void OpenOldSessionDialog(benchmark::State &state)
{
    BenchApp &b = Bench();
    for (auto _ : state) {
        b.session.OldSearchDate = QDate();  // every opening starts from today
        OldSessionDialog dlg(b.session);
        benchmark::DoNotOptimize(dlg.lstFiles->count());
    }
}
BENCHMARK(OpenOldSessionDialog)->Unit(benchmark::kMillisecond);

// The walk alone, from a date with nothing stored for two years back: the
// longest walk there is.
void WalkOverEmptyYears(benchmark::State &state)
{
    Bench();
    for (auto _ : state)
        benchmark::DoNotOptimize(FindOldSessions(QDate(2030, 12, 31)));
}
BENCHMARK(WalkOverEmptyYears)->Unit(benchmark::kMillisecond);

}  // namespace
