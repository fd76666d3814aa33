// The sections of a session: their count, names, empty files, renaming,
// appending, deleting with renumbering, the combine state and the split tie.
#include "core/safefile.h"
#include "sessionfiles.h"
#include "setup/sections.h"
#include "setupfixture.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Runs the section operations against real results files in a temporary folder and reads those
// files back to see what was stored. The session in memory holds one section at a time, while the
// list of section names is read from section 1's file, so an operation has to keep the files, that
// list and the current section in step. Deleted or replaced files are looked for in a private
// trash folder. Helpers store sections with differing table counts, which shows which file ended
// up under which number.
class Sections : public SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        // On Linux the desktop trash lies below this folder, so files thrown away by a test land
        // in the temporary directory and not in the user's own trash. It has to be set before
        // anything is deleted.
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
    }
    void TearDown() override { qunsetenv("XDG_DATA_HOME"); }
    // Sorted by name, so that the tests can compare with a fixed list whatever the order of
    // deletion.
    QStringList trashed() const { return QDir(home.path() + "/Trash/files").entryList(QDir::Files, QDir::Name); }
    // The names section 1's file lists.
    QStringList listedNames()
    {
        // A fresh state is filled from the file, so the names come from disk and not from what the
        // session under test still holds. Section 1's file must exist, because the result of the
        // read is dereferenced unchecked.
        SessionState t;
        t.CurSection = 1;
        EXPECT_TRUE(ReadResultsFileBytes(t, *ReadWholeFile(StoredPath(date, 1))));
        QStringList names;
        for (int c = 1; c <= t.NumSections; ++c)
            names << t.SectionName[c];
        return names;
    }
    int tablesIn(int section)
    {
        SessionState t;
        t.CurSection = section;
        EXPECT_TRUE(ReadResultsFileBytes(t, *ReadWholeFile(StoredPath(date, section))));
        return t.NumTables;
    }
    // Leaves the session on section 2 and adds a file numbered 0, which a successful deletion has
    // to remove and a failed one has to keep.
    void storeFour()
    {
        // Sections of 4, 5, 6 and 7 tables tell the files apart.
        for (int c = 1; c <= 4; ++c)
            StoreSection(s, date, c, 4, 3 + c);
        WriteFile(StoredPath(date, 0));
        LoadSection(s, 2);
    }

    QTemporaryDir home;
    const QDate date{2026, 12, 14};
};

TEST_F(Sections, TheNumberOfSectionsAsTyped)
{
    struct Case {
        QString typed;
        int smallest;
        bool ok;
        int value;
    };
    // Halves round to the even number, so 2.5 becomes 2 and 3.5 becomes 4. Text that is no number
    // is refused with the same message as a number out of range.
    const Case cases[] = {{"0", 1, false, 0}, {"", 1, false, 0}, {"abc", 1, false, 0}, {"26", 1, true, 26},
                          {"27", 1, false, 0}, {"2.5", 1, true, 2}, {"3.5", 1, true, 4}, {"1", 2, false, 0},
                          {"2", 2, true, 2}};
    for (const Case &c : cases) {
        const SectionCount n = CheckSectionCount(c.typed, c.smallest);
        EXPECT_EQ(n.ok, c.ok) << c.typed.toStdString();
        // The value is checked only for accepted input; a refusal is judged by its message.
        if (c.ok)
            EXPECT_EQ(n.value, c.value) << c.typed.toStdString();
        else
            EXPECT_EQ(n.message, "The number of sections must be between " + QString::number(c.smallest) + " and 26");
    }
    s.CurSession = 2;
    s.QualiFinal = -1;
    s.NumSections = 2;
    EXPECT_EQ(SmallestSectionCount(s), 2);
    EXPECT_EQ(SectionOneNotice(s),
              "You will now be asked to set up details for section 1\r\n\r\nThis section MUST be the Primary Final");
}

TEST_F(Sections, DefaultNamesAndTheEmptyFilesOfFurtherSections)
{
    // A name already present is replaced by the default. Colour names serve the first sections,
    // and later ones are named by their number.
    s.SectionName[2] = "Lilac";
    SetDefaultSectionNames(s);
    EXPECT_EQ(s.SectionName[1], "red");
    EXPECT_EQ(s.SectionName[2], "blue");
    EXPECT_EQ(s.SectionColour[2], QColor(0, 0, 128));
    EXPECT_EQ(s.SectionName[26], "Section 26");

    StoreSection(s, date, 1, 3, 5);
    WriteFile(StoredPath(date, 0), "stale");
    WriteFile(StoredPath(date, 4), "not ours");
    // With three sections, only files 2 and 3 are written. The stale file 0 goes, while file 4
    // lies beyond the count and must survive untouched.
    s.NumSections = 3;
    WriteFurtherSections(s);
    EXPECT_EQ(s.CurSection, 1);
    EXPECT_EQ(s.NumSets, 0);
    EXPECT_EQ(s.DateKnown, -1);
    EXPECT_FALSE(QFile::exists(StoredPath(date, 0)));
    EXPECT_EQ(*ReadWholeFile(StoredPath(date, 4)), QByteArray("not ours"));
    SessionState t;
    t.CurSection = 3;
    ASSERT_TRUE(ReadResultsFileBytes(t, *ReadWholeFile(StoredPath(date, 3))));
    EXPECT_EQ(t.NumSets, 0);
    EXPECT_EQ(listedNames(), QStringList({"red", "blue", "green"}));
}

