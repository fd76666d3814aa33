// Installs the movement services in the hooks other subsystems call.
#pragma once

void InstallMovementHooks();
