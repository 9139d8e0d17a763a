#pragma once
#include <windows.h>

// What the installer window's control manager asks of the installer
// manager: forwarded messages, the two buttons, the close and the timer.
class ICommunicationInterface {
public:
    virtual ~ICommunicationInterface() = default;
    // Messages 2034, 2044, 2045, 2124, 2125 and 2130; returns 1.
    virtual LRESULT NotifyDataHandler(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual void OnSupportClicked() = 0;
    virtual void OnRetryClicked() = 0;
    // The window is being closed; `reason` is 0.
    virtual void OnClose(int reason) = 0;
    // One timer tick: one step of the road.
    virtual void ProcessCommand() = 0;
    virtual void ShowStatusText() = 0;
    virtual void OnStepProgress(int total, int current) = 0;
};
