/*
 * Holds each application's settings as a tree parsed from its own INI file, and reads the file
 * again whenever its stamp on disk differs from the one remembered. Reads go through file(), which
 * brings the cached tree up to date. Changes go through update(), which locks, reads again,
 * changes a copy, saves it and only then replaces the cached tree. A change that fails leaves its
 * cause in lastError_ and failure_, and reportFailure() passes the latter on, so it has to be
 * called before another change overwrites it. The free functions at the end forward to
 * App().settings and have a plain answer for when there is no store.
 */
#include "core/settingsstore.h"

#include "core/clock.h"
#include "core/appcontext.h"
#include "core/errorreport.h"
#include "core/safefile.h"
#include "core/scrambler.h"
#include "core/settingslock.h"
#include "core/textutil.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <sys/stat.h>

namespace {

// The execute bit is what lets the owner enter a folder; without it the files inside could not be
// opened.
const QFileDevice::Permissions kOwnerOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

}  // namespace

// Permissions are set only on a folder made here. One that was already there keeps its own, since
// the user may have chosen them.
SettingsStore::SettingsStore(const QString &folder) : folder_(QDir::cleanPath(folder))
{
    QDir dir(folder_);
    if (!dir.exists() && QDir().mkpath(folder_))
        QFile::setPermissions(folder_, kOwnerOnlyFolder);
}

SettingsStore::~SettingsStore() = default;

// TALVIDOR_SETTINGS is taken as it stands, while "/talvidor" is added to the other two choices:
// XDG_CONFIG_HOME=/srv/cfg gives /srv/cfg/talvidor. A variable that is set but empty counts as not
// set.
QString SettingsStore::DefaultFolder()
{
    QString env = qEnvironmentVariable("TALVIDOR_SETTINGS");
    if (!env.isEmpty())
        return env;
    QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (xdg.isEmpty())
        xdg = QDir::homePath() + "/.config";
    return xdg + "/talvidor";
}

// Turns a data folder into an application name, so that each folder has settings of its own:
// "/data/club/" gives "Orv data club". An empty folder gives just "Orv", as the outer trim takes
// off the space left at the end.
QString SettingsStore::AppNameFor(const QString &appFolder)
{
    QString path = appFolder;
    path.replace('/', ' ').replace('\\', ' ');
    return ("Orv " + path.trimmed()).trimmed();
}

