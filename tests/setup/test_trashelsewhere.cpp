// The results on another file system than the desktop trash (a second disk,
// a network share): the trash cannot take a stored session's files. When a
// new session overwrites the stored one, "Old" deletes it, or one of its
// sections is deleted, the director is told why, once a file, and chooses:
// delete it outright, or keep it (an overwrite, or a section's deletion,
// then keeps every file as it was).
#include "answeringprompter.h"
#include "engine/resultsfile.h"
#include "printqstring.h"
#include "secondfilesystem.h"
#include "sessionfiles.h"
#include "setup/commitmovement.h"
#include "setup/deletesession.h"
#include "setup/movementchoice.h"
#include "setup/sections.h"
#include "setupfixture.h"

#include <QDir>
#include <QMap>

namespace {

class TrashElsewhere : public SetupTest, public ::testing::WithParamInterface<Where> {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        App().prompter = &prompter;
        QString why;
        if (!places.set(GetParam(), app.dataFolder(), &why))
            GTEST_SKIP() << why.toStdString();
        ASSERT_TRUE(places.apart());
        folder = App().resFolder + "2026/";
    }
    void TearDown() override { App().prompter = &app.prompter; }

    QStringList inAnyTrash() const { return places.inAnyTrash(folder); }
    // The files of the results folder of 2026 and their bytes.
    QMap<QString, QByteArray> stored() const { return FilesIn(folder); }
    // A stored three-section evening of 14 December with its handicap files
    // and terminals database, section 1 as set-up writes it.
    void storeSession()
    {
        addMovement("mitch7.ct");
        s.SessionDate = date;
        s.SessionTime = 2;
        ChooseMovement(s, "mitch7.ct", Options());
        ASSERT_EQ(CommitMovement(s, 1), CommitResult::Committed);
        for (const char *name : {"1214S0.TMx", "1214S2.TMx", "1214S3.TMx", "1214S1TMx.han", "1214S1TMx.bws",
                                 "1214S1TMx.bws-wal"})
            WriteFile(folder + name, name);
        prompter.clear();
    }
    // What the director is asked about a file that the trash cannot take.
    static QString Question(const QString &path)
    {
        return "Unable to send the file " + path + " to the Recycle bin\n" +
               QString::fromLocal8Bit(std::strerror(EXDEV)) + "\nDo you wish to delete it permanently?";
    }
    QStringList questionsAbout(const QStringList &names) const
    {
        QStringList asked;
        for (const QString &name : names)
            asked << Question(folder + name);
        return asked;
    }
    void answer(const QString &question, Answer a) { prompter.rules.append({question, a}); }
    // Yes to the overwrite and to deleting each file outright.
    void answerYesToTheOverwriteAndEveryFile()
    {
        prompter.clear();
        prompter.rules.clear();
        answer("A file already exists", Answer::Yes);
        answer("Unable to send the file", Answer::Yes);
        answer("Unable to delete the file", Answer::No);  // never asked: trying again would fail for ever
    }

    AnsweringPrompter prompter;
    TrashElsewhereFolders places;
    QString folder;
    const QDate date{2026, 12, 14};
};

// Overwriting: No keeps every file of the stored session as it was; Yes
// deletes each outright, and the new session stands alone in its place.
TEST_P(TrashElsewhere, AnOverwriteSaysWhyAndDeletesOnlyOnYes)
{
    storeSession();
    const QMap<QString, QByteArray> before = stored();
    ASSERT_EQ(before.size(), 7);
    const QString overwrite = "A file already exists for results for the\nevening session on 14 December 2026\n"
                              "Do you wish to overwrite it?";
    // The files in the order they are offered to the trash.
    const QStringList order = {"1214S0.TMx",    "1214S1.TMx",    "1214S1TMx.bws", "1214S1TMx.bws-wal",
                               "1214S1TMx.han", "1214S2.TMx",    "1214S3.TMx"};
    const struct {
        QList<Answer> perFile;  // the answers about the files, in order
        int asked;
    } keeps[] = {{{Answer::No}, 1}, {{Answer::Yes, Answer::Yes, Answer::No}, 3}};
    for (const auto &c : keeps) {
        SCOPED_TRACE(c.asked);
        prompter.clear();
        prompter.rules.clear();
        answer("A file already exists", Answer::Yes);
        answer("Unable to delete the file", Answer::No);  // never asked: trying again would fail for ever
        for (Answer a : c.perFile)
            prompter.answer(a);
        EXPECT_EQ(CommitMovement(s, 1), CommitResult::Stopped);
        EXPECT_EQ(prompter.texts(), QStringList({overwrite}) + questionsAbout(order.mid(0, c.asked)));
        // Nothing went, not even a file agreed to before the No.
        EXPECT_EQ(stored(), before);
        EXPECT_TRUE(inAnyTrash().isEmpty()) << inAnyTrash().join(' ').toStdString();
    }

    answerYesToTheOverwriteAndEveryFile();
    ASSERT_EQ(CommitMovement(s, 1), CommitResult::Committed) << prompter.texts().join(" | ").toStdString();
    EXPECT_EQ(prompter.texts(), QStringList({overwrite}) + questionsAbout(order));
    EXPECT_EQ(stored().keys(), QStringList({"1214S1.TMx"}));
    EXPECT_TRUE(inAnyTrash().isEmpty()) << inAnyTrash().join(' ').toStdString();
    SessionState back;
    back.SessionDate = date;
    BuildResultsFileName(back);
    ASSERT_TRUE(LoadResultsFile(back));
    EXPECT_EQ(back.NumSections, 1);
    EXPECT_EQ(back.NumTables, 7);
}

