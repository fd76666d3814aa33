// The traveller's terminal command: the one way a session is handed to the
// scoring terminals. It decides whether the session's terminals database is
// kept or made afresh, has the options set for a new one, and shows the
// terminal session window over the traveller.
#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/settingsstore.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "movements/movetexts.h"
#include "names/nameshooks.h"
#include "names/ui/nameswindow.h"
#include "shell/shellhooks.h"
#include "terminals/controlsoftware.h"
#include "terminals/controlstart.h"
#include "terminals/terminalsdatabase.h"
#include "terminals/terminalstate.h"
#include "terminals/ui/terminaloptionsdialog.h"
#include "terminals/ui/terminalsessionwindow.h"
#include "traveller/travellerhooks.h"

#include <QFile>
#include <QFileInfo>

namespace {

// With no prompter installed the answer is Yes whatever the buttons, so an existing database is
// then kept and every warning is passed.
Answer Ask(const QString &text, Buttons buttons = Buttons::YesNo)
{
    return App().prompter ? App().prompter->message(text, buttons) : Answer::Yes;
}

// A row outside the name table counts as empty, just like a blank name.
bool NameEmpty(const SessionState &s, int row)
{
    return !s.PlayerNames.inRange(row, 1) || s.PlayerNames(row, 1).toText().trimmed().isEmpty();
}

} // namespace

