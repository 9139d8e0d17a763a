#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "UIlib.h"
#include "notification/INotifcationHandler.h"

class CEmojiSelectWnd;
class CListUIEx;
class CUnicodeEmojiCategoryContainerUI;
class CUnicodeEmojiCategoryTitleUI;
class CUnicodeEmojiItemUI;
class CUnicodeEmojiSkintoneSelectWindow;
class IEmojiItem;
namespace DuiLib {
class COptionUI;
class CProgressUI;
class CRichEditUI;
}  // namespace DuiLib

// The Unicode emoji tab of the emoji picker (layout 547): the downloadable
// emoji set as category sections (a docking header and a flowing grid of
// cells each), after a "Frequently used" section of the recent emoji; a
// search over the short names, the skin tone, keyboard navigation, and while
// the set is missing or outdated, its download with progress, cancel and
// retry. A pick goes to the picker's sink; the panel inserts nothing.
// UI thread only; every operation does nothing without the emoji helper or
// its main list.
class CUnicodeEmojiPanelUI : public DuiLib::CVerticalLayoutUI, public INotifcationHandler, public Cmm::CTimerProc {
public:
    using WideText = Cmm::CStringT<wchar_t>;

    static constexpr UINT kLayout = 547;
    static constexpr int kCategoryCount = 9;
    static constexpr int kMaxRecent = 16;
    static constexpr int kColumns = 8;
    static constexpr UINT kLoadTimerMs = 100;
    static constexpr int kLoadsPerTick = 10;
    static constexpr UINT kRefocusTimerMs = 50;

    // Builds layout 547 with `callback`, the picker window (borrowed); the
    // panel finds its picker through it.
    CUnicodeEmojiPanelUI(DuiLib::IDialogBuilderCallback* callback, DuiLib::CPaintManagerUI* manager);
    ~CUnicodeEmojiPanelUI() override;

    LPCTSTR GetClass() const override { return L"UnicodeEmojiPanelUI"; }
    LPVOID GetInterface(LPCTSTR name) override;
    void DoInit() override;

    // What the picker calls.
    // Keys the picker passes on; true when used.
    bool OnKeyDown(UINT key);
    // Empties the search and scrolls the main list to the top.
    void Reset();
    // The keyboard cursor back at the first section's first cell.
    void ResetCursor();
    // The picker's skin-tone button (borrowed), then its notifications.
    void SetSkinToneButton(DuiLib::CControlUI* button) { skinToneButton_ = button; }
    void AttachSkinToneButton();
    // The button's thumbs-up in the current tone; refreshes the tone window.
    void UpdateSkinToneButton();
    // The search box takes the keyboard focus.
    void FocusSearch();
    // Download area or emoji area, and the download's state.
    void UpdateDownloadState();

    // Sections and cells.
    void BuildCategories();
    void ApplySkinToneToAll();
    void OnRecentEmojiChanged(const WideText& shortName, bool existed);
    void SearchEmoji(const WideText& text);
    void PickItem(CUnicodeEmojiItemUI* cell);
    // Loads up to ten pictures still missing in the main list; false when
    // none is left.
    bool LoadPendingImages();
    // Selects the option of `label` (user data), without notification.
    void SelectCategoryTab(const WideText& label);
    void ShowSkinToneWindow();
    // A cell the mouse entered becomes the keyboard's current cell.
    void OnCellHovered(CUnicodeEmojiItemUI* cell);
    // The visible rectangle cells load their pictures in.
    RECT GetVisibleRect() const;

