/*
 * Converts half-table option numbers into captions, session counts and a limit check, and settles
 * the session's date, time of day and strata from the clock and club options. The strata are
 * looked up by the SessionTime and SessionDate already in the session, so those must be settled
 * first. The refusals turn a found-or-not flag from the caller into text, empty meaning go on.
 */
#include "setup/numberoftables.h"

#include "core/appcontext.h"
#include "core/settingsstore.h"
#include "engine/sessionstate.h"

#include <QDir>
#include <QFileInfo>

QString TableOptionCaption(int n)
{
    const int whole = n / 2 + 2;
    QString caption = QString::number(whole);
    if (n % 2)
        caption += QChar(0x00BD);  // the one-half sign
    return caption;
}

void ChooseTableOption(SessionState &s, int n)
{
    // The half table rounds up: option 3, shown as 3½, gives NumTables 4, HalfTable 1 and NumPairs
    // 8, one more than the 7 real pairs.
    s.NumTables = (n + 1) / 2 + 2;
    s.HalfTable = n % 2;
    s.NumPairs = 2 * s.NumTables;
}

// With 5 tables left, n + 4 <= 10 lets options up to 6 through.
bool TableOptionAllowed(int n, int tablesLeft)
{
    // Option n stands for n / 2 + 2 tables, a half table counting as half.
    return n + 4 <= 2 * tablesLeft;
}

void TakeSessionDateAndTime(SessionState &s, const QDateTime &now, const ClubOptions &club)
{
    if (!s.DateKnown) {
        s.SessionTime = now.time().hour() < 18 ? 1 : 2;
        s.SessionDate = now.date();
        // Without a valid limit noon applies; at the limit itself the date stays today.
        const QTime until = club.YesterdayUntil.isValid() ? club.YesterdayUntil : QTime(12, 0);
        if (club.Yesterday && now.time() < until)
            s.SessionDate = s.SessionDate.addDays(-1);
    }
    // Applies even when DateKnown kept the stored date and time.
    if (club.AftEve == 1 || club.AftEve == 2)
        s.SessionTime = club.AftEve;
}

void LoadDefaultStrata(SessionState &s, const ClubOptions &club)
{
    // An out-of-range time uses row 0, keeping the index inside StratDef.
    const int time = s.SessionTime >= 0 && s.SessionTime <= 2 ? s.SessionTime : 0;
    // Sunday 1 to Saturday 7.
    const int weekday = s.SessionDate.isValid() ? s.SessionDate.dayOfWeek() % 7 + 1 : 1;
    for (int j = 0; j <= 3; ++j)
        s.StratCodes[j] = club.StratDef[time][weekday][j];
}

QString StrataRefusal(const SessionState &s, bool rankCodesFound)
{
    if (s.Stratified && !rankCodesFound)
        return QStringLiteral("You are missing the rankcodes.csv file\r\nand cannot therefore use stratification");
    return {};
}

QString MovementsRefusal(bool movementsFound)
{
    return movementsFound ? QString() : QStringLiteral("No movements available for this number of tables");
}

bool MovementFilesExist()
{
    const QDir folder(App().dataPath(QStringLiteral("movement")));
    const QStringList files = folder.entryList({QStringLiteral("*.CT*")}, QDir::Files | QDir::CaseSensitive);
    if (!files.isEmpty())
        return true;
    // Movement files copied from elsewhere may carry their extension in any case.
    for (const QString &f : folder.entryList(QDir::Files))
        if (QFileInfo(f).suffix().startsWith(QLatin1String("ct"), Qt::CaseInsensitive))
            return true;
    return false;
}

bool RankCodesFileFound()
{
    return QFileInfo::exists(App().dataPath(QStringLiteral("rankcodes.csv")));
}
