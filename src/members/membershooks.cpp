/*
 * Keeps the one set of hooks, created on first call.
 */
#include "members/membershooks.h"

MembersHooks &TheMembersHooks()
{
    static MembersHooks hooks;
    return hooks;
}
