// The trick checks of one board's traveller.
#include "hands/boardtricks.h"

#include "core/settingsstore.h"
#include "core/textutil.h"
#include "engine/sessionstate.h"
#include "hands/handrecords.h"

#include <cmath>
#include <cstdlib>

TrickChecks TrickChecksInForce(const SessionState &s)
{
    TrickChecks c;
    c.on = s.SuspicOpt;
    c.threshold = {Options().SuspicNo[0], Options().SuspicNo[1]};
    return c;
}

namespace {

// The contract's level: its leading digits (0 for "Pass", "" or a text that
// does not begin with a digit).
int ContractLevel(const QString &contract)
{
    int level = 0;
    for (QChar c : contract) {
        if (!c.isDigit())
            break;
        level = std::min(level * 10 + c.digitValue(), 1000);
    }
    return level;
}

// True when every double-dummy figure of the record is 0: the file gave none
// for this board (a real deal always gives one side tricks in notrump).
bool NoFigures(const DealRecord &rec)
{
    for (const auto &row : rec.DDTricks)
        for (int s = 0; s < 5; ++s)
            if (row[static_cast<std::size_t>(s)] != 0)
                return false;
    return true;
}

}  // namespace

BoardTricks CheckBoardTricks(const SessionState &s, int board, const TrickChecks &checks)
{
    BoardTricks out;
    const int rows = std::max(0, s.TravRows);
    const std::size_t n = static_cast<std::size_t>(rows) + 1;
    out.rowTricks.assign(n, std::nullopt);
    out.rowDiffs[0].assign(n, std::nullopt);
    out.rowDiffs[1].assign(n, std::nullopt);
    std::vector<int> strain(n, -1);  // -1: no contract, compared with nothing
    std::vector<int> declarer(n, -1);
    if (!s.TravText.inRange(board, rows, 2))
        return out;

    for (int r = 1; r <= rows; ++r) {
        const QString contract = s.TravText(board, r, 0);
        const int level = ContractLevel(contract);
        if (level < 1) {
            out.rowTricks[r] = -1;
            continue;
        }
        const QString by = s.TravText(board, r, 1).trimmed().toUpper();
        int tricks = level + 6 + static_cast<int>(std::lround(std::clamp(Val(s.TravText(board, r, 2)), -99.0, 99.0)));
        if (by.startsWith(QLatin1Char('E')) || by.startsWith(QLatin1Char('W')))
            tricks = 13 - tricks;
        out.rowTricks[r] = tricks;
        strain[r] = contract.size() > 1 ? static_cast<int>(QStringLiteral("CDHSN").indexOf(contract[1].toUpper())) + 1
                                        : 0;
        declarer[r] = by.isEmpty() ? -1 : static_cast<int>(QStringLiteral("NSEW").indexOf(by[0]));
    }

    // The tricks check: each row against the first row in its strain that
    // differs by more than the threshold.
    if (checks.on[0]) {
        for (int i = 1; i <= rows; ++i) {
            if (out.rowTricks[i].value_or(-1) < 0)
                continue;
            for (int j = 1; j <= rows; ++j) {
                if (strain[j] != strain[i] || out.rowTricks[j].value_or(-1) < 0)
                    continue;
                const int diff = *out.rowTricks[i] - *out.rowTricks[j];
                if (std::abs(diff) > checks.threshold[0]) {
                    out.rowDiffs[0][i] = diff;
                    out.suspicious = true;
                    break;
                }
            }
        }
    }

    // The double-dummy check, only with figures for this board.
    if (s.HandsLoaded == -1 && s.DDLoaded == -1 && checks.on[1]) {
        const DealRecord *rec = HandRecordOf(s, board);
        if (!rec || NoFigures(*rec))
            return out;
        const bool dealer4 = s.HandSource == QLatin1String("D4");
        for (int i = 1; i <= rows; ++i) {
            if (out.rowTricks[i].value_or(-1) < 0)
                continue;
            // A contract without a strain letter, or a declarer that is not a
            // seat, has no figure to compare with.
            const int p = declarer[i];
            const int st = strain[i] - 1;
            if (p < 0 || st < 0)
                continue;
            const bool eastWest = p >= 2;
            const int t = eastWest ? 13 - *out.rowTricks[i] : *out.rowTricks[i];
            const int dd = rec->DDTricks[static_cast<std::size_t>(p)][static_cast<std::size_t>(st)];
            // Dealer 4 analyses only making contracts: 0 or 1 carries no analysis.
            if (dealer4 && (dd == 0 || dd == 1))
                continue;
            const int diff = eastWest ? -(t - dd) : t - dd;
            if (std::abs(diff) > checks.threshold[1]) {
                out.rowDiffs[1][i] = diff;
                out.suspicious = true;
            }
        }
    }
    return out;
}

BoardTricks CheckBoardTricks(const SessionState &s, int board)
{
    return CheckBoardTricks(s, board, TrickChecksInForce(s));
}
