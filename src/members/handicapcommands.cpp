/*
 * Computes handicap changes apart from writing them, so a result can be shown before the grid
 * changes. On the NGS path, CalculateNgsHandicaps only reads the grid and gathers the result that
 * the question and the report present, and ApplyNgsHandicaps writes it. On the past-results path,
 * GridHandicaps must run before ApplyHandicapResults, which overwrites the values it collects. The
 * list functions turn the column into bytes and back, matching both number and name on loading.
 * Grid rows count from 1, and no state is kept between calls.
 */
#include "members/handicapcommands.h"

#include "core/codec.h"
#include "core/fieldfile.h"
#include "core/textutil.h"
#include "core/utilities.h"
#include "members/membersgrid.h"

#include <QMap>
#include <algorithm>

namespace {

// A surname of one or two characters counts as no name, so such a row gets no mark and no NGS
// handicap.
bool NamedRow(const MembersGrid &g, int r) { return g.cell(r, GridCol::Surname).size() > 2; }

QString RowName(const MembersGrid &g, int r)
{
    return g.cell(r, GridCol::FirstName) + QLatin1Char(' ') + g.cell(r, GridCol::Surname);
}

// Empty must be tested first, so that a member without a handicap shows blanks rather than a
// number.
QString PadCell(const Value &v, int width)
{
    const QString t = v.toText();
    if (t.isEmpty())
        return QString(width, QLatin1Char(' '));
    if (!IsNumericText(t))
        return PadText(t, width);
    return PadNumber(Val(t), width, 1);
}

// Columns count from 1: with "Memb" in the line, column 9 adds four blanks first. A line already
// at or past the column is never cut, and the text simply follows on.
void At(QString &line, int column, const QString &text)
{
    if (line.size() < column - 1)
        line += QString(column - 1 - line.size(), QLatin1Char(' '));
    line += text;
}

}  // namespace

QString HandicapCellText(const Value &v)
{
    if (v.isNumber())
        return FormatGeneral(v.toDouble(), 7);
    return v.toText();
}

void ClearHandicaps(MembersGrid &grid)
{
    for (int r = 1; r <= grid.rowCount(); ++r)
        grid.setCell(r, GridCol::Handicap, QString());
}

// Fills empty cells only, so existing handicaps survive; run before the handicaps are entered, it
// would mark every named row.
void MarkNonQualifiers(MembersGrid &grid)
{
    for (int r = 1; r <= grid.rowCount(); ++r)
        if (NamedRow(grid, r) && grid.cell(r, GridCol::Handicap).isEmpty())
            grid.setCell(r, GridCol::Handicap, NonQualifierMark);
}

QList<Value> GridHandicaps(const MembersGrid &grid, int numMembers)
{
    // One slot more than the members, so that a membership number is its own index. If two rows
    // share a number, the lower row's text is kept.
    QList<Value> out(numMembers + 1);
    for (int r = 1; r <= grid.rowCount(); ++r) {
        const int n = grid.membershipNumber(r);
        if (n >= 0 && n <= numMembers)
            out[n] = Value(grid.cell(r, GridCol::Handicap));
    }
    return out;
}

void ApplyHandicapResults(MembersGrid &grid, int numMembers, const QList<HandiResult> &results, bool dnq)
{
    QList<Value> table(numMembers + 1);
    // Starts at 1, so slot 0 stays empty unless a result carries number 0. Members without a
    // result end with -50 when dnq is set and with an empty cell otherwise, losing any earlier
    // handicap.
    for (int n = 1; n <= numMembers; ++n)
        table[n] = dnq ? Value(-50) : Value();
    for (const HandiResult &r : results) {
        if (r.Memb1 >= 0 && r.Memb1 <= numMembers)
            table[r.Memb1] = r.NewHandicap;
        // Both members of a pair receive the pair's handicap. Zero is the default of Memb2 and
        // means no second member, so unlike Memb1 it must not reach slot 0.
        if (r.Memb2 > 0 && r.Memb2 <= numMembers)
            table[r.Memb2] = r.NewHandicap;
    }
    for (int r = 1; r <= grid.rowCount(); ++r) {
        const int n = grid.membershipNumber(r);
        if (n >= 0 && n <= numMembers)
            grid.setCell(r, GridCol::Handicap, HandicapCellText(table[n]));
    }
}

