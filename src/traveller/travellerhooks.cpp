/*
 * Hands out by reference one shared set of hooks, built on the first call.
 */
#include "traveller/travellerhooks.h"

TravellerHooks &TheTravellerHooks()
{
    static TravellerHooks hooks;
    return hooks;
}
