// Autofill over the club's members.
#include "names/autofill.h"

#include "engine/sessionstate.h"
#include "members/membersfile.h"
#include "names/nametyping.h"

#include <QSet>

void MemberIndex::build(const MembersTable &members)
{
    // A negative member count is treated as none. The lists have one entry more than the count, so
    // that member numbers index them directly and entry 0 stays unused.
    count_ = qMax(0, members.NumMembers);
    first_ = QStringList(count_ + 1);
    surname_ = QStringList(count_ + 1);
    names_ = QStringList(count_ + 1);
    for (int m = 1; m <= count_; ++m) {
        first_[m] = members.cell(2, m).toLower();
        surname_[m] = members.cell(3, m).toLower();
        names_[m] = m < members.MemberNames.size() ? members.MemberNames[m] : QString();
    }
}

QList<int> MemberIndex::matches(const QString &text, const std::vector<char> &memberFree) const
{
    QList<int> found;
    const QString s = text.toLower();
    if (s.size() < 2 || NameNumber(s) != 0)
        return found;
    // "pete ll" gives "pete" and "ll". A leading blank leaves the first part empty, so " ll"
    // searches by surname alone.
    const qsizetype blank = s.indexOf(QLatin1Char(' '));
    const QString firstPart = blank < 0 ? s : s.left(blank);
    const QString surnamePart = blank < 0 ? QString() : s.mid(blank + 1);
    if (firstPart.isEmpty() && surnamePart.isEmpty())
        return found;
    for (int m = 1; m <= count_; ++m) {
        // A member beyond the end of memberFree counts as not free; the size test must come before
        // the index.
        if (m >= static_cast<int>(memberFree.size()) || !memberFree[m])
            continue;
        if (!firstPart.isEmpty() && !first_[m].startsWith(firstPart))
            continue;
        if (!surnamePart.isEmpty() && !surname_[m].startsWith(surnamePart))
            continue;
        found.append(m);
    }
    return found;
}

std::vector<char> UpdateIndex(const SessionState &s, const MembersTable &members)
{
    QSet<QString> taken;
    for (int row = 1; row <= 2 * s.NumPairs; ++row)
        if (s.PlayerNames.inRange(row, 1))
            taken.insert(s.PlayerNames(row, 1).toText());
    const int count = qMax(0, members.NumMembers);
    std::vector<char> free(static_cast<std::size_t>(count) + 1, 0);
    // Members without an entry in MemberNames keep the initial 0 and are not offered. The
    // comparison with players' names is exact, including capitals.
    for (int m = 1; m <= count && m < members.MemberNames.size(); ++m) {
        const QString &name = members.MemberNames[m];
        free[m] = name != QLatin1String(" ") && !taken.contains(name);
    }
    return free;
}

int MemberIndex::completionCaret(int member, const QString &text, int caret) const
{
    const QString s = text.toLower();
    if (member < 1 || member > count_ || names_[member].toLower().startsWith(s))
        return caret;
    const qsizetype blank = s.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return caret;
    // For "pete ll" and Peter Lloyd, 2 surname letters are typed, so the caret goes to 5 + 1 + 2 =
    // 8, after "Peter Ll". The limit keeps it inside a display name shorter than that sum.
    const int surnameTyped = static_cast<int>(s.size() - blank - 1);
    return qMin(static_cast<int>(names_[member].size()),
                static_cast<int>(first_[member].size()) + 1 + surnameTyped);
}
