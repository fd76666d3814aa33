#include "setup/sections.h"

#include "core/appcontext.h"
#include "core/errorreport.h"
#include "core/prompter.h"
#include "core/safefile.h"
#include "core/scoretables.h"
#include "core/textutil.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "setup/oldsessions.h"
#include "setup/sectionpaths.h"
#include "setup/trashedfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <algorithm>

namespace {

const QString kPlace = QStringLiteral("frmMultSect");

void Tell(const QString &text)
{
    if (App().prompter)
        App().prompter->message(text, Buttons::OK);
}

QString ResultsPathOf(const SessionState &s, int section)
{
    return SectionResultsPath(s.CurSession, section, s.SessionDate);
}

// The handicap file beside a section's results file: <stem><ext>.han.
QString HandicapPathOf(const SessionState &s, int section)
{
    return SectionSidePath(s.CurSession, section, s.SessionDate, QStringLiteral(".han"));
}

// Files of a section being deleted that the trash cannot take and that the
// director agreed to delete for good. Until the later sections have taken
// their new numbers they only move aside, under a name no session file has,
// so that a renumbering that fails can still put them back.
class DeletedOutright {
public:
    bool setAside(const QString &path, QString *error)
    {
        QString aside = path + QStringLiteral(".deleting");
        for (int k = 1; QFileInfo::exists(aside); ++k)
            aside = path + QStringLiteral(".deleting") + QString::number(k);
        QFile file(path);
        if (!file.rename(aside)) {
            *error = file.errorString();
            return false;
        }
        moved_.append({path, aside});
        return true;
    }
    void putBack()
    {
        for (auto it = moved_.rbegin(); it != moved_.rend(); ++it)
            QFile::rename(it->second, it->first);
        moved_.clear();
    }
    void finish()
    {
        for (const auto &m : moved_)
            DeleteOutright(m.second);
        moved_.clear();
    }

private:
    QList<QPair<QString, QString>> moved_;  // where each was, where it lies aside
};

enum class Removal {
    Gone,    // in the trash, or set aside to be deleted for good
    Kept,    // the trash cannot take it and the director keeps it
    Failed   // it would not go; the system's reason in *error
};

// Sends a file of the section being deleted to the trash or, when the trash
// cannot take it and the director agrees, sets it aside to be deleted for
// good.
Removal Remove(const QString &path, QList<TrashedFile> &trashed, DeletedOutright &outright, QString *error)
{
    if (Trash(path, trashed, error))
        return Removal::Gone;
    if (!TrashCannotTake(path))
        return Removal::Failed;
    if (!AskDeleteOutright(path, *error))
        return Removal::Kept;
    return outright.setAside(path, error) ? Removal::Gone : Removal::Failed;
}

QColor StandardSectionColour(int section)
{
    switch (section) {
    case 1: return QColor(255, 0, 0);
    case 2: return QColor(0, 0, 128);
    case 3: return QColor(0, 128, 0);
    default: return QColor();
    }
}

// The leading number of a place such as "13=".
int PlaceNumber(const QString &position)
{
    int n = 0;
    bool any = false;
    for (QChar c : position.trimmed()) {
        if (!c.isDigit())
            break;
        n = n * 10 + c.digitValue();
        any = true;
    }
    return any ? n : -1;
}

}  // namespace

void SetDefaultSectionNames(SessionState &s)
{
    static const char *names[] = {"red", "blue", "green"};
    for (int i = 1; i <= kMaxSections; ++i) {
        if (i <= 3) {
            s.SectionName[i] = QString::fromLatin1(names[i - 1]);
            s.SectionColour[i] = StandardSectionColour(i);
        } else {
            s.SectionName[i] = QStringLiteral("Section ") + QString::number(i);
        }
    }
}

int SmallestSectionCount(const SessionState &s)
{
    return s.CurSession == 2 && s.QualiFinal ? 2 : 1;
}

SectionCount CheckSectionCount(const QString &typed, int smallest)
{
    SectionCount c;
    const double n = RoundHalfEven(Val(typed));
    if (n < smallest || n > kMaxSections) {
        c.message = QStringLiteral("The number of sections must be between ") + QString::number(smallest) +
                    QStringLiteral(" and ") + QStringLiteral("26");
        return c;
    }
    c.ok = true;
    c.value = static_cast<int>(n);
    return c;
}