// A new session of three sections set up from the sections window, on the
// date of a stored session of three sections: the stored session's further
// sections are part of the one overwrite. No about any file keeps every
// file of the stored session as it was; Yes to all leaves only the new
// session's files.
TEST_P(TrashElsewhere, ANewSessionOfSeveralSectionsKeepsEveryStoredFileOnNo)
{
    storeSession();
    for (const char *name : {"1214S2TMx.han", "1214S3TMx.han"})
        WriteFile(folder + name, name);
    const QMap<QString, QByteArray> before = stored();
    ASSERT_EQ(before.size(), 9);
    // The files in the order they are offered to the trash.
    const QStringList order = {"1214S0.TMx",    "1214S1.TMx", "1214S1TMx.bws", "1214S1TMx.bws-wal",
                               "1214S1TMx.han", "1214S2.TMx", "1214S2TMx.han", "1214S3.TMx",
                               "1214S3TMx.han"};
    const QString overwrite = "A file already exists for results for the\ncompetition no. 1 session on "
                              "14 December 2026\nDo you wish to overwrite it?";
    // As the sections window leaves the session before section 1 is set up:
    // session 1 of a two-session event, not yet set up, its date unsettled.
    auto setUpAfresh = [this] {
        s.NumSessions = 2;
        s.CurSession = 1;
        s.SessionSetUp = {};
        s.NumSections = 3;
        s.CurSection = 1;
        s.DateKnown = 0;
        SetDefaultSectionNames(s);
        if (CommitMovement(s, 1) != CommitResult::Committed)
            return false;
        return WriteFurtherSections(s);
    };
    for (int no : {0, 5, 6, 8}) {  // the file answered No, after Yes to those before it
        SCOPED_TRACE(order[no].toStdString());
        prompter.clear();
        prompter.rules.clear();
        answer("A file already exists", Answer::Yes);
        answer("Unable to delete the file", Answer::No);  // never asked: trying again would fail for ever
        for (int i = 0; i < order.size(); ++i)
            answer(Question(folder + order[i]), i == no ? Answer::No : Answer::Yes);
        EXPECT_FALSE(setUpAfresh());
        EXPECT_EQ(prompter.texts(), QStringList({overwrite}) + questionsAbout(order.mid(0, no + 1)));
        EXPECT_EQ(stored(), before);
        EXPECT_TRUE(inAnyTrash().isEmpty()) << inAnyTrash().join(' ').toStdString();
    }

    answerYesToTheOverwriteAndEveryFile();
    ASSERT_TRUE(setUpAfresh()) << prompter.texts().join(" | ").toStdString();
    EXPECT_EQ(prompter.texts(), QStringList({overwrite}) + questionsAbout(order));
    EXPECT_EQ(stored().keys(), QStringList({"1214S1.TMx", "1214S2.TMx", "1214S3.TMx"}));
    EXPECT_TRUE(inAnyTrash().isEmpty()) << inAnyTrash().join(' ').toStdString();
    for (int section : {1, 2, 3}) {
        SessionState back;
        ASSERT_TRUE(LoadStoredSection(back, date, section)) << section;
        EXPECT_EQ(back.NumSets, section == 1 ? 7 : 0) << section;
        if (section == 1) {
            EXPECT_EQ(back.NumSections, 3);
        }
    }
}

