// The records of the Ecats upload details and web page options windows, and
// the rules they check, kept for the program's run.
#pragma once

#include <QDate>
#include <QString>
#include <array>

struct FormRecords {
    // Slots 0..12 the boxes, 13 and 14 the club text kept for a simultaneous
    // event and for an Ecats bridge club, 15 the kind ("sim" or "club").
    std::array<QString, 16> EcatsDetails{};
    std::array<QString, 6> WebInfo{};
    std::array<int, 4> WebInclude{};  // 0 unticked, 1 ticked; slot 0 unused
};
FormRecords &TheFormRecords();

// The Ecats slots that must be filled (0, 3, 5, 8 and 10).
bool EcatsCompulsory(int slot);
// "" when the event date is acceptable; else the message to show: not a date,
// or not between 30 days before today and today.
QString EcatsDateProblem(const QString &text, const QDate &today);
