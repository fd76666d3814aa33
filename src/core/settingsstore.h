// The per-user settings store: text values addressed by application name,
// section and key, one INI file per application name in the settings folder
// (read and written by settingsini.h, every write through the safe save).
// Each data folder has its own application name ("Orv " and the folder's path
// with blanks for separators), so each data folder keeps its own settings.
// Section and key names match without regard to case. The program-wide option
// values read at start-up live here too, in `ClubOptions`.
#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>
#include <map>

#include "core/settingsini.h"

// The fixed application names: the older versions' settings (and the teams
// printout orientations), and the terminals' control software.
inline const QString OldAppName = QStringLiteral("Orv Talvidor");
inline const QString RfcmAppName = QStringLiteral("RFCM");

using SettingPair = QPair<QString, QString>;

// One value of a group written together.
struct SettingValue {
    QString section;
    QString key;
    QString value;
};

// The option values that start-up reads from the store with their defaults
// (`ReadSettings`). Before the first read every value is 0 or empty.
struct ClubOptions {
    QString ClubName;            // Club/Name, read by start-up itself

    // Names
    int RowCol = 0;
    int TableOrderDefault = 0;
    int TableOrder = 0;
    int AssumeHandicap = 0;
    // KVW
    int T8Scoring = 0;
    int ImpScale = 0;
    int OmitOptions[2] = {0, 0};  // 0 "Omit other methods", 1 "Omit XIMP details"
    // Club
    int OmitTrailingZero = 0;     // -2: never stored
    int TravOption = 0;
    int AftEve = 0;
    int Yesterday = 0;
    QTime YesterdayUntil;
    int UserNameShow = 0;
    int TDNameShow = 0;
    int UserNameSame = 0;
    QString UserName;
    QString TDName;
    int OpeningMessage = 0;
    QString OpeningFile;
    int AutoLaunch = 0;
    int AutoShutDown = 0;
    int AutoUpdate = 0;
    int AssumeDuplimate = 0;
    QString DuplimateFolder;
    int DuplimateType = 0;
    int AssumeWireless = 0;
    int BridgemateType = 0;
    QString TerminalName;         // "Bridgemate" or "BridgePad"
    QString BMPassword;
    int BMPasswordOn = 0;
    int BridgeWebsPrompt = 0;
    int SuggestOneWinner = 0;
    int CleanupAge = 0;
    int CleanupPrompt = 0;
    QDate CleanupLast;
    int SuspicOpt[2] = {0, 0};
    int SuspicNo[2] = {0, 0};
    int AutoLogFile = 0;
    int Affiliated = 0;
    // Boards
    int PrefBoards[2] = {0, 0};
    // bmpro, Web
    QString BMProExe;
    int EmailProg = 0;
    // P2P (read only for an affiliated club)
    QString P2PFolder;
    QString P2PClubName;
    QString P2PClub;
    QString P2PName;
    QString P2PPhone;
    QString P2PEmail;
    int AutoUpdateEBU = 0;
    int AssumeStrat = 0;
    int StratStar = 0;
    QString StratDef[3][8][4];    // (time 1..2, weekday 1..7, threshold 1..3)
    int UMSCreate = 0;
    int Usebio = 0;

    // The terminal word in messages and captions ("Bridgemate" before the
    // options are read).
    QString terminalWord() const { return TerminalName.isEmpty() ? QStringLiteral("Bridgemate") : TerminalName; }
};

class SettingsStore {
public:
    // A store whose files live in `folder` (made, owner-only, when missing).
    explicit SettingsStore(const QString &folder);
    ~SettingsStore();
    SettingsStore(const SettingsStore &) = delete;
    SettingsStore &operator=(const SettingsStore &) = delete;

    // The settings folder: the environment's TALVIDOR_SETTINGS, else
    // $XDG_CONFIG_HOME/talvidor (~/.config/talvidor). `--settings DIR` on the
    // command line overrides both (see appfolders.h).
    static QString DefaultFolder();
    QString folder() const { return folder_; }

    // "Orv " followed by the folder path with every separator turned into a
    // blank, trimmed: /home/club/scoring/ gives "Orv home club scoring".
    static QString AppNameFor(const QString &appFolder);
    QString appName() const { return appName_; }
    void setAppName(const QString &name) { appName_ = name; }
    // The INI file that holds one application name's settings.
    QString fileName(const QString &app) const;

    // The primitives. A missing key reads as its default; a file changed on
    // disk since it was read (by another program) is read again. Writing
    // creates or replaces the value and reaches the disk at once, under a
    // lock that keeps other programs' writes of the same file out meanwhile;
    // false when the file could not be written whole (or the lock not had in
    // time), and then the file and what the store holds are as they were.
    QString get(const QString &app, const QString &section, const QString &key,
                const QString &def = {}) const;
    bool save(const QString &app, const QString &section, const QString &key, const QString &value);
    // A group of values in one write of the file: every one of them reaches
    // it, or (false) none does.
    bool saveGroup(const QString &app, const QList<SettingValue> &values);
    // Every key and value of a section (sorted by key); empty when none.
    QList<SettingPair> getAll(const QString &app, const QString &section) const;
    QStringList sections(const QString &app) const;
    bool remove(const QString &app, const QString &section, const QString &key);

