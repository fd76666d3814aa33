// The two-session window's options of the event and its delete step: where
// each option is kept, the check of the pairs in the final, and the list of
// session 2's files.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class SessionState;

// What the window's controls hold when the options are stored.
struct EventOptions {
    bool qualiFinal = false;
    QString finalPairs;     // txtnpairs
    bool showMPs = false;   // chkBlack
    int scaleIndex = 0;     // cmbScale's position
    bool stratified = false;
    int qfIndex = 0;        // cmbQF's position (-1 none)
    QString chargeItem;     // cmbP2PChargeRates' text
};

// Session 1's first results file is read, the options taken into the
// session and the file saved again. Without that file nothing is taken.
// Leaves CurSession 1, CurSection 1.
void StoreEventSettings(SessionState &s, const EventOptions &o);

// The pairs in the final as typed: the number (rounded) when it lies from 6
// to 40; otherwise nullopt ("abc" counts as 0).
std::optional<int> FinalPairsValue(const QString &text);

// Session 2's files of the event's date in its year folder (results files of
// every section, the combined one included, their lock files and the
// terminals database), by name without folder, sorted; `folder` gets the folder.
QStringList Session2Files(const SessionState &s, QString *folder);