QString SettingsStore::fileName(const QString &app) const
{
    // An application name never reaches outside the settings folder.
    QString name = app;
    name.replace('/', ' ').replace('\\', ' ').replace(QChar(0), ' ');
    // A leading dot would make the file hidden, so ".club" is kept as "_.club.ini".
    if (name.startsWith('.'))
        name.prepend('_');
    // A very deep data folder would make a file name longer than the file
    // system allows: keep the start and tell such names apart by a hash.
    if (name.toUtf8().size() > 200) {
        // The hash is taken from the name as given, not from the cleaned one, so two long names
        // that differ only in a replaced character, or only after the first 100, still get
        // different files. The test above counts UTF-8 bytes because file systems limit bytes: 101
        // two-byte letters are 202 bytes and are shortened.
        QByteArray hash = QCryptographicHash::hash(app.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
        name = name.left(100) + " " + QString::fromLatin1(hash);
    }
    return folder_ + "/" + name + ".ini";
}

// What is compared to tell whether a file has changed. When stat fails the stamp is returned as
// constructed, and Load() then treats the file as absent.
SettingsStore::Stamp SettingsStore::StampOf(const QString &path)
{
    Stamp s;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return s;
    s.exists = true;
    s.device = qint64(st.st_dev);
    // A save that puts a new file in place of the old one shows here even if size and times happen
    // to agree.
    s.inode = qint64(st.st_ino);
    s.size = qint64(st.st_size);
    // Seconds and nanoseconds are folded into one number, so 5 s and 7 ns become 5000000007.
    s.modified = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    // The change time also moves when a file's modified time is set back by hand or its
    // permissions are altered, which the modified time alone would miss.
    s.changed = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return s;
}

// Gives the cached file of an application, brought up to date first. Names that differ only in
// case share one entry, whose path comes from the spelling asked for first.
SettingsStore::CachedFile &SettingsStore::file(const QString &app) const
{
    const QString key = app.toLower();
    auto it = files_.find(key);
    if (it == files_.end()) {
        CachedFile fresh;
        fresh.path = fileName(app);
        // No file has a size of -1, so the comparison below fails on first use and the file is
        // loaded.
        fresh.stamp.size = -1;  // never read
        it = files_.emplace(key, std::move(fresh)).first;
    }
    CachedFile &f = it->second;
    // The stamp is taken before the file is read. If another program saves in between, the stamp
    // kept is the older one and the next call reads again; taken afterwards, it would hide that
    // change.
    const Stamp now = StampOf(f.path);
    if (now != f.stamp)
        Load(f, now);
    return f;
}

// Clears everything held from the last read before trying again, so that a file since deleted or
// unreadable does not go on answering with old values.
void SettingsStore::Load(CachedFile &f, const Stamp &now)
{
    f.stamp = now;
    f.tree = SettingsTree();
    f.readable = true;
    f.readError.clear();
    // An absent file counts as readable and empty, which is what lets update() create it on the
    // first save.
    if (!now.exists)
        return;
    const auto bytes = ReadWholeFile(f.path, &f.readError);
    if (!bytes) {
        // The tree stays empty, so reads give their defaults, but update() refuses to save over
        // the file. As the stamp is already stored, file() does not try again until it changes,
        // which a change of permissions also brings about.
        f.readable = false;
        return;
    }
    f.tree = ParseSettingsIni(*bytes);
}

// Records a failure twice, as a sentence in lastError_ and in parts in failure_ for
// reportFailure(). The result is false in every case, so that a caller can return it directly.
bool SettingsStore::fail(const QString &path, const QString &cause, int number)
{
    lastError_ = QStringLiteral("The settings file %1 could not be written: %2").arg(path, cause);
    failure_ = {path, cause, number};
    return false;
}

// The one path by which settings reach the disk. `change` edits a copy of the tree and returns
// false when there is nothing to save; the file is then left alone and the result is still true.
bool SettingsStore::update(const QString &app, const std::function<bool(SettingsTree &)> &change)
{
    // The lock file lies in this folder, so the folder has to be there before the lock is tried.
    // If it cannot be made, the lock fails and gives the reason.
    QDir().mkpath(folder_);
    CachedFile &f = file(app);
    // Read, changed and saved under the lock, so that what another program
    // saved in between is never written over.
    const SettingsFileLock lock(f.path, lockWaitMs_);
    if (!lock.locked())
        return fail(f.path, lock.error(), lock.errorNumber());
    // Read again whatever the file's stamp says: two saves close together
    // can leave stamps that cannot be told apart.
    Load(f, StampOf(f.path));
    if (!f.readable) {
        // Writing would replace every setting the file holds with this one.
        fail(f.path, f.readError, 75);
        // fail() words its message as a failed write, so the sentence is replaced; the path, cause
        // and number it stored stay for the report.
        lastError_ = QStringLiteral("The settings file %1 could not be read").arg(f.path);
        return false;
    }
    // Working on a copy keeps the cached tree equal to the file if the save fails.
    SettingsTree changed = f.tree;
    if (!change(changed))
        return true;
    // Owner-only from the first write on, since the file holds passwords.
    const SaveResult r = SaveFileSafely(f.path, SettingsIniBytes(changed), OwnerOnlyPermissions);
    if (!r.ok)
        return fail(f.path, r.error, SaveErrorNumber(r));
    f.tree = std::move(changed);
    // Stamped while the lock is still held, so that a later save by another program using the lock
    // cannot be mistaken for this one.
    f.stamp = StampOf(f.path);
    lastError_.clear();
    failure_ = {};
    return true;
}

// The default stands in only for an absent key; a value stored as empty text comes back empty. The
// text is copied at once, since the next load replaces the tree that `value` points into.
QString SettingsStore::get(const QString &app, const QString &section, const QString &key,
                           const QString &def) const
{
    const QString *value = file(app).tree.find(section, key);
    return value ? *value : def;
}

bool SettingsStore::save(const QString &app, const QString &section, const QString &key, const QString &value)
{
    // An empty section name is where the tree holds keys outside any section, so it is refused
    // here, before the file is locked or read.
    if (section.isEmpty() || key.isEmpty()) {
        lastError_ = QStringLiteral("Invalid procedure call or argument");
        failure_ = {fileName(app), lastError_, 5};
        return false;
    }
    return update(app, [&](SettingsTree &t) {
        t.set(section, key, value);
        return true;
    });
}

// Saves several values under one lock and in one write, so that either all of them reach the file
// or none does. If a key is listed twice, the later value wins.
bool SettingsStore::saveGroup(const QString &app, const QList<SettingValue> &values)
{
    // The whole list is checked before anything is set, so one bad entry stops the group with the
    // file untouched.
    for (const SettingValue &v : values)
        if (v.section.isEmpty() || v.key.isEmpty()) {
            lastError_ = QStringLiteral("Invalid procedure call or argument");
            failure_ = {fileName(app), lastError_, 5};
            return false;
        }
    return update(app, [&](SettingsTree &t) {
        for (const SettingValue &v : values)
            t.set(v.section, v.key, v.value);
        // With an empty list there is nothing to write, and the call succeeds without making a
        // file.
        return !values.isEmpty();
    });
}

QList<SettingPair> SettingsStore::getAll(const QString &app, const QString &section) const
{
    return file(app).tree.keys(section);
}

QStringList SettingsStore::sections(const QString &app) const
{
    return file(app).tree.sections();
}

// Removing a key that is not there succeeds too: the tree's false only tells update() that no
// write is needed.
bool SettingsStore::remove(const QString &app, const QString &section, const QString &key)
{
    return update(app, [&](SettingsTree &t) { return t.remove(section, key); });
}

// Reports the last failure recorded, with the file after its cause, as in "Permission denied for
// file /data/Orv.ini".
void SettingsStore::reportFailure(const QString &place, int line) const
{
    ReportError(place, failure_.number, failure_.cause + QStringLiteral(" for file ") + failure_.file, line);
}

int SettingsStore::readInt(const QString &section, const QString &key, int def, int line) const
{
    // The default goes through the same conversion as a stored text, so it must itself fit in 16
    // bits.
    QString text = read(section, key, QString::number(def));
    int error = 0;
    auto v = TextToInt16(text, &error);
    if (v)
        return *v;
    // A text that cannot be converted is reported and the default used in its place, so one bad
    // value does not stop the rest from being read. The stored text is not corrected.
    ReportError(QStringLiteral("modStartUp"), error,
                error == ConvertErrors::Overflow ? QStringLiteral("Overflow") : QStringLiteral("Type mismatch"),
                line);
    return def;
}

QString SettingsStore::readPassword(const QString &section, const QString &key) const
{
    return UnscrambleSetting(read(section, key));
}

bool SettingsStore::writePassword(const QString &section, const QString &key, const QString &password)
{
    return write(section, key, StoredPassword(password));
}

// Picks the application name for a data folder and, the first time, brings over the settings held
// under OldAppName. Club/Name marks whether a tree is in use: the copy is made only when the new
// tree lacks it and the old one has it.
void SettingsStore::chooseSettingsTree(const QString &appFolder)
{
    appName_ = AppNameFor(appFolder);
    // "missing" tells an absent name from one stored as empty; the latter counts as present and
    // prevents the copy.
    if (read("Club", "Name", "missing") != "missing")
        return;
    if (get(OldAppName, "Club", "Name", "missing") == "missing")
        return;
    // Sections not listed here are not copied.
    copySettingsSections({"bmpro", "Boards", "BridgeWebs", "Club", "Margin", "Names", "News", "Orient", "P2P", "pass",
                          "Web"});
}

void SettingsStore::copySettingsSection(const QString &section)
{
    copySettingsSections({section});
}

// The values of all sections go in one write. If they were saved one by one and a save failed
// after Club/Name, the next start would take the copy as done and never bring over the rest.
void SettingsStore::copySettingsSections(const QStringList &sections)
{
    QList<SettingValue> values;
    for (const QString &section : sections)
        for (const SettingPair &p : getAll(OldAppName, section))
            values.append({section, p.first, p.second});
    if (!values.isEmpty() && !writeGroup(values))
        reportFailure(QStringLiteral("modStartUp"), __LINE__);
}

void SettingsStore::scrambleStoredPasswords()
{
    const char *keys[3][2] = {{"BridgeWebs", "Pass"}, {"P2P", "PW"}, {"Club", "BMPassword"}};
    QList<SettingValue> values;
    for (auto &k : keys) {
        QString section = QString::fromLatin1(k[0]);
        QString key = QString::fromLatin1(k[1]);
        QString value = read(section, key);
        // The marker shows that a value is already in its stored form. Converting it again would
        // scramble the scrambled text, so this check is what allows the routine to run at every
        // start.
        if (value.left(StoredPasswordMarker.size()) == StoredPasswordMarker)
            continue;
        values.append({section, key, StoredPassword(value)});
    }
    if (!values.isEmpty() && !writeGroup(values))
        reportFailure(QStringLiteral("modStartUp"), __LINE__);
}

// Fills `options` from the store. It also makes folders and may save a new P2P folder, so it is
// not a pure read.
void SettingsStore::readSettings()
{
    ClubOptions &o = options;
    const QString appFolder = App().appFolder;
    auto text = [this](const char *section, const char *key, const QString &def = {}) {
        return read(QString::fromLatin1(section), QString::fromLatin1(key), def);
    };
    // The line is passed in by each caller, since __LINE__ written here would give the same number
    // for every setting.
    auto num = [this](const char *section, const char *key, int def, int line) {
        return readInt(QString::fromLatin1(section), QString::fromLatin1(key), def, line);
    };
    auto mismatch = [](int line) {
        ReportError(QStringLiteral("modStartUp"), ConvertErrors::TypeMismatch, QStringLiteral("Type mismatch"), line);
    };

    o.RowCol = num("Names", "RowCol", -1, __LINE__);
    o.TableOrderDefault = num("Names", "TableOrder", 0, __LINE__);
    // The names window always opens in pair order.
    o.TableOrderDefault = 0;
    // The sign is dropped, so a stored -1 and a stored 1 both give 1.
    o.T8Scoring = std::abs(num("KVW", "T8Scoring", 0, __LINE__));
    o.ImpScale = num("KVW", "ImpScale", -1, __LINE__);
    o.OmitOptions[1] = num("KVW", "NoXimp", 0, __LINE__);
    o.OmitOptions[0] = num("KVW", "Simple", 0, __LINE__);
    o.TableOrder = o.TableOrderDefault;
    o.AssumeHandicap = num("Names", "Handicap", 0, __LINE__);
    o.OmitTrailingZero = num("Club", "Zero", -2, __LINE__);
    o.TravOption = num("Club", "Trav", 2, __LINE__);
    o.AftEve = num("Club", "AftEve", 0, __LINE__);
    o.Yesterday = num("Club", "Yesterday", 0, __LINE__);
    if (auto t = TextToTime(text("Club", "YesterdayUntil", "12:00"))) {
        o.YesterdayUntil = *t;
    } else {
        mismatch(__LINE__);
        o.YesterdayUntil = QTime(12, 0);
    }
    o.UserNameShow = num("Club", "UserNameShow", 0, __LINE__);
    o.TDNameShow = num("Club", "TDNameShow", 0, __LINE__);
    o.UserNameSame = num("Club", "UserNameSame", 0, __LINE__);
    // The names are read only when they are both kept and shown; otherwise the fields are left as
    // they are.
    if (o.UserNameSame != 0) {
        if (o.UserNameShow != 0)
            o.UserName = text("Club", "UserName");
        if (o.TDNameShow != 0)
            o.TDName = text("Club", "TDName");
    }
    o.OpeningMessage = num("Club", "OpeningMessage", 0, __LINE__);
    o.OpeningFile = text("Club", "OpeningFile", appFolder + "/news.rtf");
    o.PrefBoards[0] = num("Boards", "Min", 24, __LINE__);
    o.PrefBoards[1] = num("Boards", "Max", 28, __LINE__);
    o.BMProExe = text("bmpro", "exefile", QStringLiteral("c:\\program files\\bridgemate pro\\bmpro.exe"));
    o.EmailProg = num("Web", "EmailProg", 0, __LINE__);
    o.AutoLaunch = num("Club", "AutoLaunch", 0, __LINE__);
    o.AutoShutDown = num("Club", "AutoShutDown", -1, __LINE__);
    o.AutoUpdate = num("Club", "AutoUpdate", -1, __LINE__);
    o.AssumeDuplimate = num("Club", "Duplimate", 0, __LINE__);
    o.DuplimateFolder = text("Club", "DuplimateFolder");
    o.DuplimateType = num("Club", "DuplimateType", 0, __LINE__);
    o.AssumeWireless = num("Club", "Bridgemate", 0, __LINE__);
    o.BridgemateType = num("Club", "BridgemateType", 0, __LINE__);
    o.TerminalName = o.BridgemateType != 0 ? QStringLiteral("BridgePad") : QStringLiteral("Bridgemate");
    o.BMPassword = UnscrambleSetting(text("Club", "BMPassword"));
    // Not a stored setting: it follows from whether there is a password, -1 for yes and 0 for no.
    o.BMPasswordOn = o.BMPassword.isEmpty() ? 0 : -1;
    o.BridgeWebsPrompt = num("Club", "Bridgewebs", 0, __LINE__);
    o.SuggestOneWinner = num("Club", "Arrow", 0, __LINE__);
    o.CleanupAge = num("Club", "CleanupAge", 14, __LINE__);
    o.CleanupPrompt = num("Club", "CleanupPrompt", 90, __LINE__);
    // The default is the same day whether day or month is read first, and matches the date used
    // when the text cannot be read.
    if (auto d = TextToDate(text("Club", "CleanupLast", "01/01/1900"))) {
        o.CleanupLast = *d;
    } else {
        mismatch(__LINE__);
        o.CleanupLast = QDate(1900, 1, 1);
    }
    o.SuspicOpt[0] = num("Club", "SuspicTROpt", 0, __LINE__);
    o.SuspicOpt[1] = num("Club", "SuspicDDOpt", 0, __LINE__);
    o.SuspicNo[0] = num("Club", "SuspicTRno", 0, __LINE__);
    o.SuspicNo[1] = num("Club", "SuspicDDno", 0, __LINE__);
    // With no data folder the path would be "/BridgeWebs/", at the root of the file system.
    if (!appFolder.isEmpty())
        MakeFolder(appFolder + "/BridgeWebs/");
    o.Affiliated = num("Club", "Affiliated", 0, __LINE__);
    // These options are read only for an affiliated club; for others they keep the values they
    // already had.
    if (o.Affiliated != 0) {
        o.P2PFolder = text("P2P", "Folder");
        // A folder that is not set or no longer exists is replaced by "UMS" in the data folder and
        // saved. If that save fails it is reported, and the new folder is still used for this run.
        if (o.P2PFolder.isEmpty() || !QFileInfo(o.P2PFolder).isDir()) {
            o.P2PFolder = appFolder + "/UMS/";
            if (!write("P2P", "Folder", o.P2PFolder))
                reportFailure(QStringLiteral("modStartUp"), __LINE__);
            MakeFolder(o.P2PFolder);
        }
        o.P2PClubName = text("P2P", "ClubName");
        o.P2PClub = text("P2P", "Club");
        o.P2PName = text("P2P", "Name");
        o.P2PPhone = text("P2P", "Phone");
        o.P2PEmail = text("P2P", "Email");
        o.AutoUpdateEBU = num("P2P", "AutoUpdateEBU", -1, __LINE__);
        o.AssumeStrat = num("P2P", "Strat", 0, __LINE__);
        o.StratStar = num("P2P", "StratStar", 2, __LINE__);
        // The indexes start at 1 because they are also the digits in the key: t=2, d=7, n=3 is
        // StratDef273. That makes 2 x 7 x 3 = 42 keys, and SettingDefault() matches the same
        // ranges, so the two must change together.
        for (int t = 1; t <= 2; ++t)
            for (int d = 1; d <= 7; ++d)
                for (int n = 1; n <= 3; ++n)
                    o.StratDef[t][d][n] = read("P2P", QStringLiteral("StratDef%1%2%3").arg(t).arg(d).arg(n), "0");
        o.UMSCreate = num("P2P", "Create", -1, __LINE__);
        o.Usebio = num("P2P", "Usebio", 7, __LINE__);
    }
    o.AutoLogFile = num("Club", "AutoLogFile", -1, __LINE__);
}

// ---- every key and its default ----

const QList<KnownSetting> &KnownSettings()
{
    // Built once, on the first call. Many of these defaults are also written in readSettings(),
    // and a change to one has to be made in both. The empty entries for Club/OpeningFile and
    // Web/Folder are never used by SettingDefault(), which works those two out itself.
    static const QList<KnownSetting> table = {
        {"Club", "Name", ""}, {"Club", "Affiliated", "0"}, {"Club", "Zero", "-2"}, {"Club", "Trav", "2"},
        {"Club", "AftEve", "0"}, {"Club", "Yesterday", "0"}, {"Club", "YesterdayUntil", "12:00"},
        {"Club", "UserNameShow", "0"}, {"Club", "TDNameShow", "0"}, {"Club", "UserNameSame", "0"},
        {"Club", "UserName", ""}, {"Club", "TDName", ""}, {"Club", "OpeningMessage", "0"},
        {"Club", "OpeningFile", ""}, {"Club", "AutoLaunch", "0"}, {"Club", "AutoShutDown", "-1"},
        {"Club", "AutoUpdate", "-1"}, {"Club", "Duplimate", "0"}, {"Club", "DuplimateFolder", ""},
        {"Club", "DuplimateType", "0"}, {"Club", "Bridgemate", "0"}, {"Club", "BridgemateType", "0"},
        {"Club", "BMPassword", ""}, {"Club", "Bridgewebs", "0"}, {"Club", "Arrow", "0"},
        {"Club", "CleanupAge", "14"}, {"Club", "CleanupPrompt", "90"}, {"Club", "CleanupLast", "01/01/1900"},
        {"Club", "AutoLogFile", "-1"}, {"Club", "SuspicTROpt", "0"}, {"Club", "SuspicDDOpt", "0"},
        {"Club", "SuspicTRno", "0"}, {"Club", "SuspicDDno", "0"},
        {"Names", "RowCol", "-1"}, {"Names", "TableOrder", "0"}, {"Names", "Handicap", "0"},
        {"Boards", "Min", "24"}, {"Boards", "Max", "28"},
        {"KVW", "T8Scoring", "0"}, {"KVW", "ImpScale", "-1"}, {"KVW", "NoXimp", "0"}, {"KVW", "Simple", "0"},
        {"Web", "EmailProg", "0"}, {"Web", "Folder", ""}, {"Web", "index", "index.htm"},
        {"Web", "results", "results.htm"}, {"Web", "news", ""},
        {"P2P", "Folder", ""}, {"P2P", "ClubName", ""}, {"P2P", "Club", ""}, {"P2P", "Name", ""},
        {"P2P", "Phone", ""}, {"P2P", "Email", ""}, {"P2P", "AutoUpdateEBU", "-1"}, {"P2P", "Strat", "0"},
        {"P2P", "StratStar", "2"}, {"P2P", "Create", "-1"}, {"P2P", "Usebio", "7"}, {"P2P", "PW", ""},
        {"BridgeWebs", "Code", ""}, {"BridgeWebs", "Pass", ""}, {"BridgeWebs", "email", "0"},
        {"BridgeWebs", "CompCodes", "0"},
        {"handicap", "DateRange0", ""}, {"handicap", "DateRange1", ""}, {"handicap", "Round", "0.1"},
        {"handicap", "Range0", "-5"}, {"handicap", "Range1", "5"}, {"handicap", "MinCount", "5"},
        {"handicap", "Factor", "1"}, {"handicap", "By", "0"}, {"handicap", "MembOnly", "0"},
        {"handicap", "DNQ", "0"},
        {"print", "HSpages", "1"}, {"print", "HSduplex", "1"}, {"News", "nPairs", "4"},
        {"bmpro", "exefile", "c:\\program files\\bridgemate pro\\bmpro.exe"},
        {"bmpro", "AutopowerOffTime", "20"}, {"bmpro", "AutoShutDownBPC", "-1"},
        {"bmpro", "BoardOrderVerification", "-1"}, {"bmpro", "EnterResultsMethod", "0"},
        {"bmpro", "GroupSections", "-1"}, {"bmpro", "LeadCard", "-1"}, {"bmpro", "MaximumResults", "0"},
        {"bmpro", "MemberNumbers", "-1"}, {"bmpro", "MemberNumbersNoBlankEntry", "-1"},
        {"bmpro", "NotPlayedAsAverage", "0"}, {"bmpro", "RepeatResults", "-1"},
        {"bmpro", "ResetBridgemates", "-1"}, {"bmpro", "ScorePoints", "0"}, {"bmpro", "ShowContract", "1"},
        {"bmpro", "ShowOwnResult", "-1"}, {"bmpro", "ShowPairNumbers", "-1"}, {"bmpro", "ShowPercentage", "-1"},
        {"bmpro", "ShowResults", "-1"}, {"bmpro", "StartMinimized", "0"}, {"bmpro", "VerificationTime", "2"},
        {"bmpro", "BM2AutoBoardNumber", "-1"}, {"bmpro", "BM2FirstBoardManually", "0"},
        {"bmpro", "BM2ValidateLeadCard", "-1"}, {"bmpro", "BM2ConfirmNP", "-1"},
        {"bmpro", "BM2NextSeatings", "-1"}, {"bmpro", "BM2NewPin", "-1"}, {"bmpro", "BM2TDCall", "-1"},
        {"bmpro", "BM2EnterHandrecord", "0"}, {"bmpro", "BM2PairNumberEntry", "0"},
        {"bmpro", "BM2Ranking", "1"}, {"bmpro", "BM2GameSummary", "-1"}, {"bmpro", "BM2SummaryPoints", "0"},
        {"bmpro", "BM2RemainingBoards", "-1"}, {"bmpro", "BM2ResetFunctionKey", "-1"},
        {"bmpro", "BM2ResultsOverview", "0"}, {"bmpro", "BM2ScoreCorrection", "-1"},
        {"bmpro", "BM2ScoreRecap", "-1"}, {"bmpro", "BM2AutoShowScoreRecap", "-1"},
        {"bmpro", "BM2ShowPlayerNames", "1"}, {"bmpro", "BM2ViewHandrecord", "0"},
        {"bmpro", "DisplayFlag", "-1"}, {"bmpro", "AutoDisplayFlag", "-1"},
        {"TeamsOrient", "0", "1"}, {"TeamsOrient", "1", "1"}, {"TeamsOrient", "2", "1"},
        {"TeamsOrient", "3", "1"}, {"TeamsOrient", "4", "1"},
    };
    return table;
}

// The default of a key, matched without regard to case. Values that depend on the running program
// and families of numbered keys are dealt with first; the table answers for the rest, and an
// unknown key gives an empty text.
QString SettingDefault(const QString &section, const QString &key)
{
    auto is = [](const QString &a, const char *b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; };
    if (is(section, "Club") && is(key, "OpeningFile"))
        return App().appFolder + "/news.rtf";
    if (is(section, "Web") && is(key, "Folder")) {
        // The program's own clock is preferred, so the year follows it when one is set: in 2031
        // the folder is resFolder followed by "2031/".
        const QDate today = App().clock ? App().clock->today() : QDate::currentDate();
        return App().resFolder + QString::number(today.year()) + "/";
    }
    // Anchored at both ends and limited to the digits readSettings() uses, so StratDef173 gives
    // "0" while StratDef183 goes on to the table and finds nothing.
    static const QRegularExpression stratDef(QStringLiteral("^StratDef[12][1-7][1-3]$"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (is(section, "P2P") && stratDef.match(key).hasMatch())
        return QStringLiteral("0");
    static const QRegularExpression option(QStringLiteral("^Option\\d+$"), QRegularExpression::CaseInsensitiveOption);
    if (is(section, "Web") && option.match(key).hasMatch())
        return QStringLiteral("1");
    for (const KnownSetting &k : KnownSettings())
        if (is(section, k.section) && is(key, k.key))
            return QString::fromLatin1(k.def);
    return {};
}

QString ReadSetting(const QString &section, const QString &key)
{
    // TeamsOrient is looked up under OldAppName whichever data folder is in use; every other
    // section belongs to the current application name.
    const QString app = section.compare("TeamsOrient", Qt::CaseInsensitive) == 0 ? OldAppName : AppName();
    return GetSetting(app, section, key, SettingDefault(section, key));
}

// ---- the calls the windows use ----

QString GetSetting(const QString &app, const QString &section, const QString &key, const QString &def)
{
    return App().settings ? App().settings->get(app, section, key, def) : def;
}

// When this returns false the failure has already been reported, so the caller need not do it
// again. With no store nothing is saved, and the result is true.
bool SaveSetting(const QString &app, const QString &section, const QString &key, const QString &value, int line)
{
    if (!App().settings || App().settings->save(app, section, key, value))
        return true;
    App().settings->reportFailure(QStringLiteral("ModTalvidor"), line);
    return false;
}

bool SaveSettings(const QList<SettingValue> &values, const QString &place, int line, const QString &app)
{
    SettingsStore *st = App().settings;
    // An empty `app` means the application name now in use.
    if (!st || st->saveGroup(app.isEmpty() ? st->appName() : app, values))
        return true;
    st->reportFailure(place, line);
    return false;
}

QList<SettingPair> GetAllSettings(const QString &app, const QString &section)
{
    return App().settings ? App().settings->getAll(app, section) : QList<SettingPair>();
}

QString AppName()
{
    return App().settings ? App().settings->appName() : QString();
}

// With no store, callers share one blank set, so the reference is valid either way. It should not
// be held across the store being set, as it would still point at the blank one.
ClubOptions &Options()
{
    static ClubOptions blank;
    return App().settings ? App().settings->options : blank;
}

void ChooseSettingsTree()
{
    if (App().settings)
        App().settings->chooseSettingsTree(App().appFolder);
}

// Belongs after ChooseSettingsTree(), which may copy in passwords that do not yet carry the
// marker.
void ScrambleStoredPasswords()
{
    if (App().settings)
        App().settings->scrambleStoredPasswords();
}

// Also belongs after ChooseSettingsTree(); otherwise the options would be filled before the old
// settings had been copied.
void ReadSettings()
{
    if (App().settings)
        App().settings->readSettings();
}
