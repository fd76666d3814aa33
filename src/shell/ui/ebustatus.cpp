// The status of the EBU reference files and the start-up step that checks them.
#include "shell/ui/ebustatus.h"

#include "core/clock.h"
#include "core/outside.h"
#include "core/prompter.h"
#include "members/membersfile.h"
#include "core/appcontext.h"
#include "core/errorreport.h"
#include "shell/shellhooks.h"
#include "core/settingsstore.h"
#include "core/textutil.h"
#include "shell/ui/updater.h"
#include "core/utilities.h"
#include "platform/http.h"

#include <QUrl>

#include <QFileInfo>
#include <QLocale>
#include <QTimeZone>

static const char *const kCRLF = "\r\n";


// Compares dates only when the record has a site date and a local file; otherwise the status just
// tells whether the file is there. It sets EBUUpdatesAvailable but does not clear it, so one newer
// file among several is remembered.
QString EBUFileStatusText(EBUFileInfo &record, const QString &label)
{
    QString status;
    if (!record.RemoteModified.isEmpty() && record.Found) {
        auto remote = ReadRemoteDate(record.RemoteModified);
        bool newer = true;
        if (!remote) {
            // A site date that cannot be read is reported and, if the user goes on, the file still
            // counts as newer.
            ReportError(QStringLiteral("modStartUp"), 13, QStringLiteral("Type mismatch"), 1);
        } else {
            // Hour boundaries crossed between the local file's time and the site's.
            qint64 from = record.FileDate.toUTC().toSecsSinceEpoch() / 3600;
            qint64 to = remote->toSecsSinceEpoch() / 3600;
            // Whole UTC hours are compared, not elapsed time: a local file of 10:59 and a site
            // copy of 17:00 give 17 - 10 = 7, an update; 10:00 and 16:59 give 6, up-to-date.
            newer = to - from > 6;
        }
        if (newer) {
            status = QStringLiteral("update available");
            TheEbuFiles().EBUUpdatesAvailable = -1;
        } else {
            status = QStringLiteral("up-to-date");
        }
    } else {
        status = record.Found ? QStringLiteral("found") : QStringLiteral("not found");
    }
    return label + " database - " + status;
}

