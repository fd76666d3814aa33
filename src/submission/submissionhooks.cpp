/*
 * Keeps one set of hooks for the whole program, built on first use.
 */
#include "submission/submissionhooks.h"

SubmissionHooks &TheSubmissionHooks()
{
    static SubmissionHooks hooks;
    return hooks;
}
