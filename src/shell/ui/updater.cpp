// The program updater and the last-modified query.
#include "shell/ui/updater.h"

#include "platform/http.h"
#include "core/outside.h"
#include "core/prompter.h"
#include "core/appcontext.h"
#include "core/errorreport.h"
#include "core/safefile.h"
#include "core/settingsstore.h"
#include "shell/ui/startwindow.h"
#include "core/textutil.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

static constexpr qint64 kPieceSize = 20480;
// The maker's key for signing installers; a club may name another in its settings.
static const char kBuiltInPublicKey[] = "s5n0rGqX5Ny8AqsEKwIC/1VXl6trKKgqSAGfHsNRrz0=";

UpdateState &TheUpdate()
{
    static UpdateState state;
    return state;
}

QString UpdateFolder()
{
    QString folder = GetSetting(AppName(), "Update", "Folder", "https://www.talvidor.org/updates/").trimmed();
    if (!folder.endsWith('/'))
        folder += '/';
    return folder;
}

QByteArray ProgramPublicKey()
{
    QString b64 = GetSetting(AppName(), "Update", "PublicKey", QString::fromLatin1(kBuiltInPublicKey));
    QByteArray key = QByteArray::fromBase64(b64.trimmed().toLatin1());
    if (key.size() != 32)
        key = QByteArray::fromBase64(kBuiltInPublicKey);
    return key;
}

static const HttpHeaders kWholeFile = {{"Range", "bytes=0-"}};

QString GetLastModified(const QString &url)
{
    QApplication::processEvents();
    auto reply = TheHttp().open(QUrl(url), kWholeFile, TheUpdate().queryTimeoutMs);
    if (!reply || !reply->ok())
        return {};
    QString lm = QString::fromLatin1(reply->header("Last-modified"));
    if (lm.isEmpty())
        return {};
    return lm.mid(5, 20);
}

QString FormatSize(double bytes)
{
    double k = bytes / 1024.0;
    if (k < 1024)
        return FormatNumber(k, "0") + " kb";
    return FormatNumber(k / 1024.0, "0.0") + " mb";
}

QString DownloadProgressText(qint64 downloaded, qint64 total, double elapsedSeconds)
{
    double left = downloaded > 0 ? elapsedSeconds * (double(total) / double(downloaded) - 1.0) : 0.0;
    return FormatSize(double(downloaded)) + " of " + FormatSize(double(total)) + " - " +
           FormatNumber(left, "0") + " secs remaining";
}

QString UpdateDownloadFolder()
{
    QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty())
        cache = QDir::homePath() + "/.cache";
    return cache + "/talvidor/update/";
}

// Makes the folder when it is missing and leaves it open to its owner alone:
// it must be a folder of this user's own (not a link), and loses every right
// of group and others. False, with the reason, when it cannot be made so.
static bool MakePrivateFolder(const QString &folder, QString *problem)
{
    const QByteArray path = QFile::encodeName(QDir::cleanPath(folder));
    if (!QDir().mkpath(QString::fromLocal8Bit(path))) {
        *problem = "The folder " + folder + " cannot be made";
        return false;
    }
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
        *problem = "The folder " + folder + " is not a folder of your own";
        return false;
    }
    if ((st.st_mode & 0077) != 0 && ::chmod(path.constData(), 0700) != 0) {
        *problem = "The folder " + folder + " cannot be made private: " +
                   QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

// The download itself; `output` gives the device to write to once the server
// has announced a length (null, reported, when there is none).
static int Download(const QString &remote, const std::function<QFileDevice *()> &output, StartWindow *window)
{
    auto &st = TheUpdate();
    st.StopDownload = 0;
    QApplication::processEvents();
    auto reply = TheHttp().open(QUrl(remote), kWholeFile, st.pieceTimeoutMs);
    if (!reply || !reply->ok() || reply->status() >= 400)
        return DownloadFailed;
    qint64 total = qint64(RoundHalfEven(Val(QString::fromLatin1(reply->header("Content-Length")))));
    if (total <= 0)
        return DownloadFailed;
    QFileDevice *device = output();
    if (!device)
        return DownloadFailed;
    QFileDevice &out = *device;

    qint64 downloaded = 0;
    QElapsedTimer started;
    started.start();
    for (;;) {
        QByteArray piece;
        auto got = reply->read(kPieceSize, st.pieceTimeoutMs, piece);
        if (got == HttpReply::Piece::TimedOut) {
            App().prompter->message(QStringLiteral("Connection to the internet has been lost"));
            return DownloadFailed;
        }
        if (got == HttpReply::Piece::Failed) {
            App().prompter->message("Error trying to download - " + reply->errorString() + " - " +
                                    QString::number(reply->errorNumber()));
            return DownloadFailed;
        }
        if (got == HttpReply::Piece::End)
            break;
        QString why;
        if (!WriteAllBytes(out, piece, &why)) {
            App().prompter->message("Error trying to download - " + why + " - 61");
            return DownloadFailed;
        }
        downloaded += piece.size();
        if (window) {
            window->LblTimeRemaining->setText(
                DownloadProgressText(downloaded, total, started.elapsed() / 1000.0));
            window->ProgressBar1->setValue(int(RoundHalfAway(double(downloaded) / double(total) * 100.0)));
        }
        QApplication::processEvents();
        if (st.StopDownload)
            return DownloadStopped;
    }
    // A body shorter (or longer) than the server announced is a broken download.
    if (downloaded != total)
        return DownloadFailed;
    return DownloadFinished;
}

int DownloadFile(const QString &remote, const QString &local, StartWindow *window)
{
    QFile out(local);
    return Download(
        remote,
        [&]() -> QFileDevice * {
            // Unbuffered, so that a full disk shows at the piece it stops, with its reason.
            if (out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
                return &out;
            App().prompter->message("Error trying to download - " + out.errorString() + " - 75");
            return nullptr;
        },
        window);
}

int DownloadFile(const QString &remote, QFileDevice &out, StartWindow *window)
{
    return Download(remote, [&out] { return &out; }, window);
}

bool VerifyDetachedSignature(const QByteArray &data, const QByteArray &signature,
                             const QByteArray &publicKey)
{
    QByteArray sig = signature;
    if (sig.size() != 64)
        sig = QByteArray::fromBase64(signature.trimmed());
    if (sig.size() != 64 || publicKey.size() != 32)
        return false;
    EVP_PKEY *key = EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                                reinterpret_cast<const unsigned char *>(publicKey.constData()),
                                                size_t(publicKey.size()));
    if (!key)
        return false;
    bool good = false;
    if (EVP_MD_CTX *ctx = EVP_MD_CTX_new()) {
        if (EVP_DigestVerifyInit(ctx, nullptr, nullptr, nullptr, key) == 1)
            good = EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char *>(sig.constData()),
                                    size_t(sig.size()),
                                    reinterpret_cast<const unsigned char *>(data.constData()),
                                    size_t(data.size())) == 1;
        EVP_MD_CTX_free(ctx);
    }
    EVP_PKEY_free(key);
    return good;
}

