// The program updater against a server the test starts on 127.0.0.1: whole
// bodies, a stop after the first piece, a missing length, a stall, a short
// body, a full disk, the installer's signature, and where the installer is
// kept until it runs (files planted at the names another user could guess are
// never run).
#include "filesizelimit.h"
#include "localhttpserver.h"
#include "platform/http.h"
#include "core/settingsstore.h"
#include "shell/ui/startwindow.h"
#include "shell/ui/updater.h"
#include "printqstring.h"
#include "testapp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct KeyPair {
    QByteArray publicKey;
    EVP_PKEY *key = nullptr;
    KeyPair()
    {
        EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        EVP_PKEY_keygen_init(ctx);
        EVP_PKEY_keygen(ctx, &key);
        EVP_PKEY_CTX_free(ctx);
        size_t len = 32;
        publicKey.resize(32);
        EVP_PKEY_get_raw_public_key(key, reinterpret_cast<unsigned char *>(publicKey.data()), &len);
    }
    ~KeyPair() { EVP_PKEY_free(key); }
    QByteArray sign(const QByteArray &data) const
    {
        QByteArray sig(64, 0);
        size_t len = 64;
        EVP_MD_CTX *ctx = EVP_MD_CTX_new();
        EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, key);
        EVP_DigestSign(ctx, reinterpret_cast<unsigned char *>(sig.data()), &len,
                       reinterpret_cast<const unsigned char *>(data.constData()), size_t(data.size()));
        EVP_MD_CTX_free(ctx);
        return sig;
    }
};

QByteArray pattern(int n)
{
    QByteArray b(n, 0);
    for (int i = 0; i < n; ++i)
        b[i] = char(i * 7 + 3);
    return b;
}

// Sets an environment variable for the life of a test and puts it back.
class ScopedEnv {
public:
    ScopedEnv(const char *name, const QString &value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        qputenv(name, value.toLocal8Bit());
    }
    ~ScopedEnv()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char *name_;
    bool had_;
    QByteArray old_;
};

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// The permission bits of a path itself (a link is not followed).
mode_t ModeOf(const QString &path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return mode_t(-1);
    return st.st_mode;
}

class Updater : public ::testing::Test {
protected:
    void SetUp() override
    {
        store = std::make_unique<SettingsStore>(app.settingsFolder());
        App().settings = store.get();
        store->chooseSettingsTree(app.dataFolder());
        TheUpdate().pieceTimeoutMs = 3000;
        window = new StartWindow;
        window->show();
        local = app.dataFolder() + "/OstwynUpdate.exe";
    }
    void TearDown() override
    {
        delete window;
        App().settings = nullptr;
        TheUpdate() = UpdateState();
    }
    void useInstaller(const QByteArray &body, const QByteArray &signature)
    {
        LocalHttpServer::Answer a;
        a.body = body;
        server.serve("/ostwynupdate.exe", a);
        LocalHttpServer::Answer s;
        s.body = signature;
        server.serve("/ostwynupdate.exe.sig", s);
        TheUpdate().UpdateFiles[1].RemoteURL = server.base() + "ostwynupdate.exe";
        TheUpdate().UpdateFiles[1].LocalPath = local;
        SaveSetting(AppName(), "Update", "PublicKey", QString::fromLatin1(keys.publicKey.toBase64()));
    }

    // The update folder's files, other than those the test planted.
    QStringList updateFolderFiles() const
    {
        return QDir(updateFolder).entryList(QDir::Files | QDir::System | QDir::Hidden);
    }

    TestApp app;
    // The user's cache folder and the shared temporary folder, both the test's own.
    QTemporaryDir cacheHome;
    QTemporaryDir sharedTemp;
    ScopedEnv cacheEnv{"XDG_CACHE_HOME", cacheHome.path()};
    ScopedEnv tempEnv{"TMPDIR", sharedTemp.path()};
    const QString updateFolder = cacheHome.path() + "/talvidor/update";
    std::unique_ptr<SettingsStore> store;
    LocalHttpServer server;
    KeyPair keys;
    StartWindow *window = nullptr;
    QString local;
};

}  // namespace

TEST_F(Updater, AWholeBodyCompletes)
{
    for (int size : {20480, 50000}) {
        LocalHttpServer::Answer a;
        a.body = pattern(size);
        server.serve("/f.bin", a);
        EXPECT_EQ(DownloadFile(server.base() + "f.bin", local, window), DownloadFinished) << size;
        QFile f(local);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), a.body);
        EXPECT_EQ(window->ProgressBar1->value(), 100);
    }
    EXPECT_TRUE(server.requests.last().contains("Range: bytes=0-"));
}

