// Leaving a name box.
#include "names/leavebox.h"

#include "core/textutil.h"
#include "engine/sessionstate.h"
#include "members/membersfile.h"
#include "ebu/ebureference.h"
#include "names/ebulookup.h"
#include "names/nametyping.h"

#include <cmath>
#include <limits>

namespace {

// The first member whose EBU number is `number`, 0 for none.
int MemberWithEbu(const MembersTable &members, double number)
{
    for (int m = 1; m <= members.NumMembers && m < members.MemberEBU.size(); ++m)
        if (Val(members.MemberEBU[m]) == number)
            return m;
    return 0;
}

}  // namespace

QString MemberEbuByName(const MembersTable &members, const QString &name)
{
    for (int m = 1; m <= members.NumMembers && m < members.MemberNames.size(); ++m)
        if (members.MemberNames[m] == name)
            return m < members.MemberEBU.size() ? members.MemberEBU[m] : QString();
    return QString();
}

QString DuplicateNameMessage(const SessionState &s, int row, const QString &name)
{
    if (name.isEmpty())
        return QString();
    for (int other = 1; other <= 2 * s.NumPairs; ++other) {
        if (other == row || !s.PlayerNames.inRange(other, 1))
            continue;
        if (s.PlayerNames(other, 1).toText() == name)
            return QStringLiteral("The name ") + name + QStringLiteral(" appears more than once!");
    }
    return QString();
}

LeftBox LeaveNameBox(SessionState &s, const MembersTable &members, int row, const QString &typed,
                     const QString &entryText)
{
    LeftBox out;
    if (!s.PlayerNames.inRange(row, 1))
        return out;
    out.text = typed.trimmed();
    const double n = NameNumber(out.text);
    s.PlayerNames(row, 0) = 0;

    if (n > members.NumMembers && n < 10000)
        out.beep = true;
    if (n >= 1 && n <= members.NumMembers) {
        // A membership number.
        const int m = static_cast<int>(RoundHalfEven(n));
        const QString name = m < members.MemberNames.size() ? members.MemberNames[m] : QStringLiteral(" ");
        out.text = name.trimmed();
        if (name == QLatin1String(" ") || out.text.isEmpty())
            out.beep = true;
        else
            s.PlayerNames(row, 0) = m;
    }
    if (out.text != entryText && s.PlayerHandicap.inRange(row))
        s.PlayerHandicap(row) = Value();

    QString ebu = s.PlayerEBU.inRange(row) ? s.PlayerEBU(row) : QString();
    if (n >= 10000 && s.UseEBU != 0) {
        // An EBU number: a member's first, else the EBU member list's.
        bool found = false;
        if (int m = MemberWithEbu(members, n)) {
            out.text = members.MemberNames[m].trimmed();
            found = true;
        } else if (n <= std::numeric_limits<qint32>::max()) {
            const int position = FindEBUMember(static_cast<qint32>(n));
            const auto &list = TheEbuTables().EBUMembers;
            if (position > 0 && position < static_cast<int>(list.size())) {
                // The EBU list may give any letter; the box shows the name as
                // the results file keeps it.
                const QString name = list[position].FirstName + QLatin1Char(' ') + list[position].Surname;
                out.text = NameFoundAsKept(name.trimmed(), out.notKept);
                found = true;
            }
        }
        if (found) {
            // Written from the double: a number in a members file may be
            // beyond every whole-number type.
            ebu = QString::number(std::floor(n), 'f', 0);
        } else {
            out.text.clear();
            ebu = QStringLiteral("0");
            out.beep = true;
        }
    }
    s.PlayerNames(row, 1) = out.text;

    if (s.UseEBU != 0) {
        // An empty box has no member to take a number from; an unknown EBU
        // number keeps its "0".
        if (NameNumber(ebu) == 0 && !out.text.isEmpty())
            ebu = MemberEbuByName(members, out.text);
        out.lookGiven = true;
    }
    if (s.PlayerEBU.inRange(row))
        s.PlayerEBU(row) = ebu;
    if (out.lookGiven)
        out.look = PlayerBoxLook(s, row, out.text);
    out.duplicate = DuplicateNameMessage(s, row, out.text);
    return out;
}
