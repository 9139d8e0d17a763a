#pragma once

#include <windows.h>

#include "UIlib.h"

// What the hover popups of a conversation (the reaction bar, the reaction
// tooltip and the full reaction list) share: the hide timer, the message that
// stops it when the pointer comes in, the owner-window messages that close
// them and the filter they keep on their owner's paint manager.

// The window timer that hides a hover popup after the pointer left it.
constexpr UINT_PTR kHoverPopupHideTimer = 5106;
// Posted by a hover popup to itself at the first mouse move inside it: the
// hide timer stops.
constexpr UINT WM_HOVER_POPUP_ENTERED = WM_APP + 5;

// Owner-window messages after which a hover popup closes: the owner moved,
// was resized, typed into, clicked or scrolled.
bool IsOwnerClosingMessage(UINT message);
// WM_ACTIVATE with WA_INACTIVE that gives the activation to a window the
// popup does not own (lParam: the window activated).
bool LosesActivationToStranger(HWND popup, WPARAM wParam, LPARAM lParam);
// Asks for WM_MOUSELEAVE of `window` once.
void TrackMouseLeave(HWND window);

// A popup's message filter on its owner's paint manager (and `preFilter`, when
// given, as its pre-message filter). The owner window is remembered with the
// manager: once that window is gone so is its manager, and the filters are
// only forgotten.
class CHoverPopupOwner {
public:
    explicit CHoverPopupOwner(DuiLib::IMessageFilterUI* filter, DuiLib::IMessageFilterUI* preFilter = nullptr)
        : filter_(filter), preFilter_(preFilter) {}
    ~CHoverPopupOwner() { Unbind(); }
    CHoverPopupOwner(const CHoverPopupOwner&) = delete;
    CHoverPopupOwner& operator=(const CHoverPopupOwner&) = delete;

    // Moves the filter to `owner` (null: off every manager).
    void Bind(DuiLib::CPaintManagerUI* owner);
    void Unbind();
    // The owner's manager while its window lives, else null.
    DuiLib::CPaintManagerUI* Get() const;

private:
    DuiLib::IMessageFilterUI* filter_;
    DuiLib::IMessageFilterUI* preFilter_;
    DuiLib::CPaintManagerUI* owner_ = nullptr;
    HWND ownerWindow_ = nullptr;
};
