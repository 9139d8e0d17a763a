#pragma once

#include <cstdint>
#include <vector>

#include "Cmm/CmmString.h"
#include "chat/popups/HoverPopupRules.h"
#include "chat/popups/IEmojiSelectWndSink.h"
#include "menu/CSafeDrawMenu.h"
#include "menu/IDrawMenu.h"
#include "windows/CPopupWindow.h"

class CCustomEmojiPanelUI;
class CGiphyPanelUI;
class CUnicodeEmojiPanelUI;
namespace DuiLib {
class COptionUI;
}

// The emoji picker: a bubble popup above an emoji button with the Unicode
// emoji, GIF search and custom emoji on tabs. The window container keeps one
// for the module and moves it to whichever window asks (its owner paint
// manager). The picker inserts and sends nothing itself: the Unicode panel
// tells the sink of a pick, the other two panels send into the session the
// sink names. It closes on its hover timer, on deactivation, on Esc and on
// clicks, keys, moves and wheel turns in the owner window, unless busy (the
// more menu, the file dialog or delete mode). UI thread only.
class CEmojiSelectWnd : public CPopupWindow, public IDrawMenuSink, public DuiLib::IMessageFilterUI {
public:
    using WideText = Cmm::CStringT<wchar_t>;

    static constexpr UINT kContentLayout = 286;
    static constexpr UINT_PTR kHideTimer = kHoverPopupHideTimer;
    static constexpr UINT kHideDelayMs = 500;
    // Posted to the picker by the first mouse move inside it (and by the
    // skin-tone window): stops the hover timer.
    static constexpr UINT kStopHideMessage = WM_HOVER_POPUP_ENTERED;
    enum OpenMode { kFromComposeBox = 0, kFromSipcall = 1, kFromReaction = 2 };
    enum MenuItem { kAddCustomEmoji = 0, kDeleteCustomEmoji = 1 };

    // `owner` (borrowed, may be null) is the paint manager of the window
    // that opens the picker.
    explicit CEmojiSelectWnd(DuiLib::CPaintManagerUI* owner = nullptr);
    ~CEmojiSelectWnd() override;

    // Creates the hidden popup under `parent` (null: no owner); `flags` and
    // `dpi` as the container passes them (0 and -1: the owner's scale).
    virtual HWND CreatePicker(HWND parent, int flags, int dpi);
    // Moves the filters to `manager` and, when its DPI differs, takes over
    // its DPI and scale factor and lays the picker out again.
    virtual void BindOwnerPaintManager(DuiLib::CPaintManagerUI* manager);
    // The SIP-call plug-in's opening: at the point (x, y) of screen pixels,
    // in open mode 1 with auto-hide; the side and gap values are the
    // plug-in's (side 0-3, else above; gap in logical pixels).
    virtual void ShowAt(int x, int y, int side, int gap);
    // Opens the picker for `sink` (borrowed until the picker hides) above
    // `anchor` (screen pixels). A picker open for another sink is closed for
    // that one first.
    virtual void Show(IEmojiSelectWndSink* sink, const RECT& anchor, int noAutoHide, int mode);
    // Closes the picker: the sink hears OnEmojiPickerClosed and is
    // forgotten; delete mode ends without a reload. Always true.
    bool Hide() override;
    // The hover timer (500 ms), never started with no auto-hide.
    virtual void StartHideTimer();
    virtual void StopHideTimer();
    bool IsShown() const { return shown; }

    // The sink's session and thread ids, empty without a sink.
    WideText GetSessionId();
    WideText GetThreadId();
    // Whether the custom-emoji and the GIF tabs may serve this opening.
    virtual bool IsCustomEmojiAllowed();
    virtual bool IsGifAllowed();
    // Delete mode of the custom panel and its bar.
    void EnterDeleteMode();
    void LeaveDeleteMode(bool reload);
    // The delete button's text and state for `count` marked emoji.
    virtual void UpdateDeleteButton(int count);
    // Busy: delete mode, the more menu or the file dialog.
    bool IsBusy();
    bool IsDeleteMode() const { return deleteMode_ != 0; }
    IEmojiSelectWndSink* GetSink() const { return sink; }
    bool IsUnicodeTabSelected() const;

