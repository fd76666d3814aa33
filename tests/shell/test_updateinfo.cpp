// The update information file: the offered version and its notes.
#include "shell/updateinfo.h"

#include <gtest/gtest.h>

#include <limits>

TEST(UpdateInformation, VersionAndNotes)
{
    const UpdateInformation u = ReadUpdateInformation("\"3\",\"2\",\"1\"\r\n\"New scoring\"\r\n\"More\"\r\n");
    EXPECT_TRUE(u.found);
    EXPECT_EQ(u.parts, QStringList({"3", "2", "1"}));
    EXPECT_EQ(u.version, QList<int>({3, 2, 1}));
    EXPECT_EQ(u.notes, "\r\nNew scoring\r\nMore");
    EXPECT_FALSE(ReadUpdateInformation(QByteArray()).found);
}

// A damaged file with a part far beyond any whole number: read as the
// largest, never as an overflow.
TEST(UpdateInformation, HugePartsAreBounded)
{
    const UpdateInformation u = ReadUpdateInformation("1e30,-1e30,99999999999\r\n");
    EXPECT_TRUE(u.found);
    EXPECT_EQ(u.version, QList<int>({std::numeric_limits<int>::max(), -std::numeric_limits<int>::max(),
                                     std::numeric_limits<int>::max()}));
}