    // INotifcationHandler: 236 to 239.
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;
    // Cmm::CTimerProc: picture loading and refocusing.
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    CEmojiSelectWnd* GetPicker() const { return picker_; }
    CListUIEx* GetMainList() const { return mainList_; }
    CListUIEx* GetSearchList() const { return searchList_; }
    DuiLib::CRichEditUI* GetSearchEdit() const { return searchEdit_; }
    CUnicodeEmojiCategoryContainerUI* GetSearchResults() const { return searchResults_; }
    CUnicodeEmojiCategoryContainerUI* GetRecentContainer() const { return recentContainer_; }
    CUnicodeEmojiCategoryTitleUI* GetRecentTitle() const { return recentTitle_; }
    DuiLib::COptionUI* GetCategoryOption(int index) const;
    CUnicodeEmojiSkintoneSelectWindow* GetSkinToneWindow() const { return skinToneWindow_.get(); }
    CUnicodeEmojiItemUI* GetCurrentCell() const;
    int GetCursorCategory() const { return cursorCategory_; }
    int GetCursorItem() const { return cursorItem_; }
    bool IsLoadTimerRunning() const { return loadTimer_ != 0; }

    // The label of category option `index` and its text's string id.
    static const wchar_t* CategoryLabel(int index);
    static int CategoryStringId(const WideText& label);

private:
    // Initialisation.
    void FindControls();
    void InitDownloadButtons();
    void InitSearch();
    void InitCategoryOptions();
    bool OnPanelNotify(void* param);
    bool OnDownloadButtonEvent(void* param);
    bool OnSkinToneButtonNotify(void* param);
    bool OnCategoryNotify(void* param);
    bool HasDownloadControls() const;
    void ShowDownloadProgress(int percent);
    void OnDownloadButton(DuiLib::CControlUI* button);
    void OnListScroll(int code);
    // Sections.
    CUnicodeEmojiItemUI* NewCell(IEmojiItem* emoji);
    CUnicodeEmojiCategoryTitleUI* AddSection(const WideText& label, const WideText& text,
                                             CUnicodeEmojiCategoryContainerUI*& container);
    void ApplySkinTone(CUnicodeEmojiItemUI* cell);
    void ApplySkinToContainer(DuiLib::CContainerUI* container);
    void FillRecent();
    void ArmLoadTimer();
    // Keyboard.
    CListUIEx* VisibleList() const;
    DuiLib::CContainerUI* ContainerAt(int listIndex) const;
    int FirstSectionIndex() const;
    int FocusedOption() const;
    bool MoveLeft();
    bool MoveRight();
    bool MoveUp();
    bool MoveDown();
    bool OnEnterOrSpace(UINT key);
    void MoveCursor(int category, int item);
    void ScrollCellIntoView(CUnicodeEmojiItemUI* cell);

    DuiLib::IDialogBuilderCallback* callback_;
    CEmojiSelectWnd* picker_;
    bool resetting_ = false;
    DuiLib::CControlUI* downloadArea_ = nullptr;
    DuiLib::CLabelUI* downloadTip_ = nullptr;
    DuiLib::CProgressUI* downloadProgress_ = nullptr;
    DuiLib::CControlUI* downloadStart_ = nullptr;
    DuiLib::CControlUI* downloadCancel_ = nullptr;
    DuiLib::CControlUI* downloadRetry_ = nullptr;
    DuiLib::CControlUI* emojiArea_ = nullptr;
    DuiLib::CRichEditUI* searchEdit_ = nullptr;
    DuiLib::CControlUI* searchCancel_ = nullptr;
    CListUIEx* mainList_ = nullptr;
    CListUIEx* searchList_ = nullptr;
    CUnicodeEmojiCategoryContainerUI* searchResults_ = nullptr;
    CUnicodeEmojiCategoryTitleUI* recentTitle_ = nullptr;
    CUnicodeEmojiCategoryContainerUI* recentContainer_ = nullptr;
    DuiLib::CControlUI* skinToneButton_ = nullptr;
    std::unique_ptr<CUnicodeEmojiSkintoneSelectWindow> skinToneWindow_;
    DuiLib::COptionUI* options_[kCategoryCount] = {};
    UINT_PTR loadTimer_ = 0;
    UINT_PTR refocusTimer_ = 0;
    int cursorCategory_ = 0;
    int cursorItem_ = 0;
    bool subscribed_ = false;
    // The category cells a search looks through, in list order, with their
    // short names: a keystroke compares them without copying a name.
    struct SearchEntry {
        CUnicodeEmojiItemUI* cell;
        std::wstring shortName;
    };
    std::vector<SearchEntry> searchIndex_;
};