// Runs in a fixed order: check the control software and player database, save the results, settle
// whether the database is kept or new, gather options and warnings, then show the session window.
// A return on the way leaves that window unopened.
void RunTerminalCommand(QWidget *traveller, SessionState &s, const std::function<void()> &resultsCommand)
{
    TerminalState &t = Terminals();
    const QString name = Options().TerminalName;
    if (s.TeamNames[1].isEmpty() || s.TeamNames[2].isEmpty()) {
        if (Ask(QStringLiteral("You have not entered names for the teams\r\nDo you want to do it now?")) == Answer::Yes)
            OpenNamesWindow(traveller, s);
    }
    // The scans below make other sections current, so the starting one is remembered for going
    // back when the user declines.
    const int saved = s.CurSection;
    t.ReturnSection = saved;
    if (!FindControlSoftware([&] { return LocateControlSoftware(s, traveller); }))
        return;
    if (!CheckPlayerDatabase())
        return;
    SaveResultsFile(s);
    // Tested before the first SelectSection, so a refusal here needs no return to the saved
    // section.
    if (s.NumSections > 26) {
        Ask(QStringLiteral("Too many sections - max is 26"), Buttons::OK);
        return;
    }
    SelectSection(s, 1);
    t.BwsPath = s.SessFileStem + s.SessFileExt + ".bws";
    bool isNew = !QFileInfo::exists(t.BwsPath);
    // While the control software runs, an existing file is kept without asking, since that program
    // may be using it.
    if (!isNew && !IsBMProRunning()) {
        const Answer a = Ask("Click Yes to continue with the existing " + name + " files (recommended)\r\n\r\n"
                             "Click No to recreate the " + name + " files and start again\r\n"
                             "(clicking No means starting the session from scratch)",
                             Buttons::YesNoCancel);
        if (a == Answer::Cancel) {
            SelectSection(s, saved);
            return;
        }
        // Yes and No both close an earlier session window; Cancel has already returned and leaves
        // it alone.
        UnloadTerminalWindow();
        if (a == Answer::No) {
            QFile f(t.BwsPath);
            if (!f.remove()) {
                Ask("Cannot delete the existing " + name + " files - " + f.errorString(), Buttons::OK);
                return;
            }
            // SQLite's companions must go with the main file, because TerminalsDb::createFile
            // refuses a path where either of them is left.
            QFile::remove(t.BwsPath + "-wal");
            QFile::remove(t.BwsPath + "-shm");
            isNew = true;
        }
    }
    if (isNew) {
        // Nothing is created here; -1 tells the session window to make the database when it opens.
        t.NewBwsFile = -1;
        if (s.NumSections > 1) {
            const Answer a = Ask("Do you wish the " + name + "s to display the results grouped across all sections?"
                                 "\r\n\r\ni.e. Answer Yes if you are using duplicated boards across the sections\r\n"
                                 "and if you intend to combine the results across all the sections");
            SaveSetting(AppName(), QStringLiteral("bmpro"), QStringLiteral("GroupSections"),
                        a == Answer::Yes ? QStringLiteral("-1") : QStringLiteral("0"));
        }
        // The dialog's outcome is read from s.Cancelled, not from exec(), so a value left from
        // earlier has to be cleared first.
        s.Cancelled = 0;
        t.BMOptionsOnly = 0;
        {
            TerminalOptionsDialog dialog(s, t, traveller);
            dialog.load();
            dialog.exec();
        }
        if (s.Cancelled != 0)
            return;
        s.Cancelled = 0;

        // At most one of the two flags can be set. In session 1 with player numbers switched on
        // only numbersNeeded holds; in session 2 names are needed even with numbers on, provided
        // the terminals show names.
        const bool namesNeeded = (t.BMOptions.MemberNumbers == 0 || s.CurSession == 2)
                                 && t.BMOptions.BM2ShowPlayerNames != 0;
        const bool numbersNeeded = s.CurSession == 1 && t.BMOptions.MemberNumbers != 0;
        bool missing = false, some = false;
        if (namesNeeded || numbersNeeded) {
            // Looks through the sections until the question that matters is settled: one missing
            // name is enough for namesNeeded, one entered name for numbersNeeded. Both results
            // carry over from section to section.
            for (int sec = 1; sec <= s.NumSections; ++sec) {
                SelectSection(s, sec);
                bool stop = false;
                for (int p = 1; p <= s.NumPairs && !stop; ++p) {
                    // The phantom pair's blank names must not count as missing.
                    if (p == s.Phantom)
                        continue;
                    // A pair's two players sit NumPairs rows apart: with 10 pairs, pair 3 has rows
                    // 3 and 13.
                    const bool e1 = NameEmpty(s, p), e2 = NameEmpty(s, p + s.NumPairs);
                    missing = missing || e1 || e2;
                    some = some || !e1 || !e2;
                    stop = (namesNeeded && missing) || (numbersNeeded && some);
                }
                if (stop)
                    break;
            }
        }
        if (namesNeeded && missing
            && Ask(QStringLiteral("You have selected the option not to enter player numbers.\r\nBut you have not yet "
                                  "entered all the players' names into Talvidor.\r\n\r\nIf you are using Bridgemate "
                                  "IIs then the names\r\nwill not be displayed until you have done so.\r\n\r\nDo you "
                                  "wish to continue anyway?"))
                   == Answer::No) {
            // The scan may have stopped in any section, so the user's own is made current again.
            SelectSection(s, saved);
            return;
        }
        if (numbersNeeded && some
            && Ask("You have selected the option to enter player numbers.\r\nBut you have entered some players' names "
                   "into Talvidor.\r\n\r\nThe names you have already entered will be overwritten\r\nwhen numbers are "
                   "entered into the " + name + "s.\r\n\r\nDo you wish to continue anyway?")
                   == Answer::No) {
            SelectSection(s, saved);
            return;
        }
        // Settles for each section how far EW move before play. Sections without teams scoring
        // keep 0. For teams the distance comes from the movement: at 0 the user is only told, in
        // session 1 a Yes keeps it and a No puts it back to 0, and in later sessions it is kept
        // without asking.
        for (int sec = 1; sec <= s.NumSections && sec <= 26; ++sec) {
            SelectSection(s, sec);
            s.EWMoveBeforePlay[size_t(sec)] = 0;
            if (s.TeamsScoring <= 0)
                continue;
            int distance = 0;
            QString text;
            GetMovementText(s, distance, text);
            s.EWMoveBeforePlay[size_t(sec)] = distance;
            if (distance == 0)
                Ask("Section " + QString::number(sec) + " - teams must enter their numbers AFTER moving for the first round",
                    Buttons::OK);
            else if (s.CurSession == 1
                     && Ask("Section " + QString::number(sec) + " is teams\r\n\r\nShould teams enter their numbers at "
                            "their home table?\r\n\r\nYes means enter team numbers at home table\r\nNo means EW enter "
                            "their numbers after moving for round 1") == Answer::No)
                s.EWMoveBeforePlay[size_t(sec)] = 0;
        }
    } else {
        // An existing database brings its own options, so the dialog is not shown.
        t.NewBwsFile = 0;
        ReadTerminalSettings(t, t.BwsPath);
        // -1 means there are no numbers to read, 0 that they may still be wanted.
        t.PlayerNumbersRead = t.BMOptions.MemberNumbers != 0 ? 0 : -1;
        if (t.PlayerNumbersRead == 0) {
            bool found = false;
            for (int sec = 1; sec <= s.NumSections && !found; ++sec) {
                SelectSection(s, sec);
                // Here both players of a pair must be named; a pair with one name does not count.
                // One complete pair in any section marks the numbers as already read.
                for (int p = 1; p <= s.NumPairs && !found; ++p)
                    if (p != s.Phantom && !NameEmpty(s, p) && !NameEmpty(s, p + s.NumPairs))
                        found = true;
            }
            if (found)
                t.PlayerNumbersRead = -1;
        }
    }
    // Both flags hold only while the session window call runs and are set to fixed values
    // afterwards, so CalcPrompts ends at -1 whatever it was before.
    s.CalcPrompts = 0;
    s.BMSessionOpen = -1;
    ShowTerminalSessionWindow(traveller, s);
    s.CalcPrompts = -1;
    s.BMSessionOpen = 0;
    // Offered only for a single section in a single session, once every result has arrived. An
    // empty resultsCommand is not called.
    if (s.NumSections == 1 && s.NumSessions == 1 && t.BMAllDone != 0
        && Ask(QStringLiteral("Do you want to see the results now?\r\n\r\nYes - show results\r\n\r\nNo - see (and "
                              "change) scores")) == Answer::Yes
        && resultsCommand)
        resultsCommand();
}

