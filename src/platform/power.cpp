// Mains and battery status from the kernel's power-supply classes.
#include "platform/power.h"

#include "core/appcontext.h"

#include <QDir>
#include <QFile>

// Kernel values end in a newline, hence the trim. A file that cannot be opened gives an empty
// string, which matches no type and does not parse as a number.
static QString readValue(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll()).trimmed();
}

// Goes through the supplies once, gathering flags, and decides on mains only at the end, so the
// order of the entries does not affect that answer.
PowerStatus Power::status() const
{
    PowerStatus s;
    bool sawMains = false, mainsOnline = false, discharging = false;
    QDir dir(root_);
    for (const QString &name : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString base = root_ + "/" + name + "/";
        const QString type = readValue(base + "type");
        if (type.compare(QLatin1String("Mains"), Qt::CaseInsensitive) == 0) {
            sawMains = true;
            if (readValue(base + "online") == QLatin1String("1"))
                mainsOnline = true;
        } else if (type.compare(QLatin1String("Battery"), Qt::CaseInsensitive) == 0) {
            // Peripherals (a mouse's battery) do not power the computer.
            if (readValue(base + "scope").compare(QLatin1String("Device"), Qt::CaseInsensitive) == 0)
                continue;
            bool ok = false;
            int pct = readValue(base + "capacity").toInt(&ok);
            // 255 also marks "not set yet", so the first battery with a valid charge wins: 80
            // followed by 40 gives 80.
            if (ok && pct >= 0 && pct <= 100 && s.batteryPercent == 255)
                s.batteryPercent = pct;
            if (readValue(base + "status").compare(QLatin1String("Discharging"), Qt::CaseInsensitive) == 0)
                discharging = true;
        }
    }
    // One adapter online is enough among several. With no adapter listed, a discharging battery
    // implies Offline; otherwise the state stays Unknown.
    if (sawMains)
        s.mains = mainsOnline ? PowerStatus::Mains::Online : PowerStatus::Mains::Offline;
    else if (discharging)
        s.mains = PowerStatus::Mains::Offline;
    return s;
}

Power &ThePower()
{
    static Power real;
    return App().power ? *App().power : real;
}
