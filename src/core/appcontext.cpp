/*
 * Keeps one copy of the context; App() hands out that copy itself.
 */
#include "core/appcontext.h"

static AppContext g_app;

AppContext &App() { return g_app; }
void SetApp(const AppContext &ctx) { g_app = ctx; }
