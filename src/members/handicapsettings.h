// The settings of the handicap calculation from past sessions (section
// "handicap" of the settings store), the checks of the typed values and the
// rounding example the settings dialog shows.
#pragma once

#include <QString>
#include <array>

struct HandiSettings {
    std::array<QString, 2> HandiDateRange;   // start and end date, as typed
    std::array<double, 2> HandiRange{-5, 5}; // lowest and highest handicap
    double HandiRound = 0.1;
    double HandiMinCount = 5;
    double HandiFactor = 1;
    int HandiBy = 0;        // 0 individuals, 1 pairs
    int HandiMembOnly = 0;  // -1 only paid-up members
    int HandiDNQ = 0;       // -1 members without a new handicap become -50
    // HandiSessions(time 1 afternoon / 2 evening, weekday 1 Sunday .. 7 Saturday).
    bool HandiSessions[3][8] = {};
};

// GetHandiSettings / SaveHandiSettings: the ten keys, in their order, saved
// in one write of the settings file: all of them, or (false, the failure
// told once) none.
HandiSettings GetHandiSettings();
bool SaveHandiSettings(const HandiSettings &h);

// The boxes of the settings dialog whose typed value is checked.
enum class HandiBox { Count, Factor, Range0, Range1, Round };
// "" when the text passes (and *value takes it), else the message to show.
QString CheckHandiBox(HandiBox box, const QString &text, double *value);
// EGUpdate: 5.6789 rounded to the unit, with two decimals ("5.70").
QString RoundingExample(double unit);
// The date of a date box, as the club types it; invalid when it is none.
class QDate;
QDate HandiDate(const QString &text);
