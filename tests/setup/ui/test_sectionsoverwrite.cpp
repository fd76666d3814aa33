// Through the sections window: a new session of three sections set up on
// the date of a stored session of three sections. The stored session's
// further sections go with the one overwrite of section 1: with the trash at
// hand they are in it; where the trash cannot take them (the results on
// another file system), No about any file keeps every stored file as it
// was, and Yes leaves only the new session's files.
#include "../answeringprompter.h"
#include "../secondfilesystem.h"
#include "../sessionfiles.h"
#include "modalsteps.h"
#include "printqstring.h"
#include "setupfixture.h"
#include "setup/ui/choosemovementdialog.h"
#include "setup/ui/numberoftablesdialog.h"
#include "setup/ui/sectionsdialog.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <functional>

namespace {

const QDate kDate(2026, 12, 14);

// The stored session's files beside its three sections' results.
const QStringList kBeside = {"1214S0.TMx", "1214S1TMx.bws", "1214S1TMx.han", "1214S2TMx.han", "1214S3TMx.han"};

class SectionsOverwrite : public SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        app.seed("movement");
        app.seed("scores.csv");
        app.clock.set(QDateTime(kDate, QTime(19, 30)));
        App().prompter = &prompter;
    }
    void TearDown() override
    {
        App().prompter = &app.prompter;
        Options() = ClubOptions();
    }

    // A stored evening of three sections of four tables, with its combined
    // results, handicap files and terminals database.
    void storeOlderSession()
    {
        SessionState older;
        StoreSession(older, kDate, 3, 4, "Older pairs");
        for (const QString &name : kBeside)
            WriteFile(folder() + name, name.toLatin1());
        ASSERT_EQ(stored().size(), 8);
    }
    QString folder() const { return App().resFolder + "2026/"; }
    QMap<QString, QByteArray> stored() const { return FilesIn(folder()); }

    // Session 1 of a two-session event of that date, not yet set up, as the
    // two-session window hands it to the sections window: three sections,
    // section 1 of three tables on the three-table Mitchell. Where the
    // set-up stops, every window is gone back from. True when the sections
    // window closed with the session set up.
    bool setUpThreeSections()
    {
        s.NumSessions = 2;
        s.CurSession = 1;
        s.NumSections = 1;
        s.SessionSetUp = {};
        s.SessionDate = kDate;
        s.Cancelled = 0;
        movementStayedOpen = false;
        sectionsStayedOpen = false;
        When([] { return Modal<SectionsDialog>() != nullptr; }, [this] {
            auto *d = Modal<SectionsDialog>();
            d->txtSections->setText("3");
            When([] { return Modal<NumberOfTablesDialog>() != nullptr; }, [this] {
                auto *n = Modal<NumberOfTablesDialog>();
                n->optTables[2]->setChecked(true);
                When([] { return Modal<ChooseMovementDialog>() != nullptr; }, [this] {
                    auto *m = Modal<ChooseMovementDialog>();
                    for (int i = 0; i < m->lstMvmt->count(); ++i)
                        if (m->lstMvmt->item(i)->text().mid(80) == "MITCH03.CTM")
                            m->lstMvmt->setCurrentRow(i);
                    m->cmdOK->click();
                    movementStayedOpen = m->isVisible();
                    if (!movementStayedOpen && atCommit)
                        atCommit();
                    if (movementStayedOpen)
                        m->cmdCancel->click();
                });
                n->cmdOK->click();
                if (n->isVisible())
                    n->cmdCancel->click();
            });
            d->cmdOK->click();
            sectionsStayedOpen = d->isVisible();
            if (sectionsStayedOpen)
                d->cmdCancel->click();
        });
        ShowSections(nullptr);
        const bool setUp = s.Cancelled == 0;
        s.Cancelled = 0;
        return setUp;
    }

    // Only the new session's files: section 1 of three tables, sections 2
    // and 3 with no movement yet, all three sections listed.
    void expectOnlyTheNewSession()
    {
        EXPECT_EQ(stored().keys(), QStringList({"1214S1.TMx", "1214S2.TMx", "1214S3.TMx"}));
        for (int section : {1, 2, 3}) {
            SessionState back;
            ASSERT_TRUE(LoadStoredSection(back, kDate, section)) << section;
            EXPECT_EQ(back.NumSets > 0, section == 1) << section;
            if (section == 1) {
                EXPECT_EQ(back.NumTables, 3);
                EXPECT_EQ(back.NumSections, 3);
            }
        }
    }

    AnsweringPrompter prompter;
    bool movementStayedOpen = false;
    bool sectionsStayedOpen = false;
    // Run once section 1 is committed, before the further sections are written.
    std::function<void()> atCommit;
};