// The further sections' empty files are written only where nothing is in
// their way: a file there that the director keeps (an older results file or
// handicap file of such a section, or the combined results) stops the
// writing before any file is written, and the director is told.
TEST_P(TrashElsewhere, FurtherSectionsAreNotWrittenOverAFileTheDirectorKeeps)
{
    const QStringList inTheWay = {"1214S0.TMx", "1214S2.TMx", "1214S3TMx.han"};
    for (const QString &kept : inTheWay) {
        for (Answer a : {Answer::No, Answer::Yes}) {
            SCOPED_TRACE(testing::Message() << kept.toStdString() << (a == Answer::Yes ? " Yes" : " No"));
            QDir(folder).removeRecursively();
            StoreSection(s, date, 1, 3, 5);
            WriteFile(folder + kept, kept.toLatin1());
            const QMap<QString, QByteArray> before = stored();
            s.DateKnown = 0;
            prompter.clear();
            prompter.rules.clear();
            answer("Unable to delete the file", Answer::No);
            answer("Unable to send the file", a);
            EXPECT_EQ(WriteFurtherSections(s), a == Answer::Yes);
            EXPECT_EQ(s.CurSection, 1);
            EXPECT_TRUE(inAnyTrash().isEmpty()) << inAnyTrash().join(' ').toStdString();
            if (a == Answer::No) {
                EXPECT_EQ(prompter.texts(),
                          QStringList({Question(folder + kept),
                                       "The file " + folder + kept + " has been kept, so sections 2 to 3 have not "
                                       "been set up\nPlease move the file elsewhere and press Next > again"}));
                EXPECT_EQ(stored(), before);
                EXPECT_EQ(s.DateKnown, 0);
                continue;
            }
            EXPECT_EQ(prompter.texts(), QStringList({Question(folder + kept)}));
            EXPECT_EQ(stored().keys(), QStringList({"1214S1.TMx", "1214S2.TMx", "1214S3.TMx"}));
            EXPECT_EQ(s.DateKnown, -1);
        }
    }
}

// "Old" > "Delete": No keeps the file and goes on with the next; Yes
// deletes it outright.
TEST_P(TrashElsewhere, DeletingFromOldSaysWhyAndDeletesOnlyOnYes)
{
    for (int c = 1; c <= 2; ++c)
        WriteFile(StoredPath(date, c), "section " + QByteArray::number(c));
    WriteFile(folder + "1214S1TMx.bws", "database");
    const SessionFilesToDelete files = ListSessionFiles(date);
    ASSERT_EQ(files.names, QStringList({"1214S1.TMx", "1214S2.TMx", "1214S1TMx.bws"}));
    const QMap<QString, QByteArray> before = stored();
    answer("Unable to delete the file", Answer::No);

    prompter.answer(Answer::No);
    prompter.answer(Answer::Yes);
    prompter.answer(Answer::No);
    EXPECT_EQ(SendSessionFilesToTrash(files), 1);
    EXPECT_EQ(prompter.texts(), questionsAbout(files.names));
    QMap<QString, QByteArray> kept = before;
    kept.remove("1214S2.TMx");
    EXPECT_EQ(stored(), kept);

    prompter.clear();
    answer("Unable to send the file", Answer::Yes);
    EXPECT_EQ(SendSessionFilesToTrash(ListSessionFiles(date)), 2);
    EXPECT_EQ(prompter.texts(), questionsAbout({"1214S1.TMx", "1214S1TMx.bws"}));
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_TRUE(inAnyTrash().isEmpty()) << inAnyTrash().join(' ').toStdString();
}

// "Old" > "Delete": the terminals database's log files go the way their
// database goes, never asked about on their own: a log kept without its
// database would be read into a later one of the same name, and the
// database kept without its log would lose the rows the log holds.
TEST_P(TrashElsewhere, DeletingFromOldTakesTheDatabaseLogsWithTheDatabase)
{
    const struct {
        Answer answer;  // about each listed file
        QStringList left;
    } cases[] = {{Answer::No, {"1214S1.TMx", "1214S1TMx.bws", "1214S1TMx.bws-shm", "1214S1TMx.bws-wal"}},
                 {Answer::Yes, {}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.left.size());
        WriteFile(StoredPath(date, 1), "section 1");
        for (const char *name : {"1214S1TMx.bws", "1214S1TMx.bws-wal", "1214S1TMx.bws-shm"})
            WriteFile(folder + name, name);
        const QMap<QString, QByteArray> before = stored();
        const SessionFilesToDelete files = ListSessionFiles(date);
        ASSERT_EQ(files.names, QStringList({"1214S1.TMx", "1214S1TMx.bws"}));
        prompter.clear();
        prompter.rules.clear();
        answer("Unable to delete the file", Answer::No);
        answer("Unable to send the file", c.answer);
        EXPECT_EQ(SendSessionFilesToTrash(files), c.answer == Answer::Yes ? 2 : 0);
        EXPECT_EQ(prompter.texts(), questionsAbout(files.names));
        EXPECT_EQ(stored().keys(), c.left);
        for (const QString &name : c.left)
            EXPECT_EQ(stored().value(name), before.value(name)) << name.toStdString();
        EXPECT_TRUE(inAnyTrash().isEmpty()) << inAnyTrash().join(' ').toStdString();
    }
}