std::optional<int> HandicapFromGrade(const QString &grade)
{
    // A grade beyond any whole number the grade is read into is no grade,
    // like one that is not a number at all.
    const double rounded = RoundHalfEven(Val(grade));
    // Written as a negated range so that a value that is not a number fails too, and tested before
    // the conversion to int. A grade of 0.5 rounds to 0 and gives none.
    if (!(rounded >= 1 && rounded <= 32767))
        return std::nullopt;
    const int g = int(rounded);
    // The whole-number division gives two neighbouring grades the same handicap: 39 and 40 both
    // give 25 - 20 = 5, and 49 and 50 give 0. Grades up to 38 are held at 6, and those from 61 at
    // -6.
    return std::clamp(25 - (g + 1) / 2, -6, 6);
}

NgsHandicaps CalculateNgsHandicaps(const MembersGrid &grid)
{
    NgsHandicaps out;
    for (int r = 1; r <= grid.rowCount(); ++r) {
        if (!NamedRow(grid, r))
            continue;
        HandiResult e;
        e.Memb1 = grid.membershipNumber(r);
        e.Name1 = RowName(grid, r);
        const auto h = HandicapFromGrade(grid.cell(r, GridCol::Grade));
        if (h) {
            e.NewHandicap = Value(*h);
            e.OldHandicap = Value(grid.cell(r, GridCol::Handicap));
            out.given << e;
        } else {
            // An ungraded row keeps its present handicap in NewHandicap, with OldHandicap left
            // empty; the report prints this field under "Old".
            e.NewHandicap = Value(grid.cell(r, GridCol::Handicap));
            out.without << e;
        }
    }
    return out;
}

QString NgsHandicapQuestion(const NgsHandicaps &n)
{
    return QString::number(n.given.size()) + QStringLiteral(" handicaps have been calculated\n") +
           QStringLiteral("There is no NGS information for ") + QString::number(n.without.size()) +
           QStringLiteral(" members\n\nWould you like to see the handicaps?");
}

QString NgsHandicapReport(const NgsHandicaps &n)
{
    QStringList out;
    if (!n.given.isEmpty()) {
        out << QStringLiteral("Members with NGS grades");
        QString head;
        At(head, 1, QStringLiteral("Memb"));
        At(head, 9, QStringLiteral("Old"));
        At(head, 15, QStringLiteral("New"));
        At(head, 23, QStringLiteral("Name"));
        out << head;
        for (int i : ByMemberNumber(n.given)) {
            const HandiResult &e = n.given[i];
            QString line;
            At(line, 1, PadText(QString::number(e.Memb1), 4));
            // Six characters from column 6 end at column 11, the last letter of "Old"; the next
            // field ends likewise under "New" at column 17.
            At(line, 6, PadCell(e.OldHandicap, 6));
            At(line, 12, PadCell(e.NewHandicap, 6));
            At(line, 23, e.Name1);
            out << line;
        }
    }
    // Added even when no member has a grade, so the report then begins with a blank line.
    out << QString();
    if (!n.without.isEmpty()) {
        out << QStringLiteral("Members with no NGS grade");
        QString head;
        At(head, 1, QStringLiteral("Memb"));
        At(head, 9, QStringLiteral("Old"));
        At(head, 15, QStringLiteral("Name"));
        out << head;
        for (int i : ByMemberNumber(n.without)) {
            const HandiResult &e = n.without[i];
            QString line;
            At(line, 1, PadText(QString::number(e.Memb1), 4));
            At(line, 6, PadCell(e.NewHandicap, 6));
            At(line, 15, e.Name1);
            out << line;
        }
    }
    QString text;
    for (const QString &l : out)
        text += l + QStringLiteral("\r\n");
    return text;
}