// A download that cannot be written whole (a full disk) is a failed one,
// and the user is told why.
TEST_F(Updater, AFullDiskFailsTheDownload)
{
    if (RunInLimitedChild())
        return;
    LocalHttpServer::Answer a;
    a.body = pattern(10000);
    server.serve("/f.bin", a);
    int result = -1;
    {
        FileSizeLimit limit(4096);
        result = DownloadFile(server.base() + "f.bin", local, window);
    }
    EXPECT_EQ(result, DownloadFailed);
    EXPECT_EQ(app.prompter.texts(), QStringList{"Error trying to download - File too large - 61"});
}

TEST_F(Updater, StopAfterTheFirstPieceLeavesThatPiece)
{
    LocalHttpServer::Answer a;
    a.body = pattern(40960);
    server.serve("/f.bin", a);
    QObject::connect(window->ProgressBar1, &QProgressBar::valueChanged, window,
                     [this] { QTest::mouseClick(window->cmdStop, Qt::LeftButton); });
    window->fraDownload->setVisible(true);
    EXPECT_EQ(DownloadFile(server.base() + "f.bin", local, window), DownloadStopped);
    EXPECT_EQ(QFileInfo(local).size(), 20480);
    EXPECT_EQ(window->ProgressBar1->value(), 50);
}

TEST_F(Updater, FailedDownloads)
{
    struct Case {
        const char *name;
        LocalHttpServer::Mode mode;
        int body, sent;
        const char *message;  // what the user is told before "Download failed", if anything
    } cases[] = {
        {"no Content-Length", LocalHttpServer::Mode::NoLength, 30000, 0, nullptr},
        {"stall after the first bytes", LocalHttpServer::Mode::Stall, 40960, 1000,
         "Connection to the internet has been lost"},
        {"shorter than its Content-Length", LocalHttpServer::Mode::Short, 40960, 30000, nullptr},
    };
    TheUpdate().pieceTimeoutMs = 300;
    for (const auto &c : cases) {
        app.prompter.clear();
        LocalHttpServer::Answer a;
        a.mode = c.mode;
        a.body = pattern(c.body);
        a.sendBytes = c.sent;
        useInstaller(a.body, keys.sign(a.body));
        server.serve("/ostwynupdate.exe", a);
        RunProgramUpdate(window);
        QStringList expected;
        if (c.message)
            expected << c.message;
        expected << "Download failed";
        if (c.mode == LocalHttpServer::Mode::Short) {
            // The early close may be seen as a transfer error first; either way the download fails.
            EXPECT_EQ(app.prompter.texts().last(), "Download failed") << c.name;
            EXPECT_LE(app.prompter.texts().size(), 2) << c.name;
        } else {
            EXPECT_EQ(app.prompter.texts(), expected) << c.name;
        }
        EXPECT_TRUE(app.outside.started.empty()) << c.name;
        EXPECT_FALSE(window->fraDownload->isVisible()) << c.name;
    }
}

TEST_F(Updater, AGoodSignatureStartsTheInstallerAndEndsTheProgram)
{
    QByteArray body = pattern(30000);
    useInstaller(body, keys.sign(body));
    app.prompter.answer(Answer::OK);
    EXPECT_THROW(RunProgramUpdate(window), ProgramEnded);
    EXPECT_EQ(app.prompter.texts(), QStringList{"Ostwyn Teams will now close whilst the update is installed"});
    ASSERT_EQ(app.outside.started.size(), 1u);
    const QString run = app.outside.started[0].program;
    EXPECT_EQ(QFileInfo(run).absolutePath(), QFileInfo(updateFolder).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(run).fileName().startsWith("OstwynUpdate-")) << run.toStdString();
    EXPECT_TRUE(run.endsWith(".exe")) << run.toStdString();
    EXPECT_EQ(ReadAll(run), body);
    // Only its owner may run, read or change it.
    EXPECT_EQ(ModeOf(run) & 0777, mode_t(0700));
}

// The real outside world's start of a program, recorded; the end of the
// program is only recorded, as the stand-in records it.
struct RealStartOutside : RecordingOutside {
    bool startProgram(const QString &program, const QStringList &args) override
    {
        started.push_back({program, args});
        return Outside::startProgram(program, args);
    }
};

