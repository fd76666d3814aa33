/*
 * Fetches members' grades as XML over HTTP and writes them into the grid. RequestNgs joins the
 * site address and a path, reads the answer up to a size limit and has ParseNgsAnswer turn it into
 * a tree of nodes. ApplyMemberGrade puts one member's answer into one row. RunNgsClubQuery first
 * asks for the club's whole list, then asks singly for each row with an EBU number that still has
 * no grade, and writes a report; its requests and progress lines go through the NgsClubIo it is
 * given.
 */
#include "members/ngsgrades.h"

#include "core/codec.h"
#include "core/safefile.h"
#include "core/settingsstore.h"
#include "core/textutil.h"
#include "members/membersgrid.h"
#include "platform/http.h"

#include <QDomDocument>
#include <QHostAddress>
#include <QUrl>

#include <cmath>

namespace {

constexpr int kTimeoutMs = 30000;

// The match is case-sensitive and depends on the wording of the server's error text.
bool IsOutsideMark(const QString &error)
{
    return error.contains(QStringLiteral("non-member")) || error.contains(QStringLiteral("does not exist"));
}

// Member 12 with EBU number 123456 gives "0012 : 00123456 : John Smith".
QString CheckLine(const MembersGrid &g, int r)
{
    return QStringLiteral("%1").arg(g.membershipNumber(r), 4, 10, QLatin1Char('0')) + QStringLiteral(" : ") +
           EightDigits(Val(g.cell(r, GridCol::EBU))) + QStringLiteral(" : ") + g.cell(r, GridCol::FirstName) +
           QLatin1Char(' ') + g.cell(r, GridCol::Surname);
}

}  // namespace

// Pads to at least eight digits and drops decimals: 123456 becomes "00123456". The limit also
// keeps the conversion to qint64 in range, and the negated test catches NaN, which fails every
// comparison.
QString EightDigits(double number)
{
    // A number typed far beyond any EBU number is written as it is.
    if (!(std::fabs(number) < 1e15))
        return FormatGeneralNumber(number);
    return QStringLiteral("%1").arg(qint64(number), 8, 10, QLatin1Char('0'));
}

QString NgsMemberPath(double ebuNumber)
{
    return QStringLiteral("/members/api/api-2.0.php?ngr=") + EightDigits(ebuNumber);
}

// The password is percent-encoded so that its own characters cannot end the field: "a&b" goes out
// as "a%26b". The result is plain ASCII, so fromLatin1 loses nothing. Requests with this path must
// set carriesPassword.
QString NgsClubPath(const QString &club, const QString &password)
{
    return QStringLiteral("/members/api/api.php?uid=") + EightDigits(Val(club)) + QStringLiteral("&pw=") +
           QString::fromLatin1(QUrl::toPercentEncoding(password)) + QStringLiteral("&cm=all");
}

QString NgsSiteAddress()
{
    QString host = GetSetting(AppName(), QStringLiteral("P2P"), QStringLiteral("EBUHost"),
                              QStringLiteral("https://www.ebu.co.uk"))
                       .trimmed();
    if (!host.contains(QStringLiteral("://")))
        host = QStringLiteral("https://") + host;
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host;
}

