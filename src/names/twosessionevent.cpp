// The two-session window's options and its list of session 2's files.
#include "names/twosessionevent.h"

#include "core/appcontext.h"
#include "core/textutil.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

// Loads a session's results file, changes the fields the window governs and writes the file back,
// so everything else in it survives. The order matters: the section and session numbers are set
// before the file name is built from them, and the options are assigned only after loading.
// FinalPairsValue vets the typed count for that step. Session2Files works from the session date
// alone, matching file names in that year's folder.
void StoreEventSettings(SessionState &s, const EventOptions &o)
{
    s.CurSection = 1;
    s.CurSession = 1;
    BuildResultsFileName(s);
    if (!QFileInfo::exists(ResultsFilePath(s)))
        return;
    if (!LoadResultsFile(s))
        return;  // reported; a half-read file is not written back
    s.QualiFinal = o.qualiFinal ? -1 : 0;
    // A refused count leaves the FinalPairs just read from the file.
    if (auto n = FinalPairsValue(o.finalPairs))
        s.FinalPairs = *n;
    s.ShowMPs = o.showMPs ? -1 : 0;
    s.MPScale = o.scaleIndex + 1;
    s.Stratified = o.stratified ? -1 : 0;
    s.QFTables = o.qfIndex < 0 ? 0 : o.qfIndex;
    if (!o.chargeItem.isEmpty())
        s.ChargeCode = o.chargeItem.left(2);
    SaveResultsFile(s);
}

std::optional<int> FinalPairsValue(const QString &text)
{
    const double n = Val(text);
    // The range is tested before rounding, so 5.6 is refused although it would round to 6.
    if (n < 6 || n > 40)
        return std::nullopt;
    return int(std::lround(n));
}

QStringList Session2Files(const SessionState &s, QString *folder)
{
    const QString year = s.SessionDate.toString(QStringLiteral("yyyy"));
    const QString dir = App().resFolder + year + QLatin1Char('/');
    if (folder)
        *folder = dir;
    const QString day = s.SessionDate.toString(QStringLiteral("MMdd"));
    // <mmdd>S<section>.TW2 and its lock file <mmdd>S<section>enc.TW2.
    const QRegularExpression results(QStringLiteral("^") + day + QStringLiteral("S\\d+(enc)?\\.TW2$"),
                                     QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    const QStringList all = QDir(dir).entryList(QDir::Files, QDir::Name);
    for (const QString &name : all)
        if (results.match(name).hasMatch())
            names << name;
    // The terminals database: section 1's stem, session 2's extension, ".bws".
    const QString bws = day + QStringLiteral("S1TW2.bws");
    // Added after the sorted matches, and only when it exists.
    if (QFileInfo::exists(dir + bws))
        names << bws;
    return names;
}
