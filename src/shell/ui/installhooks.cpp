// Installs the services each subsystem provides to the subsystems below it,
// and wires the main window's own commands. Add one line per subsystem that
// provides a service.
#include "ebu/chargerates.h"
#include "ebu/ebuhooks.h"
#include "ebu/ui/stratwindows.h"
#include "ebu/ebudownload.h"
#include "ebu/ebufiles.h"
#include "ebu/ebunumbers.h"
#include "ebu/ebureference.h"
#include "core/appcontext.h"
#include "engine/sessionstate.h"
#include "members/ebulookup.h"
#include "members/membersfile.h"
#include "members/membershooks.h"
#include "publish/bridgewebs.h"
#include "names/nameshooks.h"
#include "names/ui/nameswindow.h"
#include "names/ui/twosessionwindow.h"
#include "members/ebulookup.h"
#include "members/ui/ebulookupwindow.h"
#include "ebu/ebunumbers.h"
#include "publish/email.h"
#include "publish/ui/bridgewebswindow.h"
#include "publish/ui/publishcommands.h"
#include "members/ui/memberswindow.h"
#include "hands/ui/handshooks.h"
#include "setup/setuphooks.h"
#include "setup/ui/multiplesectionsdialog.h"
#include "setup/ui/sectionsdialog.h"
#include "setup/ui/setuproad.h"
#include "shell/shellhooks.h"
#include "shell/ui/optionsdialog.h"
#include "shell/ui/startup.h"
#include "names/twosession.h"
#include "submission/submissionhooks.h"
#include "traveller/travellerhooks.h"

#include <QWidget>

void InstallMovementHooks();
void InstallTravellerHooks();
void InstallResultsHooks();
void InstallTerminalsHooks();

// The EBU tables and routines behind the members window and its lookup window.
static void InstallMembersEbuHooks()
{
    auto &h = TheMembersHooks();
    h.ebuMembersFound = [] { return TheEbuFiles().EBUFiles[0].Found != 0; };
    h.rankCodesFound = [] { return TheEbuFiles().EBUFiles[2].Found != 0; };
    h.rankName = [](const QString &code) { return LookupCodeName(code, TheEbuTables().RankCodes); };
    h.countyName = [](const QString &code) { return LookupCodeName(code, TheEbuTables().CountyNames); };
    auto rows = [](const CodeTable &table, int last) {
        CodeNameList out;
        for (int i = 1; i <= last && i <= table.lastRow(); ++i)
            out << qMakePair(table.rows[i].first, table.rows[i].second);
        return out;
    };
    h.rankCodes = [rows] { return rows(TheEbuTables().RankCodes, TheEbuTables().RankCodes.lastRow()); };
    h.rankChoices = [rows] { return rows(TheEbuTables().RankChoices, TheEbuTables().NumRankChoices); };
    h.numEbuMembers = [] { return TheEbuTables().NumEBUMembers; };
    h.ebuMember = [](int position) {
        const auto &list = TheEbuTables().EBUMembers;
        if (position < 1 || position >= int(list.size()))
            return EbuMemberRecord();
        const EBUMemberRecord &r = list[position];
        return EbuMemberRecord{r.EBUNumber, r.FirstName, r.Surname, r.CountyCode, r.TownOrPostcode, r.RankCode};
    };
    // The search writes the EBU side's hand-over; the lookup window reads the members side's.
    h.searchEbuMembers = [](const QString &first, const QString &key, const QString &held, int &count, int &best,
                            bool lookupAll) {
        auto &request = TheLookupRequest();
        auto &shared = TheEbuLookup();
        shared.LookupResult = request.LookupResult;
        SearchEBUMembers(first, key, held, count, best, lookupAll);
        request.LookupResult = shared.LookupResult;
        if (count > 0)
            request.EBUMatches = shared.EBUMatches;
    };
    h.updateMemberRanks = [](MembersTable &table, int rows) { UpdateMemberRanks(table, rows, false); };
    h.downloadEbuDatabase = [](QWidget *, const ProgressLine &addLine) { DownloadEBUFiles(addLine); };
}

