// The settings export file: its fixed section order, empty sections left
// out, and an import that gives back exactly what was exported.
#include "shellfixture.h"

#include "core/codec.h"
#include "core/safefile.h"
#include "core/scrambler.h"
#include "filesizelimit.h"
#include "filewrites.h"
#include "shell/settingsexport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace {

class SettingsExport : public ShellTest {
protected:
    QString fileText()
    {
        QFile f(SettingsExportPath());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return DecodeText(f.readAll());
    }
    void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile f(app.dataFolder() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

}  // namespace

TEST_F(SettingsExport, SectionsInTheFixedOrderEmptyOnesLeftOut)
{
    set("Web", "EmailProg", "1");
    set("Club", "Name", "Oxford & District");
    set("bmpro", "exefile", "/opt/bm/bmpro");
    set("KVW", "ImpScale", "0");          // never exported
    set("handicap", "Round", "0.1");      // never exported
    set("prizes", "First", "Cup");
    set("Boards", "Min", "24");
    EXPECT_EQ(ExportOptions(), "ok");
    EXPECT_EQ(fileText().toStdString(),
              "\"[bmpro]\",0\r\n\"exefile\",\"/opt/bm/bmpro\"\r\n"
              "\"[Boards]\",0\r\n\"Min\",\"24\"\r\n"
              "\"[Club]\",0\r\n\"Name\",\"Oxford & District\"\r\n"
              "\"[prizes]\",0\r\n\"First\",\"Cup\"\r\n"
              "\"[Web]\",0\r\n\"EmailProg\",\"1\"\r\n");
}

TEST_F(SettingsExport, AnEmptyStoreGivesAnEmptyFile)
{
    EXPECT_EQ(ExportOptions(), "ok");
    EXPECT_EQ(fileText(), "");
}

TEST_F(SettingsExport, ImportGivesBackWhatWasExported)
{
    const QString awkward = StoredPasswordMarker + "a\"b,c\r\nd\"";
    set("BridgeWebs", "Pass", awkward);
    set("P2P", "PW", StoredPassword("it's \"mine\",\r\nreally"));
    set("Club", "Name", "Ann's \u00e9quipe");
    set("Club", "Empty", "");
    set("News", "nPairs", "4");
    set("pass", "Odd", "\u0394 not in the code page");
    // U+FEFF is outside the code page too; at the start of a value it is no
    // byte-order mark to drop.
    const QString marked = QString(QChar(0xFEFF)) + "marked";
    set("pass", "Marked", marked);
    ASSERT_EQ(ExportOptions(), "ok");
    const QString exported = fileText();
    const QString path = SettingsExportPath();

    // Another data folder (a new store) takes them all back.
    TestApp other;
    SettingsStore otherStore(other.settingsFolder());
    App().settings = &otherStore;
    otherStore.chooseSettingsTree(other.dataFolder());
    ASSERT_TRUE(ImportSettings(path));
    EXPECT_EQ(otherStore.read("BridgeWebs", "Pass"), awkward);
    EXPECT_EQ(UnscrambleSetting(otherStore.read("P2P", "PW")), "it's \"mine\",\r\nreally");
    EXPECT_EQ(otherStore.read("Club", "Name"), "Ann's \u00e9quipe");
    EXPECT_EQ(otherStore.read("Club", "Empty", "<none>"), "");
    EXPECT_EQ(otherStore.read("News", "nPairs"), "4");
    EXPECT_EQ(otherStore.read("pass", "Odd"), "\u0394 not in the code page");
    EXPECT_EQ(otherStore.read("pass", "Marked"), marked);
    // Exporting again writes the same file.
    EXPECT_EQ(SettingsExportText(), exported);
    App().settings = store.get();
}

TEST_F(SettingsExport, ImportReadsPlainFilesOfOlderVersions)
{
    // A value with a quote inside, written without any escape, still comes back.
    writeFile("old.txt", "\"[Club]\",0\r\n\"Name\",\"The \"Bridge\" Club\"\r\n\"[Boards]\",0\r\n"
                         "\"Max\",\"28\"\r\n\"[Odd Section]\",0\r\n\"Key\",\"x\"\r\n");
    set("Club", "Name", "Before");
    set("Club", "Other", "kept");
    ASSERT_TRUE(ImportSettings(app.dataFolder() + "/old.txt"));
    EXPECT_EQ(get("Club", "Name"), "The \"Bridge\" Club");
    EXPECT_EQ(get("Club", "Other"), "kept");
    EXPECT_EQ(get("Boards", "Max"), "28");
    // Only the sections the export writes are taken.
    EXPECT_EQ(store->get(store->appName(), "Odd Section", "Key", "<none>"), "<none>");
}

TEST_F(SettingsExport, ASettingBeforeAnyHeaderImportsNothing)
{
    writeFile("bad.txt", "\"Name\",\"X\"\r\n\"[Club]\",0\r\n\"Name\",\"Y\"\r\n");
    EXPECT_FALSE(ImportSettings(app.dataFolder() + "/bad.txt"));
    EXPECT_EQ(get("Club", "Name"), "<none>");
    EXPECT_FALSE(ImportSettings(app.dataFolder() + "/missing.txt"));
    // A damaged file stops where it cannot be read; what came before stays.
    writeFile("cut.txt", "\"[Boards]\",0\r\n\"Min\",\"20\"\r\n\"Max\",\"2");
    EXPECT_FALSE(ImportSettings(app.dataFolder() + "/cut.txt"));
    EXPECT_EQ(get("Boards", "Min"), "20");
    writeFile("junk.txt", QByteArray("\x00\xff\x01garbage\r\n,,,\r\n", 16));
    EXPECT_FALSE(ImportSettings(app.dataFolder() + "/junk.txt"));
}

TEST_F(SettingsExport, ProgramAndFolderPathsAreChangedOnlyWhenTheUserAgrees)
{
    set("bmpro", "exefile", "/opt/bm/bmpro");
    set("P2P", "Folder", "/home/club/UMS/");
    set("Club", "OpeningFile", "/home/club/news.rtf");
    writeFile("in.txt", "\"[bmpro]\",0\r\n\"exefile\",\"/tmp/evil\"\r\n\"Groupsections\",\"0\"\r\n"
                        "\"[Club]\",0\r\n\"OpeningFile\",\"/home/club/news.rtf\"\r\n"
                        "\"[P2P]\",0\r\n\"Folder\",\"/elsewhere/\"\r\n");
    app.prompter.answer(Answer::No);   // the program
    app.prompter.answer(Answer::Yes);  // the folder
    ASSERT_TRUE(ImportSettings(app.dataFolder() + "/in.txt"));
    EXPECT_EQ(get("bmpro", "exefile"), "/opt/bm/bmpro");
    EXPECT_EQ(get("bmpro", "Groupsections"), "0");
    EXPECT_EQ(get("P2P", "Folder"), "/elsewhere/");
    // An unchanged path asks nothing: two questions in all.
    ASSERT_EQ(app.prompter.texts().size(), 2);
    EXPECT_TRUE(app.prompter.texts()[0].contains("the program that the terminals' command starts"));
    EXPECT_TRUE(app.prompter.texts()[0].contains("/tmp/evil"));
}

// An import stores what it takes in one write of the settings file, not one
// write for each key; what it does with other lines is unchanged: unknown
// sections passed over, a path asked about once, a damaged line ending the
// import with what came before it kept.
TEST_F(SettingsExport, AnImportIsOneWriteOfTheSettingsFile)
{
    set("bmpro", "exefile", "/opt/bm/bmpro");
    QByteArray text = "\"[Club]\",0\r\n";
    for (int i = 0; i < 30; ++i)
        text += "\"Key" + QByteArray::number(i) + "\",\"Value " + QByteArray::number(i) + "\"\r\n";
    text += "\"[Odd Section]\",0\r\n\"Key\",\"x\"\r\n"
            "\"[bmpro]\",0\r\n\"exefile\",\"/opt/new/bmpro\"\r\n\"Groupsections\",\"0\"\r\n"
            "\"exefile\",\"/opt/new/bmpro\"\r\n"  // the same again: asked once
            "\"[Boards]\",0\r\n\"Min\",\"20\"\r\n";
    writeFile("in.txt", text);
    writeFile("cut.txt", "\"[Names]\",0\r\n\"RowCol\",\"0\"\r\n\"Handicap\",\"-1\"\r\n\"TableOrder\",\"-");
    const QString file = QFileInfo(store->fileName(store->appName())).fileName();
    FileWrites writes(app.settingsFolder());
    ASSERT_TRUE(writes.watching());

    app.prompter.answer(Answer::Yes);
    ASSERT_TRUE(ImportSettings(app.dataFolder() + "/in.txt"));
    EXPECT_EQ(writes.count(file), 1);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(get("Club", QStringLiteral("Key%1").arg(i)), QStringLiteral("Value %1").arg(i));
    EXPECT_EQ(get("bmpro", "exefile"), "/opt/new/bmpro");
    EXPECT_EQ(get("bmpro", "Groupsections"), "0");
    EXPECT_EQ(get("Boards", "Min"), "20");
    EXPECT_EQ(store->get(store->appName(), "Odd Section", "Key", "<none>"), "<none>");
    EXPECT_EQ(app.prompter.texts().size(), 1) << app.prompter.texts().join("|").toStdString();

    EXPECT_FALSE(ImportSettings(app.dataFolder() + "/cut.txt"));
    EXPECT_EQ(writes.count(file), 1);
    EXPECT_EQ(get("Names", "RowCol"), "0");
    EXPECT_EQ(get("Names", "Handicap"), "-1");
    EXPECT_EQ(get("Names", "TableOrder"), "<none>");
}

// An import on a full disk writes none of the file's settings: the failure is
// told once, and every setting stays as it was, in the store and on disk.
TEST_F(SettingsExport, AnImportOnAFullDiskLeavesEverySettingAsItWas)
{
    if (RunInLimitedChild())
        return;
    for (int i = 0; i < 40; ++i)
        set("Club", QStringLiteral("Key%1").arg(i), QString(24, QChar('a' + i % 26)));
    const QString path = store->fileName(store->appName());
    const QByteArray before = ReadWholeFile(path).value_or("");
    ASSERT_GT(before.size(), 1200);
    ASSERT_LT(before.size(), 1800);
    QByteArray text = "\"[Club]\",0\r\n";
    for (int i = 0; i < 40; ++i)
        text += "\"Key" + QByteArray::number(i) + "\",\"Imported " + QByteArray::number(i) + QByteArray(24, 'i') +
                "\"\r\n";
    text += "\"[Boards]\",0\r\n\"Min\",\"20\"\r\n\"[Web]\",0\r\n\"Notes\",\"" + QByteArray(600, 'n') + "\"\r\n";
    writeFile("in.txt", text);
    {
        FileSizeLimit limit(2048);
        EXPECT_FALSE(ImportSettings(app.dataFolder() + "/in.txt"));
    }
    EXPECT_TRUE(ReadWholeFile(path).value_or("") == before) << "the settings file was changed";
    ASSERT_EQ(app.prompter.texts().size(), 1) << app.prompter.texts().join("|").toStdString();
    EXPECT_TRUE(app.prompter.texts()[0].startsWith("ModTalvidor\r\n" + QString::fromLocal8Bit(std::strerror(EFBIG)) +
                                                   " for file " + path + "\r\nError no. 61\r\n"))
        << app.prompter.texts()[0].toStdString();
    SettingsStore again(app.settingsFolder());
    again.setAppName(store->appName());
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(get("Club", QStringLiteral("Key%1").arg(i)), QString(24, QChar('a' + i % 26))) << i;
        EXPECT_EQ(again.read("Club", QStringLiteral("Key%1").arg(i)), QString(24, QChar('a' + i % 26))) << i;
    }
    EXPECT_EQ(get("Boards", "Min"), "<none>");
    // No partial copy is left beside it.
    EXPECT_EQ(QDir(app.settingsFolder()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(path).fileName()});
}