// Deleting a section: when the trash cannot take one of its files (its
// results, its handicaps, the combined results) the director is told why
// and chooses. No keeps the section and every file as it was; Yes deletes
// them for good, but only once the later sections have taken their new
// numbers, so a renumbering that fails still puts everything back.
TEST_P(TrashElsewhere, DeletingASectionSaysWhyAndDeletesOnlyOnYes)
{
    const QStringList offered = {"1214S2.TMx", "1214S2TMx.han", "1214S0.TMx"};
    const struct {
        QList<Answer> perFile;
        bool renumberingFails;  // section 4's file gone meanwhile
        bool deleted;
    } cases[] = {{{Answer::No}, false, false},
                 {{Answer::Yes, Answer::No}, false, false},
                 {{Answer::Yes, Answer::Yes, Answer::No}, false, false},
                 {{Answer::Yes, Answer::Yes, Answer::Yes}, true, false},
                 {{Answer::Yes, Answer::Yes, Answer::Yes}, false, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.perFile.size() << " answers, renumbering fails " << c.renumberingFails);
        QDir(folder).removeRecursively();
        // Sections of 4, 5, 6 and 7 tables tell the files apart.
        for (int k = 1; k <= 4; ++k)
            StoreSection(s, date, k, 4, 3 + k);
        WriteFile(StoredPath(date, 0), "combined");
        WriteFile(folder + "1214S2TMx.han", "handicaps of 2");
        WriteFile(folder + "1214S3TMx.han", "handicaps of 3");
        if (c.renumberingFails)
            QFile::rename(StoredPath(date, 4), StoredPath(date, 4) + ".away");
        LoadSection(s, 2);
        const QMap<QString, QByteArray> before = stored();
        prompter.clear();
        prompter.rules.clear();
        answer("Unable to delete the file", Answer::No);  // never asked: it would fail for ever
        for (Answer a : c.perFile)
            prompter.answer(a);

        const SectionDeleted result = DeleteSection(s, 2);
        QStringList texts = prompter.texts();
        EXPECT_EQ(texts.mid(0, c.perFile.size()), questionsAbout(offered.mid(0, c.perFile.size())));
        EXPECT_TRUE(inAnyTrash().isEmpty()) << inAnyTrash().join(' ').toStdString();
        if (!c.deleted) {
            EXPECT_EQ(result, SectionDeleted::Failed);
            EXPECT_EQ(stored(), before);
            continue;
        }
        EXPECT_EQ(result, SectionDeleted::Deleted);
        EXPECT_EQ(texts.mid(c.perFile.size()), QStringList({"The file has been deleted"}));
        EXPECT_EQ(stored().keys(), QStringList({"1214S1.TMx", "1214S2.TMx", "1214S2TMx.han", "1214S3.TMx"}));
        EXPECT_EQ(stored().value("1214S2TMx.han"), QByteArray("handicaps of 3"));
        for (int section : {1, 2, 3}) {
            SessionState t;
            t.CurSection = section;
            t.SessionDate = date;
            BuildResultsFileName(t);
            ASSERT_TRUE(LoadResultsFile(t));
            EXPECT_EQ(t.NumTables, section == 1 ? 4 : 4 + section) << section;
            if (section == 1) {
                EXPECT_EQ(t.NumSections, 3);
            }
        }
        EXPECT_EQ(s.NumSections, 3);
    }
}

// The one section left has no movement: it goes too, when the trash cannot
// take it only on Yes; No keeps it as the session's one section.
TEST_P(TrashElsewhere, TheLastEmptySectionGoesOnlyOnYes)
{
    for (Answer last : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(last == Answer::Yes ? "Yes" : "No");
        QDir(folder).removeRecursively();
        StoreSection(s, date, 1, 2, 4);
        StoreSection(s, date, 2, 2, 0);
        LoadSection(s, 1);
        prompter.clear();
        prompter.rules.clear();
        answer("Unable to delete the file", Answer::No);
        prompter.answer(Answer::Yes);
        prompter.answer(Answer::OK);  // "The file has been deleted"
        prompter.answer(last);
        EXPECT_EQ(DeleteSection(s, 1), SectionDeleted::Deleted);
        EXPECT_EQ(prompter.texts(),
                  QStringList({Question(StoredPath(date, 1)), "The file has been deleted", Question(StoredPath(date, 1))}));
        EXPECT_EQ(s.NumSections, last == Answer::Yes ? 0 : 1);
        EXPECT_EQ(stored().keys(), last == Answer::Yes ? QStringList() : QStringList({"1214S1.TMx"}));
        EXPECT_TRUE(inAnyTrash().isEmpty()) << inAnyTrash().join(' ').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Places, TrashElsewhere, ::testing::Values(Where::ResultsOnATmpfs, Where::TrashOnDevShm),
                         WhereName);

}  // namespace
