#include "setup/handicapfile.h"

#include "core/errorreport.h"
#include "core/fieldfile.h"
#include "core/safefile.h"
#include "engine/sessionstate.h"
#include "members/membersfile.h"

#include <cmath>

namespace {
const QString kPlace = QStringLiteral("frmOld");
// The reader is the program's own module's, and reports as it.
const QString kReadPlace = QStringLiteral("ModTalvidor");
}

bool HandiMembersCreate(SessionState &s, const MembersTable &members)
{
    const int n = members.NumMembers;
    s.HanMembers = QList<HanMember>(n + 1);
    FieldWriter w;
    for (int row = 1; row <= n; ++row) {
        HanMember &m = s.HanMembers[row];
        m.Name = row < members.MemberNames.size() ? members.MemberNames[row] : QString();
        const QVariant h = row < members.MemberHandicap.size() ? members.MemberHandicap[row] : QVariant();
        if (h.isValid() && !h.isNull())
            m.Handicap = Value(h.toDouble());
        if (!m.Handicap.isEmpty())
            w.line({Value(row), Value(m.Name), m.Handicap});
    }
    // The members' numbers and names: the owner's alone.
    const SaveResult r = SaveFileSafely(s.HanFile, w.bytes(), OwnerOnlyPermissions);
    if (!r.ok) {
        ReportError(kPlace, r.denied ? 75 : 53, r.error + QStringLiteral(" for file ") + s.HanFile, 6);
        return false;
    }
    return true;
}

bool LoadHandicapFile(SessionState &s, int numMembers)
{
    QString error;
    const auto bytes = ReadWholeFile(s.HanFile, &error);
    if (!bytes) {
        ReportError(kReadPlace, 53, error + QStringLiteral(" in file ") + s.HanFile, 6);
        return false;
    }
    if (s.HanMembers.size() < numMembers + 1)
        s.HanMembers.resize(numMembers + 1);
    FieldReader in(*bytes);
    while (!in.atEnd()) {
        const Value row = in.next();
        const QString name = in.nextText();
        const Value handicap = in.next();
        if (!in.ok()) {
            ReportError(kReadPlace, in.errorNumber(), in.errorString() + QStringLiteral(" in file ") + s.HanFile, 6);
            return false;
        }
        // A line whose number no member can have is reported and passed
        // over; one above the members' numbers belongs to a member who has
        // left and is passed over quietly.
        if (!row.isNumeric()) {
            ReportError(kReadPlace, 13, QStringLiteral("Type mismatch"), 7);
            continue;
        }
        const double number = std::nearbyint(row.toDouble());
        if (number < 0) {
            ReportError(kReadPlace, 9, QStringLiteral("Subscript out of range"), 7);
            continue;
        }
        if (number > numMembers)
            continue;
        const int r = int(number);
        s.HanMembers[r].Name = name;
        s.HanMembers[r].Handicap = handicap;
    }
    return true;
}