// A new session of three sections on a date that held an older one: the
// older session's second and third sections (and their handicap files) go to
// the trash before the new empty sections are written, never overwritten.
TEST_F(Sections, FurtherSectionsOfAnOlderSessionGoToTheTrash)
{
    StoreSection(s, date, 1, 3, 5);
    WriteFile(StoredPath(date, 2), "older section 2");
    WriteFile(StoredPath(date, 3), "older section 3");
    const QString folder = QFileInfo(StoredPath(date, 2)).absolutePath() + "/";
    WriteFile(folder + "1214S2TMx.han", "older handicaps");
    s.NumSections = 3;
    WriteFurtherSections(s);
    // Section 1 is not in the trash, as only the sections being written anew displace older files.
    // A handicap file follows its section even though no new one takes its place.
    EXPECT_EQ(trashed(), QStringList({"1214S2.TMx", "1214S2TMx.han", "1214S3.TMx"}));
    EXPECT_FALSE(QFile::exists(folder + "1214S2TMx.han"));
    for (int section : {2, 3}) {
        SessionState t;
        t.CurSection = section;
        ASSERT_TRUE(ReadResultsFileBytes(t, *ReadWholeFile(StoredPath(date, section)))) << section;
        EXPECT_EQ(t.NumSets, 0) << section;
    }
    // The trashed file must hold the older text; its name alone would not show that it was moved
    // before the new one was written.
    QFile older(home.path() + "/Trash/files/1214S3.TMx");
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    EXPECT_EQ(older.readAll(), QByteArray("older section 3"));
}

TEST_F(Sections, RenamingAcceptsAnotherCaseButNotAnExactDuplicate)
{
    StoreSession(s, date, 3);
    LoadSection(s, 2);
    // The comparison is case-sensitive: section 1 is called red, so Red is free for section 2 but
    // red is not.
    EXPECT_TRUE(RenameRefusal(s, 2, "Red").isEmpty());
    EXPECT_EQ(RenameRefusal(s, 2, "red"), "You have already used that name for another section");
    RenameSection(s, 2, "Red");
    // The names are stored in section 1's file, yet the session has to come back to the section it
    // was on.
    EXPECT_EQ(s.CurSection, 2);
    EXPECT_EQ(listedNames(), QStringList({"red", "Red", "green"}));
}

TEST_F(Sections, AppendingTakesTheFirstFreeNewName)
{
    StoreSession(s, date, 2);
    LoadSection(s, 1);
    // Takes the first candidate name, so that appending has to move on to New 2.
    RenameSection(s, 1, "New 1");
    EXPECT_EQ(AppendSection(s), "New 2");
    EXPECT_EQ(s.CurSection, 3);
    EXPECT_EQ(s.NumSets, 0);
    EXPECT_EQ(listedNames(), QStringList({"New 1", "blue", "New 2"}));
    EXPECT_TRUE(QFile::exists(StoredPath(date, 3)));
}

TEST_F(Sections, DeletingSectionTwoOfFourRenumbersTheLaterOnes)
{
    storeFour();
    // The handicap file drops the dot before TMx: 1214S3.TMx goes with 1214S3TMx.han.
    const QString han3 = QString(StoredPath(date, 3)).remove(".TMx") + "TMx.han";
    WriteFile(han3, "3");
    EXPECT_EQ(DeleteSection(s, 2), SectionDeleted::Deleted);
    EXPECT_EQ(app.prompter.texts(), QStringList({"The file has been deleted"}));
    EXPECT_EQ(tablesIn(2), 6);  // was section 3
    EXPECT_EQ(tablesIn(3), 7);  // was section 4
    EXPECT_FALSE(QFile::exists(StoredPath(date, 4)));
    EXPECT_FALSE(QFile::exists(StoredPath(date, 0)));
    // Names move with their sections and are not made afresh from the new numbers, so the third
    // section is still called Section 4.
    EXPECT_EQ(listedNames(), QStringList({"red", "green", "Section 4"}));
    EXPECT_EQ(*ReadWholeFile(QString(StoredPath(date, 2)).remove(".TMx") + "TMx.han"), QByteArray("3"));
    EXPECT_FALSE(QFile::exists(han3));
    EXPECT_EQ(s.CurSection, 1);
    EXPECT_EQ(s.NumSections, 3);
    // Only the deleted section and file 0 are in the trash. Sections 3 and 4 were renamed, not
    // thrown away.
    EXPECT_EQ(trashed(), QStringList({"1214S0.TMx", "1214S2.TMx"}));
}

