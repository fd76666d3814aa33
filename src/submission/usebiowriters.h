// The three USEBIO writers (pairs 1.0, teams 1.0 and 1.1), the teams
// dispatcher and the team model they share. Each writes TheUsebio().UMSFilePath
// and reports success or failure itself.
#pragma once

#include "core/value.h"

#include <QString>
#include <vector>

class SessionState;

QString UsebioPairsEventType(const QString &method);
void WriteUsebioPairs(SessionState &s);

// Chooses 1.1 (the "Usebio" option, not for a pivot movement) or 1.0.
void WriteUsebioTeams(SessionState &s);
void WriteUsebioTeams10(SessionState &s);
void WriteUsebioTeams11(SessionState &s);
// Recalculates the results in memory for the view written (both sessions,
// all sections or the current one); saves nothing.
void RecalculateForUsebio(SessionState &s);

// The teams of a home v away match as the files list them, worked out from
// the match: team k (1..NumTables; away teams first) is two pairs of one
// side, its figure against each opponent by the teams method, its place,
// its opponent and board range in each round, and its wins and draws.
struct UsebioTeams {
    int teams = 0;                       // NumTables
    int rounds = 0;
    std::vector<int> firstPair, secondPair;       // (team)
    std::vector<std::vector<double>> figure;      // (team, opponent 0..teams)
    std::vector<QString> TeamPlace;               // (team)
    std::vector<std::vector<int>> TeamOpponent;   // (team, round)
    std::vector<std::vector<int>> TeamFirstBoard; // (team, round)
    std::vector<std::vector<int>> TeamLastBoard;  // (team, round)
    std::vector<int> TeamWins, TeamDraws;         // (team)
    std::vector<double> TeamHandicap;             // (team)
    std::vector<bool> sitsOut;                    // (team)

    // The team a pair plays for (0 for none) and its label ("3A", "3B").
    int teamOf(int pair) const;
    QString label(int pair) const;
};
UsebioTeams BuildUsebioTeams(const SessionState &s);