QString SectionOneNotice(const SessionState &s)
{
    if (s.NumSections <= 1)
        return {};
    QString text = QStringLiteral("You will now be asked to set up details for section 1");
    if (s.CurSession == 2 && s.QualiFinal)
        text += QStringLiteral("\r\n\r\nThis section MUST be the Primary Final");
    return text;
}

bool WriteFurtherSections(SessionState &s)
{
    // Where the new sections' files go, an older session's files of the date
    // (the further sections' results and handicaps, the combined results)
    // have gone with the overwrite of section 1. Anything still there goes to
    // the trash first; a file the director keeps is never written over, and
    // then no section is written at all.
    QStringList inTheWay;
    for (int k = 2; k <= s.NumSections; ++k)
        inTheWay << ResultsPathOf(s, k) << HandicapPathOf(s, k);
    inTheWay << ResultsPathOf(s, 0);
    QStringList there;
    for (const QString &path : inTheWay)
        if (QFileInfo::exists(path))
            there << path;
    QList<TrashedFile> trashed;
    QStringList outright;
    QString kept = TrashAllOrNone(there, trashed, outright);
    if (kept.isEmpty()) {
        for (const QString &path : outright) {
            if (!DeleteOutright(path)) {  // it says why
                Untrash(trashed);
                kept = path;
                break;
            }
        }
    }
    if (!kept.isEmpty()) {
        Tell(QStringLiteral("The file ") + kept + QStringLiteral(" has been kept, so ") +
             (s.NumSections == 2 ? QStringLiteral("section 2 has")
                                 : QStringLiteral("sections 2 to ") + QString::number(s.NumSections) +
                                       QStringLiteral(" have")) +
             QStringLiteral(" not been set up") + LineFeed +
             QStringLiteral("Please move the file elsewhere and press Next > again"));
        return false;
    }

    s.DateKnown = -1;
    for (int k = 2; k <= s.NumSections; ++k) {
        // Nothing of section 1, which was set up just now, goes into them.
        s.CurSection = k;
        s.StartAfresh(Afresh::Section);
        BuildResultsFileName(s);
        SaveResultsFile(s);
    }
    s.CurSection = 1;
    return true;
}

QString SectionDescription(const SessionState &s)
{
    if (s.NumSets < 1)
        return QStringLiteral("Movement not yet entered");
    return TablesText(s) + LineFeed + s.MovementDesc;
}

CombineView RefreshCombineState(SessionState &s)
{
    CombineView v;
    const int remembered = s.CurSection;
    enum { None, Same, Differing, Unset } winners = None;
    int refWinners = 0;
    QString refMethod;
    bool methodsDiffer = false;
    for (int c = 1; c <= s.NumSections; ++c) {
        LoadSection(s, c);
        if (c == 1) {
            refWinners = s.Winners;
            refMethod = s.ScoreMethod;
            if (winners == None)
                winners = Same;
        }
        if (s.Winners != refWinners && winners != Unset)
            winners = Differing;
        if (s.NumSets > 0) {
            v.totalTables += s.NumTables;
            if (s.ScoreMethod != refMethod)
                methodsDiffer = true;
        } else {
            winners = Unset;
            v.enabled = false;
        }
    }
    QString text = QStringLiteral("Combine the results for all sections.");
    if (s.CurSession == 2 && s.QualiFinal) {
        // The second session's section 1 is the primary final, not combined.
        text = QStringLiteral("Combine sections 2 to ") + QString::number(s.NumSections) + QStringLiteral(".");
        if (s.NumSections == 2)
            v.visible = false;
    }
    v.label = text + QStringLiteral("\r\nOnly valid for shared or duplicated boards.");
    if (winners == Differing)
        v.label = QStringLiteral("2-winner movements will be converted to 1-winner");
    if (methodsDiffer) {
        v.enabled = false;
        v.label = QStringLiteral("Cannot combine - there are different scoring methods for the sections");
    }
    LoadSection(s, remembered);
    return v;
}

QString RenameRefusal(const SessionState &s, int section, const QString &name)
{
    for (int c = 1; c <= s.NumSections && c <= kMaxSections; ++c)
        if (c != section && s.SectionName[c] == name)
            return QStringLiteral("You have already used that name for another section");
    return {};
}

