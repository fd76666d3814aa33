// Speed of the members file of a large club, 5,000 members with every field
// filled: loading it, sorting the editor's grid by surname and by handicap,
// and saving it from the grid.
#include "core/appcontext.h"
#include "core/prompter.h"
#include "members/membersfile.h"
#include "members/membersgrid.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const int kMembers = 5000;

// Cells are addressed column first, then row, both from 1. The values depend only on the row
// number, so every call gives the same table.
MembersTable BigTable()
{
    static const char *const first[] = {"Ann", "Bob", "Cy", "Di", "Ed", "Flo", "Gus", "Hal", "Ivy", "Jo"};
    static const char *const last[] = {"Lee", "Brown", "Smith", "Grey", "Fox", "Ng", "Zed", "Adams", "Ray", "Hope"};
    MembersTable t;
    t.NumMembers = kMembers;
    t.clear(13, kMembers);
    for (int r = 1; r <= kMembers; ++r) {
        // Row 9 becomes Jo Grey9 with -1 in the seventh column. Some columns are blank at
        // intervals, the seventh on every fourth row, so sorting and saving meet empty cells too.
        const QString cells[13] = {"Mrs", first[r % 10], QString(last[(r * 7) % 10]) + QString::number(r % 97),
                                   r % 5 ? "Y" : "", "01234 567" + QString::number(r), "07700 900" + QString::number(r),
                                   r % 4 ? QString::number((r % 40) - 10) : QString(), QString::number(100000 + r),
                                   "member" + QString::number(r) + "@example.org", QString::number(r % 90),
                                   r % 11 ? QString() : "20", QString::number(50 + r % 20) + ".25", "Q"};
        for (int c = 1; c <= 13; ++c)
            t.Members[c][r] = cells[c - 1];
    }
    return t;
}

// The path in the shared members table is set before the save, which is given no path of its own.
// The file goes when the object does, so a Folder must live through the whole benchmark.
struct Folder {
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    Folder()
    {
        AppContext ctx;
        ctx.appFolder = dir.path();
        ctx.prompter = &prompter;
        SetApp(ctx);
        TheMembers().MembersPath = dir.path() + "/Membersh.dat";
        SaveMembersFile(BigTable(), kMembers, 13, "15/12/2024");
    }
};

void LoadMembers(benchmark::State &state)
{
    Folder f;
    for (auto _ : state) {
        LoadMembersFile();
        benchmark::DoNotOptimize(TheMembers().NumMembers);
    }
}
BENCHMARK(LoadMembers)->Unit(benchmark::kMillisecond);

void SortMembers(benchmark::State &state)
{
    const MembersTable t = BigTable();
    MembersGrid grid;
    // The grid gets its 5,000 rows before it is filled.
    grid.setRowCount(kMembers);
    grid.fill(t);
    const int column = int(state.range(0));
    int order = 1;
    for (auto _ : state) {
        grid.sort(column, order);
        // Switches between 1 and 2: 3 - 1 = 2 and 3 - 2 = 1. Each later sort therefore starts from
        // the result of the opposite order, not from a grid already sorted as asked.
        order = 3 - order;
    }
}
BENCHMARK(SortMembers)->Arg(GridCol::Surname)->Arg(GridCol::Handicap)->Arg(0)->Unit(benchmark::kMillisecond);

void SaveMembers(benchmark::State &state)
{
    Folder f;
    LoadMembersFile();
    MembersGrid grid;
    grid.setRowCount(kMembers);
    grid.fill(TheMembers());
    // Sorted once outside the loop, so the grid no longer has the order of the file when it is
    // saved, and the sort itself is not timed.
    grid.sort(GridCol::Surname, 1);
    for (auto _ : state) {
        // Reading the grid back into a table is inside the loop on purpose: it is part of each
        // save and counts in the time.
        const MembersTable table = grid.toTable(false);
        benchmark::DoNotOptimize(SaveMembersFile(table, table.NumMembers, 13, "15/12/2024"));
    }
}
BENCHMARK(SaveMembers)->Unit(benchmark::kMillisecond);

}  // namespace
