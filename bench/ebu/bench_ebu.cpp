// The EBU members list: reading a file of 60,000 players, and the lookups by
// EBU number and by surname that the names and members windows make.
#include "core/appcontext.h"
#include "core/clock.h"
#include "core/outside.h"
#include "core/prompter.h"
#include "ebu/ebunumbers.h"
#include "ebu/ebureference.h"

#include <QByteArray>
#include <benchmark/benchmark.h>
#include <random>

namespace {

// Each line holds one player under a number that rises from 100001, so 60,000 lines end at 160000.
// The generator starts from a fixed seed, which keeps the data the same from run to run. A few
// names carry a plus sign or percent escapes, as URL-encoded text does.
QByteArray MakeMembersFile(int lines)
{
    static const char *const surnames[] = {"Smith", "Brown", "Jones", "Taylor", "Wilson", "Davies", "Evans",
                                           "Thomas", "Johnson", "Roberts", "O%27Brien", "Ren%C3%A9e"};
    static const char *const firsts[] = {"John", "Mary", "Jo+Ann", "Peter", "Anne", "David"};
    std::mt19937 rng(7);
    QByteArray out;
    // A line such as 100001,John,Smith123,ESX,Lewes,45 with its CR LF takes 35 bytes, so 40 a line
    // keeps regrowth of the buffer rare.
    out.reserve(lines * 40);
    for (int i = 1; i <= lines; ++i) {
        out += QByteArray::number(100000 + i) + ',' + firsts[rng() % 6] + ',' + surnames[rng() % 12] +
               QByteArray::number(rng() % 500) + ",ESX,Lewes," + QByteArray::number(20 + rng() % 70) + "\r\n";
    }
    return out;
}

// The context holds the addresses of this object's own members, so a Quiet must stay alive, and
// stay where it is, for as long as the benchmark calls code that uses the context.
struct Quiet {
    Quiet()
    {
        AppContext ctx;
        ctx.prompter = &prompter;
        ctx.clock = &clock;
        ctx.outside = &outside;
        SetApp(ctx);
    }
    ScriptedPrompter prompter;
    Clock clock;
    RecordingOutside outside;
};

void BM_ReadMembersFile60000(benchmark::State &state)
{
    Quiet quiet;
    const QByteArray file = MakeMembersFile(60000);
    for (auto _ : state) {
        // Fresh tables for each pass, so that no pass finds the players of the one before; making
        // and destroying them is part of the time.
        EbuTables t;
        QString error;
        int step = 0;
        benchmark::DoNotOptimize(ParseEBUMembers(file, t, error, step));
    }
}
BENCHMARK(BM_ReadMembersFile60000)->Unit(benchmark::kMillisecond);

// Fills the shared tables, because the two lookup functions take no table argument. Call it before
// the timed loop.
void LoadTables()
{
    QString error;
    int step = 0;
    ParseEBUMembers(MakeMembersFile(60000), TheEbuTables(), error, step);
}

void BM_LookupByNumber(benchmark::State &state)
{
    Quiet quiet;
    LoadTables();
    qint32 n = 100001;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindEBUMember(n));
        // Jumps about the list and stays within the numbers that were made: 100001 + 7919 =
        // 107920, whose remainder by 60000 is 47920, so the next number is 147921.
        n = 100001 + (n + 7919) % 60000;
    }
}
BENCHMARK(BM_LookupByNumber)->Unit(benchmark::kMicrosecond);

void BM_SearchSurnamePrefix(benchmark::State &state)
{
    Quiet quiet;
    LoadTables();
    for (auto _ : state) {
        int count = 0, best = 0;
        // Surnames end in a number from 0 to 499, so this prefix covers Brown12 and Brown120 to
        // Brown129.
        SearchEBUMembers("Mary", "Brown12*", "", count, best, false);
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_SearchSurnamePrefix)->Unit(benchmark::kMicrosecond);

void BM_SearchWholeSurname(benchmark::State &state)
{
    Quiet quiet;
    LoadTables();
    for (auto _ : state) {
        int count = 0, best = 0;
        // With 12 surnames and 500 endings, about 10 of the 60,000 players are called Smith7,
        // before the first name is considered.
        SearchEBUMembers("Mary", "Smith7", "", count, best, false);
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_SearchWholeSurname)->Unit(benchmark::kMicrosecond);

}  // namespace
