#pragma once
#include <windows.h>

#include "CGLContainerUI.h"
#include "ICommunicationInterface.h"

class CGLUILabel;
class CGLUIProgressBar;

// Turns the installer window's messages into control events, paints the
// controls and forwards the installer's own messages to the manager.
class CGLUIManager : public IGLUIManagerSink {
public:
    CGLUIManager();
    ~CGLUIManager() override;
    CGLUIManager(const CGLUIManager&) = delete;
    CGLUIManager& operator=(const CGLUIManager&) = delete;

    // Keeps the window and its DC and builds the window's controls.
    void Init(HWND hwnd);
    void SetSink(ICommunicationInterface* sink) { m_sink = sink; }
    // True when the message was handled (*result then holds its result).
    bool MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

    void Invalidate(CGLUIControl* control, const RECT& rc) override;
    void Notify(CGLUIControl* control, const wchar_t* event, WPARAM wParam, LPARAM lParam) override;

    CGLUIControl* FindControl(const wchar_t* name);
    CGLUIControl* FindControl(POINT pt);
    // Bar maximum and position; the file label shows the percentage.
    void SetProgress(int maximum, int position);

private:
    void SetStatusText(const wchar_t* text, LPARAM code);
    void ShowDone(LPARAM buttons);
    void SendEvent(CGLUIControl* to, int kind, UINT message, WPARAM wParam, LPARAM lParam, POINT pt);
    void OnMouseMove(UINT message, WPARAM wParam, LPARAM lParam, POINT pt);

    ICommunicationInterface* m_sink = nullptr;
    CGLUIControl* m_hot = nullptr;
    CGLUIControl* m_pressed = nullptr;
    HWND m_hWnd = nullptr;
    HDC m_dc = nullptr;
    bool m_relayout = false;
    POINT m_lastMouse = {};
    bool m_tracking = false;
    CGLContainerUI* m_root = nullptr;
};
