// What the names window's parts share: its measures, colours and the
// beep, message and display order they all use.
#pragma once

#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/settingsstore.h"

#include <QColor>
#include <QString>

namespace namesui {

// Positions are kept in the proportions of the form's twips: a tenth of a
// twip-measure in pixels keeps a name box's text readable.
constexpr int kTwip = 10;
constexpr int kRowStep = 240 / kTwip;      // rows of a block
constexpr int kPlayerGap = 1710 / kTwip;   // player 1 to player 2 of a row
constexpr int kBlockGap = 4000 / kTwip;    // left block to right block
constexpr int kLeft = 600 / kTwip;         // the first box of the left block
// The teams' row stands at the top of the window's area, clear of the menu
// bar; the column headings and the first row follow below it.
constexpr int kTeamTop = 120 / kTwip;
constexpr int kTop = kTeamTop + 3 * kRowStep;  // the first row
constexpr int kBoxWidth = 1650 / kTwip;
constexpr int kLabelWidth = 450 / kTwip;

inline QColor Red() { return QColor(255, 0, 0); }
inline QColor Yellow() { return QColor(255, 255, 0); }
inline QColor Cyan() { return QColor(0, 255, 255); }

inline void Beep()
{
    if (Prompter *p = App().prompter)
        p->beep();
}

inline void Tell(const QString &text, Icon icon = Icon::None)
{
    if (Prompter *p = App().prompter)
        p->message(text, Buttons::OK, icon);
}

// True while the rows are in round 1 table order.
inline bool TableOrder() { return Options().TableOrder != 0; }

}  // namespace namesui
