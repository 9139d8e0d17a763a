#include "notification/ThreadTimers.h"

#include "Cmm/CmmTimerProc.h"

UINT_PTR SetTimerOn(UINT_PTR& field, UINT elapseMs, Cmm::CTimerProc* owner) {
    if (field) KillTimerOf(field);
    field = Cmm::SetThreadTimer(elapseMs, owner);
    return field;
}

BOOL KillTimerOf(UINT_PTR& field) {
    if (!field) return FALSE;
    const BOOL result = Cmm::KillThreadTimer(field);
    field = 0;
    return result;
}
