// The row boxes' checks on the session state.
#include "traveller/rowentry.h"

#include "engine/contractscore.h"
#include "engine/sessionstate.h"
#include "traveller/entrygrammar.h"
#include "traveller/scorecheck.h"
#include "traveller/travelupdate.h"

#include <cmath>

ContractOutcome ApplyContractText(SessionState &s, int board, int row, const QString &typed,
                                  bool boxHadText)
{
    ContractOutcome out;
    const QString fouled = s.TravText(board, row, 0).startsWith('F') ? QStringLiteral("F") : QString();
    if (typed.trimmed().isEmpty()) {
        s.TravText(board, row, 0) = fouled;
        s.TravText(board, row, 1).clear();
        s.TravText(board, row, 2).clear();
        if (!boxHadText) {
            out.kind = ContractOutcome::Emptied;
            return out;
        }
        // A deleted result takes the fouled mark with it, as Delete in the
        // score box does.
        out.kind = ContractOutcome::Deleted;
        out.ns = Value::null();
        out.ew = Value::null();
        s.TravText(board, row, 0).clear();
        s.TravText(board, row, 3).clear();
        return out;
    }
    // Set before the check: a refused contract was still typed as one.
    s.EnterContract = -1;
    const auto entry = ParseContract(typed);
    if (!entry)
        return out;
    out.kind = ContractOutcome::Accepted;
    out.shown = entry->display();
    out.contract = fouled + entry->contract;
    s.TravText(board, row, 0) = out.contract;
    s.TravText(board, row, 1) = entry->declarer;
    s.TravText(board, row, 2) = entry->result;
    int ns = 0, ew = 0;
    ContractScore(board, entry->level, entry->strain, entry->doubling, entry->result, entry->declarer, ns, ew);
    out.ns = Value(ns);
    out.ew = Value(ew);
    return out;
}

LeadOutcome ApplyLeadText(SessionState &s, int board, int row, const QString &typed)
{
    LeadOutcome out;
    if (typed.trimmed().isEmpty()) {
        s.EnterLead = 0;
        s.TravText(board, row, 3).clear();
        out.accepted = true;
        return out;
    }
    s.EnterLead = -1;
    const auto lead = ParseLead(typed);
    if (!lead)
        return out;
    out.accepted = true;
    out.shown = *lead;
    s.TravText(board, row, 3) = *lead;
    return out;
}

// What the score box's keys can type: a sign, then plain digits and the
// code letters m, a, p and w.
static bool TypeableScore(const QString &typed)
{
    int i = 0;
    if (typed.startsWith('+') || typed.startsWith('-'))
        i = 1;
    if (i >= typed.size())
        return false;
    for (; i < typed.size(); ++i) {
        const QChar c = typed[i];
        const bool digit = c >= '0' && c <= '9';
        if (!digit && c != 'm' && c != 'a' && c != 'p' && c != 'w')
            return false;
    }
    return true;
}

ScoreOutcome ReadScoreEntry(SessionState &s, int board, int row, const QString &typed,
                            const QString &contractBox, bool omitTrailingZero)
{
    ScoreOutcome out;
    // A sign alone holds no score, and a row with a contract keeps the
    // contract's score (a pasted score never replaces it).
    const bool signOnly = typed == QLatin1String("+") || typed == QLatin1String("-");
    if (typed.isEmpty() || signOnly || !contractBox.isEmpty()) {
        out.check = RowCheckText(s, board, row);
        return out;
    }
    s.EnterContract = 0;
    const TypedScore t = ReadTypedScore(typed, omitTrailingZero);
    if (!TypeableScore(typed) || !std::isfinite(t.s)) {
        // Pasted text the box's keys could not have typed is not read as an
        // average or a pass-out: it stays in the box for correction.
        out.kind = ScoreOutcome::Refused;
        out.verdict = VerdictImpossible;
        out.check = QStringLiteral("invalid");
        return out;
    }
    QString text = QStringLiteral("entry");
    int verdict = -1;
    ScoreValid(Value(t.s), Value(t.e), contractBox, verdict, text, ScoreCheckRulesFor(s, board));
    out.verdict = verdict;
    out.check = verdict == VerdictPossible ? QString() : text;
    if (verdict == VerdictImpossible) {
        out.kind = ScoreOutcome::Refused;
        return out;
    }
    const StoredScore st = StoredScoreFor(t.s);
    out.kind = ScoreOutcome::Store;
    out.ns = Value(st.ns);
    out.ew = Value(st.ew);
    return out;
}

int RowAboveWithContract(const SessionState &s, int board, int row)
{
    for (int r = row - 1; r >= 1; --r)
        if (!s.TravText(board, r, 0).isEmpty())
            return r;
    return 0;
}

int RowAboveWithLead(const SessionState &s, int board, int row)
{
    for (int r = row - 1; r >= 1; --r)
        if (!s.TravText(board, r, 3).isEmpty())
            return r;
    return 0;
}

int RowAboveWithScore(const SessionState &s, int board, int row)
{
    for (int r = row - 1; r >= 1; --r)
        if (HasResult(s.TravScore(board, r, 1)))
            return r;
    return 0;
}

void ToggleFouled(SessionState &s, int board, int row)
{
    QString &c = s.TravText(board, row, 0);
    if (c.startsWith('F'))
        c.remove(0, 1);
    else
        c.prepend('F');
}

void ClearRowTexts(SessionState &s, int board, int row)
{
    for (int k = 0; k <= 3; ++k)
        s.TravText(board, row, k).clear();
}
