// Feeds arbitrary bytes to the results-file reader. Whatever it reads must
// hold only scores a traveller can hold (nothing, Null, or a whole number
// within 16 bits), write back to a file that it can read again, and
// calculate as a session without a crash.
#include "fuzzcommon.h"
#include "engine/calculate.h"
#include "engine/impvp.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"

#include <cstdlib>
#include <optional>

namespace {

SessionState Fresh(uint8_t selector)
{
    SessionState s;
    // The section and session decide which items the file holds.
    s.CurSection = selector % 3;
    s.CurSession = (selector / 3) % 2 + 1;
    return s;
}

bool AScore(const Value &v)
{
    if (v.isEmpty() || v.isNull())
        return true;
    const std::optional<int> whole = v.toWhole();
    return v.isNumeric() && whole && *whole == v.toDouble() && *whole >= -32768 && *whole <= 32767;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    Fuzz();
    const uint8_t selector = data[0];
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));

    SessionState s = Fresh(selector);
    if (!ReadResultsFileBytes(s, bytes))
        return 0;
    if (s.NumSets >= 1) {
        for (int b = 1; b <= s.NumBoards; ++b)
            for (int r = 1; r <= s.TravRows; ++r)
                for (int f = 1; f <= 2; ++f)
                    if (!AScore(s.TravScore(b, r, f)))
                        std::abort();  // a score no traveller holds
        for (int k = 1; k <= s.WeightedCount; ++k)
            for (int p = 8; p <= 12; ++p)
                if (!AScore(s.Weighted(p, k)))
                    std::abort();
    }
    const QByteArray written = ResultsFileBytes(s);
    SessionState again = Fresh(selector);
    if (!ReadResultsFileBytes(again, written))
        std::abort();  // we wrote a file we cannot read

    // What loads is calculated, as the traveller's "Results" does.
    if (s.NumSets < 1)
        return 0;
    try {
        SetImpTable(s);
        s.CalcPrompts = 0;
        CalculateSession(s, 0);
    } catch (const ProgramEnded &) {
    }
    return 0;
}
