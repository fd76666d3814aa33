// Whether the computer runs on mains power, and how full its battery is, read
// from /sys/class/power_supply.
#pragma once

#include <QString>

struct PowerStatus {
    enum class Mains { Offline, Online, Unknown };
    Mains mains = Mains::Unknown;
    int batteryPercent = 255;  // 255: no battery, or its charge is not known
};

class Power {
public:
    explicit Power(QString root = QStringLiteral("/sys/class/power_supply")) : root_(std::move(root)) {}
    virtual ~Power() = default;
    virtual PowerStatus status() const;

private:
    QString root_;
};

// The service in force: App().power, or the real status.
Power &ThePower();

// A stand-in that gives the status the test sets.
class FixedPower : public Power {
public:
    explicit FixedPower(PowerStatus s = {}) : value(s) {}
    PowerStatus status() const override { return value; }
    PowerStatus value;
};
