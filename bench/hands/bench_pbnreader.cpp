// Reading a PBN hand-record file of 1,000 boards, each with its deal, the
// DoubleDummyTricks tag, the 20-row OptimumResultTable and the optimum score,
// as analysis programs write them (CR LF line ends): from the file on disk
// into the session's table.
#include "core/appcontext.h"
#include "core/prompter.h"
#include "engine/sessionstate.h"
#include "hands/handrecords.h"
#include "hands/pbnreader.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <numeric>
#include <random>

#include <benchmark/benchmark.h>

namespace {

// Builds the whole file in memory from a fixed seed, so every run reads the same deals. For each
// board it shuffles a pack, writes the four hands, then writes one set of random trick counts in
// two forms.
QByteArray ThousandBoards()
{
    const char *ranks = "AKQJT98765432";
    QByteArray out = "% PBN 2.1\r\n% EXPORT\r\n";
    std::mt19937 rng(1000);
    for (int b = 1; b <= 1000; ++b) {
        std::array<int, 52> order{};
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), rng);
        std::array<int, 52> holder{};
        // Turns the shuffled pack into a table from card to hand: places 0 to 12 go to hand 0, 13
        // to 25 to hand 1, and so on. If place 14 holds card 0, the ace of spades, then holder[0]
        // is 1, the second hand.
        for (int i = 0; i < 52; ++i)
            holder[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])] = i / 13;
        QByteArray deal = "N:";
        for (int h = 0; h < 4; ++h) {
            if (h)
                deal += ' ';
            for (int suit = 0; suit < 4; ++suit) {
                if (suit)
                    deal += '.';
                // Ranks run from the ace down, so each suit comes out in descending order. A void
                // writes nothing, leaving its dots side by side or at the end of the hand.
                for (int r = 0; r < 13; ++r)
                    if (holder[static_cast<std::size_t>(13 * suit + r)] == h)
                        deal += ranks[r];
            }
        }
        QByteArray tag, table;
        // The trick counts go by seat in the order N, S, E, W, while the deal above goes clockwise
        // from North.
        const char *seats = "NSEW";
        const char *strains[5] = {"NT", "S", "H", "D", "C"};
        for (int p = 0; p < 4; ++p)
            for (int s = 0; s < 5; ++s) {
                const int tricks = static_cast<int>(rng() % 14);
                // One character a count, with a to d for 10 to 13: a count of 10 for North in no
                // trumps adds an a here and the row "N NT 10" to the table.
                tag += "0123456789abcd"[tricks];
                table += QByteArray(1, seats[p]) + ' ' + strains[s] + ' ' + QByteArray::number(tricks) + "\r\n";
            }
        out += "[Event \"Club\"]\r\n[Board \"" + QByteArray::number(b) + "\"]\r\n[Dealer \"N\"]\r\n"
               "[Vulnerable \"None\"]\r\n[Deal \"" + deal + "\"]\r\n[DoubleDummyTricks \"" + tag + "\"]\r\n"
               "[OptimumResultTable \"Declarer;Denomination\\2R;Result\\2R\"]\r\n" + table +
               "[OptimumScore \"NS 420\"]\r\n\r\n";
    }
    return out;
}

void BM_ReadPbn1000Boards(benchmark::State &state)
{
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    AppContext ctx;
    ctx.appFolder = dir.path();
    ctx.prompter = &prompter;
    SetApp(ctx);
    const QString path = dir.path() + "/1000.pbn";
    {
        // The inner block closes the file, which flushes it to disk before the first read.
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(ThousandBoards());
    }
    SessionState s;
    s.NumBoards = 1000;
    s.HandFile = path;
    for (auto _ : state) {
        OpenHandRecords(s, s.HandFile);
        benchmark::DoNotOptimize(s.Hands.data());
    }
    // Board numbers start at 1 and entry 0 is extra, hence 1001 entries for 1000 boards. As every
    // pass reads into the same session, the size also shows that a new reading replaces the old
    // one and does not add to it.
    if (s.HandsLoaded != -1 || s.Hands.size() != 1001 || s.DDLoaded != -1)
        state.SkipWithError("the file was not read whole");
    state.counters["boards"] = static_cast<double>(s.Hands.size() - 1);
}
BENCHMARK(BM_ReadPbn1000Boards)->Unit(benchmark::kMillisecond);

}  // namespace