    // The same under this data folder's application name.
    QString read(const QString &section, const QString &key, const QString &def = {}) const
    {
        return get(appName_, section, key, def);
    }
    bool write(const QString &section, const QString &key, const QString &value)
    {
        return save(appName_, section, key, value);
    }
    bool writeGroup(const QList<SettingValue> &values) { return saveGroup(appName_, values); }
    // A whole-number key of this data folder. A stored value that is not a
    // whole number is reported ("modStartUp", Type mismatch or Overflow) and
    // gives the default.
    int readInt(const QString &section, const QString &key, int def, int line = __builtin_LINE()) const;
    // Stores a flag as "-1"/"0" or a number in decimal.
    bool writeInt(const QString &section, const QString &key, int value)
    {
        return write(section, key, QString::number(value));
    }
    // A password kept in the stored-password form: written marked and
    // scrambled, read back plain ("" when unmarked or missing).
    QString readPassword(const QString &section, const QString &key) const;
    bool writePassword(const QString &section, const QString &key, const QString &password);

    // Start-up: sets the application name from the data folder and copies the
    // older versions' settings across once (`ChooseSettingsTree`), in one
    // write of the new file.
    void chooseSettingsTree(const QString &appFolder);
    void copySettingsSection(const QString &section);
    // Re-stores every password found without the marker in its marked form,
    // in one write.
    void scrambleStoredPasswords();
    // Fills `options` from the store with their defaults and makes the folders
    // the options name (`ReadSettings`). Uses App().appFolder.
    void readSettings();

    ClubOptions options;

    // The text of the last failed write ("" when none).
    QString lastError() const { return lastError_; }
    // Tells of the last failed write through the error report, as a failed
    // save of any file is told: why it failed (as the system or the lock
    // says: "In use by another program", "No space left on device"), the
    // settings file, the number (61 for a full disk, 75 for a file another
    // program holds or one that may not be written or read, 76 for a folder
    // that is not there) and the caller's place and line.
    void reportFailure(const QString &place, int line) const;
    // How long a write waits for another program that is writing the same
    // file before it fails (10 seconds unless set).
    void setLockWait(int ms) { lockWaitMs_ = ms; }

private:
    // The last failed write: the settings file, why, and its number.
    struct Failure {
        QString file;
        QString cause;
        int number = 0;
    };
    // What an application name's file held when it was last read or written.
    struct Stamp {
        bool exists = false;
        qint64 device = 0, inode = 0, size = 0, modified = 0, changed = 0;
        bool operator==(const Stamp &) const = default;
    };
    struct CachedFile {
        QString path;
        Stamp stamp;
        bool readable = true;  // false: the file is there but could not be read
        QString readError;     // why, when it could not
        SettingsTree tree;
    };
    static Stamp StampOf(const QString &path);
    // The file of an application name as it is on disk now.
    CachedFile &file(const QString &app) const;
    static void Load(CachedFile &f, const Stamp &now);
    // Copies the sections from the older versions' name in one write.
    void copySettingsSections(const QStringList &sections);
    // Applies a change to a copy of the file's tree and saves it; `change`
    // returns false when there is nothing to change.
    bool update(const QString &app, const std::function<bool(SettingsTree &)> &change);
    // Keeps why a write of `path` failed; false.
    bool fail(const QString &path, const QString &cause, int number);

    QString folder_;
    QString appName_;
    QString lastError_;
    Failure failure_;
    int lockWaitMs_ = 10000;
    mutable std::map<QString, CachedFile> files_;  // by application name in lower case
};

// The default of every key the program keeps under this data folder's
// application name (and, in section "TeamsOrient", under OldAppName), as a
// window reading the key passes it; "" for a key the program does not know.
// Keys whose default depends on the folders (Club/OpeningFile, Web/Folder)
// are worked out from App(); the numbered keys P2P/StratDef<t><d><n> and
// Web/Option<n> are known by their pattern.
QString SettingDefault(const QString &section, const QString &key);
// Every section and key listed with its default, in the order of the table.
struct KnownSetting {
    const char *section;
    const char *key;
    const char *def;
};
const QList<KnownSetting> &KnownSettings();
// Reads a key of this data folder with its listed default.
QString ReadSetting(const QString &section, const QString &key);

// The primitives as the windows call them, on the store start-up installed in
// App().settings (defaults come back when there is none).
QString GetSetting(const QString &app, const QString &section, const QString &key,
                   const QString &def = {});
// A write that fails is told (the cause, the settings file, "ModTalvidor" and
// the caller's line); false then.
bool SaveSetting(const QString &app, const QString &section, const QString &key, const QString &value,
                 int line = __builtin_LINE());
// Several values in one write of the settings file (this data folder's
// unless `app` says otherwise): all of them are stored, or (false, the
// failure told once with the caller's place and line) none.
bool SaveSettings(const QList<SettingValue> &values, const QString &place, int line = __builtin_LINE(),
                  const QString &app = {});
QList<SettingPair> GetAllSettings(const QString &app, const QString &section);
// This data folder's application name.
QString AppName();
// The option values read at start-up (a blank set when no store is installed).
ClubOptions &Options();
// Start-up's steps on App().settings.
void ChooseSettingsTree();
void ScrambleStoredPasswords();
void ReadSettings();
