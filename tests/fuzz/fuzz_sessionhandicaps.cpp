// Feeds arbitrary bytes to the session handicap file's reader, the one
// talvidor-score ranks a handicap event with and set-up reopens one with,
// whose handicaps then go to a section's players. Any crash, hang or
// sanitizer report is a fault.
#include "engine/sessionstate.h"
#include "fuzzcommon.h"
#include "members/sessionhandicaps.h"

#include <cmath>
#include <cstdlib>

namespace {

// A section of four named players, two of them members 1 and 2.
SessionState &Section()
{
    static SessionState s = [] {
        SessionState t;
        t.NumTables = 1;
        t.NumPairs = 2;
        t.NumBoards = 1;
        t.NumSets = 1;
        t.TravRows = 1;
        t.NumRounds = 1;
        t.BoardsPerRound = 1;
        t.DimSessionArrays();
        const char *names[] = {"", "Alice Archer", "Bob Bell", "Cy Fox", "Di Gray"};
        for (int r = 1; r <= 4; ++r) {
            t.PlayerNames(r, 1) = Value(QString::fromLatin1(names[r]));
            t.PlayerNames(r, 0) = Value(r <= 2 ? r : 0);
        }
        return t;
    }();
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzFixture &f = Fuzz();
    const QString path = f.write("RES2026/1215S1TMx.han", data, size);
    try {
        QString why;
        if (const auto lines = ReadSessionHandicaps(path, &why)) {
            // Whatever is taken is a handicap a player may be given.
            for (const HandicapLine &l : *lines)
                if (l.number < 0 || !HandicapAllowed(l.handicap.toDouble()))
                    std::abort();
            SessionState s = Section();
            TakeSessionHandicaps(s, *lines);
        } else if (why.isEmpty()) {
            std::abort();  // refused without a word
        }
    } catch (const ProgramEnded &) {
    }
    return 0;
}