// An installer that does not start leaves nothing to take over: the program
// says so, goes on and keeps no installer that something could start later.
TEST_F(Updater, AnInstallerThatDoesNotStartIsReportedAndTheProgramGoesOn)
{
    RealStartOutside real;
    struct Case {
        const char *name;
        QByteArray body;
        Outside *outside;
    } cases[] = {
        {"the stand-in's start fails", pattern(30000), &app.outside},
        {"a file the system cannot run", pattern(30000), &real},
        {"a script whose interpreter is missing", QByteArray("#!/no/such/interpreter\n"), &real},
    };
    for (const auto &c : cases) {
        app.prompter.clear();
        app.outside.started.clear();
        app.outside.startSucceeds = false;
        real.started.clear();
        App().outside = c.outside;
        useInstaller(c.body, keys.sign(c.body));
        app.prompter.answer(Answer::OK);
        EXPECT_NO_THROW(RunProgramUpdate(window)) << c.name << ": the program ended";
        App().outside = &app.outside;
        auto *recorded = static_cast<RecordingOutside *>(c.outside);
        ASSERT_EQ(recorded->started.size(), 1u) << c.name;
        EXPECT_EQ(app.prompter.texts(), QStringList({"Ostwyn Teams will now close whilst the update is installed",
                                                     "The update could not be started"}))
            << c.name;
        EXPECT_FALSE(QFileInfo::exists(recorded->started[0].program)) << c.name;
        EXPECT_EQ(updateFolderFiles(), QStringList()) << c.name;
        EXPECT_FALSE(window->fraDownload->isVisible()) << c.name;
    }
}

TEST_F(Updater, CancelLeavesTheInstallerUnstarted)
{
    QByteArray body = pattern(1000);
    useInstaller(body, keys.sign(body).toBase64());  // the signature may come as base64 text
    app.prompter.answer(Answer::Cancel);
    RunProgramUpdate(window);
    EXPECT_TRUE(app.outside.started.empty());
    EXPECT_FALSE(window->fraDownload->isVisible());
    EXPECT_EQ(updateFolderFiles(), QStringList());  // nothing left to run later
}

TEST_F(Updater, ABadSignatureIsNeverStarted)
{
    QByteArray body = pattern(30000);
    KeyPair other;
    struct Case {
        const char *name;
        QByteArray signature;
    } cases[] = {
        {"signed by another key", other.sign(body)},
        {"signature of other content", keys.sign(pattern(29999))},
        {"no signature", QByteArray()},
        {"garbage", QByteArray("not a signature")},
    };
    for (const auto &c : cases) {
        app.prompter.clear();
        useInstaller(body, c.signature);
        if (c.signature.isEmpty()) {
            LocalHttpServer::Answer missing;
            missing.status = 404;
            server.serve("/ostwynupdate.exe.sig", missing);
        }
        RunProgramUpdate(window);
        EXPECT_EQ(app.prompter.texts(), QStringList{"Download failed"}) << c.name;
        EXPECT_TRUE(app.outside.started.empty()) << c.name;
        EXPECT_FALSE(QFileInfo::exists(local)) << c.name;
        EXPECT_EQ(updateFolderFiles(), QStringList()) << c.name;
    }
}

TEST_F(Updater, StopMessageAndFrame)
{
    LocalHttpServer::Answer a;
    a.body = pattern(40960);
    useInstaller(a.body, keys.sign(a.body));
    QObject::connect(window->ProgressBar1, &QProgressBar::valueChanged, window,
                     [this] { QTest::mouseClick(window->cmdStop, Qt::LeftButton); });
    RunProgramUpdate(window);
    EXPECT_EQ(app.prompter.texts(), QStringList{"Download was stopped"});
    EXPECT_FALSE(window->fraDownload->isVisible());
    // The part-file has a name no later download could reuse: it goes at once.
    EXPECT_EQ(updateFolderFiles(), QStringList());
}

