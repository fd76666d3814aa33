// The settings store: addressing, defaults, stored passwords, file mode,
// writes that fail part-way, files changed or made unreadable by others, and
// files mended by hand.
#include "core/codec.h"
#include "core/safefile.h"
#include "core/scrambler.h"
#include "core/settingsstore.h"
#include "filesizelimit.h"
#include "filewrites.h"
#include "printqstring.h"
#include "testapp.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <gtest/gtest.h>

#include <functional>
#include <linux/capability.h>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

class StoreTest : public ::testing::Test {
protected:
    StoreTest() : store(app.settingsFolder())
    {
        App().settings = &store;
        store.chooseSettingsTree(app.dataFolder());
    }

    TestApp app;
    SettingsStore store;
};

QString ErrorPlace(const ScriptedPrompter &p, size_t i)
{
    return i < p.shown.size() ? p.shown[i].text.section("\r\n", 0, 2) : QString();
}

}  // namespace

TEST(SettingsStoreNames, AppNameFromTheDataFolder)
{
    const std::pair<const char *, const char *> cases[] = {
        {"C:\\Scoring\\", "Orv C: Scoring"},
        {"C:\\My Club\\", "Orv C: My Club"},
        {"/home/club/scoring/", "Orv home club scoring"},
        {"/srv/My Club", "Orv srv My Club"},
        {"/", "Orv"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SettingsStore::AppNameFor(c.first), QString::fromUtf8(c.second)) << c.first;
}

TEST_F(StoreTest, SettingsFolderComesFromTheEnvironment)
{
    EXPECT_EQ(SettingsStore::DefaultFolder(), app.settingsFolder());
    EXPECT_EQ(store.fileName("Orv x"), app.settingsFolder() + "/Orv x.ini");
    EXPECT_EQ(store.appName(), SettingsStore::AppNameFor(app.dataFolder()));
    // No application name reaches outside the settings folder.
    EXPECT_EQ(store.fileName("../x/y"), app.settingsFolder() + "/_.. x y.ini");
    EXPECT_EQ(QFileInfo(store.fileName(QString(400, 'a'))).fileName().size(), 100 + 1 + 12 + 4);
}

TEST_F(StoreTest, KeysAndSectionsMatchWithoutRegardToCase)
{
    EXPECT_TRUE(store.write("Club", "Name", "Bridge Club"));
    EXPECT_EQ(store.read("club", "NAME"), "Bridge Club");
    EXPECT_TRUE(store.write("CLUB", "name", "Other Club"));
    EXPECT_EQ(store.read("Club", "Name"), "Other Club");
    const auto pairs = store.getAll(store.appName(), "cLuB");
    ASSERT_EQ(pairs.size(), 1);
    EXPECT_EQ(pairs[0].first, "Name");
    EXPECT_EQ(pairs[0].second, "Other Club");
}

TEST_F(StoreTest, MissingKeysGiveTheirDefaults)
{
    EXPECT_EQ(store.read("Club", "Name", "missing"), "missing");
    EXPECT_EQ(store.read("Nowhere", "Nothing"), "");
    EXPECT_EQ(GetSetting(AppName(), "Boards", "Min", "24"), "24");
    EXPECT_TRUE(store.getAll(store.appName(), "Club").isEmpty());
}

TEST_F(StoreTest, ValuesComeBackExactlyAfterARestart)
{
    QString everyByte;
    for (int i = 0; i < 256; ++i)
        everyByte += DecodeText(QByteArray(1, static_cast<char>(i)));
    const QStringList values = {"", "a,b", "@Variant(x)", "\"quoted\"", " padded ", "x=y;z", "c:\\folder\\",
                                QString::fromUtf8("Café – “club”"), everyByte, StoredPassword(everyByte)};
    for (int i = 0; i < values.size(); ++i)
        ASSERT_TRUE(store.write("Test", QString("k%1").arg(i), values[i]));
    SettingsStore again(app.settingsFolder());
    again.setAppName(store.appName());
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(again.read("Test", QString("k%1").arg(i), "absent"), values[i]) << i;
}

TEST_F(StoreTest, EachApplicationNameHasItsOwnOwnerOnlyFile)
{
    store.write("Club", "Name", "Here");
    SaveSetting(OldAppName, "TeamsOrient", "0", "2");
    SaveSetting(RfcmAppName, "Settings", "ShowResults", "1");
    EXPECT_EQ(GetSetting(OldAppName, "TeamsOrient", "0", "1"), "2");
    EXPECT_EQ(GetSetting(OldAppName, "Club", "Name", "missing"), "missing");
    for (const QString &name : {store.appName(), OldAppName, RfcmAppName}) {
        const QString path = store.fileName(name);
        struct stat st {};
        ASSERT_EQ(stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
        EXPECT_EQ(st.st_mode & 0777, 0600u) << path.toStdString();
    }
}

TEST(SettingsStoreFolder, AMadeSettingsFolderIsOwnerOnly)
{
    TestApp app;
    const QString folder = app.settingsFolder() + "/new/talvidor";
    SettingsStore s(folder);
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(StoreTest, ReadSettingsGivesEveryDefault)
{
    store.readSettings();
    const ClubOptions &o = store.options;
    EXPECT_EQ(o.RowCol, -1);
    EXPECT_EQ(o.TableOrderDefault, 0);
    EXPECT_EQ(o.T8Scoring, 0);
    EXPECT_EQ(o.ImpScale, -1);
    EXPECT_EQ(o.OmitTrailingZero, -2);
    EXPECT_EQ(o.TravOption, 2);
    EXPECT_EQ(o.YesterdayUntil, QTime(12, 0));
    EXPECT_EQ(o.OpeningFile, app.dataFolder() + "/news.rtf");
    EXPECT_EQ(o.PrefBoards[0], 24);
    EXPECT_EQ(o.PrefBoards[1], 28);
    EXPECT_EQ(o.BMProExe, "c:\\program files\\bridgemate pro\\bmpro.exe");
    EXPECT_EQ(o.AutoShutDown, -1);
    EXPECT_EQ(o.AutoUpdate, -1);
    EXPECT_EQ(o.AutoLaunch, 0);
    EXPECT_EQ(o.TerminalName, "Bridgemate");
    EXPECT_EQ(o.BMPasswordOn, 0);
    EXPECT_EQ(o.CleanupAge, 14);
    EXPECT_EQ(o.CleanupPrompt, 90);
    EXPECT_EQ(o.CleanupLast, QDate(1900, 1, 1));
    EXPECT_EQ(o.AutoLogFile, -1);
    EXPECT_EQ(o.Affiliated, 0);
    EXPECT_EQ(o.P2PFolder, "");
    EXPECT_EQ(o.Usebio, 0);  // the P2P keys are not read for a club that is not affiliated
    EXPECT_TRUE(QDir(app.dataFolder() + "/BridgeWebs").exists());
    EXPECT_FALSE(QDir(app.dataFolder() + "/UMS").exists());
    EXPECT_TRUE(app.prompter.shown.empty());
}

TEST_F(StoreTest, StoredValuesAreReadBack)
{
    store.write("Names", "TableOrder", "-1");
    store.write("KVW", "T8Scoring", "-2");
    store.write("Club", "BridgemateType", "1");
    store.write("Club", "YesterdayUntil", "09:30:00");
    store.write("Club", "CleanupLast", "14/12/2026");
    store.write("Club", "UserName", "Pat");
    store.write("Club", "UserNameShow", "-1");
    store.readSettings();
    EXPECT_EQ(store.options.TableOrderDefault, 0);
    EXPECT_EQ(store.options.T8Scoring, 2);
    EXPECT_EQ(store.options.TerminalName, "BridgePad");
    EXPECT_EQ(store.options.YesterdayUntil, QTime(9, 30));
    EXPECT_EQ(store.options.CleanupLast, QDate(2026, 12, 14));
    EXPECT_EQ(store.options.UserName, "");  // "Assume same name each session" is off
    store.write("Club", "UserNameSame", "-1");
    store.readSettings();
    EXPECT_EQ(store.options.UserName, "Pat");
}

struct BadValue {
    const char *key;
    const char *stored;
    const char *error;
    int expected;
};

TEST_F(StoreTest, AValueThatIsNotANumberIsReportedAndGivesItsDefault)
{
    const BadValue cases[] = {
        {"AutoShutDown", "abc", "Type mismatch\r\nError no. 13", -1},
        {"CleanupAge", "", "Type mismatch\r\nError no. 13", 14},
        {"CleanupPrompt", "99999", "Overflow\r\nError no. 6", 90},
        {"AutoUpdate", "yes", "Type mismatch\r\nError no. 13", -1},
    };
    for (const auto &c : cases)
        store.write("Club", c.key, c.stored);
    store.write("Club", "YesterdayUntil", "noon");
    store.readSettings();
    EXPECT_EQ(store.options.AutoShutDown, -1);
    EXPECT_EQ(store.options.CleanupAge, 14);
    EXPECT_EQ(store.options.CleanupPrompt, 90);
    EXPECT_EQ(store.options.AutoUpdate, -1);
    EXPECT_EQ(store.options.YesterdayUntil, QTime(12, 0));
    ASSERT_EQ(app.prompter.shown.size(), 5u);
    QStringList errors;
    for (size_t i = 0; i < app.prompter.shown.size(); ++i) {
        EXPECT_TRUE(app.prompter.shown[i].text.startsWith("modStartUp\r\n"));
        errors << ErrorPlace(app.prompter, i).section("\r\n", 1, 2);
    }
    for (const auto &c : cases)
        EXPECT_TRUE(errors.contains(QString::fromLatin1(c.error))) << c.key;
}

TEST_F(StoreTest, UnmarkedPasswordsAreStoredMarkedAndReadBackTheSame)
{
    store.write("P2P", "PW", "grades1");
    store.write("BridgeWebs", "Pass", StoredPassword("webpass"));
    store.scrambleStoredPasswords();
    const QString pw = store.read("P2P", "PW");
    EXPECT_TRUE(pw.startsWith("||*||"));
    EXPECT_NE(pw, "||*||grades1");
    EXPECT_EQ(store.readPassword("P2P", "PW"), "grades1");
    EXPECT_EQ(store.readPassword("BridgeWebs", "Pass"), "webpass");  // already marked: untouched
    EXPECT_EQ(store.read("Club", "BMPassword", "absent"), "||*||");
    store.readSettings();
    EXPECT_EQ(store.options.BMPassword, "");
    EXPECT_EQ(store.options.BMPasswordOn, 0);
    store.scrambleStoredPasswords();  // a second start changes nothing
    EXPECT_EQ(store.read("P2P", "PW"), pw);
    store.writePassword("Club", "BMPassword", "opt123");
    store.readSettings();
    EXPECT_EQ(store.options.BMPassword, "opt123");
    EXPECT_EQ(store.options.BMPasswordOn, -1);
}

TEST_F(StoreTest, AffiliatedClubReadsItsEbuKeys)
{
    store.write("Club", "Affiliated", "-1");
    store.write("P2P", "Folder", app.dataFolder() + "/gone/");
    store.write("P2P", "StratDef123", "45");
    store.readSettings();
    const ClubOptions &o = store.options;
    EXPECT_EQ(o.P2PFolder, app.dataFolder() + "/UMS/");
    EXPECT_TRUE(QDir(app.dataFolder() + "/UMS").exists());
    EXPECT_EQ(store.read("P2P", "Folder"), app.dataFolder() + "/UMS/");
    EXPECT_EQ(o.Usebio, 7);
    EXPECT_EQ(o.AutoUpdateEBU, -1);
    EXPECT_EQ(o.StratStar, 2);
    EXPECT_EQ(o.UMSCreate, -1);
    EXPECT_EQ(o.StratDef[1][2][3], "45");
    EXPECT_EQ(o.StratDef[2][7][1], "0");
}

TEST(SettingsStoreCopy, OlderSettingsAreCopiedOnce)
{
    TestApp app;
    SettingsStore store(app.settingsFolder());
    store.save(OldAppName, "Club", "Name", "Old Club");
    store.save(OldAppName, "Boards", "Min", "20");
    store.save(OldAppName, "KVW", "ImpScale", "0");
    store.save(OldAppName, "Orient", "1", "2");
    store.chooseSettingsTree(app.dataFolder());
    EXPECT_EQ(store.read("Club", "Name"), "Old Club");
    EXPECT_EQ(store.read("Boards", "Min"), "20");
    EXPECT_EQ(store.read("Orient", "1"), "2");
    EXPECT_EQ(store.read("KVW", "ImpScale", "none"), "none");
    // A second start finds this folder's own club name and copies nothing.
    store.save(OldAppName, "Boards", "Min", "16");
    store.chooseSettingsTree(app.dataFolder());
    EXPECT_EQ(store.read("Boards", "Min"), "20");
    // A club whose name is the text "missing" counts as having no settings.
    store.write("Club", "Name", "missing");
    store.chooseSettingsTree(app.dataFolder());
    EXPECT_EQ(store.read("Boards", "Min"), "16");
    EXPECT_EQ(store.read("Club", "Name"), "Old Club");
}

// A first start in a new data folder copies the older versions' settings in
// one write of its new settings file, and re-stores the passwords in one more.
TEST(SettingsStoreCopy, ANewDataFolderIsSeededInOneWrite)
{
    TestApp app;
    SettingsStore store(app.settingsFolder());
    const QStringList sections = {"bmpro", "Boards", "BridgeWebs", "Club", "Names", "P2P", "Web"};
    for (const QString &section : sections)
        for (int k = 0; k < 10; ++k)
            ASSERT_TRUE(store.save(OldAppName, section, QStringLiteral("Key%1").arg(k), section + QString::number(k)));
    ASSERT_TRUE(store.save(OldAppName, "Club", "Name", "Old Club"));
    ASSERT_TRUE(store.save(OldAppName, "P2P", "PW", "plain"));
    FileWrites writes(app.settingsFolder());
    ASSERT_TRUE(writes.watching());

    store.chooseSettingsTree(app.dataFolder());
    const QString file = QFileInfo(store.fileName(store.appName())).fileName();
    EXPECT_EQ(writes.count(file), 1);
    store.scrambleStoredPasswords();
    EXPECT_EQ(writes.count(file), 1);

    for (const QString &section : sections)
        for (int k = 0; k < 10; ++k)
            EXPECT_EQ(store.read(section, QStringLiteral("Key%1").arg(k)), section + QString::number(k));
    EXPECT_EQ(store.read("Club", "Name"), "Old Club");
    EXPECT_EQ(store.readPassword("P2P", "PW"), "plain");
    EXPECT_EQ(store.read("Club", "BMPassword"), "||*||");
    EXPECT_TRUE(app.prompter.texts().isEmpty());
}

TEST(SettingsStoreCopy, NoOlderSettingsMeansNothingCopied)
{
    TestApp app;
    SettingsStore store(app.settingsFolder());
    store.chooseSettingsTree(app.dataFolder());
    EXPECT_TRUE(store.getAll(store.appName(), "Club").isEmpty());
    EXPECT_FALSE(QFile::exists(store.fileName(store.appName())));
}

TEST_F(StoreTest, EveryKeyHasItsListedDefault)
{
    const std::pair<const char *, const char *> cases[] = {
        {"club|AUTOSHUTDOWN", "-1"}, {"Club|Zero", "-2"},       {"Club|CleanupLast", "01/01/1900"},
        {"P2P|StratDef173", "0"},    {"P2P|Usebio", "7"},        {"Web|Option3", "1"},
        {"Web|index", "index.htm"},  {"handicap|Round", "0.1"},  {"bmpro|BM2Ranking", "1"},
        {"News|nPairs", "4"},        {"TeamsOrient|4", "1"},     {"Club|NoSuchKey", ""},
    };
    for (const auto &c : cases) {
        const QString sk = QString::fromLatin1(c.first);
        EXPECT_EQ(SettingDefault(sk.section('|', 0, 0), sk.section('|', 1, 1)), QString::fromLatin1(c.second))
            << c.first;
    }
    EXPECT_EQ(SettingDefault("Club", "OpeningFile"), app.dataFolder() + "/news.rtf");
    EXPECT_EQ(SettingDefault("Web", "Folder"), app.dataFolder() + "/RES2026/");
    EXPECT_EQ(ReadSetting("Boards", "Max"), "28");
    store.write("Boards", "Max", "32");
    EXPECT_EQ(ReadSetting("boards", "max"), "32");
    SaveSetting(OldAppName, "TeamsOrient", "2", "2");
    EXPECT_EQ(ReadSetting("TeamsOrient", "2"), "2");
    EXPECT_EQ(ReadSetting("TeamsOrient", "3"), "1");
}

// A settings file that cannot be written whole (a full disk) stays as it was,
// byte for byte; the store says so, goes on holding what the file holds, and
// the user is told. Once the disk has room again the same save goes through.
TEST(SettingsStoreFullDisk, AFailedWriteLeavesTheFileWholeAndIsReported)
{
    if (RunInLimitedChild())
        return;
    TestApp app;
    SettingsStore store(app.settingsFolder());
    App().settings = &store;
    store.chooseSettingsTree(app.dataFolder());
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(store.write("Club", QString("Key%1").arg(i), QString(30, QChar('a' + i % 26))));
    const QString path = store.fileName(store.appName());
    const QByteArray before = ReadWholeFile(path).value_or("");
    ASSERT_GT(before.size(), 6000);
    {
        FileSizeLimit limit(4096);
        EXPECT_FALSE(store.write("Club", "Name", "A club whose name is saved on a full disk"));
        EXPECT_FALSE(store.lastError().isEmpty());
        SaveSetting(AppName(), "Boards", "Min", "20");
        EXPECT_FALSE(store.remove(store.appName(), "Club", "Key7"));
        // A group goes whole or not at all.
        EXPECT_FALSE(store.writeGroup({{"Boards", "Min", "20"}, {"Club", "Name", "Grouped"}}));
    }
    EXPECT_TRUE(ReadWholeFile(path).value_or("") == before) << "the settings file was changed";
    EXPECT_EQ(store.read("Club", "Name", "absent"), "absent");
    EXPECT_EQ(store.read("Boards", "Min", "24"), "24");
    EXPECT_EQ(store.read("Club", "Key7"), QString(30, 'h'));
    ASSERT_EQ(app.prompter.shown.size(), 1u);
    EXPECT_TRUE(app.prompter.shown[0].text.startsWith("ModTalvidor\r\n")) << app.prompter.shown[0].text.toStdString();
    EXPECT_TRUE(app.prompter.shown[0].text.contains("File too large for file " + path + "\r\nError no. 61\r\n"))
        << app.prompter.shown[0].text.toStdString();
    // No partial copy is left beside it.
    EXPECT_EQ(QDir(app.settingsFolder()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(path).fileName()});

    EXPECT_TRUE(store.write("Club", "Name", "A club whose name is saved on a full disk"));
    SettingsStore again(app.settingsFolder());
    again.setAppName(store.appName());
    EXPECT_EQ(again.read("Club", "Name"), "A club whose name is saved on a full disk");
    EXPECT_EQ(again.read("Club", "Key199"), QString(30, QChar('a' + 199 % 26)));
}

// What QSettings reads of a settings file: every key with the kind and the
// text of its value.
std::map<QString, QString> AsQSettingsReadsIt(const QString &path, const QString &copy)
{
    QFile::remove(copy);
    EXPECT_TRUE(QFile::copy(path, copy));  // QSettings keeps what it read of a path for a while
    QSettings q(copy, QSettings::IniFormat);
    std::map<QString, QString> out;
    for (const QString &key : q.allKeys()) {
        const QVariant v = q.value(key);
        const QString text = v.typeId() == QMetaType::QStringList ? v.toStringList().join(u'|') : v.toString();
        out[key] = QString::fromLatin1(v.typeName() ? v.typeName() : "none") + ": " + text;
    }
    return out;
}

// A file mended by hand, with what the program never writes itself: keys
// whose names end in "/", values that begin with U+FEFF, bytes that are not
// UTF-8 and one section under two spellings. An unrelated save leaves every
// other key and value as QSettings reads them, and each value's bytes as they
// were; the program reads the keys of both spellings of the section.
TEST_F(StoreTest, AnUnrelatedSaveLeavesEveryOtherSettingAsTheFileHeldIt)
{
    const QString path = store.fileName(store.appName());
    const QByteArray name = "Name=Caf\xe9 \x93" "Club\x94\r\n";
    const QByteArray mark = "Mark=\xEF\xBB\xBFmarked\r\n";
    const QByteArray quoted = "Quoted=\"\xEF\xBB\xBF quoted\"\r\n";
    const QByteArray typed = "Typed=@ByteArray(bytes)\r\n";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Club]\r\n" + name + "Slash%2F=escaped\r\n" + "Plain/=plain\r\n" + mark + quoted + typed +
            "List=a, b ,c\r\n"
            "[club]\r\n"
            "Other=from the second spelling\r\n"
            "[Boards]\r\n"
            "Min=20\r\n");
    f.close();
    const QString folder = app.dataFolder();
    const auto before = AsQSettingsReadsIt(path, folder + "/before.ini");
    ASSERT_EQ(before.size(), 9u);

    ASSERT_TRUE(store.write("Boards", "Max", "30"));
    auto after = AsQSettingsReadsIt(path, folder + "/after.ini");
    EXPECT_EQ(after["Boards/Max"], "QString: 30");
    after.erase("Boards/Max");
    EXPECT_EQ(after, before);
    const QByteArray bytes = ReadWholeFile(path).value_or("");
    for (const QByteArray &line : {name, mark, quoted, typed})
        EXPECT_TRUE(bytes.contains(line.chopped(2) + '\n')) << line.toStdString();

    // The program reads both spellings of the section.
    EXPECT_EQ(store.read("Club", "Other"), "from the second spelling");
    EXPECT_EQ(store.read("CLUB", "other"), "from the second spelling");
    EXPECT_EQ(store.read("Club", "Slash/"), "escaped");
    EXPECT_EQ(store.read("Club", "Plain/"), "plain");
    EXPECT_EQ(store.read("Boards", "Min"), "20");
    QStringList keys;
    for (const SettingPair &p : store.getAll(store.appName(), "club"))
        keys << p.first;
    EXPECT_EQ(keys, (QStringList{"List", "Mark", "Name", "Other", "Plain/", "Quoted", "Slash/", "Typed"}));

    // Values the program saves itself come back whole, here and in QSettings.
    const QString marked = QChar(0xFEFF) + QStringLiteral("marked by the program");
    ASSERT_TRUE(store.write("Club", "Import/", "from Settings.txt"));
    ASSERT_TRUE(store.write("Club", "Marked", marked));
    ASSERT_TRUE(store.write("Boards", "Max", "32"));
    SettingsStore again(app.settingsFolder());
    EXPECT_EQ(again.get(store.appName(), "Club", "Import/"), "from Settings.txt");
    EXPECT_EQ(again.get(store.appName(), "Club", "Marked"), marked);
    after = AsQSettingsReadsIt(path, folder + "/again.ini");
    EXPECT_EQ(after["Club/Marked"], "QString: " + marked);
    EXPECT_EQ(after["Club/Name"], before.at("Club/Name"));
    EXPECT_EQ(after["club/Other"], before.at("club/Other"));
}

// QSettings writes U+FEFF in a value as it is, wherever it stands: after an
// escape, a quote or a backslash it begins a run of text, where a UTF-8
// decoder would take it for a byte-order mark. The store reads every such
// value as it was written, and a save of its own keeps it.
TEST_F(StoreTest, AMarkInAValueQSettingsWroteIsReadAsWritten)
{
    const QChar mark(0xFEFF);
    const QString values[] = {
        "\t" + QString(mark) + "x",  QString("\"") + mark + "x", QString("a\\") + mark + "x",
        QString("a,") + mark + "x",  QString(mark) + "x",        QString("\x01") + mark,
        QString(mark) + mark + "x",  QString("a ") + mark + "x", QString("a") + mark + "x",
        QString("say \"") + mark + "\"",
    };
    const QString path = store.fileName(store.appName());
    {
        QSettings q(path, QSettings::IniFormat);
        int k = 0;
        for (const QString &v : values)
            q.setValue("Club/Mark" + QString::number(k++), v);
        q.sync();
        ASSERT_EQ(q.status(), QSettings::NoError);
    }
    SettingsStore reader(app.settingsFolder());
    reader.setAppName(store.appName());
    int k = 0;
    for (const QString &v : values) {
        EXPECT_EQ(reader.read("Club", "Mark" + QString::number(k)), v) << k;
        ++k;
    }
    // An unrelated save keeps them, here and in QSettings.
    ASSERT_TRUE(reader.write("Boards", "Min", "20"));
    SettingsStore again(app.settingsFolder());
    again.setAppName(store.appName());
    k = 0;
    for (const QString &v : values) {
        EXPECT_EQ(again.read("Club", "Mark" + QString::number(k)), v) << k;
        ++k;
    }
}

// Another program changes the file while the store holds what it read: the
// store reads it again, whichever way the file was changed, and a later write
// of its own keeps the other program's values.
TEST_F(StoreTest, AFileChangedOnDiskIsReadAgain)
{
    const QString path = store.fileName(store.appName());
    const QDateTime later = QDateTime::currentDateTimeUtc().addSecs(5);
    const struct {
        const char *how;
        std::function<void()> change;
        const char *name;  // nullptr: the key is gone
    } cases[] = {
        {"another store saves", [&] { SettingsStore(app.settingsFolder()).save(store.appName(), "Club", "Name", "Saved"); },
         "Saved"},
        {"QSettings saves",
         [&] {
             QSettings q(path, QSettings::IniFormat);
             q.setValue("Club/Name", "By QSettings");
         },
         "By QSettings"},
        {"an editor rewrites it in place",
         [&] {
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write("[Club]\nName=Typed in an editor\nMin=1\n");
         },
         "Typed in an editor"},
        {"an editor rewrites it in place to the same size a moment later",
         [&] {
             const qint64 size = QFileInfo(path).size();
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             QByteArray bytes = f.readAll();
             bytes.replace("Typed", "Tuned");
             ASSERT_EQ(bytes.size(), size);
             f.seek(0);
             f.write(bytes);
             f.flush();
             ASSERT_TRUE(f.setFileTime(later, QFileDevice::FileModificationTime));
         },
         "Tuned in an editor"},
        {"it is removed", [&] { ASSERT_TRUE(QFile::remove(path)); }, nullptr},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(store.write("Boards", "Max", "30"));
        ASSERT_NE(store.read("Club", "Name", "absent"), c.name ? c.name : "absent") << c.how;
        c.change();
        EXPECT_EQ(store.read("Club", "Name", "absent"), c.name ? c.name : "absent") << c.how;
        ASSERT_TRUE(store.write("Boards", "Min", "20")) << c.how;
        SettingsStore fresh(app.settingsFolder());
        EXPECT_EQ(fresh.get(store.appName(), "Club", "Name", "absent"), c.name ? c.name : "absent") << c.how;
    }
}

namespace {

// Makes a settings file one that its owner can write but not read. Root reads
// any file, so there the process also gives up, while this lasts, the
// capabilities that let it pass over a file's permissions.
class UnreadableFile {
public:
    explicit UnreadableFile(const QString &path) : path_(path)
    {
        QFile::setPermissions(path_, QFileDevice::WriteOwner);
        if (geteuid() == 0 && syscall(SYS_capget, &header_, saved_) == 0) {
            __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
            lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
            lowered_ = syscall(SYS_capset, &header_, lowered) == 0;
        }
    }
    ~UnreadableFile()
    {
        if (lowered_)
            syscall(SYS_capset, &header_, saved_);
        QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // False where nothing could make it unreadable to this process.
    bool unreadable() const
    {
        QFile f(path_);
        return !f.open(QIODevice::ReadOnly);
    }

private:
    QString path_;
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2] = {};
    bool lowered_ = false;
};

}  // namespace

// A settings file that is there but cannot be read (its owner may not read
// it, or a folder stands in its place) reads as nothing, and no write replaces
// it with the one value written: the write fails, says why and is reported.
// Once it can be read again, it reads whole and the write goes through.
TEST_F(StoreTest, AFileThatCannotBeReadIsNeverWrittenOver)
{
    const QString path = store.fileName(store.appName());
    for (const char *how : {"write-only", "a folder"}) {
        SCOPED_TRACE(how);
        app.prompter.clear();
        QFile::remove(path);
        QDir(path).removeRecursively();
        QByteArray before;
        std::unique_ptr<UnreadableFile> unreadable;
        if (QByteArray(how) == "a folder") {
            ASSERT_TRUE(QDir().mkpath(path + "/inside"));
        } else {
            ASSERT_TRUE(store.write("Club", "Name", "Bridge Club"));
            ASSERT_TRUE(store.write("Boards", "Min", "20"));
            before = ReadWholeFile(path).value_or("");
            unreadable = std::make_unique<UnreadableFile>(path);
            if (!unreadable->unreadable())
                GTEST_SKIP() << "nothing here makes a file unreadable to its owner";
        }

        EXPECT_EQ(store.read("Club", "Name", "absent"), "absent");
        EXPECT_FALSE(store.write("Club", "Name", "Only this"));
        EXPECT_EQ(store.lastError(), QStringLiteral("The settings file %1 could not be read").arg(path));
        SaveSetting(AppName(), "Boards", "Max", "30");
        ASSERT_EQ(app.prompter.texts().size(), 1);
        EXPECT_TRUE(app.prompter.texts()[0].contains("Error no. 75"));
        EXPECT_FALSE(store.remove(store.appName(), "Boards", "Min"));

        unreadable.reset();
        if (before.isEmpty()) {
            EXPECT_TRUE(QFileInfo(path).isDir());
            EXPECT_TRUE(QFileInfo(path + "/inside").isDir());
            continue;
        }
        EXPECT_TRUE(ReadWholeFile(path).value_or("") == before) << "the settings file was written over";
        EXPECT_EQ(store.read("Club", "Name"), "Bridge Club");
        EXPECT_TRUE(store.write("Club", "Name", "Now written"));
        EXPECT_EQ(store.read("Club", "Name"), "Now written");
        EXPECT_EQ(store.read("Boards", "Min"), "20");
    }
}
