// Sessions played on the shipped movements and scored by the engine, for the
// publishing tests: a 3-table Mitchell (pairs) and the two-teams-a-side match.
#pragma once

#include "printqstring.h"
#include "core/settingsstore.h"
#include "engine/calculate.h"
#include "engine/contractscore.h"
#include "engine/impvp.h"
#include "engine/sessionstate.h"
#include "movements/movementfile.h"
#include "results/resultsdisplay.h"
#include "playedsession.h"
#include "testapp.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

class PublishTest : public ::testing::Test, public PlayedSession {
protected:
    PublishTest() : PlayedSession(QStringLiteral("publish")) {}
    void SetUp() override
    {
        app.seed("movement");
        app.seed("scores.csv");
        store = std::make_unique<SettingsStore>(app.settingsFolder());
        App().settings = store.get();
        store->chooseSettingsTree(app.dataFolder());
        App().session = &s;
    }
    void TearDown() override
    {
        App().settings = nullptr;
        App().session = nullptr;
        App().http = nullptr;
    }

    // The shipped 7-table Mitchell (two winners) scored by `method`:
    // North-South pair 3 misses board 5, every other board is played with
    // varied results, each pair a little better or worse.
    void playMitchell7(const char *method)
    {
        setUp("MITCH07.CTM", 7, 3, method);
        names();
        for (int b = 1; b <= s.NumBoards; ++b)
            for (int r = 1; r <= s.TravRows; ++r) {
                const int ns = s.TravPairs(b, r, 1);
                if (ns == 0 || (b == 5 && ns == 3))
                    continue;
                score(b, r, 10 * ((b * 7 + ns * 13 + r * 3) % 23) - 90);
            }
        calculate();
    }

    TestApp app;
    std::unique_ptr<SettingsStore> store;
};
