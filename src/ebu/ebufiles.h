// The four EBU reference files of an affiliated club kept in the data folder:
// where each lives locally and on the EBU site, whether it is present, and
// how old it is.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// The status of one downloadable file (also the program's update files).
struct EBUFileInfo {
    int Found = 0;              // -1 when the local file exists
    QString LocalPath;
    std::optional<int> AgeDays; // day boundaries from FileDate to now; empty until measured
    QDateTime FileDate;         // the local file's last-modified time
    QString RemoteModified;     // the site's last-modified date; "" when not asked or not given
    QString RemoteURL;
};

// The four EBU reference files (records 0 to 3) and whether any status line of
// this run said "update available".
struct EbuFiles {
    EBUFileInfo EBUFiles[4];
    int EBUUpdatesAvailable = 0;
};
EbuFiles &TheEbuFiles();

// The local file names and the site paths of the four records.
QString EbuLocalName(int record);
QString EbuRemotePath(int record);
// The EBU site's address with its scheme (setting P2P/EBUHost).
QString EbuSiteAddress();
// Fills LocalPath and RemoteURL of the four records.
void SetEbuFilePaths();

// Sets Found of the four records, builds the warning about missing files and
// measures each file's age; ok is false when any file is missing.
void CheckEBUFiles(bool &ok, QString &warning);
void RefreshFileAge(EBUFileInfo &record);

// Puts the age note into `note` when the members file is more than 30 days
// old; false then.
bool CheckEBUDatabaseAge(QString &note);

// Whether the machine has a network connection at all (no server is asked).
bool InternetConnected();
// Whether the EBU's master-point files folder answers (setting P2P/EBUHost).
bool EBUSiteReachable();

// The site's last-modified text ("15 Dec 2026 10:00:00", GMT) as a time; empty
// when it cannot be read.
std::optional<QDateTime> ReadRemoteDate(const QString &text);
