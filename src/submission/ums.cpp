/*
 * Decides whether a UMS file may be made for the session and, if so, prepares and starts the pairs
 * or teams writer. CreateUMSFile checks the club details, the charge code and the scale, asking
 * the user where a combination is unusual. P2P_Pairs and P2P_Teams then fix the file name, the
 * charge code and the award flag. These pass to the writers through the shared TheUsebio()
 * settings and the session itself, so they must be set before a writer runs.
 */
#include "submission/ums.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/scoretables.h"
#include "core/settingsstore.h"
#include "ebu/chargerates.h"
#include "ebu/ebufiles.h"
#include "engine/sessionstate.h"
#include "submission/usebio.h"
#include "submission/usebiowriters.h"

namespace {

// Both flags are written on every call, so none is left over from an earlier submission. The code
// must match exactly: "60" gives green, "50" or "12" blue, and any other code clears both.
void SetPointFlags(const QString &code)
{
    TheUsebio().GreenPoints = code == QLatin1String("60") ? -1 : 0;
    TheUsebio().BluePoints = code == QLatin1String("50") || code == QLatin1String("12") ? -1 : 0;
}

bool Ask(const QString &text) { return App().prompter->message(text, Buttons::YesNo) == Answer::Yes; }

void NameFile(SessionState &s)
{
    // The name depends on the session and section selected at this moment. The path is built from
    // it, so the name comes first.
    UsebioSettings &u = TheUsebio();
    u.UMSFileName = UMSFileNameFor(s);
    u.UMSFilePath = UMSFilePathFor(u.UMSFileName);
}

}  // namespace

QString EbuMembersPage() { return EbuSiteAddress() + QStringLiteral("/members/"); }

void CreateUMSFile(SessionState &s, const UmsChoices &choices)
{
    Prompter &ask = *App().prompter;
    const ClubOptions &o = Options();
    if (o.P2PClubName.isEmpty() || o.P2PClub.size() < 3) {
        ask.message(QStringLiteral("Please enter club details first\r\n\r\nClick on UMS settings to do so"));
        return;
    }
    UsebioSettings &u = TheUsebio();
    // Makes WriteUsebioPairs tell the user where the file was saved.
    u.ShowUMSMessage = -1;
    SetPointFlags(s.ChargeCode);
    const bool teams = s.TeamsScoring != 0;
    // Two-session events leave inside this block, so the questions about County events and the
    // Regional scale are asked only for other events.
    if (s.NumSessions == 2) {
        if (s.InFinal) {
            ask.message(QStringLiteral("UMS submissions are not possible for qualifinal events."));
            return;
        }
        // Green points are never issued for teams, over one session or two.
        if (u.GreenPoints && teams) {
            ask.message(QStringLiteral("Cannot issue Green Points for teams"));
            return;
        }
        teams ? P2P_Teams(s, choices) : P2P_Pairs(s, choices);
        return;
    }
    const int scale = s.MPScale;
    if (u.GreenPoints) {
        if (teams) {
            ask.message(QStringLiteral("Cannot issue Green Points for teams"));
            return;
        }
        if (!Ask(QStringLiteral("Green points can only be issued for County events.\r\n\r\n"
                                "Are you sure you want to issue Green points?")))
            return;
        // Scale 4 is the one the question calls Regional. Answering No to either question ends the
        // call before a file is named.
        if (scale != 4 && !Ask("Regional Scale is normally used for Green Points events.\r\nYou have selected " +
                               ScaleNames(scale) + "\r\n\r\nAre you sure that this is correct?"))
            return;
    }
    if (s.ChargeCode == QLatin1String("12") && scale != 4 &&
        !Ask("Regional Scale is normally used for National Pairs Club heats.\r\nYou have selected " + ScaleNames(scale) +
             "\r\n\r\nAre you sure that this is correct?"))
        return;
    teams ? P2P_Teams(s, choices) : P2P_Pairs(s, choices);
}

void P2P_Pairs(SessionState &s, const UmsChoices &choices)
{
    // Only a notice, the work goes on: UsebioPairsEventType gives Aggregate the same event type as
    // Butler.
    if (s.ScoreMethod == QLatin1String("Aggregate"))
        App().prompter->message(QStringLiteral("The EBU has not yet implemented aggregate scoring UMS returns\r\n"
                                               "The UMS file will be created as if it is Butler scoring. The master "
                                               "points will be correct"));
    NameFile(s);
    SetPointFlags(s.ChargeCode);
    // The first two characters of the chosen line are the code: "60 : Green points" gives "60".
    // The session keeps the new code afterwards; with no line chosen it keeps its old one.
    if (!choices.chargeEntry.isEmpty())
        s.ChargeCode = choices.chargeEntry.left(2);
    // With "N", WriteUsebioPairs leaves the master points out of the pairs' entries.
    TheUsebio().MPsAwardedFlag = choices.MPChoice == 0 ? QStringLiteral("Y") : QStringLiteral("N");
    WriteUsebioPairs(s);
}

void P2P_Teams(SessionState &s, const UmsChoices &choices)
{
    if (!CheckClubDetails(QStringLiteral("Cannot create UMS submissions")))
        return;
    // Only the value 1 brings the notice; the other teams scorings go straight on.
    if (s.TeamsScoring == 1)
        App().prompter->message(QStringLiteral("The EBU has not yet implemented aggregate scoring UMS returns\r\n"
                                               "The UMS file will be created as if it is IMPs. The master points "
                                               "will be correct"));
    NameFile(s);
    if (!choices.chargeEntry.isEmpty())
        s.ChargeCode = choices.chargeEntry.left(2);
    TheUsebio().MPsAwardedFlag = choices.MPChoice == 0 ? QStringLiteral("Y") : QStringLiteral("N");
    WriteUsebioTeams(s);
}
