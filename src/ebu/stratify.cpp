/*
 * Places players in strata by comparing a rank with the session's level codes, then derives the
 * pair strata from the players'. StratifyPlayers drives the work: it fills PlayerStratum, queues
 * the rows it cannot place in PlayerListIndex, calls SetPairStrata and hands the queue to the
 * hook, which edits the same session. The level codes must be in place before that, from the saved
 * defaults, the event's first section or the levels window.
 */
#include "ebu/stratify.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/settingsstore.h"
#include "core/safefile.h"
#include "core/textutil.h"
#include "ebu/ebureference.h"
#include "engine/pairnames.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "members/membersfile.h"

#include <QDate>

std::function<void(SessionState &)> &StratCategoriesHook()
{
    static std::function<void(SessionState &)> window;
    return window;
}

QChar StratumLetter(int stratum)
{
    return QChar('A' + stratum);
}

// The last level whose code lies strictly below the rank wins, so codes must rise with the level.
// With three strata and codes 30 and 50 for levels 1 and 2, rank 40 gives 1, rank 60 gives 2 and
// rank 30 stays at 0.
int StratumOfRank(const SessionState &s, double rank)
{
    int result = 0;
    for (int c = 0; c < s.NumStrata && c < 4; ++c)
        if (rank > Val(s.StratCodes[c]))
            result = c;
    return result;
}

int GetMemberStratum(const SessionState &s, const MembersTable &members, int member, double &rank)
{
    rank = Val(members.cell(11, member));
    // A 0 in column 11 counts as no override, so column 10 decides.
    if (rank == 0)
        rank = Val(members.cell(10, member));
    return StratumOfRank(s, rank);
}

// Pair i sits in rows i and i + NumPairs: with 10 pairs, pair 3 is rows 3 and 13, and strata 2 and
// 1 make it 1.
void SetPairStrata(SessionState &s)
{
    if (s.PairStratum.upper() < s.NumPairs)
        s.PairStratum.redim(s.NumPairs);
    for (int i = 1; i <= s.NumPairs; ++i) {
        int stratum = s.PlayerStratum.inRange(i) ? s.PlayerStratum(i) : 0;
        if (s.PlayerStratum.inRange(i + s.NumPairs))
            stratum = std::min(stratum, s.PlayerStratum(i + s.NumPairs));
        s.PairStratum(i) = stratum;
    }
}

static QString nameOf(const SessionState &s, int row)
{
    if (!s.PlayerNames.inRange(row, 1))
        return QString();
    const Value &v = s.PlayerNames(row, 1);
    return v.isNull() ? QString() : v.toText();
}

void StratifyPlayers(SessionState &s)
{
    s.Cancelled = 0;
    if (!CheckPairNames(s)) {
        App().prompter->message(QStringLiteral("You must enter names before stratification can be used"), Buttons::OK,
                                Icon::None, s.SessionTitle + " " + FormatDate(s.SessionDate, "dd/mm/yy"));
        s.Cancelled = -1;
        return;
    }
    if (s.PlayerStratum.upper() < 2 * s.NumPairs)
        s.PlayerStratum.redim(2 * s.NumPairs);
    s.PlayerListCount = 0;
    // The dummy entry 0 keeps the queued rows at positions 1 to PlayerListCount.
    s.PlayerListIndex = {0};
    const MembersTable &members = TheMembers();
    const auto &ebu = TheEbuTables();
    for (int i = 1; i <= s.NumPairs; ++i) {
        if (i == s.Phantom)
            continue;
        for (int row : {i, i + s.NumPairs}) {
            const QString name = nameOf(s, row);
            if (name.isEmpty())
                continue;
            int member = 0;
            for (int m = 1; m <= members.NumMembers && m < members.MemberNames.size() && !member; ++m)
                if (members.MemberNames[m] == name)
                    member = m;
            if (member) {
                double rank = 0;
                s.PlayerStratum(row) = GetMemberStratum(s, members, member, rank);
                continue;
            }
            const QString number = s.PlayerEBU.inRange(row) ? s.PlayerEBU(row) : QString();
            const double value = Val(number);
            // The range is tested before the cast, since converting a double that does not fit a
            // qint32 is undefined.
            const int found = !number.isEmpty() && value >= -2147483648.0 && value <= 2147483647.0
                                  ? FindEBUMember(qint32(value))
                                  : 0;
            if (found) {
                // A rank that is not a number ranks as the lowest.
                bool ok = false;
                const int rank = ebu.EBUMembers[found].RankCode.trimmed().toInt(&ok);
                s.PlayerStratum(row) = StratumOfRank(s, ok ? rank : 0);
                continue;
            }
            ++s.PlayerListCount;
            s.PlayerListIndex << row;
        }
    }
    // Done before the hook as well, so the pair strata match the players even when the window is
    // cancelled or none is installed.
    SetPairStrata(s);
    s.Cancelled = 0;
    if (s.PlayerListCount > 0 && StratCategoriesHook())
        StratCategoriesHook()(s);
    if (s.Cancelled != -1 && s.CurSection >= 0 && s.CurSection < 27)
        s.SectionStratified[s.CurSection] = -1;
    // Cancelling the window just leaves the section unmarked; the caller must not mistake it for
    // missing names.
    s.Cancelled = 0;
}

// Qt counts Monday as 1 and Sunday as 7, so Sunday gives 7 % 7 + 1 = 1 and Saturday gives 7. An
// invalid date counts as Sunday.
int SundayWeekday(const QDate &date)
{
    return date.isValid() ? date.dayOfWeek() % 7 + 1 : 1;
}

void LoadDefaultStratCodes(SessionState &s)
{
    const int t = s.SessionTime == 1 ? 1 : 2;
    const int d = SundayWeekday(s.SessionDate);
    s.StratCodes[0].clear();
    for (int n = 1; n <= 3; ++n)
        s.StratCodes[n] = Options().StratDef[t][d][n];
}

bool TakeEventStrata(SessionState &s)
{
    // The levels held are complete when every level in use has its rank.
    auto complete = [](const SessionState &t) {
        if (t.NumStrata < 2 || t.NumStrata > 4)
            return false;
        for (int c = 1; c < t.NumStrata; ++c)
            if (Val(t.StratCodes[c]) <= 0)
                return false;
        return true;
    };
    // Reading into a scratch session keeps s untouched until the file has proved readable,
    // stratified and complete.
    SessionState first;
    first.SessionDate = s.SessionDate;
    first.NumSessions = s.NumSessions;
    first.CurSession = 1;
    first.CurSection = 1;
    BuildResultsFileName(first);
    // Read quietly: a file that cannot be read leaves the levels held.
    const auto bytes = ReadWholeFile(ResultsFilePath(first));
    if (bytes && ReadResultsFileBytes(first, *bytes) && first.Stratified && complete(first)) {
        s.NumStrata = first.NumStrata;
        s.StratCodes = first.StratCodes;
        return true;
    }
    return complete(s);
}
