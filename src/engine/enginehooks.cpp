/*
 * Keeps the one EngineHooks object, built on first use, that callers share.
 */
#include "engine/enginehooks.h"

EngineHooks &TheEngineHooks()
{
    static EngineHooks hooks;
    return hooks;
}
