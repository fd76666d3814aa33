// The printed table cards: one guide card per table with, round by round,
// the pairs and boards at that table and the players' move instructions (or,
// when those cannot be given, where the pairs and boards go next).
#pragma once

class QWidget;
class SessionState;

// The "Print Table Cards" command of the movement help window.
void PrintTableCards(const SessionState &s, QWidget *owner);