// The installer's detached signature, fetched from beside it (at most a few
// hundred bytes).
static QByteArray fetchSignature(const QString &url)
{
    auto reply = TheHttp().open(QUrl(url), {}, TheUpdate().pieceTimeoutMs);
    if (!reply || !reply->ok() || reply->status() >= 400)
        return {};
    QByteArray all, piece;
    for (;;) {
        auto got = reply->read(1024, TheUpdate().pieceTimeoutMs, piece);
        if (got != HttpReply::Piece::Data)
            return got == HttpReply::Piece::End ? all : QByteArray();
        all += piece;
        if (all.size() > 4096)
            return {};
    }
}

// Checks the installer as it was written, read back through the file still
// open: what is checked is what is started.
static bool installerVerified(QFile &file, const QString &remoteUrl)
{
    if (!file.flush() || !file.seek(0))
        return false;
    QByteArray data = file.readAll();
    QByteArray sig = fetchSignature(remoteUrl + ".sig");
    return VerifyDetachedSignature(data, sig, ProgramPublicKey());
}

// A new, empty file of the program's own in the private update folder, named
// after the installer with a unique tag; null (reported) when there is none.
static std::unique_ptr<QTemporaryFile> NewInstallerFile(const QString &installerPath)
{
    const QString folder = UpdateDownloadFolder();
    QString problem;
    if (!MakePrivateFolder(folder, &problem)) {
        App().prompter->message("Error trying to download - " + problem + " - 75");
        return nullptr;
    }
    QFileInfo name(installerPath.isEmpty() ? QStringLiteral("OstwynUpdate.exe") : installerPath);
    QString pattern = folder + name.completeBaseName() + "-XXXXXX";
    if (!name.suffix().isEmpty())
        pattern += "." + name.suffix();
    auto file = std::make_unique<QTemporaryFile>(pattern);
    if (!file->open()) {
        App().prompter->message("Error trying to download - " + file->errorString() + " - 75");
        return nullptr;
    }
    return file;
}

void RunProgramUpdate(StartWindow *window)
{
    auto &inst = TheUpdate().UpdateFiles[1];
    if (window)
        window->fraDownload->setVisible(true);
    auto hideFrame = [&] {
        if (window)
            window->fraDownload->setVisible(false);
    };
    // Removed with this routine's end unless it is started.
    std::unique_ptr<QTemporaryFile> file = NewInstallerFile(inst.LocalPath);
    int r = DownloadFailed;
    if (file)
        r = DownloadFile(inst.RemoteURL, *file, window);
    if (r == DownloadFinished) {
        if (!installerVerified(*file, inst.RemoteURL)) {
            // A file that is not the maker's is never started, nor kept.
            App().prompter->message(QStringLiteral("Download failed"));
            hideFrame();
            return;
        }
        if (App().prompter->message(QStringLiteral("Ostwyn Teams will now close whilst the update is installed"),
                                    Buttons::OKCancel) == Answer::OK) {
            // Made runnable through the open file, then closed (a file open
            // for writing cannot be started) and started where it lies.
            if (::fchmod(file->handle(), 0700) != 0) {
                App().prompter->message(QStringLiteral("Download failed"));
                hideFrame();
                return;
            }
            const QString installer = file->fileName();
            file->setAutoRemove(false);
            file->close();
            if (App().outside->startProgram(installer, {}))
                App().outside->exitNow(0);
            // Nothing took over from the program (a folder where nothing may
            // run, a file the system cannot run): it goes on, and leaves no
            // installer behind to be started later.
            QFile::remove(installer);
            App().prompter->message(QStringLiteral("The update could not be started"));
        }
        hideFrame();
        return;
    }
    App().prompter->message(r == DownloadStopped ? QStringLiteral("Download was stopped")
                                                 : QStringLiteral("Download failed"));
    hideFrame();
}

int CompareVersions(const QList<int> &a, const QList<int> &b)
{
    for (qsizetype i = 0; i < qMax(a.size(), b.size()); ++i) {
        int x = i < a.size() ? a[i] : 0;
        int y = i < b.size() ? b[i] : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}
