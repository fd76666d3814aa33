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
    // Each line that cannot be taken goes to the log; the file gets one box.
    struct BadLine {
        int line;
        int number;
        QString description;
    };
    QList<BadLine> bad;
    auto badLine = [&](int line, int number, const QString &description) {
        LogError(kReadPlace, number,
                 description + QStringLiteral(" in line ") + QString::number(line) + QStringLiteral(" of file ") +
                     s.HanFile,
                 7);
        bad.append({line, number, description});
    };
    FieldReader in(*bytes);
    while (!in.atEnd()) {
        const int line = in.lineNumber();
        const Value row = in.next();
        const QString name = in.nextText();
        const Value handicap = in.next();
        if (!in.ok()) {
            ReportError(kReadPlace, in.errorNumber(), in.errorString() + QStringLiteral(" in file ") + s.HanFile, 6);
            return false;
        }
        // The first field is the membership number, the member's row. A line
        // whose number no member can have is told and passed over; one above
        // the members' rows belongs to a member who has left, and 0 (a
        // player who is not a member, in a file the handicaps window wrote)
        // to no member: both are passed over quietly.
        if (!row.isNumeric() || (!handicap.isEmpty() && !handicap.isNumeric())) {
            badLine(line, 13, QStringLiteral("Type mismatch"));
            continue;
        }
        const double number = std::nearbyint(row.toDouble());
        if (!(number >= 0)) {
            badLine(line, 9, QStringLiteral("Subscript out of range"));
            continue;
        }
        if (number > numMembers || number == 0)
            continue;
        const int r = int(number);
        s.HanMembers[r].Name = name;
        s.HanMembers[r].Handicap = handicap;
    }
    if (bad.size() == 1) {
        ReportError(kReadPlace, bad[0].number,
                    bad[0].description + QStringLiteral(" in line ") + QString::number(bad[0].line) +
                        QStringLiteral(" of file ") + s.HanFile,
                    7);
    } else if (bad.size() > 1) {
        QStringList lines;
        for (const BadLine &b : bad)
            lines << QString::number(b.line);
        ReportError(kReadPlace, bad[0].number,
                    QString::number(bad.size()) + QStringLiteral(" lines of file ") + s.HanFile +
                        QStringLiteral(" cannot be read (lines ") + lines.join(QStringLiteral(", ")) +
                        QStringLiteral("); each is in the log"),
                    7);
    }
    return true;
}
