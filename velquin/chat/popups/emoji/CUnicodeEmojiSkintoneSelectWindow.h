#pragma once

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "window/CQUIWindowBaseImpl.h"

class CEmojiGifImageUI;
class CUnicodeEmojiPanelUI;

// The small popup of the six skin tones (layout 549): six thumbs-up, the
// current tone first. A click stores the tone through the emoji helper and
// closes it; it closes by itself 500 ms after the mouse left it and never
// takes activation. Owned by the Unicode emoji panel.
class CUnicodeEmojiSkintoneSelectWindow : public CQUIWindowBaseImpl, public Cmm::CTimerProc {
public:
    static constexpr UINT kLayout = 549;
    static constexpr int kToneCount = 6;
    static constexpr UINT kHideDelayMs = 500;
    static constexpr int kWidth = 185;
    static constexpr int kHeight = 44;

    CUnicodeEmojiSkintoneSelectWindow() = default;
    ~CUnicodeEmojiSkintoneSelectWindow() override;

    UINT GetSkinResId() override { return kLayout; }
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;

    // The panel the window serves (borrowed), set before the window exists.
    void SetOwnerPanel(CUnicodeEmojiPanelUI* panel) { panel_ = panel; }
    // The buttons in display order: the current tone, then the others.
    void Refresh();
    // A 185 x 44 window with its top-left at `anchor` (screen pixels), kept
    // in the work area, shown without activation.
    void ShowAt(POINT anchor);
    // Arms the hide timer unless it runs.
    void StartHideTimer();
    void Hide();
    // A tone button was clicked: the tone is stored and the window hides.
    void ChooseTone(int button);

    CEmojiGifImageUI* GetButton(int index) const;
    // The tone text of table entry `index` (0: none).
    static const wchar_t* ToneText(int index);
    bool IsHideTimerRunning() const { return hideTimer_ != 0; }

    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPEmojiSkintoneSelectWndClass"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnMouseMove(LPARAM lParam);
    void TellPicker();

    CUnicodeEmojiPanelUI* panel_ = nullptr;
    CEmojiGifImageUI* buttons_[kToneCount] = {};
    UINT_PTR hideTimer_ = 0;
    bool captured_ = false;
};