TEST_F(Sections, AFailedRenameLeavesNamesAndFilesAsTheyWere)
{
    storeFour();
    // Section 4's file has gone meanwhile, so it cannot become section 3's.
    QFile::rename(StoredPath(date, 4), StoredPath(date, 4) + ".away");
    EXPECT_EQ(DeleteSection(s, 2), SectionDeleted::Failed);
    // Section 3 keeps its 6 tables under its own number, so a failure part way leaves no
    // half-finished renumbering.
    EXPECT_EQ(tablesIn(2), 5);
    EXPECT_EQ(tablesIn(3), 6);
    EXPECT_TRUE(QFile::exists(StoredPath(date, 0)));
    EXPECT_EQ(listedNames(), QStringList({"red", "blue", "green", "Section 4"}));
    EXPECT_TRUE(trashed().isEmpty());
}

TEST_F(Sections, DeletingDownToOneSectionWithoutAMovementLeavesNone)
{
    StoreSection(s, date, 1, 2, 4);
    // No tables means that this section has no movement yet. Once section 1 is deleted nothing
    // playable remains, so the count drops to 0 and this file goes too.
    StoreSection(s, date, 2, 2, 0);
    LoadSection(s, 1);
    EXPECT_EQ(DeleteSection(s, 1), SectionDeleted::Deleted);
    EXPECT_EQ(s.NumSections, 0);
    EXPECT_FALSE(QFile::exists(StoredPath(date, 1)));
    EXPECT_FALSE(QFile::exists(StoredPath(date, 2)));
}

TEST_F(Sections, CombiningWaitsForEveryMovementAndOneScoringMethod)
{
    StoreSection(s, date, 1, 3, 4);
    StoreSection(s, date, 2, 3, 0);
    StoreSection(s, date, 3, 3, 5);
    LoadSection(s, 3);
    CombineView v = RefreshCombineState(s);
    EXPECT_FALSE(v.enabled);
    // The total still counts the sections that are ready, 4 + 0 + 5 = 9, although section 2
    // without a movement keeps combining disabled.
    EXPECT_EQ(v.totalTables, 9);
    // Refreshing has to look at every section's file, but must return to the one that was current.
    EXPECT_EQ(s.CurSection, 3);

    StoreSection(s, date, 2, 3, 6);
    v = RefreshCombineState(s);
    EXPECT_TRUE(v.enabled);
    EXPECT_EQ(v.label, "Combine the results for all sections.\r\nOnly valid for shared or duplicated boards.");

    // Storing section 2 left the session on it, so this change makes one section one-winner while
    // the others stay two-winner.
    s.Winners = 1;
    SaveResultsFile(s);  // section 2 one-winner
    v = RefreshCombineState(s);
    EXPECT_TRUE(v.enabled);
    EXPECT_EQ(v.label, "2-winner movements will be converted to 1-winner");

    LoadSection(s, 3);
    // Differing numbers of winners can be converted, but differing scoring methods rule combining
    // out.
    s.ScoreMethod = "Butler";
    SaveResultsFile(s);
    v = RefreshCombineState(s);
    EXPECT_FALSE(v.enabled);
    EXPECT_EQ(v.label, "Cannot combine - there are different scoring methods for the sections");

    s.CurSession = 1;
    s.QualiFinal = -1;
    LoadSection(s, 1);
    s.CurSession = 2;
    StoreSection(s, date, 1, 2, 4, "Final", 2);
    StoreSection(s, date, 2, 2, 4, "Final", 2);
    // In the second session of a quali-final the range starts after section 1, the primary final.
    // With two sections that leaves only section 2, and the choice is hidden.
    v = RefreshCombineState(s);
    EXPECT_FALSE(v.visible);
    EXPECT_TRUE(v.label.startsWith("Combine sections 2 to 2."));
}

TEST_F(Sections, SizeText)
{
    ShapeSection(s, 7, "Mitchell");
    // Pair 14 is a phantom, so the seventh table is only half filled and the size reads 6 and a
    // half.
    s.Phantom = 14;
    EXPECT_EQ(SectionDescription(s), QString("6") + QChar(0xBD) + " tables\nMitchell");
    s.NumSets = 0;
    EXPECT_EQ(SectionDescription(s), "Movement not yet entered");
}

