/*
 * Keeps one shared table of charge rates, filled from an XML file or, failing that, with a single
 * built-in rate, and derives from it the choices and selections offered to the user. Table rows
 * count from 1, with an empty rate in slot 0. The functions that list rates read the table as it
 * stands and do not load it, so loading comes first. Default scales and codes depend on a user
 * type from 0 to 3.
 */
#include "ebu/chargerates.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/settingsstore.h"
#include "ebu/ebufiles.h"
#include "engine/sessionstate.h"

#include <QFile>
#include <QXmlStreamReader>

ChargeRatesTable &TheChargeRates()
{
    static ChargeRatesTable table;
    return table;
}

void LoadChargeRates()
{
    // The built-in row replaces the whole table whenever the file cannot be used, so rates from an
    // earlier load do not linger.
    if (ReadChargeRatesFile())
        return;
    auto &t = TheChargeRates();
    t.ChargeRates = {ChargeRate(),
                     {QStringLiteral("10"), QStringLiteral("Normal UMS Session"),
                      QStringLiteral("Normal UMS club session charged at the standard EBU rate for the date it "
                                     "was played, plus any county charges."),
                      QString()}};
    t.ChargeRateCount = 1;
    t.DefaultOnly = true;
}

bool ReadChargeRatesFile()
{
    const auto &rec = TheEbuFiles().EBUFiles[3];
    // A file not found is reported only by the return value; one that fails to open or parse also
    // brings up a message.
    if (!rec.Found)
        return false;
    QFile file(rec.LocalPath);
    // Rates collect in a local list, so a failure halfway leaves the shared table untouched.
    QList<ChargeRate> rates{ChargeRate()};
    QString error;
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
    } else {
        // Every "rate" element at any depth, in document order.
        QXmlStreamReader xml(&file);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("rate"))
                continue;
            ChargeRate r;
            const auto attributes = xml.attributes();
            for (const auto &a : attributes) {
                if (a.name() == QLatin1String("code"))
                    r.code = a.value().toString();
                else if (a.name() == QLatin1String("short"))
                    r.shortName = a.value().toString();
                else if (a.name() == QLatin1String("allowed"))
                    r.allowed = a.value().toString();
            }
            // This moves the reader on to the closing tag, so the attributes have to be taken
            // before it. Text inside child elements is included; without that option a nested
            // element would be an error.
            r.description = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            // A rate lacking its code or short name is dropped.
            if (!r.code.isEmpty() && !r.shortName.isEmpty())
                rates << r;
        }
        // A document that is not well formed is a failure, not an empty list.
        if (xml.hasError())
            error = xml.errorString();
    }
    if (!error.isEmpty()) {
        App().prompter->message("Cannot read the UMS charges file " + rec.LocalPath +
                                "\r\nOnly the 2 standard options will be offered.");
        return false;
    }
    auto &t = TheChargeRates();
    t.ChargeRates = rates;
    // Slot 0 is not counted: three rates make a list of four and a count of 3.
    t.ChargeRateCount = int(rates.size()) - 1;
    t.DefaultOnly = false;
    return true;
}

// A rate the file does not allow is never offered; the one-row default is.
static bool rateOffered(const ChargeRatesTable &t, int row)
{
    // The built-in row has no "allowed" text, so DefaultOnly is what lets it through.
    return !t.ChargeRates[row].allowed.isEmpty() || t.DefaultOnly;
}

QList<int> OfferedChargeRates()
{
    const auto &t = TheChargeRates();
    QList<int> rows;
    for (int i = 1; i <= t.ChargeRateCount && i < t.ChargeRates.size(); ++i)
        if (rateOffered(t, i))
            rows << i;
    return rows;
}

int DefaultScaleFor(int userType)
{
    static const int scales[4] = {1, 3, 5, 10};
    // A user type outside 0 to 3 gives 0, which BuildP2PCombos() takes as no default.
    return userType >= 0 && userType <= 3 ? scales[userType] : 0;
}

QString DefaultChargeCodeFor(int userType)
{
    static const char *const codes[4] = {"10", "20", "70", "99"};
    return userType >= 0 && userType <= 3 ? QString::fromLatin1(codes[userType]) : QString();
}

// Besides returning the combo contents, this writes to the session, filling in an unset scale or
// an empty charge code, and rebuilds the shared list of descriptions.
P2PCombos BuildP2PCombos(bool reset, int userType, SessionState &s)
{
    P2PCombos c;
    QString code = reset ? DefaultChargeCodeFor(userType) : s.ChargeCode;
    // On a reset, or with no scale set yet, scale and code are chosen together: user type 2 gives
    // scale 5, hence scaleIndex 4, and code "70".
    if ((reset || s.MPScale == 0) && DefaultScaleFor(userType) > 0) {
        s.MPScale = DefaultScaleFor(userType);
        code = DefaultChargeCodeFor(userType);
    }
    c.scaleIndex = s.MPScale - 1;
    if (s.ChargeCode.isEmpty())
        s.ChargeCode = QStringLiteral("10");

    auto &t = TheChargeRates();
    t.ChargeRateList = QStringList(t.ChargeRateCount + 1);
    for (int i = 1; i <= t.ChargeRateCount && i < t.ChargeRates.size(); ++i) {
        const ChargeRate &r = t.ChargeRates[i];
        if (rateOffered(t, i)) {
            // Descriptions are stored by combo line, not table row: if row 1 is not offered and
            // row 2 is, row 2's text goes to slot 0. The slot is the line count before appending,
            // so this must precede the next statement.
            t.ChargeRateList[c.rateLines.size()] = r.description;
            c.rateLines << r.code + " : " + r.shortName;
        }
        if (r.code == code && !c.rateLines.isEmpty())
            c.rateIndex = int(c.rateLines.size()) - 1;
    }
    c.qfLines << QStringLiteral("unused");
    for (int n = 1; n <= 100; ++n)
        c.qfLines << QString::number(n);
    c.qfIndex = 0;
    return c;
}

bool CheckClubDetails(const QString &action)
{
    // Both details are needed: a club name, and a P2PClub entry of at least three characters.
    if (!Options().P2PClubName.isEmpty() && Options().P2PClub.size() > 2)
        return true;
    // The caller's action opens the sentence, so it should be worded to run on into "until club
    // details are entered".
    App().prompter->message(action + " until club details are entered\r\n\r\nPlease use the Options menu from "
                                     "the opening screen");
    return false;
}
