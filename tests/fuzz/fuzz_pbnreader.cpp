// Feeds arbitrary bytes to the PBN hand-record reader and everything that
// works on the table it fills: the deal string both ways, the printed
// diagrams and best scores, and the trick checks. Any crash, hang or
// sanitizer report is a fault; so is a stored deal that is not 26 letters.
#include "engine/sessionstate.h"
#include "hands/boardtricks.h"
#include "hands/handrecords.h"
#include "hands/handsheet.h"
#include "hands/pbnreader.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    SessionState s;
    s.NumBoards = 4;
    s.TravRows = 3;
    s.NumTables = 3;
    s.NumPairs = 6;
    s.DimSessionArrays();
    s.Hands.assign(2, DealRecord{});
    PbnReader reader;
    reader.read(bytes, s.Hands);
    s.HandsLoaded = -1;
    s.DDLoaded = reader.ddLoaded() ? -1 : 0;
    s.HandSource = reader.handSource();

    HandTotals totals;
    for (std::size_t b = 0; b < s.Hands.size() && b < 64; ++b) {
        const DealRecord &r = s.Hands[b];
        if (!r.Deal.isEmpty()) {
            CardHolders h{};
            if (!HoldersFromDeal(r.Deal, h) || DealFromHolders(h) != r.Deal)
                std::abort();  // the reader stored a deal it cannot give back
        }
        totals.add(DiagramOf(r.Deal));
        TheoreticalBest(r, static_cast<int>(b), true);
        TheoreticalBest(r, static_cast<int>(b), false);
    }
    totals.line();

    // The trick checks on a board with a few contracts.
    const char *contracts[3] = {"4S", "3NT", "7C"};
    const char *results[3] = {"=", "+1", "-13"};
    const char *declarers[3] = {"N", "E", "W"};
    for (int board = 1; board <= 4; ++board)
        for (int r = 1; r <= 3; ++r) {
            s.TravText(board, r, 0) = contracts[(board + r) % 3];
            s.TravText(board, r, 1) = declarers[(board * r) % 3];
            s.TravText(board, r, 2) = results[r % 3];
        }
    TrickChecks checks;
    checks.on = {-1, -1};
    checks.threshold = {0, 0};
    for (int board = 0; board <= 5; ++board)
        CheckBoardTricks(s, board, checks);
    return 0;
}
