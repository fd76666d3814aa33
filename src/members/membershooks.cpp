#include "members/membershooks.h"

MembersHooks &TheMembersHooks()
{
    static MembersHooks hooks;
    return hooks;
}

BridgeWebsHandOver &TheBridgeWebsHandOver()
{
    static BridgeWebsHandOver handOver;
    return handOver;
}