// Runs in a fixed order: local check, site dates, status lines, download offer, reading, ranks,
// charge rates, then a last local check. The site dates gathered first decide both the status
// lines and whether the age check is needed.
void RunEbuFileStep(const std::function<void(const QString &)> &addLine, bool connectedEarlier)
{
    auto &files = TheEbuFiles();
    auto &r = files.EBUFiles;
    auto line = [&](const QString &t) {
        if (addLine)
            addLine(t);
    };
    SetEbuFilePaths();
    // An empty date later means that the site gave none in this run, so dates from an earlier run
    // must go.
    for (auto &rec : r)
        rec.RemoteModified.clear();
    bool ok = true;
    QString warning;
    CheckEBUFiles(ok, warning);
    bool downloadWanted = false;
    // Without the automatic check the earlier answer stands, and it chooses between the download
    // offer and the "continue anyway" question.
    bool connected = connectedEarlier;

    if (Options().AutoUpdateEBU == -1) {
        line(QStringLiteral("Checking internet"));
        connected = InternetConnected();
        if (!connected) {
            line(QStringLiteral("- not connected"));
        } else {
            line(QStringLiteral("- connected"));
            if (!EBUSiteReachable()) {
                line(QStringLiteral("- cannot connect to EBU website"));
            } else {
                line(QStringLiteral("- contacting EBU website"));
                // The members' date is asked for first and serves as the test of the site: when it
                // comes back empty, the other three files are not asked about.
                r[0].RemoteModified = GetLastModified(r[0].RemoteURL);
                if (!r[0].RemoteModified.isEmpty()) {
                    line("- members' database modified " + r[0].RemoteModified);
                    static const char *const what[4] = {"", "- counties' database modified ",
                                                        "- rankings database modified ",
                                                        "- UMS charge rate file modified "};
                    for (int i = 1; i < 4; ++i) {
                        r[i].RemoteModified = GetLastModified(r[i].RemoteURL);
                        if (!r[i].RemoteModified.isEmpty())
                            line(QString::fromLatin1(what[i]) + r[i].RemoteModified);
                    }
                } else {
                    line(QStringLiteral("- can't access EBU website at present"));
                }
            }
        }
    }

    line(QStringLiteral("Checking EBU files on this computer"));
    // Must come before the four status calls, which can only raise the flag to -1.
    files.EBUUpdatesAvailable = 0;
    line(EBUFileStatusText(r[0], "Club numbers"));
    line(EBUFileStatusText(r[1], "County Names"));
    line(EBUFileStatusText(r[2], "Rank Codes"));
    line(EBUFileStatusText(r[3], "UMS Charges"));

    QString note;
    if (files.EBUUpdatesAvailable == -1)
        note = QStringLiteral("Updates are available for your EBU databases");
    // A failed local check wants a download even when no newer copy was seen.
    downloadWanted = files.EBUUpdatesAvailable == -1 || !ok;

    // With no site date for the members' file (check off, no connection or no answer), the age of
    // the local copy decides instead.
    if (r[0].RemoteModified.isEmpty() && r[0].Found) {
        if (!CheckEBUDatabaseAge(note))
            downloadWanted = true;
    }

    bool downloaded = false;
    if (downloadWanted) {
        const QString pair = kCRLF;
        QString msg = warning + note;
        // The instructions for copying the files by hand are added only when the local check gave
        // a warning, not for a mere update.
        if (!warning.isEmpty()) {
            msg += pair + pair + "For full lookup options, you must first either" + pair + pair +
                   "1. Download the database (requires an internet connection)" + pair + pair + "Or" +
                   pair + pair + "2. Copy the following 4 files from another computer" + pair +
                   " - clubnumbers.csv (essential)" + pair + " - ebucountynames.csv (optional)" + pair +
                   " - rankcodes.csv (essential for stratification)" + pair + " - p2pchargerates.xml" +
                   pair + "and save them in the following folder:" + pair + App().appFolder + "/" + pair;
        }
        if (connected) {
            msg += pair + pair + "Would you like to download now (recommended)?";
            if (App().prompter->message(msg, Buttons::YesNo) == Answer::Yes) {
                // Without the hook `downloaded` stays false, so the local files are still read
                // below.
                if (TheShellHooks().downloadEbuFiles) {
                    TheShellHooks().downloadEbuFiles(addLine);
                    downloaded = true;
                }
            }
        } else {
            msg += pair + pair + "Would you like to continue anyway?";
            // Only here does No end the program; declining the download above just carries on with
            // the files at hand.
            if (App().prompter->message(msg, Buttons::YesNo) == Answer::No) {
                App().outside->exitNow(0);
            }
        }
    }

    // Skipped after a download. A members' file that is present but not read whole is marked as
    // not found.
    if (!downloaded && r[0].Found) {
        line(QStringLiteral("Reading EBU databases"));
        if (TheShellHooks().readEbuFiles)
            r[0].Found = TheShellHooks().readEbuFiles() ? -1 : 0;
    }

    // Comes after the reading or download, since the ranks are copied from the EBU data.
    if (TheMembers().MembersOldFormat && r[2].Found) {
        if (TheShellHooks().updateMemberRanks) {
            TheShellHooks().updateMemberRanks();
            App().prompter->message(
                QStringLiteral("Your membership database has been updated with the ranks of EBU members"));
        }
    }

    line(QStringLiteral("Setting UMS charge codes"));
    if (TheShellHooks().loadChargeRates)
        TheShellHooks().loadChargeRates();

    // The files are checked again because a download may have changed what is present; the user is
    // told of what is then still wrong.
    CheckEBUFiles(ok, warning);
    if (!warning.isEmpty())
        App().prompter->message(warning);
}

