#include "setup/roundscheck.h"

#include "core/scoretables.h"
#include "engine/sessionstate.h"

QString RoundsCheckQuestion(const SessionState &s)
{
    QString text;
    if (s.NumSessions > 1)
        text = QStringLiteral("Session ") + QString::number(s.CurSession) + LineFeed;
    return text + QStringLiteral("Different number of entries for different rounds") + LineFeed +
           QStringLiteral("Is that OK?");
}

int RoundEntriesOf(const SessionState &s, int round)
{
    // The counts are sized by board sets; a later round has none.
    return s.RoundEntries.inRange(round) ? s.RoundEntries(round) : 0;
}
