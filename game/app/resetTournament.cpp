#include "app/GameApplication.h"

// The tournament's missions and targets come with the tournament subsystem; the launch and the
// bridge already reach this entry.
void GameApplication::resetTournament() {}
