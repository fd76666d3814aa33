// Installs the EBU services in the hooks of the subsystems below it.
#pragma once

void InstallEbuHooks();