TEST_F(Sections, TheSplitTieAtTheQualifyingLine)
{
    // Pairs ranked 1..16, pair n at rank n; places given per case.
    auto rank = [&](std::initializer_list<std::pair<int, const char *>> places) {
        s.PairOrder.redim(16);
        s.PairPosition.redim(16);
        // Each call first resets all 16 positions, so that a tie from the previous case cannot
        // linger.
        for (int r = 1; r <= 16; ++r) {
            s.PairOrder(r) = r;
            s.PairPosition(r) = QString::number(r);
        }
        for (auto [r, p] : places)
            s.PairPosition(r) = p;
    };
    s.CurSession = 1;
    s.NumSessions = 2;
    s.QualiFinal = -1;
    s.CalcOK = -1;
    // The position text at rank 14 is compared with those at ranks 13 and 15. A tie between 15 and
    // 16 lies wholly below the line and does not count.
    s.FinalPairs = 14;
    rank({{14, "13="}, {15, "13="}});
    EXPECT_TRUE(SplitTieAtQualifyingLine(s));
    rank({{13, "13="}, {14, "13="}});
    EXPECT_TRUE(SplitTieAtQualifyingLine(s));
    rank({{15, "15="}, {16, "15="}});
    EXPECT_FALSE(SplitTieAtQualifyingLine(s));
    // Fewer than two qualifiers: no line to split.
    s.FinalPairs = 1;
    rank({{1, "1="}, {2, "1="}});
    EXPECT_FALSE(SplitTieAtQualifyingLine(s));
    // The last ranked pair qualifying: only the pair above is compared.
    s.FinalPairs = 16;
    rank({{15, "15="}, {16, "15="}});
    EXPECT_TRUE(SplitTieAtQualifyingLine(s));
    s.QualiFinal = 0;
    EXPECT_FALSE(SplitTieAtQualifyingLine(s));
    // A one-session event keeps no quali-final another event left behind.
    s.QualiFinal = -1;
    s.NumSessions = 1;
    EXPECT_FALSE(SplitTieAtQualifyingLine(s));
}

// The first session's pairs against a final's size, by the rule the second
// session's set-up applies (TablesLeft): told exactly when a secondary final
// of 2 tables cannot be set up, and the number it names is the fewest pairs
// that can.
TEST(QualiFinalShortfall, ToldExactlyWhenTheSecondSessionCannotBeSetUp)
{
    // A final of 6 pairs takes 3 tables. 8 pairs fill 4 and leave 1, which is too few; 9 pairs
    // need 5, counting the half table as whole, and leave the 2 required.
    EXPECT_EQ(QualiFinalShortfall(8, 6), "Session 1 has 8 pairs: a final of 6 pairs and a secondary final of at "
                                         "least 2 tables need 9 or more");
    EXPECT_EQ(QualiFinalShortfall(9, 6), "");
    EXPECT_EQ(QualiFinalShortfall(11, 8), "");
    EXPECT_EQ(QualiFinalShortfall(13, 10), "");
    for (int finalPairs = 2; finalPairs <= 30; ++finalPairs)
        for (int pairs = 4; pairs <= 70; ++pairs) {
            const QString told = QualiFinalShortfall(pairs, finalPairs);
            // An odd final is rounded up to whole tables, so 7 pairs take (7 + 1) / 2 = 4.
            const bool settable = TablesLeft(pairs, (finalPairs + 1) / 2) >= 2;
            ASSERT_EQ(told.isEmpty(), settable) << pairs << " pairs, final " << finalPairs;
            if (settable)
                continue;
            static const QRegularExpression need("need (\\d+) or more$");
            // The number is taken from the message itself. It is the fewest only if that many
            // pairs pass and one pair less is refused.
            const int fewest = need.match(told).captured(1).toInt();
            EXPECT_TRUE(QualiFinalShortfall(fewest, finalPairs).isEmpty()) << told.toStdString();
            EXPECT_FALSE(QualiFinalShortfall(fewest - 1, finalPairs).isEmpty()) << told.toStdString();
        }
}

TEST_F(Sections, DeletingSectionOneMakesTheSecondTheFirst)
{
    for (int c = 1; c <= 3; ++c)
        StoreSection(s, date, c, 3, 3 + c);
    LoadSection(s, 1);
    EXPECT_EQ(DeleteSection(s, 1), SectionDeleted::Deleted);
    EXPECT_EQ(tablesIn(1), 5);
    EXPECT_EQ(tablesIn(2), 6);
    // The file that held the names is the one deleted, so the remaining names have to be written
    // to the file that becomes section 1.
    EXPECT_EQ(listedNames(), QStringList({"blue", "green"}));
    EXPECT_EQ(s.CurSection, 1);
}

}  // namespace
