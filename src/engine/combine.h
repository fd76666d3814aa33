// Combining the sections of a session into section 0 ("combined"): every
// section's traveller rows on one traveller per board, all pairs numbered in
// one series (North-South pairs first, section by section, then East-West).
#pragma once

class SessionState;

// Builds section 0 from the sections' results files, saves it, calculates it
// and saves it again. Afterwards the state is section 0's (CurSection 0) and
// CalcOK tells whether the calculation went through.
void CombineSections(SessionState &s);

// The number in section 0 of a pair of the section now being merged.
int CombinedPairNumber(const SessionState &s, int pair);

// Makes `session` current at section 1, loads it and recalculates it: the
// section alone when there is one, else all sections combined.
void SelectSession(SessionState &s, int session);
