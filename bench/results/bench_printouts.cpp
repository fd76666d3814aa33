// Printing every traveller of a 15-table, 30-board section: to the recording
// surface (the layout work alone) and to a real PDF file.
#include "core/appcontext.h"
#include "core/clock.h"
#include "core/outside.h"
#include "core/prompter.h"
#include "core/settingsstore.h"
#include "engine/calculate.h"
#include "engine/contractscore.h"
#include "engine/sessionstate.h"
#include "platform/printlayout.h"
#include "platform/ui/qtprintsurface.h"
#include "results/ui/travellersprint.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Holds one finished section and everything the context points to. The members are declared last
// but are constructed before the constructor body runs, so their addresses are good there; the
// object must not be moved afterwards.
struct BenchApp {
    BenchApp()
    {
        AppContext ctx;
        ctx.appFolder = dir.path();
        ctx.resFolder = dir.path() + "/RES";
        ctx.prompter = &prompter;
        ctx.clock = &clock;
        ctx.outside = &outside;
        SetApp(ctx);
        Options().ClubName = "Talvidor Bridge Club";
        MakeSection();
    }

    // A 15-table Mitchell of 2 boards a round, every row played with a
    // contract, result, lead and scored result.
    void MakeSection()
    {
        const int tables = 15;
        s.NumTables = tables;
        s.NumPairs = 2 * tables;
        s.NumRounds = tables;
        s.RoundsToPlay = tables;
        s.NumSets = tables;
        s.BoardsPerRound = 2;
        s.NumBoards = tables * 2;
        s.TravRows = tables;
        s.Winners = 1;
        s.SessionTitle = "Bench";
        s.SessionDate = QDate(2026, 12, 14);
        s.ScoreMethod = "Pairs";
        SetMethodPrecision(s);
        // The counts above size the arrays, so this comes before the loops that fill them.
        s.DimSessionArrays();
        const char *contracts[] = {"4S", "3NT", "2Hx", "6D", "1NT"};
        const char *results[] = {"=", "+1", "-1", "-2", "+2"};
        const char *leads[] = {"H4", "SK", "C10", "DQ", "S3"};
        for (int t = 1; t <= tables; ++t)
            for (int r = 1; r <= tables; ++r) {
                // Table 2 in round 3 plays set (3 % 15) + 1 = 4, boards 7 and 8, against pair 15 +
                // 14 + 1 = 30.
                const int set = ((t + r - 2) % tables) + 1;
                const int ew = tables + ((t - r + tables) % tables) + 1;
                for (int k = 1; k <= 2; ++k) {
                    const int b = (set - 1) * 2 + k;
                    // One index picks contract, declarer, result, lead and score, so the five vary
                    // together. Board 7 at table 2 gives 9 % 5 = 4: 1NT by North, +2, lead S3,
                    // score 240. The score is made up from the index and not worked out from the
                    // contract.
                    const int i = (b + t) % 5;
                    s.TravPairs(b, t, 0) = r;
                    s.TravPairs(b, t, 1) = t;
                    s.TravPairs(b, t, 2) = ew;
                    s.TravText(b, t, 0) = contracts[i];
                    s.TravText(b, t, 1) = (i % 2) ? "E" : "N";
                    s.TravText(b, t, 2) = results[i];
                    s.TravText(b, t, 3) = leads[i];
                    s.TravScore(b, t, 1) = Value(i * 110 - 200);
                    s.TravScore(b, t, 2) = Value(200 - i * 110);
                    // The two sides share 28, the top for 15 results at two points a comparison:
                    // index 4 gives 14 each, index 1 gives 3.5 and 24.5. As the results are
                    // written here directly, the section is not calculated before printing.
                    s.PairBoardResult(b, t) = Value(i * 3.5);
                    s.PairBoardResult(b, ew) = Value(28 - i * 3.5);
                }
            }
    }

    QTemporaryDir dir;
    ScriptedPrompter prompter;
    FixedClock clock;
    RecordingOutside outside;
    SessionState s;
};

// One section serves both benchmarks; it is made on the first call and lives until the program
// ends, as the context keeps pointing into it.
BenchApp &Bench()
{
    static BenchApp app;
    return app;
}

void BM_TravellersToRecording(benchmark::State &state)
{
    BenchApp &b = Bench();
    RecordingPrinterService printers;
    // The printer service lives only as long as this function, so each benchmark puts its own into
    // the context before it prints.
    App().printers = &printers;
    for (auto _ : state) {
        PrintLayout &layout = ModPrint();
        layout.ChoosePrinter(nullptr);
        PrintTravellers(b.s, layout, {});
        // Drops the recorded printout after each pass; otherwise memory would grow with the number
        // of passes.
        printers.finished.clear();
    }
}
BENCHMARK(BM_TravellersToRecording)->Unit(benchmark::kMillisecond);

void BM_TravellersToPdf(benchmark::State &state)
{
    BenchApp &b = Bench();
    // Every pass prints to this one path in the temporary folder, so the time includes making the
    // PDF and writing it out.
    const QString file = b.dir.path() + "/travellers.pdf";
    PdfPrinterService printers(file);
    App().printers = &printers;
    for (auto _ : state) {
        PrintLayout &layout = ModPrint();
        layout.ChoosePrinter(nullptr);
        PrintTravellers(b.s, layout, {});
    }
    // The temporary folder is deleted at exit, so naming a file in this variable is the way to
    // keep the PDF and look at it. QFile::copy does not overwrite, so an existing file of that
    // name stays as it was.
    if (qEnvironmentVariableIsSet("TALVIDOR_BENCH_KEEP"))
        QFile::copy(file, QString::fromLocal8Bit(qgetenv("TALVIDOR_BENCH_KEEP")));
}
BENCHMARK(BM_TravellersToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