    // The more menu of the custom tab (also from Enter on "option").
    void ShowMoreMenu();
    // The add command's file dialog: one picture path, empty when cancelled.
    // An installed upload chooser (tests, the demo) answers in its place.
    std::vector<WideText> ChooseEmojiFile();

    // IDrawMenuSink
    void OnMenuCommand(int id) override;
    void OnMenuItemHover(int) override {}
    void OnMenuItemLeave(int) override {}
    void OnSubMenuOpening(int) override {}

    // IMessageFilterUI: the owner window's moves, clicks, keys and wheel
    // close the picker; never handled.
    LRESULT MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

    // Dialog builder: the three panels, pictures and extended lists.
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;

    CUnicodeEmojiPanelUI* GetUnicodePanel() const { return unicodePanel_; }
    CCustomEmojiPanelUI* GetCustomPanel() const { return customPanel_; }
    CGiphyPanelUI* GetGiphyPanel() const { return giphyPanel_; }
    CSafeDrawMenu& GetMoreMenu() { return menu_; }
    DuiLib::CControlUI* GetSkinToneBar() const { return skinToneBar_; }

    // What the container and the buttons read and set.
    DuiLib::CPaintManagerUI* paintManager = nullptr;  // the owner's
    IEmojiSelectWndSink* sink = nullptr;
    RECT anchor = {0, 0, 0, 0};
    int noAutoHide = 0;
    int mode = 0;
    int skinned = 1;
    bool shown = false;
    bool hideTimerRunning = false;
    uint8_t flag = 0;
    int shownByRequest = 0;

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPEmojiSelectWndClass"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnContentCreated() override;
    void GetContentSize(SIZE& size) override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;

private:
    // Content and placement.
    void InitMoreMenu();
    void FindControls();
    void ApplyTexts();
    bool ExtraTabsWithheld();
    void Place(int openMode, const RECT& where);
    bool AllowsExtras();
    void ClearControls();
    // Input and closing rules.
    void OnTabSelected(DuiLib::CControlUI* tab);
    void OnClick(DuiLib::CControlUI* control);
    bool OnKeyDown(UINT key);
    bool PassKeyToPanels(UINT key);
    void OnMouseMove(LPARAM lParam);
    void OnMouseLeave();
    bool OnActivate(WPARAM wParam, LPARAM lParam);

    CCustomEmojiPanelUI* customPanel_ = nullptr;
    CUnicodeEmojiPanelUI* unicodePanel_ = nullptr;
    CGiphyPanelUI* giphyPanel_ = nullptr;
    DuiLib::CControlUI* emojiContainer_ = nullptr;
    DuiLib::CControlUI* tabContainer_ = nullptr;
    DuiLib::CControlUI* tabBar_ = nullptr;
    DuiLib::COptionUI* tabQm_ = nullptr;
    DuiLib::COptionUI* tabGif_ = nullptr;
    DuiLib::COptionUI* tabCustom_ = nullptr;
    DuiLib::COptionUI* tabUnicode_ = nullptr;
    DuiLib::CControlUI* collapseButton_ = nullptr;
    DuiLib::CControlUI* deleteBar_ = nullptr;
    DuiLib::CControlUI* deleteCancel_ = nullptr;
    DuiLib::CControlUI* deleteConfirm_ = nullptr;
    DuiLib::COptionUI* moreButton_ = nullptr;
    CSafeDrawMenu menu_;
    DuiLib::CControlUI* skinToneBar_ = nullptr;
    DuiLib::CControlUI* skinToneLabel_ = nullptr;
    DuiLib::CControlUI* skinToneButton_ = nullptr;
    int32_t mouseInside_ = 0;
    int32_t fileDialogOpen_ = 0;
    int32_t deleteMode_ = 0;
    // The picker's pre-message filter on the owner paint manager. The owner's
    // manager pre-translates the messages of every window it owns, the
    // picker's own clicks and keys among them: none of them closes it (the
    // owner window's own messages reach the message filter).
    class OwnerPreFilter : public DuiLib::IMessageFilterUI {
    public:
        LRESULT MessageHandler(UINT, WPARAM, LPARAM, bool& handled) override {
            handled = false;
            return 0;
        }
    };
    OwnerPreFilter preFilter_;
    // The filters on the owner paint manager.
    CHoverPopupOwner filtered_{this, &preFilter_};
};