// The trash at hand: No to the overwrite keeps everything; Yes sends every
// file of the stored session to the trash as it was, its further sections
// and their handicap files among them.
TEST_F(SectionsOverwrite, TheStoredSessionsFurtherSectionsGoToTheTrashWithTheOverwrite)
{
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    storeOlderSession();
    const QMap<QString, QByteArray> before = stored();
    const QString overwrite = "A file already exists for results for the\ncompetition no. 1 session on "
                              "14 December 2026\nDo you wish to overwrite it?";

    prompter.rules.append({"A file already exists", Answer::No});
    EXPECT_FALSE(setUpThreeSections());
    EXPECT_TRUE(movementStayedOpen);
    EXPECT_EQ(prompter.texts().count(overwrite), 1);
    EXPECT_EQ(stored(), before);

    prompter.clear();
    prompter.rules = {{"A file already exists", Answer::Yes}};
    QMap<QString, QByteArray> inTrashAtCommit;
    atCommit = [&] { inTrashAtCommit = FilesIn(home.path() + "/Trash/files"); };
    ASSERT_TRUE(setUpThreeSections()) << prompter.texts().join(" | ").toStdString();
    EXPECT_EQ(prompter.texts().count(overwrite), 1);
    expectOnlyTheNewSession();
    EXPECT_EQ(inTrashAtCommit, before);
    EXPECT_EQ(FilesIn(home.path() + "/Trash/files"), before);
    qunsetenv("XDG_DATA_HOME");
}

class SectionsOverwriteElsewhere : public SectionsOverwrite, public ::testing::WithParamInterface<Where> {
protected:
    void SetUp() override
    {
        SectionsOverwrite::SetUp();
        QString why;
        if (!places.set(GetParam(), app.dataFolder(), &why))
            GTEST_SKIP() << why.toStdString();
        ASSERT_TRUE(places.apart());
    }
    QString question(const QString &name) const
    {
        return "Unable to send the file " + folder() + name + " to the Recycle bin\n" +
               QString::fromLocal8Bit(std::strerror(EXDEV)) + "\nDo you wish to delete it permanently?";
    }

    TrashElsewhereFolders places;
};

// The trash cannot take the stored session's files: the director is asked
// about each. No about any of them, the first, a further section's or the
// last, leaves every stored file byte for byte; Yes to all leaves only the
// new session's files.
TEST_P(SectionsOverwriteElsewhere, NoAboutAnyFileKeepsTheStoredSessionYesLeavesOnlyTheNewOne)
{
    storeOlderSession();
    const QMap<QString, QByteArray> before = stored();
    const QStringList order = before.keys();  // as they are offered to the trash
    for (const QString &no : {QString("1214S0.TMx"), QString("1214S2.TMx"), QString("1214S3TMx.han")}) {
        SCOPED_TRACE(no.toStdString());
        prompter.clear();
        prompter.rules = {{"A file already exists", Answer::Yes}, {"Unable to delete the file", Answer::No}};
        for (const QString &name : order)
            prompter.rules.append({question(name), name == no ? Answer::No : Answer::Yes});
        EXPECT_FALSE(setUpThreeSections());
        EXPECT_TRUE(movementStayedOpen);
        QStringList asked;
        for (const QString &text : prompter.texts())
            if (text.startsWith("Unable to send the file"))
                asked << text;
        QStringList expected;
        for (const QString &name : order.mid(0, order.indexOf(no) + 1))
            expected << question(name);
        EXPECT_EQ(asked, expected);
        EXPECT_EQ(stored(), before);
        EXPECT_TRUE(places.inAnyTrash(folder()).isEmpty()) << places.inAnyTrash(folder()).join(' ').toStdString();
    }

    prompter.clear();
    prompter.rules = {{"A file already exists", Answer::Yes},
                      {"Unable to send the file", Answer::Yes},
                      {"Unable to delete the file", Answer::No}};
    ASSERT_TRUE(setUpThreeSections()) << prompter.texts().join(" | ").toStdString();
    expectOnlyTheNewSession();
    EXPECT_TRUE(places.inAnyTrash(folder()).isEmpty()) << places.inAnyTrash(folder()).join(' ').toStdString();
}

// A file that turns up in a further section's place after section 1 is
// committed (another program put it there) and that the director keeps is
// not written over: no further section is written, the director is told,
// and the sections window stays open.
TEST_P(SectionsOverwriteElsewhere, AFileKeptInAFurtherSectionsPlaceStopsTheSetUp)
{
    prompter.rules = {{"A file already exists", Answer::Yes},
                      {"Unable to send the file", Answer::No},
                      {"Unable to delete the file", Answer::No}};
    const QString path = folder() + "1214S2.TMx";
    atCommit = [&] { WriteFile(path, "another program's"); };
    EXPECT_FALSE(setUpThreeSections());
    EXPECT_FALSE(movementStayedOpen);
    EXPECT_TRUE(sectionsStayedOpen);
    EXPECT_EQ(prompter.texts().mid(prompter.texts().size() - 2),
              QStringList({question("1214S2.TMx"), "The file " + path + " has been kept, so sections 2 to 3 have "
                                                    "not been set up\nPlease move the file elsewhere and press "
                                                    "Next > again"}));
    EXPECT_EQ(stored().keys(), QStringList({"1214S1.TMx", "1214S2.TMx"}));
    EXPECT_EQ(stored().value("1214S2.TMx"), QByteArray("another program's"));
    EXPECT_TRUE(places.inAnyTrash(folder()).isEmpty()) << places.inAnyTrash(folder()).join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Places, SectionsOverwriteElsewhere,
                         ::testing::Values(Where::ResultsOnATmpfs, Where::TrashOnDevShm), WhereName);

}  // namespace
