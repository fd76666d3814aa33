// "Import" of the multiple-sections window with the real Ecats import behind
// it: a good import keeps the pairs' strata letters in the section's file,
// so that they are back after reopening; a refused, cancelled or cut-short
// import the director turns down leaves the event and every file of it
// byte for byte as they were, with no section added.
#include "../sessionfiles.h"
#include "core/safefile.h"
#include "ebu/ecatsimport.h"
#include "filesizelimit.h"
#include "hooksnapshot.h"
#include "setup/sections.h"
#include "setup/setuphooks.h"
#include "setup/ui/multiplesectionsdialog.h"
#include "setupfixture.h"

#include <QDirIterator>
#include <QListWidget>
#include <QPushButton>
#include <map>
#include <optional>

namespace {

class EcatsInSections : public SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        Options().Affiliated = -1;
        folder = app.dataFolder() + "/export";
        QDir().mkpath(folder);
        // The real import; the desktop's open dialog gives the files asked for.
        TheSetupHooks().importEcats = [this](QWidget *, const QString &dateText) {
            return ImportEcats(*App().session, [this](const QString &proposed) {
                return proposed == "C.txt" ? chosenC : QString();
            }, dateText);
        };
        fresh();
    }
    // The event of two sections, red and blue, and the files to import.
    void fresh()
    {
        s = SessionState();
        StoreSection(s, date, 1, 2, 2);
        StoreSection(s, date, 2, 2, 2);
        LoadSection(s, 1);
        chosenC = folder + "/C13Dec.txt";
        writeEvent(8, 4, 32);
    }
    void TearDown() override
    {
        saved.restore();
        Options() = ClubOptions();
    }
    void file(const QString &name, const QList<QStringList> &lines)
    {
        QFile f(folder + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (const QStringList &l : lines)
            f.write(l.join('\t').toLatin1() + "\r\n");
    }
    // An event of `boards` boards (2 a round) for `pairs` pairs with the
    // strata letters A A B A B B A B; the results file holds its first
    // `results` results, board by board.
    void writeEvent(int boards, int tables, int results, int eventFields = 20)
    {
        QStringList c(20);
        c[1] = "0";
        c[2] = QString::number(boards);
        c[3] = "2";
        c[16] = "13/12/2026";
        c[17] = "Ecats heat";
        c[18] = "Green";
        file("C13Dec.txt", {c.mid(0, eventFields)});
        QList<QStringList> p;
        const QString letters = "AABABBAB";
        for (int n = 1; n <= 2 * tables; ++n) {
            QStringList l(11);
            l[2] = QString::number(n);
            l[4] = "First" + QString::number(n);
            l[5] = "Second" + QString::number(n);
            l[9] = QString(letters[(n - 1) % 8]);
            p << l;
        }
        file("P13Dec.txt", p);
        QList<QStringList> r;
        for (int b = 1; b <= boards; ++b)
            for (int t = 1; t <= tables && r.size() < results; ++t) {
                QStringList l(19);
                l[3] = QString::number(b);
                l[4] = QString::number(t);
                l[5] = QString::number(tables + t);
                l[6] = "110";
                l[9] = "2 S";
                l[10] = "8";
                l[11] = "N";
                r << l;
            }
        file("R13Dec.txt", r);
    }
    // Every file of the year's results folder and its bytes (the folder's
    // name is the results folder's followed by the year).
    std::map<QString, QByteArray> files() const
    {
        std::map<QString, QByteArray> all;
        QDirIterator it(QFileInfo(StoredPath(date, 1)).absolutePath(), QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            all[path] = ReadWholeFile(path).value_or("unreadable");
        }
        return all;
    }
    QStringList listed(const MultipleSectionsDialog &d) const
    {
        QStringList names;
        for (int i = 0; i < d.lstSection->count(); ++i)
            names << d.lstSection->item(i)->text();
        return names;
    }

    HookSnapshot saved;
    const QDate date{2026, 12, 14};
    QString folder;
    QString chosenC;
};

}  // namespace

TEST_F(EcatsInSections, AGoodImportKeepsTheStrataLettersAfterReopening)
{
    MultipleSectionsDialog d(s);
    d.cmdImport->click();
    ASSERT_EQ(listed(d).join("|"), "red|blue|Green") << app.prompter.texts().join("|").toStdString();
    EXPECT_EQ(s.NumSections, 3);
    EXPECT_TRUE(QFile::exists(StoredPath(date, 3)));
    EXPECT_FALSE(QFile::exists(StoredPath(QDate(2026, 12, 13), 3)));
    EXPECT_TRUE(ReadWholeFile(StoredPath(date, 3)).value_or("").contains("\"Strata\",2,-1,"));

    // Reopened from its file alone.
    SessionState back;
    ASSERT_TRUE(LoadStoredSection(back, date, 3));
    EXPECT_EQ(back.Stratified, -1);
    EXPECT_EQ(back.NumStrata, 2);
    QString letters;
    for (int p = 1; p <= back.NumPairs; ++p)
        letters += QChar('A' + back.PairStratum(p));
    EXPECT_EQ(letters, "AABABBAB");
    SessionState first;
    ASSERT_TRUE(LoadStoredSection(first, date, 1));
    EXPECT_EQ(first.NumSections, 3);
    EXPECT_EQ(first.SectionName[3], "Green");
}

