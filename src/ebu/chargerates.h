// The pay-to-play charge rates read from the EBU's "p2pchargerates.xml", the
// one-row default used without it, and the lists a session window offers for
// an event category: master-point scale, charge rate and qualifying tables.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class SessionState;

struct ChargeRate {
    QString code;
    QString shortName;
    QString description;
    QString allowed;  // a rate with an empty allowed text is not offered
};

struct ChargeRatesTable {
    QList<ChargeRate> ChargeRates{ChargeRate()};  // rows 1..ChargeRateCount; row 0 empty
    int ChargeRateCount = 0;
    bool DefaultOnly = false;  // the one-row default, offered whatever its allowed text
    QStringList ChargeRateList;  // the description shown for each line of the rate list
};
ChargeRatesTable &TheChargeRates();

// Reads the rates at start-up; the one-row default when the file is missing
// or cannot be read.
void LoadChargeRates();
// False when the file is not present or cannot be read (a message then).
bool ReadChargeRatesFile();

// What a session window's three lists hold for the event category.
struct P2PCombos {
    int scaleIndex = -1;        // line of cmbScale (MPScale - 1)
    QStringList rateLines;      // "code : short name"
    int rateIndex = -1;         // the selected line; -1 for none
    QStringList qfLines;        // "unused", "1" .. "100"
    int qfIndex = 0;
};
// The rows of the rate list (1..ChargeRateCount) a session window offers,
// in the file's order: those the file allows, or the one-row default.
QList<int> OfferedChargeRates();

// The event categories 0 Club, 1 County, 2 NAL, 3 EBU: their default
// master-point scale and charge code.
int DefaultScaleFor(int userType);
QString DefaultChargeCodeFor(int userType);
// Works out the lists for `userType`; with `reset` the scale goes back to the
// category's default. Sets MPScale and ChargeCode of the session as the
// window's lists will show them, and ChargeRateList.
P2PCombos BuildP2PCombos(bool reset, int userType, SessionState &s);

// True when the club's EBU name and number are set; otherwise says that
// `action` cannot be done until they are.
bool CheckClubDetails(const QString &action);
