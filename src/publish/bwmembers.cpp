/*
 * Builds the members list as CSV text from the rows of the members table, which it only reads.
 * BridgeWebsMembersCsv reshapes each row's cells and asks CompetitionCode for the last field when
 * the options want it.
 */
#include "publish/bwmembers.h"

#include "core/codec.h"
#include "core/textutil.h"
#include "members/memberscsv.h"
#include "members/membersfile.h"

#include <QStringList>

// With a limit of 5000, a rank of 1 counts as 18000 and gives N, while 4000, exactly 5000 or no
// rank at all gives E.
QString CompetitionCode(const MembersTable &m, int row, double limit)
{
    double value = Val(m.cell(11, row));
    if (value == 0)
        value = Val(m.cell(10, row));
    if (value == 1)
        value = 18000;
    return value > limit ? QStringLiteral("N") : QStringLiteral("E");
}

QByteArray BridgeWebsMembersCsv(const MembersTable &m, const BWMembersOptions &o, int *lines)
{
    QStringList out{QStringLiteral(
        "CLUBID,QVTITLE,FIRSTNAME,SURNAME,QVPAID,PHONE,MOBILE,HCAP,EBU,EMAIL,MPRANK,QVRANKOVER,QVNGS,QVNGSBAND,"
        "STATUS,COMP")};
    int count = 0;
    for (int r = 1; r <= m.NumMembers; ++r) {
        // A skipped row leaves a gap in the numbers: without row 2, CLUBID runs 1, 3.
        if (m.cell(3, r).size() < 2)
            continue;
        const QString rank = m.cell(10, r);
        const double override = Val(m.cell(11, r));
        // Sixteen fields in the header's order; an empty value still adds its field, or later ones
        // would slip under the wrong heading.
        QStringList f;
        f << QString::number(r);
        for (int c = 1; c <= 9; ++c)
            f << m.cell(c, r);
        f << (Val(rank) == 1 || rank.isEmpty() ? QString() : rank);
        f << (override == 0 ? QString() : FormatGeneralNumber(override));
        f << m.cell(12, r) << m.cell(13, r);
        f << (o.visitorIfUnpaid && m.cell(4, r).isEmpty() ? QStringLiteral("Visitor") : QStringLiteral("Member"));
        f << (o.competitionCodes ? CompetitionCode(m, r, o.rankLimit) : QString());
        QStringList q;
        for (const QString &v : f)
            q << QuoteCsv(v);
        out << q.join(',');
        ++count;
    }
    if (lines)
        *lines = count;
    return EncodeText(out.join("\r\n") + "\r\n");
}
