/*
 * Moves players' handicaps between the members table, the SessionState and the section's handicap
 * file. MembersHandicaps turns the members table into a list, and FillKnownHandicaps matches that
 * list against the session's players. SaveSessionHandicaps writes out what the session then holds.
 * To bring a file back, ReadSessionHandicaps checks it whole before TakeSessionHandicaps changes
 * the session. Names are compared through NameKey throughout, and saving and taking walk the same
 * rows from HandicappedRows.
 */
#include "members/sessionhandicaps.h"

#include "core/errorreport.h"
#include "core/fieldfile.h"
#include "core/safefile.h"
#include "core/textutil.h"
#include "engine/sessionstate.h"
#include "members/handicapsettings.h"
#include "members/membersfile.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Trims the ends, squeezes inner runs of blanks to one and lowers the case, so "  John   SMITH"
// and "john smith" give the same key.
QString NameKey(const QString &name)
{
    return name.simplified().toLower();
}

// The named players whose handicaps the section is scored with: those the
// handicaps window lists.
QList<int> HandicappedRows(const SessionState &s)
{
    // Pair p sits in rows p and p + NumPairs. With 3 pairs and pair 2 the phantom, the loop
    // gathers 1, 4, 3, 6 and the sort makes that 1, 3, 4, 6.
    QList<int> rows;
    for (int p = 1; p <= s.NumPairs; ++p) {
        if (p == s.Phantom)
            continue;
        for (int r : {p, p + s.NumPairs})
            if (s.PlayerNames.inRange(r, 1) && !s.PlayerNames(r, 1).toText().trimmed().isEmpty())
                rows << r;
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

}  // namespace

KnownHandicaps MembersHandicaps(const MembersTable &members)
{
    // One entry more than there are members: entry 0 stays blank so that an index here is the
    // member's row in the table.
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
    auto key = NameKey;
    QHash<QString, int> byName;
    // Runs from the last member down because insert replaces an earlier entry: of namesakes in
    // rows 4 and 9, 9 goes in first and 4 then overwrites it. Members without a handicap stay out,
    // so they cannot hide a namesake who has one.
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
        // The typed number counts only when it lies inside the list, bears the player's name and
        // has a handicap. Otherwise the name decides, and 0 then means no match, since entry 0 is
        // never put in the hash.
        if (m < 1 || m >= known.size() || key(known[m].name) != name || known[m].handicap.isEmpty())
            m = byName.value(name, 0);
        if (m > 0) {
            s.PlayerHandicap(row) = known[m].handicap;
            ++filled;
        }
    }
    return filled;
}

namespace {

// A number of the file told in a message: 1e+39, not its forty digits.
QString AsWritten(const Value &v)
{
    return QString::number(v.toDouble(), 'g', 15);
}

}  // namespace

std::array<double, 2> ClubHandicapRange()
{
    std::array<double, 2> range = GetHandiSettings().HandiRange;
    // The finite tests are needed beside the comparison: with a NaN bound, range[0] >= range[1] is
    // false and the pair would pass as a range.
    if (!std::isfinite(range[0]) || !std::isfinite(range[1]) || range[0] >= range[1])
        range = HandiSettings{}.HandiRange;
    return range;
}

bool HandicapAllowed(double handicap, const std::array<double, 2> &range)
{
    if (!std::isfinite(handicap))
        return false;
    // Tested before the range, because -50 lies outside a range such as -5 to 5.
    if (handicap == NonQualifierHandicap)
        return true;
    return handicap >= range[0] && handicap <= range[1];
}

QString ClubHandicapRangeText(const std::array<double, 2> &range)
{
    return FormatGeneralNumber(range[0]) + QStringLiteral(" to ") + FormatGeneralNumber(range[1]);
}

QString SessionHandicapPath(const QString &stem, const QString &ext)
{
    return stem + ext + QStringLiteral(".han");
}

