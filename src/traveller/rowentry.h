// What leaving a row box does to the session state, without any window: the
// contract check, the lead check and the typed-score check. Each returns what
// the traveller must then do (refresh the row, refuse the text, ask for a
// split score).
#pragma once

#include "core/value.h"

#include <QString>

class SessionState;

struct ContractOutcome {
    enum Kind {
        Refused,        // the text stays in the box; nothing stored
        Emptied,        // an empty box that was empty: the row is unchanged
        Deleted,        // an emptied box: the row's result and lead are gone
        Accepted,       // stored and scored
    };
    Kind kind = Refused;
    QString shown;      // the box's new text (Accepted)
    Value ns, ew;       // the row's scores (Accepted, Deleted)
    QString contract;   // the contract text as stored, with any fouled mark
};

// The contract check of row `row` (1-based) of `board`. A row marked fouled
// keeps its mark whatever is typed; emptying its box deletes result and mark.
ContractOutcome ApplyContractText(SessionState &s, int board, int row, const QString &typed,
                                  bool boxHadText);

struct LeadOutcome {
    bool accepted = false;
    QString shown;
};
// The lead check: an empty text clears the lead (and EnterLead); a refused
// text leaves the stored lead alone.
LeadOutcome ApplyLeadText(SessionState &s, int board, int row, const QString &typed);

struct ScoreOutcome {
    enum Kind {
        Empty,          // nothing typed: only the Check text is refreshed
        Refused,        // impossible: the text stays for correction
        Store,          // store ns and ew (after asking for split scores)
    };
    Kind kind = Empty;
    int verdict = -1;   // ScoreValid's verdict of the typed score
    QString check;      // the Check cell's text
    Value ns, ew;       // 9004 on a side means: ask for its split score
};
// The typed-score check of a row; `contractBox` is the Contract box's text.
ScoreOutcome ReadScoreEntry(SessionState &s, int board, int row, const QString &typed,
                            const QString &contractBox, bool omitTrailingZero);

// The nearest row above `row` with a stored contract (0 when none).
int RowAboveWithContract(const SessionState &s, int board, int row);
// The nearest row above `row` with a stored lead (0 when none).
int RowAboveWithLead(const SessionState &s, int board, int row);
// The nearest row above `row` with a North-South result (0 when none).
int RowAboveWithScore(const SessionState &s, int board, int row);

// Puts the fouled mark in front of the row's contract text, or takes it away.
void ToggleFouled(SessionState &s, int board, int row);
// Empties the row's four texts.
void ClearRowTexts(SessionState &s, int board, int row);
