// The movement list, the club-default line, "Make default" and favourites.
#include "setup/movementlist.h"
#include "setupfixture.h"
#include "core/codec.h"
#include "core/scoretables.h"
#include "core/safefile.h"

#include <QRegularExpression>

// Checks the text form of the movement list and the settings kept on disk beside it. An entry is
// one string, the description in the first 80 characters and the file name after them, so building
// a list and finding an entry's file both depend on that fixed width. The default movement and the
// favourites are checked through real files in the data folder.
class MovementList : public SetupTest {};

TEST_F(MovementList, EntriesArePaddedSortedAndOnlyMovementFiles)
{
    addMovement("list/mitch8.ct2");
    addMovement("list/howell7.ct1");
    addMovement("list/readme.txt");
    const QStringList list = BuildMovementList(s);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0], QString("Howell - 7 sets of boards").leftJustified(80) + "howell7.ct1");
    EXPECT_EQ(list[1], QString("Mitchell - 8 sets of boards").leftJustified(80) + "mitch8.ct2");
    EXPECT_EQ(MovementEntryFile(list[0]), "howell7.ct1");
}

// The shipped movements list each kind in table order (3 to 15 tables), as
// their descriptions sort; the half-table forms come beside their tables.
TEST_F(MovementList, ShippedMovementsListInTableOrder)
{
    app.seed("movement");
    const QStringList list = BuildMovementList(s);
    for (const QString &kind : {QString("Mitchell"), QString("Howell"), QString("Teams")}) {
        double last = 0;
        // Counts the entries of this kind, so that the order check cannot pass merely because
        // nothing matched.
        int count = 0;
        for (const QString &entry : list) {
            if (!entry.startsWith(kind))
                continue;
            // The tables (or teams) as written: digits and a half sign.
            const QString desc = entry.left(80).trimmed();
            const qsizetype start = desc.indexOf(QRegularExpression("[0-9]"));
            const qsizetype end = desc.indexOf(' ', start);
            // The half sign stands directly after the digits, so the cut at the next space keeps
            // it: 7 with a half sign is chopped to 7 and becomes 7.5.
            QString count_ = desc.mid(start, end - start);
            const double tables = count_.endsWith(QChar(0xBD)) ? count_.chopped(1).toInt() + 0.5 : count_.toInt();
            EXPECT_GE(tables, last) << desc.toStdString();
            last = tables;
            ++count;
        }
        EXPECT_GT(count, 5) << kind.toStdString();
    }
}

TEST_F(MovementList, LongDescriptionIsCutSoTheFileNameStartsAt81)
{
    addMovement("long.ct");
    const QStringList list = BuildMovementList(s);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].size(), 80 + 7);
    EXPECT_EQ(list[0].left(80), QString(80, 'A'));
    EXPECT_EQ(MovementEntryFile(list[0]), "long.ct");
}

TEST_F(MovementList, ClubDefaultLine)
{
    // The entry is padded and ends in a file name, yet it is compared with the default by its
    // description alone. When the two are equal there is nothing to change and the button is
    // disabled.
    const QString entry = MovementListEntry("Mitchell", 7, "m.ct");
    bool enabled = false;
    EXPECT_EQ(DefaultClubLine(entry, "none", &enabled),
              "To make this movement the default club movement click on MAKE DEFAULT");
    EXPECT_TRUE(enabled);
    EXPECT_EQ(DefaultClubLine(entry, "Mitchell", &enabled), "Mitchell is the default club movement");
    EXPECT_FALSE(enabled);
    EXPECT_EQ(MakeDefaultQuestion("none", "Mitchell"),
              "Do you wish to change the standard club movement\nfrom: none\nto:   Mitchell");
}

TEST_F(MovementList, RecordDefaultStoresTheSlotAndTheIniLine)
{
    SetDefaultMovements();
    // The slot is the number of pairs: 7 full tables make 14.
    s.NumTables = 7;
    s.HalfTable = 0;
    EXPECT_TRUE(RecordDefaultMovement(s, "mitch7.ct"));
    EXPECT_EQ(DefaultMovement()[14], "mitch7.ct");
    const auto bytes = ReadWholeFile(app.dataFolder() + "/talvidor.ini");
    ASSERT_TRUE(bytes.has_value());
    const QStringList lines = DecodeText(*bytes).split("\r\n");
    // Line 1 the name, line 2 "4,52", then 4 pairs, 5 pairs, ...: 14 pairs is line 13.
    ASSERT_GT(lines.size(), 13);
    EXPECT_EQ(lines[1], "4,52");
    // Counting from 0, the line index is the pairs less 2, so 14 pairs are at index 12. The name
    // is stored in quotes.
    EXPECT_EQ(lines[12], "\"mitch7.ct\"");
}

TEST_F(MovementList, FavouritesFile)
{
    const QString path = app.dataFolder() + "/favours.dat";
    // A missing favourites file reads as an empty list, not as an error.
    EXPECT_TRUE(ReadFavouritesFile(path).isEmpty());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("MITCH.114\r\n   HOWELLF.110\r\n");
    // Closing writes out the buffered text before LoadFavourites opens the file. The leading
    // spaces are dropped, and the final line break adds no empty entry.
    f.close();
    LoadFavourites();
    EXPECT_EQ(Favourites(), (QStringList{"MITCH.114", "HOWELLF.110"}));
}
