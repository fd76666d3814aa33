/*
 * Keeps the single shared ResultsHooks, created on the first call.
 */
#include "results/resultshooks.h"

ResultsHooks &TheResultsHooks()
{
    static ResultsHooks hooks;
    return hooks;
}
