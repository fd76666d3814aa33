/*
 * Gets stored sections' paths from BuildResultsFileName, so they follow the same naming rule as
 * the session's own files.
 */
#include "setup/sectionpaths.h"

#include "engine/resultsfile.h"
#include "engine/sessionstate.h"

namespace {

void StemAndExtension(int session, int section, const QDate &date, QString &stem, QString &ext)
{
    // A throwaway state carries the numbers, leaving the caller's session untouched.
    SessionState probe;
    probe.CurSession = session;
    probe.CurSection = section;
    BuildResultsFileName(probe, stem, ext, date);
}

}  // namespace

QString SectionResultsPath(int session, int section, const QDate &date)
{
    QString stem, ext;
    StemAndExtension(session, section, date, stem, ext);
    return stem + QLatin1Char('.') + ext;
}

QString SectionSidePath(int session, int section, const QDate &date, const QString &suffix)
{
    QString stem, ext;
    StemAndExtension(session, section, date, stem, ext);
    // No dot is added here, so the suffix must bring its own.
    return stem + ext + suffix;
}
