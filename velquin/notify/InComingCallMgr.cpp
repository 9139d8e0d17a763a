#include "notify/InComingCallMgr.h"

#include <new>

namespace {
InComingCallMgr* g_manager = nullptr;
}

InComingCallMgr* GetInComingCallMgr() {
    if (!g_manager) g_manager = new (std::nothrow) InComingCallMgr();
    return g_manager;
}

void DeleteInComingCallMgr() {
    delete g_manager;
    g_manager = nullptr;
}
