#include "members/handicapevent.h"

#include "engine/sessionstate.h"
#include "engine/teamsmatch.h"
#include "members/sessionhandicaps.h"

#include <QFileInfo>

bool IsHandicapEvent(const SessionState &s, const QString &handicapFile)
{
    // Pairs by match points: a home v away match played as pairs ranks by
    // Butler IMPs, and teams by their own methods.
    const bool matchPoints = s.ScoreMethod == QLatin1String("Pairs") && !IsTeamsMatch(s);
    return matchPoints && QFileInfo::exists(handicapFile);
}

bool IsHandicapEvent(const SessionState &s)
{
    return IsHandicapEvent(s, SessionHandicapPath(s.SessFileStem, s.SessFileExt));
}

bool TakeScoredHandicaps(SessionState &s, QString *why)
{
    const auto lines = ReadSessionHandicaps(SessionHandicapPath(s.SessFileStem, s.SessFileExt), why);
    if (!lines)
        return false;
    TakeSessionHandicaps(s, *lines);
    return true;
}
