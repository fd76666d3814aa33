// The settings export file: its fixed section order, empty sections left
// out, and an import that gives back exactly what was exported.
#include "shellfixture.h"

#include "core/codec.h"
#include "core/scrambler.h"
#include "shell/settingsexport.h"

#include <QFile>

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