void RenameSection(SessionState &s, int section, const QString &name)
{
    if (s.CurSection != 1)
        LoadSection(s, 1);
    s.SectionName[section] = name;
    SaveResultsFile(s);
    if (section != 1)
        LoadSection(s, section);
}

QString NewSectionName(const SessionState &s, int section)
{
    for (int k = 1;; ++k) {
        const QString name = QStringLiteral("New ") + QString::number(k);
        bool used = false;
        for (int c = 1; c < section && c <= kMaxSections; ++c)
            used = used || s.SectionName[c] == name;
        if (!used)
            return name;
    }
}

QString AppendSection(SessionState &s)
{
    LoadSection(s, 1);
    s.NumSections += 1;
    const int added = s.NumSections;
    const QString name = NewSectionName(s, added);
    s.SectionName[added] = name;
    SaveResultsFile(s);
    // The new section holds nothing of section 1, read just now.
    s.CurSection = added;
    s.StartAfresh(Afresh::Section);
    BuildResultsFileName(s);
    SaveResultsFile(s);
    return name;
}

bool AdoptImportedSection(SessionState &s, int listed, const QDate &sessionDate)
{
    const QString written = ResultsFilePath(s);
    s.NumSections = listed;
    s.CurSection = listed;
    s.SessionDate = sessionDate;
    BuildResultsFileName(s);
    SaveResultsFile(s);
    if (!s.SaveOK)
        return false;
    if (QFileInfo(written).absoluteFilePath() != QFileInfo(ResultsFilePath(s)).absoluteFilePath())
        QFile::remove(written);
    // Section 1's file lists exactly the sections there are, whatever the
    // import wrote into it.
    if (listed > 1) {
        const QString name = s.SectionName[listed];
        LoadSection(s, 1);
        if (s.NumSections != listed) {
            s.NumSections = listed;
            s.SectionName[listed] = name;
            SaveResultsFile(s);
            if (!s.SaveOK)
                return false;
        }
        LoadSection(s, listed);
    }
    return true;
}

SectionDeleted DeleteSection(SessionState &s, int d)
{
    const int n = s.NumSections;
    QList<TrashedFile> trashed;
    DeletedOutright outright;
    // Puts every file back as it was: a section deleted only in part would
    // leave names and files out of step.
    auto undo = [&] {
        outright.putBack();
        Untrash(trashed);
    };
    const QString own = ResultsPathOf(s, d);
    QString error;
    switch (Remove(own, trashed, outright, &error)) {
    case Removal::Gone:
        break;
    case Removal::Failed:
        Tell(QStringLiteral("Unable to delete the file ") + own + LineFeed + error);
        [[fallthrough]];
    case Removal::Kept:
        undo();
        return SectionDeleted::Failed;
    }
    // The section's handicap file goes with it, and the combined results are
    // no longer these sections'. A failure other than the trash's leaves
    // them where they are, as it always has.
    QStringList others{HandicapPathOf(s, d)};
    if (n > 1)
        others << ResultsPathOf(s, 0);
    for (const QString &path : others) {
        if (QFileInfo::exists(path) && Remove(path, trashed, outright, &error) == Removal::Kept) {
            undo();
            return SectionDeleted::Failed;
        }
    }

    if (n > 1) {
        // The later sections move down one number, results and handicap files alike.
        QList<QPair<QString, QString>> renamed;
        for (int i = d + 1; i <= n; ++i) {
            QList<QPair<QString, QString>> pairs{{ResultsPathOf(s, i), ResultsPathOf(s, i - 1)}};
            if (QFileInfo::exists(HandicapPathOf(s, i)))
                pairs.append({HandicapPathOf(s, i), HandicapPathOf(s, i - 1)});
            for (const auto &p : pairs) {
                if (QFileInfo::exists(p.second) || !QFile::rename(p.first, p.second)) {
                    // Names and files must stay in step: everything goes back.
                    for (auto it = renamed.rbegin(); it != renamed.rend(); ++it)
                        QFile::rename(it->second, it->first);
                    undo();
                    ReportError(kPlace, 58, QStringLiteral("Unable to rename the file ") + p.first +
                                                QStringLiteral(" to ") + p.second, 4);
                    return SectionDeleted::Failed;
                }
                renamed.append(p);
            }
        }
        outright.finish();
        Tell(QStringLiteral("The file has been deleted"));
        std::array<QString, 27> names = s.SectionName;
        std::array<QColor, 27> colours = s.SectionColour;
        for (int i = d + 1; i <= n; ++i) {
            names[i - 1] = names[i];
            colours[i - 1] = colours[i];
        }
        const int count = n - 1;
        LoadSection(s, 1);
        s.NumSections = count;
        for (int i = 1; i <= count; ++i) {
            s.SectionName[i] = names[i];
            s.SectionColour[i] = colours[i];
        }
        SaveResultsFile(s);
        LoadSection(s, d > 1 ? d - 1 : 1);
        if (count == 1 && s.NumSets < 1) {
            // The one section left has no movement: it goes too (a failure
            // left as it always has been), unless the trash cannot take it
            // and the director keeps it.
            const QString path = ResultsPathOf(s, 1);
            QList<TrashedFile> last;
            QString reason;
            const bool kept = !Trash(path, last, &reason) && TrashCannotTake(path) &&
                              !(AskDeleteOutright(path, reason) && DeleteOutright(path));
            if (!kept)
                s.NumSections = 0;
        }
    } else {
        outright.finish();
        Tell(QStringLiteral("The file has been deleted"));
        s.NumSections = 0;
    }
    return SectionDeleted::Deleted;
}

