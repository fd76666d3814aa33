/*
 * Serves one hook table to the whole program, built empty on first call.
 */
#include "names/nameshooks.h"

NamesHooks &TheNamesHooks()
{
    static NamesHooks hooks;
    return hooks;
}
