// Saves every subsystem's installed hooks and puts them back at the end of a
// test that installs the whole program's services.
#pragma once

#include "engine/enginehooks.h"
#include "names/nameshooks.h"
#include "results/resultshooks.h"
#include "setup/setuphooks.h"
#include "shell/shellhooks.h"
#include "traveller/travellerhooks.h"

struct HookSnapshot {
    EngineHooks engine = TheEngineHooks();
    SetupHooks setup = TheSetupHooks();
    TravellerHooks traveller = TheTravellerHooks();
    ResultsHooks results = TheResultsHooks();
    ShellHooks shell = TheShellHooks();
    NamesHooks names = TheNamesHooks();

    void restore() const
    {
        TheEngineHooks() = engine;
        TheSetupHooks() = setup;
        TheTravellerHooks() = traveller;
        TheResultsHooks() = results;
        TheShellHooks() = shell;
        TheNamesHooks() = names;
    }
};