void ApplyNgsHandicaps(MembersGrid &grid, const NgsHandicaps &n)
{
    // Keyed by number, so the grid may be sorted between calculation and applying. Rows whose
    // number is not among the graded keep their handicap.
    QMap<int, QString> byNumber;
    for (const HandiResult &e : n.given)
        byNumber[e.Memb1] = HandicapCellText(e.NewHandicap);
    for (int r = 1; r <= grid.rowCount(); ++r) {
        auto it = byNumber.constFind(grid.membershipNumber(r));
        if (it != byNumber.constEnd() && NamedRow(grid, r))
            grid.setCell(r, GridCol::Handicap, it.value());
    }
}

QByteArray HandicapListBytes(const MembersGrid &grid, int numMembers)
{
    // Collecting by number first puts the file in number order however the grid is sorted. For a
    // repeated number the lower row replaces both name and handicap, even with an empty one, which
    // then leaves no line.
    QList<QString> names(numMembers + 1), handicaps(numMembers + 1);
    for (int r = 1; r <= grid.rowCount(); ++r) {
        const int n = grid.membershipNumber(r);
        if (n < 1 || n > numMembers)
            continue;
        names[n] = RowName(grid, r);
        handicaps[n] = grid.cell(r, GridCol::Handicap);
    }
    FieldWriter w;
    for (int n = 1; n <= numMembers; ++n)
        if (!handicaps[n].isEmpty())
            w.line({Value(n), Value(names[n]), Value(handicaps[n])});
    return w.bytes();
}

// An item of a handicap line without its blanks and its enclosing quotes.
static QString unquoted(const QString &item)
{
    const QString t = item.trimmed();
    // The length test keeps a lone quote from serving as both the opening and the closing one.
    if (t.size() >= 2 && t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"')))
        return t.mid(1, t.size() - 2);
    if (t.startsWith(QLatin1Char('"')))
        return t.mid(1);
    return t;
}

QList<HandicapListEntry> ReadHandicapList(const QByteArray &bytes)
{
    // Each line is the number, the name and the handicap. The name is written
    // between quotes as it stands, quotes inside included, so it is all that
    // lies between the first comma and the last: read so, it comes back whole
    // from this version's files and from every older one.
    QList<HandicapListEntry> out;
    const QString text = DecodeText(bytes);
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const qsizetype first = line.indexOf(QLatin1Char(','));
        const qsizetype last = line.lastIndexOf(QLatin1Char(','));
        // Lines with fewer than two commas, blank ones included, are skipped. In 12,"Smith, J",3
        // the comma inside the name does no harm, since only the outer two divide the line.
        if (first < 0 || last == first)
            continue;
        HandicapListEntry e;
        e.number = Val(line.left(first));
        e.name = unquoted(line.mid(first + 1, last - first - 1));
        e.handicap = unquoted(line.mid(last + 1));
        out << e;
    }
    return out;
}

int LoadHandicapList(MembersGrid &grid, int numMembers, const QByteArray &bytes)
{
    int written = 0;
    for (const HandicapListEntry &e : ReadHandicapList(bytes)) {
        // The range is checked while the number is still a double, because converting one too
        // large for an int is undefined.
        if (!(e.number >= 1 && e.number <= numMembers))
            continue;
        const int n = int(e.number);
        for (int r = 1; r <= grid.rowCount(); ++r) {
            // The name must equal what RowName builds now, so a member renamed since the list was
            // saved is passed over. Only the first matching row is written, and an empty handicap
            // in the line clears its cell.
            if (grid.membershipNumber(r) == n && RowName(grid, r) == e.name) {
                grid.setCell(r, GridCol::Handicap, e.handicap);
                ++written;
                break;
            }
        }
    }
    return written;
}
