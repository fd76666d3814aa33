/*
 * Holds the one ShellHooks object, built at the first call.
 */
#include "shell/shellhooks.h"

ShellHooks &TheShellHooks()
{
    static ShellHooks hooks;
    return hooks;
}