int SessionOnePairs(const SessionState &s)
{
    int total = 0;
    int sections = 1;
    for (int k = 1; k <= sections; ++k) {
        SessionState file;
        file.CurSession = 1;
        file.CurSection = k;
        const auto bytes = ReadWholeFile(SectionResultsPath(1, k, s.SessionDate));
        if (!bytes || !ReadResultsFileBytes(file, *bytes))
            return 0;
        if (k == 1)
            sections = std::clamp(file.NumSections, 1, kMaxSections);
        if (file.NumSets < 1)
            return 0;
        total += file.NumPairs;
    }
    return total;
}

int TablesLeft(int sess1Pairs, int tablesSoFar)
{
    return static_cast<int>(RoundHalfEven(sess1Pairs / 2.0 - tablesSoFar));
}

QString QualiFinalShortfall(const SessionState &s)
{
    if (!s.IsQualiFinal() || s.FinalPairs < 1)
        return {};
    const int pairs = SessionOnePairs(s);
    return pairs > 0 ? QualiFinalShortfall(pairs, s.FinalPairs) : QString();
}

QString QualiFinalShortfall(int sess1Pairs, int finalPairs)
{
    // The primary final takes its pairs' tables; what is left must give a
    // secondary final 2 tables at least.
    const int primary = (finalPairs + 1) / 2;
    if (TablesLeft(sess1Pairs, primary) >= 2)
        return {};
    // Half the pairs less the primary's tables must reach 1.5.
    const int needed = 2 * primary + 3;
    return QStringLiteral("Session 1 has ") + QString::number(sess1Pairs) + QStringLiteral(" pairs: a final of ") +
           QString::number(finalPairs) + QStringLiteral(" pairs and a secondary final of at least 2 tables need ") +
           QString::number(needed) + QStringLiteral(" or more");
}

QString TablesLeftNotice(int tablesLeft)
{
    return QString::number(tablesLeft) + QStringLiteral(" tables left") + LineFeed +
           QStringLiteral("Delete this section to play the session without it");
}

bool SplitTieAtQualifyingLine(const SessionState &s)
{
    if (s.CurSession != 1 || !s.IsQualiFinal() || !s.CalcOK || s.FinalPairs < 2)
        return false;
    auto place = [&](int rank) {
        if (!s.PairOrder.inRange(rank))
            return -1;
        const int pair = s.PairOrder(rank);
        if (pair < 1 || !s.PairPosition.inRange(pair))
            return -1;
        return PlaceNumber(s.PairPosition(pair));
    };
    const int p = place(s.FinalPairs);
    if (p < 0)
        return false;
    return place(s.FinalPairs - 1) == p || place(s.FinalPairs + 1) == p;
}

QString SplitTieMessage()
{
    return QStringLiteral("You need to resolve a split-tie for those qualifying for the primary final\r\n"
                          "You may adjust the score of one or more players by, say, 0.01 to resolve the split-tie");
}
