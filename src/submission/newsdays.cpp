/*
 * Fills the shared table of newspaper session flags from the ini file and tells whether a weekday
 * has a session to report. The first index is 1 for afternoon and 2 for evening, the second the
 * weekday from 1 for Sunday. NewsDayIncluded only reads the table, so LoadNewsDays has to run
 * first for the file's flags to count.
 */
#include "submission/newsdays.h"

#include "core/appcontext.h"
#include "core/errorreport.h"
#include "core/safefile.h"
#include "core/textutil.h"

#include <QFileInfo>
#include <QRegularExpression>

void LoadNewsDays()
{
    auto &days = TheNewsDays().NewsDays;
    if (!QFileInfo::exists(NewsIniPath())) {
        for (int t = 1; t <= 2; ++t)
            for (int d = 1; d <= 7; ++d)
                days[t][d] = 1;
        WriteNewsIni();
        return;
    }
    QString error;
    const auto bytes = ReadWholeFile(NewsIniPath(), &error);
    if (!bytes) {
        ReportError(QStringLiteral("frmNews"), 75, error, 4);
        return;
    }
    const QStringList fields =
        QString::fromLatin1(*bytes).split(QRegularExpression(QStringLiteral("[,\r\n]+")), Qt::SkipEmptyParts);
    // k runs through both rows, so field 7 is Sunday evening. Each bad or absent field gets its
    // own report, and reading goes on with the next.
    int k = 0;
    for (int t = 1; t <= 2; ++t)
        for (int d = 1; d <= 7; ++d, ++k) {
            int error = 0;
            const auto v = k < fields.size() ? TextToInt16(fields[k].trimmed(), &error) : std::nullopt;
            if (v)
                days[t][d] = *v;
            else if (k >= fields.size())
                ReportError(QStringLiteral("frmNews"), 62, QStringLiteral("Input past end of file"), 4);
            else if (error == ConvertErrors::Overflow)
                ReportError(QStringLiteral("frmNews"), error, QStringLiteral("Overflow"), 4);
            else
                ReportError(QStringLiteral("frmNews"), error, QStringLiteral("Type mismatch"), 4);
        }
}

bool NewsDayIncluded(const QDate &date)
{
    const int d = WeekdayFromSunday(date);
    const auto &days = TheNewsDays().NewsDays;
    return days[1][d] == 1 || days[2][d] == 1;
}