// Refused (an event file of 12 fields), cancelled (no file chosen), and cut
// short with the director saying No: the same event, the same files.
TEST_F(EcatsInSections, ARefusedOrCancelledImportLeavesEveryFileAsItWas)
{
    struct Case {
        const char *name;
        std::function<void()> prepare;
        QString told;
    } cases[] = {
        {"refused", [this] { writeEvent(8, 4, 32, 12); },
         "Unable to import Ecats files\r\nError reading file " + folder + "/C13Dec.txt\r\n- needs at least 17 fields\r\n"},
        {"cancelled", [this] { chosenC.clear(); }, "3 files are needed"},
        {"cut short, not wanted",
         [this] {
             writeEvent(8, 4, 16);
             app.prompter.answer(Answer::OK);  // the opening notice
             app.prompter.answer(Answer::No);
         },
         "The file " + folder + "/R13Dec.txt holds 16 results where 32 are expected\r\n"
                                "Boards short of results: 5, 6, 7, 8\r\n\r\nDo you want to import it as it is?"},
    };
    for (const Case &c : cases) {
        fresh();
        const auto before = files();
        ASSERT_EQ(before.size(), 2u) << c.name;
        MultipleSectionsDialog d(s);
        const bool combine = d.cmdCombine->isEnabled();
        app.prompter.clear();
        c.prepare();
        d.cmdImport->click();
        EXPECT_TRUE(app.prompter.lastText().startsWith(c.told)) << c.name << ": "
                                                                << app.prompter.lastText().toStdString();
        EXPECT_EQ(listed(d).join("|"), "red|blue") << c.name;
        EXPECT_EQ(s.NumSections, 2) << c.name;
        EXPECT_EQ(d.cmdCombine->isEnabled(), combine) << c.name;
        EXPECT_TRUE(files() == before) << c.name;
        EXPECT_EQ(files().size(), before.size()) << c.name;
    }
}

// Session 2 of a two-session event: the imported event becomes session 2's
// third section, under session 2's own file name, and session 1 (whose own
// third section shares the number) keeps every file byte for byte.
TEST_F(EcatsInSections, AnImportIntoSessionTwoLeavesSessionOnesFilesAlone)
{
    s = SessionState();
    for (int c = 1; c <= 3; ++c)
        StoreSection(s, date, c, 3, 2, "Two sessions", 1);
    const auto sessionOne = files();
    ASSERT_EQ(sessionOne.size(), 3u);
    for (int c = 1; c <= 2; ++c)
        StoreSection(s, date, c, 2, 2, "Two sessions", 2);
    s.NumSessions = 2;
    s.CurSession = 2;
    LoadSection(s, 1);
    MultipleSectionsDialog d(s);
    ASSERT_TRUE(d.cmdImport->isEnabled());
    d.cmdImport->click();
    EXPECT_EQ(listed(d).join("|"), "red|blue|Green") << app.prompter.texts().join("|").toStdString();
    EXPECT_EQ(s.NumSessions, 2);
    EXPECT_EQ(s.CurSession, 2);
    EXPECT_EQ(s.NumSections, 3);
    for (const auto &[path, bytes] : sessionOne)
        EXPECT_TRUE(ReadWholeFile(path) == bytes) << path.toStdString();

    SessionState back;
    back.CurSession = 2;
    ASSERT_TRUE(LoadStoredSection(back, date, 3));
    EXPECT_EQ(back.MovementDesc, "Imported from Ecats");
    EXPECT_EQ(back.NumPairs, 8);
    SessionState first;
    first.CurSession = 2;
    ASSERT_TRUE(LoadStoredSection(first, date, 1));
    EXPECT_EQ(first.NumSections, 3);
    EXPECT_EQ(first.SectionName[3], "Green");
}

// The disk fills up once the import has written the event: the section
// cannot be made the listed one, and the list, the open event and section
// 1's file stay at the two sections there were, with the failure told.
TEST_F(EcatsInSections, AnImportedSectionThatCannotBeSavedIsNotListed)
{
    if (RunInLimitedChild())
        return;
    static constexpr off_t kLimit = 512;
    std::optional<FileSizeLimit> full;
    TheSetupHooks().importEcats = [this, &full](QWidget *, const QString &dateText) {
        const int result = ImportEcats(*App().session, [this](const QString &proposed) {
            return proposed == "C.txt" ? chosenC : QString();
        }, dateText);
        full.emplace(kLimit);
        return result;
    };
    const QByteArray first = ReadWholeFile(StoredPath(date, 1)).value_or("");
    MultipleSectionsDialog d(s);
    app.prompter.clear();
    d.cmdImport->click();
    full.reset();
    ASSERT_GT(ReadWholeFile(StoredPath(date, 3)).value_or("").size(), kLimit);
    EXPECT_EQ(app.prompter.lastText(), "Results cannot be saved\nFile too large for file " + StoredPath(date, 3));
    EXPECT_EQ(listed(d).join("|"), "red|blue");
    EXPECT_EQ(s.NumSections, 2);
    EXPECT_TRUE(ReadWholeFile(StoredPath(date, 1)) == first);
    EXPECT_TRUE(d.cmdInsert->isEnabled());
}
