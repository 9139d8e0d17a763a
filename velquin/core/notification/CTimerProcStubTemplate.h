#pragma once

#include <windows.h>

#include "Cmm/CmmTimerProc.h"

// Routes the ticks of an object's thread timers to one of its member
// functions, so a class and its base can each own timers with their own
// handler. Destroying the stub (with its owner) kills its timers.
template <class T>
class CTimerProcStubTemplate : public Cmm::CTimerProc {
public:
    using Handler = void (T::*)(UINT_PTR timerId);
    CTimerProcStubTemplate(T* owner, Handler handler) : owner_(owner), handler_(handler) {}
    CTimerProcStubTemplate(const CTimerProcStubTemplate&) = delete;
    CTimerProcStubTemplate& operator=(const CTimerProcStubTemplate&) = delete;
    void OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) override { (owner_->*handler_)(timerId); }

private:
    T* owner_;
    Handler handler_;
};