// The hooks capture nothing, so they stay valid for the whole run. The session is looked up when
// the command is called, so it need not exist yet at installation but must exist by then.
void InstallTerminalSessionHooks()
{
    // The results are offered through the traveller's own "Results", so
    // they are worked out and saved before the results window shows them.
    TheTravellerHooks().openTerminals = [](QWidget *parent, const std::function<void()> &resultsCommand) {
        RunTerminalCommand(parent, *App().session, resultsCommand);
    };
    TheTravellerHooks().unloadTerminalWindow = [] { UnloadTerminalWindow(); };
    TheShellHooks().unloadTerminalWindow = [] { UnloadTerminalWindow(); };
    TheNamesHooks().isControlSoftwareRunning = [] { return IsBMProRunning(); };
    // The traveller's movement changes: the running terminals are offered the change.
    TravellerHooks &h = TheTravellerHooks();
    h.isControlSoftwareRunning = [] { return IsBMProRunning(); };
    h.terminalsDatabaseExists = [](SessionState &s) {
        // A running control software keeps the database it was given.
        TerminalState &t = Terminals();
        // The path is worked out afresh unless the control software is running and a path is
        // already known; otherwise a change of session would point the running program's updates
        // at another file.
        if (t.BwsPath.isEmpty() || !IsBMProRunning())
            t.BwsPath = TerminalsDatabasePath(s);
        return QFileInfo::exists(t.BwsPath);
    };
    // Uses the path as last set, by the hook above or by the terminal command, so ask whether the
    // database exists before starting.
    h.startControlSoftware = [](SessionState &) { return ResumeControlSoftware(Terminals().BwsPath); };
    h.updateRoundData = [](SessionState &s) { UpdateRoundData(s, Terminals()); };
    TheNamesHooks().updateRoundData = [](SessionState &s) { UpdateRoundData(s, Terminals()); };
}