// The BridgeWebs window and the e-mail to members behind the members window.
static void InstallMembersPublishHooks()
{
    auto &h = TheMembersHooks();
    h.showBridgeWebs = [](QWidget *parent, const QString &mode) {
        auto &bw = TheBridgeWebs();
        bw.BWMode = mode;
        // Only a list downloaded in this showing is handed back, never one left from before.
        bw.BWMembersData.clear();
        SessionState none;
        BridgeWebsWindow window(App().session ? *App().session : none, parent);
        window.exec();
        return bw.BWMembersData;
    };
    h.emailMembers = [](QWidget *) { EmailMembersInBatches(TheMembers()); };
}

void InstallAllHooks()
{
    InstallMovementHooks();
    InstallSetupHooks();
    InstallTravellerHooks();
    InstallResultsHooks();
    InstallPublishHooks();
    InstallEbuHooks();
    InstallStratWindows();
    InstallMembersHooks();
    InstallTerminalsHooks();
    InstallNamesHooks();
    InstallHandsHooks();
    InstallTwoSessionHooks();
    // A reopened two-session event opens the two-session window, which sets
    // its sessions up through set-up's sections dialogs.
    TheSetupHooks().openTwoSessions = [](QWidget *parent) { OpenTwoSessions(parent); };
    TheNamesHooks().showSections = [](QWidget *parent) { ShowSections(parent); };
    TheNamesHooks().showMultipleSections = [](QWidget *parent) { ShowMultipleSections(parent); };

    TheShellHooks().newSingleSession = [](QWidget *parent) { NewSingleSession(parent); };
    // The submission files of a two-session event read both sessions combined.
    TheSubmissionHooks().combineSessions = [](SessionState &s) { CombineSessions(s); };
    // The UMS window's "UMS Settings": the club options on their EBU page only.
    TheSubmissionHooks().showUmsSettings = [](QWidget *parent) {
        Shell().OptionsFromP2P = -1;
        OptionsDialog dialog(parent);
        dialog.exec();
        Shell().OptionsFromP2P = 0;
    };
    // The players' names window chooses EBU numbers in the members' lookup window.
    TheNamesHooks().chooseEbuNumber = [](QWidget *parent, EBULookupRequest &request) {
        EbuLookupRequest &r = TheLookupRequest();
        r = EbuLookupRequest();
        r.EBUMatches = TheEbuLookup().EBUMatches;
        r.LookupName = request.LookupName;
        r.LookupFirst = request.LookupFirst;
        r.LookupSurname = request.LookupSurname;
        r.LookupKey = request.LookupKey;
        r.LookupEBU = request.LookupEBU.isEmpty() ? QStringLiteral("0") : request.LookupEBU;
        r.LookupAll = request.LookupAll != 0;
        r.LookupCount = request.LookupCount;
        ShowEbuLookup(parent);
        request.LookupResult = r.LookupResult;
        request.LookupResultFirst = r.LookupResultFirst;
        request.LookupResultSurname = r.LookupResultSurname;
    };
    TheShellHooks().emailMembers = [](QWidget *) { EmailAllMembers(); };
    // The EBU reference data.
    TheShellHooks().readEbuFiles = [] { return ReadEBUFiles(); };
    TheShellHooks().downloadEbuFiles = [](const ProgressLine &addLine) { DownloadEBUFiles(addLine); };
    TheShellHooks().updateMemberRanks = [] { UpdateMemberRanks(TheMembers(), TheMembers().NumMembers, true); };
    TheShellHooks().loadChargeRates = [] { LoadChargeRates(); };
    TheTravellerHooks().fillEbuNumbers = [](bool tell) {
        if (App().session)
            FillEBUNumbers(*App().session, tell);
    };
    InstallMembersEbuHooks();
    InstallMembersPublishHooks();
    TheTravellerHooks().openClubOptions = [](QWidget *parent) {
        OptionsDialog dialog(parent);
        dialog.exec();
    };
}
