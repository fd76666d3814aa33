/*
 * Holds the one shared hooks object, built with its defaults on first use.
 */
#include "setup/setuphooks.h"

SetupHooks &TheSetupHooks()
{
    static SetupHooks hooks;
    return hooks;
}
