// The exchanges with the BridgeWebs service: the results upload (results
// file, information page and hand records) and the members download and
// upload, each one form post; and what this run of the program remembers of
// them.
#pragma once

#include <QString>
#include <QStringList>

class SessionState;

// The program-wide state of the BridgeWebs export and window.
struct BridgeWebsState {
    QString BWMode;  // "Results", "Export" or "Import"
    QString BWResultsPath, BWResultsName, BWInfoPath, BWInfoName;
    QString BWHandPaths[3];   // the hand-record file uploaded with session 1 and 2
    int Uploaded[2] = {0, 0};  // (1) -1 once the service accepted an upload
    QString BWMembersData;
};
BridgeWebsState &TheBridgeWebs();

// The service's address with its scheme (setting BridgeWebs/Host).
QString BridgeWebsHost();
// Every exchange carries the club's password: an address that would send it
// in clear (plain http to any machine but this one) is refused. The message
// that says so, naming the setting; "" when the address may be used.
QString BridgeWebsHostRefusal();

struct ExchangeResult {
    // What became of the post: not sent (no connection to the server), sent
    // but not answered (the connection closed or timed out), answered with
    // an error status, answered without a message that can be read, or
    // answered with a message.
    enum class Outcome { NotSent, NoAnswer, ErrorStatus, Unreadable, Answered };
    Outcome outcome = Outcome::NotSent;
    bool answered() const { return outcome == Outcome::Answered; }
    int status = 0;        // the answer's HTTP status (0 for none)
    QString message;       // the reply's "message = " item
    QString data;          // the reply's "data = " item (members download)
    bool hasData = false;
};

// The exchanges the window makes, for the lines that tell their outcome.
enum class ExchangeKind { ResultsUpload, MembersExport, MembersImport };
// The lines the window logs for an exchange that brought back no message:
// what happened, and whether what was sent may have arrived.
QStringList ExchangeFailureLines(const ExchangeResult &r, ExchangeKind kind);

// Posts the results upload: club, password, the two files and the hand
// records of `handFiles` (at most two; a file that cannot be read is reported
// and left out). The login code travels encoded.
ExchangeResult UploadResults(const QString &code, const QString &password, const QStringList &handFiles);
ExchangeResult DownloadMembers(const QString &code, const QString &password);
ExchangeResult UploadMembers(const QString &code, const QString &password, const QString &csvText);

// Whether a message from the service accepts the upload ("OK ..."); a
// rejection (a wrong password, say) is logged but not counted as uploaded.
bool UploadAccepted(const QString &message);

// The hand-record files to send with the results of the session in hand:
// the file its hand records were read from (noted for a later upload of both
// sessions combined), or for the combined session those noted earlier in
// this run.
QStringList HandRecordFilesToSend(const SessionState &s);
