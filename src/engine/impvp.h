// The IMP scale (score difference to International Match Points) and the VP
// scale (the IMP margin of a match to victory points out of 20).
#pragma once

#include <array>

class SessionState;

using ImpThresholds = std::array<int, 25>;
using VPThresholds = std::array<int, 12>;
// The older VP scales, (column 0..11)(band 0..7): column 0 the band's largest
// number of boards, columns 1 to 11 its thresholds.
using OldVPTable = std::array<std::array<int, 8>, 12>;

// The standard thresholds: entry i is the largest score difference worth i
// IMPs. Taken from the score tables file when it has been read, else the
// standard scale built in.
const ImpThresholds &StandardImpTable();
// The standard scale built into the program.
const ImpThresholds &DefaultImpTable();
// The older VP scales of the score tables file.
const OldVPTable &OldVPScaleTable();

// Signed IMPs of a score difference on the standard scale.
int GetImps(double difference);
// The same rule on any table of thresholds (ImpsInUse): the first entry not
// below |difference| gives its index, 24 above every entry.
int GetImps(double difference, const ImpThresholds &thresholds);

// Builds s.ImpsInUse from the standard table, scaled by the square root of
// NumTeams when the modified scale (ImpScale non-zero) is chosen.
void SetImpTable(SessionState &s);

// Builds s.VPTable (entries 1 to 11) for a match of `boards` boards: the
// older scales of the score tables file when OldVPScales is set, else the
// continuous 20-point scale.
void SetVPScale(SessionState &s, int boards);

// Victory points of the side whose IMP margin is `margin` (negative when
// behind); the other side gets 20 minus this.
int VPsForMargin(const VPThresholds &table, double margin);