// Bytes that are not well-formed XML give back an NgsAnswer as constructed. Well-formed XML is
// Unexpected unless a "response" element with at least one child element is found, which makes it
// Ok.
NgsAnswer ParseNgsAnswer(const QByteArray &xml)
{
    NgsAnswer a;
    QDomDocument doc;
    if (!doc.setContent(xml))
        return a;
    a.status = NgsAnswer::Unexpected;
    const QDomElement response = doc.elementsByTagName(QStringLiteral("response")).item(0).toElement();
    if (response.isNull())
        return a;
    // The lambda is handed itself as self because it cannot call itself by name, and the recursion
    // needs the written return type. text() joins the text of all nested elements, so a parent's
    // text includes its children's.
    auto read = [](const QDomElement &e, auto &self) -> NgsNode {
        NgsNode n;
        n.name = e.tagName();
        n.text = e.text();
        for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
            n.children << self(c, self);
        return n;
    };
    for (QDomElement c = response.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        a.items << read(c, read);
    if (!a.items.isEmpty())
        a.status = NgsAnswer::Ok;
    return a;
}

NgsAnswer RequestNgs(const QString &pathAndQuery, bool carriesPassword)
{
    // fromEncoded takes the path as already encoded, so the "%26" of a password is not encoded a
    // second time.
    const QUrl url = QUrl::fromEncoded((NgsSiteAddress() + pathAndQuery).toUtf8(), QUrl::StrictMode);
    if (!url.isValid())
        return {};
    // Plain http may carry the password only to a numeric loopback address; a host name, even
    // localhost, does not parse as one.
    if (carriesPassword && url.scheme() != QLatin1String("https") && !QHostAddress(url.host()).isLoopback())
        return {};  // the password never travels in the clear
    auto reply = TheHttp().open(url, {}, kTimeoutMs);
    if (!reply || !reply->ok() || reply->status() != 200)
        return {};
    // A server that goes on sending is stopped at the limit, before the
    // answer can take the program's memory.
    NgsAnswer tooLarge;
    tooLarge.why = QStringLiteral("The answer is larger than any list of grades and was not read");
    bool lengthOk = false;
    // Refuses an oversized answer before reading it. The header may be missing or not a number, so
    // the loop below counts for itself as well.
    const qint64 length = reply->header("Content-Length").trimmed().toLongLong(&lengthOk);
    if (lengthOk && length > NgsAnswerLimit)
        return tooLarge;
    QByteArray body;
    for (;;) {
        QByteArray piece;
        const auto got = reply->read(1 << 20, kTimeoutMs, piece);
        if (got == HttpReply::Piece::End)
            break;
        // A read that breaks off discards what has arrived, so half an answer is never parsed.
        if (got != HttpReply::Piece::Data)
            return {};
        if (body.size() + piece.size() > NgsAnswerLimit)
            return tooLarge;
        body += piece;
    }
    return ParseNgsAnswer(body);
}

// True means that the answer could be read, not that it held a grade. On false the row is left as
// it was.
bool ApplyMemberGrade(MembersGrid &grid, int row, const NgsAnswer &answer, QStringList &list)
{
    if (answer.status == NgsAnswer::LoadFailed) {
        list << QStringLiteral("Load failed");
        if (!answer.why.isEmpty())
            list << answer.why;
        return false;
    }
    if (answer.status == NgsAnswer::Unexpected) {
        list << QStringLiteral("Unexpected XML format");
        return false;
    }
    for (const NgsNode &n : answer.items) {
        list << n.name + QStringLiteral(" : ") + n.text;
        const QString name = n.name.toLower();
        if (name == QLatin1String("grade"))
            grid.setCell(row, GridCol::Grade, n.text);
        else if (name == QLatin1String("gradeband"))
            grid.setCell(row, GridCol::Band, n.text);
    }
    return true;
}

NgsClubResult RunNgsClubQuery(MembersGrid &grid, const QString &club, const QString &password,
                              const QString &reportPath, int sortColumn, int sortOrder, NgsClubIo &io)
{
    NgsClubResult out;
    // Emptied first because an empty grade later marks the rows that the club's list did not fill.
    for (int r = 1; r <= grid.rowCount(); ++r) {
        grid.setCell(r, GridCol::Grade, QString());
        grid.setCell(r, GridCol::Band, QString());
    }
    // Rows must not move until finish: found and checkRows are positions. Number order also means
    // that the lowest membership number wins when two rows share an EBU number.
    grid.sort(GridCol::No, 1);
    // Every return from here on goes through finish, which restores the caller's sort. It returns
    // a copy of out, so writeReport has to run before it.
    auto finish = [&](NgsClubResult::End end) {
        grid.sort(sortColumn, sortOrder);
        out.end = end;
        return out;
    };
    auto writeReport = [&] {
        // Members' names and EBU numbers: the owner's alone.
        out.reportSave = SaveFileSafely(reportPath, EncodeText(out.report), OwnerOnlyPermissions);
        out.reportWritten = out.reportSave.ok;
    };
    auto line = [&](const QString &text) { out.report += text + QStringLiteral("\r\n"); };

    auto failedLines = [&io](const NgsAnswer &a) {
        io.addLine(a.status == NgsAnswer::LoadFailed ? QStringLiteral("Load failed")
                                                     : QStringLiteral("Unexpected XML format"));
        if (!a.why.isEmpty())
            io.addLine(a.why);
    };
    const NgsAnswer answer = io.request(NgsClubPath(club, password), true);
    if (answer.status != NgsAnswer::Ok) {
        failedLines(answer);
        return finish(NgsClubResult::Failed);
    }
    int count = 0;
    QStringList notFound;
    QList<QPair<QString, QString>> differences;
    for (const NgsNode &item : answer.items) {
        // Other nodes are only shown. An answer made up of nothing else leaves count at 0 and ends
        // as NoMembers, without a report.
        if (item.name != QLatin1String("Member")) {
            io.addLine(item.name + QLatin1Char(':') + item.text);
            continue;
        }
        if (item.children.isEmpty()) {
            io.addLine(QStringLiteral("Unexpected XML format - Member has no child nodes"));
            return finish(NgsClubResult::Failed);
        }
        ++count;
        io.addLine(QString());
        io.addLine(QStringLiteral("Member ") + QString::number(count));
        double ebu = 0;
        QString surname, forenames, grade, band;
        for (const NgsNode &c : item.children) {
            io.addLine(QStringLiteral("  ") + c.name + QLatin1Char(':') + c.text);
            const QString name = c.name.toLower();
            if (name == QLatin1String("ebu"))
                ebu = Val(c.text);
            else if (name == QLatin1String("surname"))
                surname = c.text;
            else if (name == QLatin1String("forenames"))
                forenames = c.text;
            else if (name == QLatin1String("grade"))
                grade = c.text;
            else if (name == QLatin1String("gradeband"))
                band = c.text;
        }
        int found = 0;
        // Numbers are compared by value, so "00123456" matches "123456". Without the test for 0, a
        // member sent without a number would match the first row whose EBU cell also has the value
        // 0.
        for (int r = 1; ebu != 0 && r <= grid.rowCount() && !found; ++r)
            if (Val(grid.cell(r, GridCol::EBU)) == ebu)
                found = r;
        if (found) {
            grid.setCell(found, GridCol::Grade, grade);
            grid.setCell(found, GridCol::Band, band);
            out.changed = true;
            // The grid's names are not changed; a difference, even in case only, is just reported.
            if (grid.cell(found, GridCol::FirstName) != forenames || grid.cell(found, GridCol::Surname) != surname)
                differences << qMakePair(forenames + QLatin1Char(' ') + surname,
                                         grid.cell(found, GridCol::FirstName) + QLatin1Char(' ') +
                                             grid.cell(found, GridCol::Surname));
        } else {
            io.addLine(QStringLiteral("Not found in QV database"));
            notFound << EightDigits(ebu) + QStringLiteral(" : ") + forenames + QLatin1Char(' ') + surname;
        }
    }
    if (count == 0)
        return finish(NgsClubResult::NoMembers);
    io.addLine(QString::number(count) + QStringLiteral(" entries in EBU databse"));

    line(QString::number(count) + QStringLiteral(" entries in EBU database for the club"));
    line(QString());
    if (notFound.isEmpty()) {
        line(QStringLiteral("All ") + QString::number(count) + QStringLiteral(" found in Talvidor database"));
    } else {
        line(QStringLiteral("of these, ") + QString::number(notFound.size()) +
             QStringLiteral(" not found in Talvidor database for the club:"));
        for (const QString &n : notFound)
            line(n);
    }
    // Collected before any request, because checkStarts needs the total. Of 200 rows, with 30
    // lacking a number and 150 graded from the list, 20 are left to ask for.
    QList<int> checkRows;
    for (int r = 1; r <= grid.rowCount(); ++r)
        if (Val(grid.cell(r, GridCol::EBU)) > 0 && grid.cell(r, GridCol::Grade).isEmpty())
            checkRows << r;
    line(QString());
    if (checkRows.isEmpty())
        line(QStringLiteral("All club members in EBU database found in Talvidor database"));

    QStringList otherClubs, notInEbu;
    io.checkStarts(int(checkRows.size()));
    for (int i = 0; i < checkRows.size(); ++i) {
        const int r = checkRows[i];
        const double ebu = Val(grid.cell(r, GridCol::EBU));
        io.addLine(QString());
        io.addLine(grid.cell(r, GridCol::FirstName) + QLatin1Char(' ') + grid.cell(r, GridCol::Surname) +
                   QStringLiteral(" : ") + EightDigits(ebu));
        const NgsAnswer one = io.request(NgsMemberPath(ebu), false);
        // One failed request ends the whole query. The report is still written, with the count and
        // the members not found but without the sections added after this loop.
        if (one.status != NgsAnswer::Ok) {
            failedLines(one);
            io.checkEnds();
            writeReport();
            return finish(NgsClubResult::Failed);
        }
        bool outside = false;
        for (const NgsNode &n : one.items) {
            io.addLine(n.name + QStringLiteral(" : ") + n.text);
            const QString name = n.name.toLower();
            if (name == QLatin1String("grade")) {
                grid.setCell(r, GridCol::Grade, n.text);
                out.changed = true;
            } else if (name == QLatin1String("gradeband")) {
                grid.setCell(r, GridCol::Band, n.text);
                out.changed = true;
            } else if (name == QLatin1String("error") && IsOutsideMark(n.text)) {
                outside = true;
            }
        }
        (outside ? notInEbu : otherClubs) << CheckLine(grid, r);
        // A true result stops the checks early. Rows not yet asked for appear in neither list, and
        // the report covers those already done.
        if (io.checked(i + 1))
            break;
    }
    io.checkEnds();

    if (!otherClubs.isEmpty()) {
        line(QString::number(otherClubs.size()) + QStringLiteral(" in Talvidor database are EBU members in other clubs"));
        for (const QString &l : otherClubs)
            line(l);
    }
    if (!notInEbu.isEmpty()) {
        line(QString::number(notInEbu.size()) + QStringLiteral(" in Talvidor database are not in EBU (or anonymous)"));
        for (const QString &l : notInEbu)
            line(l);
    }
    if (!differences.isEmpty()) {
        line(QString());
        line(QLatin1Char(' ') + QString::number(differences.size()) + QStringLiteral("  names are different"));
        // The first of each pair is the name the EBU sent, the second the one in the grid.
        for (const auto &d : differences) {
            line(QStringLiteral("EBU: ") + d.first);
            line(QStringLiteral(" QV: ") + d.second);
            line(QString());
        }
    }
    writeReport();
    return finish(NgsClubResult::Done);
}
