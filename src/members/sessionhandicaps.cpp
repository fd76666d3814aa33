#include "members/sessionhandicaps.h"

#include "engine/sessionstate.h"
#include "members/membersfile.h"

#include <QHash>

KnownHandicaps MembersHandicaps(const MembersTable &members)
{
    KnownHandicaps out(members.NumMembers + 1);
    for (int m = 1; m <= members.NumMembers; ++m) {
        out[m].name = members.MemberNames.value(m);
        const QVariant h = members.MemberHandicap.value(m);
        if (h.isValid() && !h.isNull())
            out[m].handicap = Value(h.toDouble());
    }
    return out;
}

int FillKnownHandicaps(SessionState &s, const KnownHandicaps &known)
{
    auto key = [](const QString &name) { return name.simplified().toLower(); };
    QHash<QString, int> byName;
    for (int m = int(known.size()) - 1; m >= 1; --m)
        if (!known[m].handicap.isEmpty() && !key(known[m].name).isEmpty())
            byName.insert(key(known[m].name), m);
    int filled = 0;
    for (int row = 1; row <= 2 * s.NumPairs; ++row) {
        if (!s.PlayerHandicap.inRange(row) || !s.PlayerHandicap(row).isEmpty() || !s.PlayerNames.inRange(row, 1))
            continue;
        const QString name = key(s.PlayerNames(row, 1).toText());
        if (name.isEmpty())
            continue;
        int m = s.PlayerNames(row, 0).toInt();
        if (m < 1 || m >= known.size() || key(known[m].name) != name || known[m].handicap.isEmpty())
            m = byName.value(name, 0);
        if (m > 0) {
            s.PlayerHandicap(row) = known[m].handicap;
            ++filled;
        }
    }
    return filled;
}