// Files planted where the installer used to be fetched to (a fixed name in
// the shared temporary folder) and at the names the update folder might use
// are never written or run: the installer is a fresh file of the program's
// own in a folder only the user can reach, checked and run from there.
TEST_F(Updater, PlantedFilesAreNeverRun)
{
    const QString fixedName = sharedTemp.path() + "/OstwynUpdate.exe";
    const QString victim = sharedTemp.path() + "/victim.txt";
    struct Case {
        const char *name;
        bool fixedNameIsLink;  // else a plain file
    } cases[] = {{"a planted file", false}, {"a link to another file", true}};
    const QByteArray planted = "#!/bin/sh\necho planted\n";
    for (const auto &c : cases) {
        QFile::remove(fixedName);
        QDir(updateFolder).removeRecursively();
        // The update folder already there, open to everyone, with files at
        // its likely names.
        ASSERT_TRUE(QDir().mkpath(updateFolder));
        ASSERT_EQ(::chmod(QFile::encodeName(updateFolder).constData(), 0777), 0);
        QStringList plants = {updateFolder + "/OstwynUpdate.exe", updateFolder + "/ostwynupdate.exe",
                              updateFolder + "/OstwynUpdate"};
        for (const QString &p : plants) {
            QFile f(p);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(planted);
            f.close();
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        QFile v(victim);
        ASSERT_TRUE(v.open(QIODevice::WriteOnly));
        v.write("the user's own file");
        v.close();
        if (c.fixedNameIsLink) {
            ASSERT_TRUE(QFile::link(victim, fixedName));
        } else {
            QFile f(fixedName);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(planted);
            f.close();
            plants << fixedName;
        }

        app.prompter.clear();
        app.outside.started.clear();
        QByteArray body = pattern(30000);
        useInstaller(body, keys.sign(body));
        // Where the installer's name used to lead.
        TheUpdate().UpdateFiles[1].LocalPath = fixedName;
        app.prompter.answer(Answer::OK);
        EXPECT_THROW(RunProgramUpdate(window), ProgramEnded) << c.name;

        ASSERT_EQ(app.outside.started.size(), 1u) << c.name;
        const QString run = app.outside.started[0].program;
        EXPECT_FALSE(plants.contains(run)) << c.name << " ran " << run.toStdString();
        EXPECT_NE(run, fixedName) << c.name;
        EXPECT_EQ(QFileInfo(run).absolutePath(), QFileInfo(updateFolder).absoluteFilePath()) << c.name;
        EXPECT_FALSE(QFileInfo(run).isSymLink()) << c.name;
        EXPECT_EQ(ReadAll(run), body) << c.name;
        EXPECT_EQ(ModeOf(run) & 0777, mode_t(0700)) << c.name;
        // The folder is the user's alone now.
        EXPECT_EQ(ModeOf(updateFolder) & 0777, mode_t(0700)) << c.name;
        EXPECT_TRUE(S_ISDIR(ModeOf(updateFolder))) << c.name;
        // Nothing planted was touched.
        for (const QString &p : plants)
            EXPECT_EQ(ReadAll(p), planted) << c.name << " " << p.toStdString();
        EXPECT_EQ(ReadAll(victim), "the user's own file") << c.name;
        QFile::remove(run);
    }
}

// An update folder that is not a folder of the user's own (here a link to
// the shared temporary folder) is not used: nothing is written there or run.
TEST_F(Updater, AnUpdateFolderThatIsALinkIsRefused)
{
    ASSERT_TRUE(QDir().mkpath(cacheHome.path() + "/talvidor"));
    ASSERT_TRUE(QFile::link(sharedTemp.path(), updateFolder));
    QByteArray body = pattern(1000);
    useInstaller(body, keys.sign(body));
    app.prompter.answer(Answer::OK);
    RunProgramUpdate(window);
    EXPECT_TRUE(app.outside.started.empty());
    ASSERT_FALSE(app.prompter.texts().isEmpty());
    EXPECT_TRUE(app.prompter.texts().first().startsWith("Error trying to download - "))
        << app.prompter.texts().join("|").toStdString();
    EXPECT_EQ(app.prompter.texts().last(), "Download failed");
    EXPECT_EQ(QDir(sharedTemp.path()).entryList(QDir::Files), QStringList());
    EXPECT_FALSE(window->fraDownload->isVisible());
}

TEST_F(Updater, LastModifiedGivesTheMiddleOfTheHeader)
{
    LocalHttpServer::Answer a;
    a.body = "x";
    a.lastModified = "Thu, 17 Dec 2026 03:00:00 GMT";
    server.serve("/v.txt", a);
    LocalHttpServer::Answer plain;
    plain.body = "x";
    server.serve("/none.txt", plain);
    EXPECT_EQ(GetLastModified(server.base() + "v.txt"), "17 Dec 2026 03:00:00");
    EXPECT_EQ(GetLastModified(server.base() + "none.txt"), "");
    EXPECT_EQ(GetLastModified("http://127.0.0.1:1/x"), "");
}

TEST(UpdaterText, FormatSize)
{
    struct Case {
        double bytes;
        const char *text;
    } cases[] = {{500, "0 kb"}, {1600, "2 kb"}, {1048575, "1024 kb"}, {1048576, "1.0 mb"}, {1572864, "1.5 mb"}};
    for (const auto &c : cases)
        EXPECT_EQ(FormatSize(c.bytes), c.text) << c.bytes;
}

TEST(UpdaterText, ProgressLabel)
{
    EXPECT_EQ(DownloadProgressText(250000, 1000000, 10), "244 kb of 977 kb - 30 secs remaining");
}

TEST(UpdaterText, VersionsComparePartByPart)
{
    struct Case {
        QList<int> a, b;
        int sign;
    } cases[] = {
        {{1, 0, 0}, {1, 0, 0}, 0},
        {{1, 0, 1}, {1, 0, 0}, 1},
        {{1, 10, 0}, {2, 0, 0}, -1},  // a weighted sum would call 1.10 newer than 2.0
        {{1, 2, 1500}, {1, 3, 0}, -1},
        {{2}, {1, 99, 99}, 1},
    };
    for (const auto &c : cases) {
        int r = CompareVersions(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign);
    }
}
