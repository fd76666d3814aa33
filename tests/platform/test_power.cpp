// Mains and battery status read from a power-supply tree.
#include "platform/power.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Builds small power-supply trees in temporary folders and checks the mains state and battery
// percentage that Power reads from them. put() writes one value to root/supply/file and ends it
// with a newline, so the reader has to accept values with a line end. A failed ASSERT returns from
// put() alone, and the calling test goes on.
static void put(const QString &root, const QString &supply, const QString &file, const QString &value)
{
    QDir().mkpath(root + "/" + supply);
    QFile f(root + "/" + supply + "/" + file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(value.toLatin1() + "\n");
}

// With no mains entry, a system battery that is discharging is enough to give Offline.
TEST(Power, ReadsMainsAndBattery)
{
    struct Case {
        const char *name;
        QList<QStringList> files;  // supply, file, value
        PowerStatus::Mains mains;
        // 255 is expected where no battery counts, either because there is none or because its
        // scope is Device.
        int percent;
    } cases[] = {
        {"desktop without supplies", {}, PowerStatus::Mains::Unknown, 255},
        {"laptop on mains", {{"AC", "type", "Mains"}, {"AC", "online", "1"}, {"BAT0", "type", "Battery"},
                             {"BAT0", "capacity", "80"}}, PowerStatus::Mains::Online, 80},
        {"laptop on battery", {{"AC", "type", "Mains"}, {"AC", "online", "0"}, {"BAT0", "type", "Battery"},
                               {"BAT0", "capacity", "100"}}, PowerStatus::Mains::Offline, 100},
        {"no mains entry, discharging", {{"BAT1", "type", "Battery"}, {"BAT1", "status", "Discharging"},
                                         {"BAT1", "capacity", "42"}}, PowerStatus::Mains::Offline, 42},
        {"a mouse's battery does not count", {{"hid", "type", "Battery"}, {"hid", "scope", "Device"},
                                              {"hid", "status", "Discharging"}, {"hid", "capacity", "5"}},
         PowerStatus::Mains::Unknown, 255},
    };
    for (const auto &c : cases) {
        // A new folder for each case keeps the supplies of one case out of the next.
        QTemporaryDir dir;
        for (const auto &f : c.files)
            put(dir.path(), f[0], f[1], f[2]);
        PowerStatus s = Power(dir.path()).status();
        EXPECT_EQ(s.mains, c.mains) << c.name;
        EXPECT_EQ(s.batteryPercent, c.percent) << c.name;
    }
}
