/*
 * Keeps the state of the four reference files in one shared set of records, indexed 0 members, 1
 * counties, 2 ranks, 3 charge rates. SetEbuFilePaths fills the paths from the settings and has to
 * run before CheckEBUFiles, which tests those paths for presence and then measures ages.
 * CheckEBUDatabaseAge works from the measured age. The remaining functions ask about the network
 * and the site, or turn the site's date text into a time.
 */
#include "ebu/ebufiles.h"

#include "core/appcontext.h"
#include "core/clock.h"
#include "core/settingsstore.h"
#include "core/textutil.h"
#include "platform/http.h"

#include <QFileInfo>
#include <QLocale>
#include <QTimeZone>
#include <QUrl>

static const char *const kCRLF = "\r\n";

EbuFiles &TheEbuFiles()
{
    static EbuFiles files;
    return files;
}

QString EbuLocalName(int record)
{
    // The order is that of the records, and `record` must be 0 to 3, as it indexes the array
    // directly.
    static const char *const names[4] = {"clubnumbers.csv", "ebucountynames.csv", "rankcodes.csv",
                                         "p2pchargerates.xml"};
    return QString::fromLatin1(names[record]);
}

QString EbuRemotePath(int record)
{
    switch (record) {
    case 0:
        // The members file has a name of its own on the site.
        return "/mpsysfiles/" +
               GetSetting(AppName(), "P2P", "EBUMembersFile", "cn_clubfile01.csv");
    case 1: return QStringLiteral("/mpsysfiles/ebucountynames.csv");
    case 2: return QStringLiteral("/mpsysfiles/rankcodes.csv");
    default: return QStringLiteral("/pay2play/p2pchargerates.xml");
    }
}

QString EbuSiteAddress()
{
    QString host = GetSetting(AppName(), "P2P", "EBUHost", "https://www.ebu.co.uk").trimmed();
    if (!host.contains("://"))
        host = "https://" + host;
    while (host.endsWith('/'))
        host.chop(1);
    return host;
}

void SetEbuFilePaths()
{
    auto &f = TheEbuFiles();
    for (int i = 0; i < 4; ++i) {
        f.EBUFiles[i].LocalPath = App().dataPath(EbuLocalName(i));
        f.EBUFiles[i].RemoteURL = EbuSiteAddress() + EbuRemotePath(i);
    }
}

void RefreshFileAge(EBUFileInfo &record)
{
    // A missing file keeps whatever date and age it had; an age never measured stays empty.
    if (record.Found != -1)
        return;
    record.FileDate = QFileInfo(record.LocalPath).lastModified();
    // Calendar days, not spans of 24 hours: a file saved at 23:50 is one day old at 00:10.
    record.AgeDays = int(record.FileDate.date().daysTo(App().clock->now().date()));
}

void CheckEBUFiles(bool &ok, QString &warning)
{
    auto &r = TheEbuFiles().EBUFiles;
    warning.clear();
    ok = true;
    for (int i = 0; i < 4; ++i)
        r[i].Found = QFileInfo(r[i].LocalPath).isFile() ? -1 : 0;
    if (!r[0].Found) {
        warning += QStringLiteral("You cannot lookup members' EBU numbers") + kCRLF +
                   "as the EBU database of members has not been installed" + kCRLF + kCRLF;
        ok = false;
    }
    if (!r[1].Found) {
        // Without the members file its own warning is enough, so this one is held back; ok still
        // becomes false.
        if (r[0].Found)
            warning += QStringLiteral("Warning - you are missing the optional file ") + kCRLF + " - " +
                       r[1].LocalPath + kCRLF + kCRLF;
        ok = false;
    }
    if (!r[2].Found) {
        if (r[0].Found)
            warning += QStringLiteral("Warning - you are missing the file (essential for stratification)") +
                       kCRLF + " - " + r[2].LocalPath + kCRLF + kCRLF;
        ok = false;
    }
    if (!r[3].Found) {
        warning += QStringLiteral("Warning - you are missing the UMS Charge Rate file") + kCRLF + " - " +
                   r[3].LocalPath + kCRLF + kCRLF;
        ok = false;
    }
    // Comes after Found is set, since RefreshFileAge acts only on files marked as present.
    for (auto &rec : r)
        RefreshFileAge(rec);
}

bool CheckEBUDatabaseAge(QString &note)
{
    auto &r = TheEbuFiles().EBUFiles[0];
    // An age of 30 days passes and 31 gives the note. An age not yet measured passes too.
    if (r.AgeDays && *r.AgeDays > 30) {
        note = "The EBU database is dated " + FormatDate(r.FileDate.date(), "dd mmm yyyy") + " (i.e. " +
               QString::number(*r.AgeDays) + " days old)" + kCRLF +
               "You are recommended to install the latest database";
        // Zeroed so that the note is not repeated at the next call; measuring the file again
        // brings the true age back.
        r.AgeDays = 0;
        return false;
    }
    return true;
}

bool InternetConnected()
{
    return TheHttp().connected();
}

bool EBUSiteReachable()
{
    // The status is not looked at: an answer of any kind shows that the site can be reached. The
    // wait is 10 seconds.
    auto reply = TheHttp().open(QUrl(EbuSiteAddress() + "/mpsysfiles/"), {}, 10000);
    return reply && reply->ok();
}

// The site's dates are the HTTP form without the day name and zone, in GMT.
std::optional<QDateTime> ReadRemoteDate(const QString &text)
{
    // The C locale keeps the month names English whatever the machine's language. The second form
    // takes days written with one digit.
    QDateTime d = QLocale::c().toDateTime(text.trimmed(), QStringLiteral("dd MMM yyyy HH:mm:ss"));
    if (!d.isValid())
        d = QLocale::c().toDateTime(text.trimmed(), QStringLiteral("d MMM yyyy HH:mm:ss"));
    if (!d.isValid())
        return std::nullopt;
    // Changes only the zone, not the clock reading: the text was parsed as local time but is in
    // GMT.
    d.setTimeZone(QTimeZone::utc());
    return d;
}