bool SaveSessionHandicaps(const SessionState &s)
{
    if (s.SessFileStem.isEmpty())
        return false;  // no results file, so nowhere beside it
    FieldWriter w;
    for (int row : HandicappedRows(s)) {
        if (!s.PlayerHandicap.inRange(row) || s.PlayerHandicap(row).isEmpty())
            continue;
        const int member = s.PlayerNames(row, 0).toInt();
        // A negative number is written as 0, the mark for a player who is no member.
        w.line({Value(member > 0 ? member : 0), Value(s.PlayerNames(row, 1).toText()), s.PlayerHandicap(row)});
    }
    const QString path = SessionHandicapPath(s.SessFileStem, s.SessFileExt);
    // It holds members' numbers and names.
    const SaveResult r = SaveFileSafely(path, w.bytes(), OwnerOnlyPermissions);
    if (!r.ok) {
        ReportError(QStringLiteral("frmHandicaps"), SaveErrorNumber(r), r.error + QStringLiteral(" for file ") + path,
                    1);
        return false;
    }
    return true;
}

std::optional<QList<HandicapLine>> ReadSessionHandicaps(const QString &path, QString *why)
{
    if (!QFileInfo::exists(path)) {
        *why = path + QStringLiteral(" is missing");
        return std::nullopt;
    }
    QString error;
    const auto bytes = ReadWholeFile(path, &error);
    if (!bytes) {
        *why = path + QStringLiteral(": ") + error;
        return std::nullopt;
    }
    QList<HandicapLine> lines;
    const std::array<double, 2> range = ClubHandicapRange();
    FieldReader in(*bytes);
    while (!in.atEnd()) {
        // Taken before the fields are read, since reading them moves the reader on and a message
        // must name the line they began on.
        const int lineNo = in.lineNumber();
        const Value number = in.next();
        const QString name = in.nextText();
        const Value handicap = in.next();
        const QString where = path + QStringLiteral(": line ") + QString::number(lineNo);
        if (!in.ok() || !number.isNumeric() || (!handicap.isEmpty() && !handicap.isNumeric())) {
            *why = where + QStringLiteral(" cannot be read");
            return std::nullopt;
        }
        // Judged as a number before it becomes one: 1e300 is no member's row.
        const double row = std::nearbyint(number.toDouble());
        // Put as a negated test so that NaN, for which both comparisons are false, is refused as
        // well.
        if (!(row >= 0 && row <= MaxMembersRows)) {
            *why = where + QStringLiteral(": ") + AsWritten(number) + QStringLiteral(" is not a membership number");
            return std::nullopt;
        }
        if (!handicap.isEmpty() && !HandicapAllowed(handicap.toDouble(), range)) {
            *why = where + QStringLiteral(": the handicap of ") + name.trimmed() + QStringLiteral(", ") +
                   AsWritten(handicap) + QStringLiteral(", is outside the club's handicap range ") +
                   ClubHandicapRangeText(range);
            return std::nullopt;
        }
        // The number has been judged by now, so a line without a handicap is dropped only if its
        // number is good; a bad one fails the whole file.
        if (!handicap.isEmpty())
            lines.append({int(row), name, handicap});
    }
    // A file with no lines gives an empty list, which is not the same as nullopt.
    return lines;
}

QStringList TakeSessionHandicaps(SessionState &s, const QList<HandicapLine> &lines)
{
    QStringList missing;
    for (int row : HandicappedRows(s)) {
        const QString name = s.PlayerNames(row, 1).toText();
        const QString k = NameKey(name);
        const int member = s.PlayerNames(row, 0).toInt();
        // A member is known by number and name; anyone else by the name's
        // lines without a number, or failing those, by any line of the name.
        QList<Value> found;
        for (const HandicapLine &l : lines)
            if (member > 0 && l.number == member && NameKey(l.name) == k)
                found << l.handicap;
        // The test for an empty list stands between passes, not between lines, so a pass that
        // finds something still gathers all its lines for the comparison below.
        for (int pass = 0; pass < 2 && found.isEmpty(); ++pass)
            for (const HandicapLine &l : lines)
                if (NameKey(l.name) == k && (pass == 1 || l.number == 0))
                    found << l.handicap;
        // Duplicate lines do no harm while they agree: 2 and 2 give 2, but 2 and 3 put the player
        // among the missing and leave the session's value alone.
        const bool agree = !found.isEmpty() && std::all_of(found.begin(), found.end(), [&](const Value &v) {
            return v.toDouble() == found.first().toDouble();
        });
        if (agree && s.PlayerHandicap.inRange(row))
            s.PlayerHandicap(row) = found.first();
        else
            missing << name.trimmed();
    }
    return missing;
}
