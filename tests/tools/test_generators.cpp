// The generators of the shipped files on a full disk: the files they would
// replace stay as they were and the exit status says the run failed.
#include "core/safefile.h"
#include "filesizelimit.h"
#include "testapp.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(Generators, AFullDiskLeavesTheOldFilesAndFails)
{
    TestApp app;
    const QString scores = app.dataFolder() + "/scores.csv";
    const QString movement = app.dataFolder() + "/movement/HOWELL04.CTH";
    QDir().mkpath(app.dataFolder() + "/movement/help");
    ASSERT_TRUE(SaveFileSafely(scores, QByteArray(300, 's')).ok);
    ASSERT_TRUE(SaveFileSafely(movement, QByteArray(300, 'm')).ok);
    const struct {
        const char *tool;
        QString argument;
        QString kept;
    } cases[] = {
        {"gen-scores", scores, scores},
        {"gen-movements", app.dataFolder(), movement},
    };
    for (const auto &c : cases) {
        const QByteArray before = ReadWholeFile(c.kept).value_or("");
        const LimitedRun run =
            RunProgramWithFileSizeLimit(QString(TALVIDOR_BIN_DIR) + "/" + c.tool, {c.argument}, 64);
        EXPECT_EQ(run.exitCode, 1) << c.tool << "\n" << run.errors.toStdString();
        EXPECT_TRUE(ReadWholeFile(c.kept).value_or("") == before) << c.tool << ": the old file was changed";
    }
}
