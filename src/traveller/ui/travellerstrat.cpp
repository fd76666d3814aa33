// The traveller's "Stratification" menu: the levels, the list of the pairs in
// each level ("QV1.txt") and the players' levels set by hand.
#include "core/appcontext.h"
#include "core/errorreport.h"
#include "core/outside.h"
#include "ebu/stratify.h"
#include "ebu/ui/stratwindows.h"
#include "engine/sessionstate.h"
#include "traveller/stratalist.h"
#include "traveller/ui/travellerwindow.h"

namespace {

// Stratifies the current section when it is not yet; false when the players
// have no names yet (the command then stops quietly).
bool StratifiedSection(SessionState &s)
{
    const int section = s.CurSection;
    if (section < 0 || section > 26 || s.SectionStratified[static_cast<std::size_t>(section)] != -1)
        StratifyPlayers(s);
    if (s.Cancelled != 0) {
        s.Cancelled = 0;
        return false;
    }
    return true;
}

} // namespace

void TravellerWindow::mnuStratLevelsClick()
{
    StratLevelsWindow levels(s_, this);
    levels.exec();
    if (s_.Cancelled != 0)
        s_.Cancelled = 0;
}

void TravellerWindow::mnuStratListClick()
{
    if (!StratifiedSection(s_))
        return;
    const QString path = App().dataPath(StrataListFileName());
    const QString failure = WriteStrataList(path, StrataListLines(s_, StrataRankNames(s_)));
    if (!failure.isEmpty()) {
        ReportError("frmTraveller", 75, failure + " " + path, 3);
        return;
    }
    if (App().outside)
        App().outside->openFile(path);
}

void TravellerWindow::mnuStratModifyClick()
{
    if (!StratifiedSection(s_))
        return;
    s_.PlayerListCount = 0;
    s_.PlayerListIndex = {0};
    for (int p = 1; p <= s_.NumPairs; ++p) {
        if (p == s_.Phantom)
            continue;
        for (int row : {p, p + s_.NumPairs})
            if (s_.PlayerNames.inRange(row, 1) && !s_.PlayerNames(row, 1).toText().trimmed().isEmpty()) {
                ++s_.PlayerListCount;
                s_.PlayerListIndex << row;
            }
    }
    StratCategoriesWindow categories(s_, this);
    categories.exec();
}
