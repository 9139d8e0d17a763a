#pragma once

#include <cstdint>

#include "chat/popups/IEmojiSelectWndSink.h"
#include "window/CPlaceholderWindow.h"

// The emoji picker. Its window comes with its own subsystem; until then it
// creates none, and the operations below keep what they are given and do
// nothing more.
class CEmojiSelectWnd : public CPlaceholderWindow {
public:
    explicit CEmojiSelectWnd(DuiLib::CPaintManagerUI* paintManager = nullptr) : paintManager(paintManager) {}
    // Creates the picker's window (flags 0 and -1).
    virtual HWND CreatePicker(HWND /*parent*/, int /*flags*/, int /*dpi*/) { return nullptr; }
    // The paint manager of the conversation the picker serves.
    virtual void Rebind(DuiLib::CPaintManagerUI* manager) { paintManager = manager; }
    // Shows the picker at (x, y) with an alignment and an offset.
    virtual void ShowAt(int /*x*/, int /*y*/, int /*alignment*/, int /*offset*/) {}

    // Shows the picker for `sink` (not owned) at `anchor` (screen pixels) in
    // `mode`; with `noAutoHide` the picker stays when the pointer leaves it.
    virtual void Show(IEmojiSelectWndSink* sink, const RECT& anchor, int noAutoHide, int mode) {
        this->sink = sink;
        this->anchor = anchor;
        this->noAutoHide = noAutoHide;
        this->mode = mode;
        shown = true;
    }
    // Hides the picker; its sink is told and forgotten.
    virtual void Hide() {
        if (!shown) return;
        shown = false;
        hideTimerRunning = false;
        IEmojiSelectWndSink* told = sink;
        sink = nullptr;
        if (told) told->OnEmojiPickerClosed();
    }
    // The auto-hide after the pointer left (500 ms; never with no auto-hide).
    virtual void StartHideTimer() { hideTimerRunning = !noAutoHide; }
    virtual void StopHideTimer() { hideTimerRunning = false; }
    bool IsShown() const { return shown; }
    // Whether the custom emoji and the GIF tabs are offered (only in open
    // mode 0).
    virtual bool IsCustomEmojiAllowed() { return mode == 0; }
    virtual bool IsGifAllowed() { return mode == 0; }
    // The delete bar's confirm button counts `count` marked stickers.
    virtual void UpdateDeleteButton(int /*count*/) {}

    DuiLib::CPaintManagerUI* paintManager = nullptr;
    IEmojiSelectWndSink* sink = nullptr;
    RECT anchor = {0, 0, 0, 0};
    int noAutoHide = 0;
    int mode = 0;
    int skinned = 1;
    bool shown = false;
    bool hideTimerRunning = false;
    uint8_t flag = 0;
    int shownByRequest = 0;
};
