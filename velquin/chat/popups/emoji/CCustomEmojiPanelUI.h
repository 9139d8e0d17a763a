#pragma once

#include <map>
#include <vector>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "UIlib.h"
#include "host/IHostStickerService.h"
#include "notification/INotifcationHandler.h"

class CEmojiSelectWnd;
class CEmojiGifImageUI;
class CCustomEmojiPanelUI;

// One cell of the custom emoji grid: the sticker's picture in a frame,
// marked for deletion, hovered or keyboard-focused. Its picture is loaded
// when it first paints inside the panel, 60 x 60; the full animation only
// after the mouse rested on it for 500 ms (paint-manager timer 153).
class CCustomEmojiItemUI : public DuiLib::CContainerUI, public DuiLib::IDialogBuilderCallback {
public:
    using Text = Cmm::CStringT<wchar_t>;
    enum { kLayout = 533, kHoverTimer = 153, kHoverDelayMs = 500, kPictureSide = 60 };

    CCustomEmojiItemUI(DuiLib::IDialogBuilderCallback* callback, DuiLib::CPaintManagerUI* manager);
    LPCTSTR GetClass() const override { return L"CustomEmojiItemUI"; }
    LPVOID GetInterface(LPCTSTR name) override;
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;

    void DoEvent(DuiLib::TEventUI& event) override;
    void DoPaint(HDC hDC, const RECT& rcPaint) override;
    // The cell's own notifications ("mouseenter", "mouseleave", "click").
    bool OnSelfNotify(void* param);

    void SetOwner(CCustomEmojiPanelUI* owner) { owner_ = owner; }
    CCustomEmojiPanelUI* GetOwner() const { return owner_; }
    void SetRecord(const ns_qumo_messager::StickerRecord& record) { record_ = record; }
    const ns_qumo_messager::StickerRecord& GetRecord() const { return record_; }
    // The picture file; not loaded until the cell paints.
    void SetPicturePath(const Text& path);
    const Text& GetPicturePath() const { return picturePath_; }
    bool IsPictureLoaded() const { return pictureLoaded_ != 0; }
    bool IsDeleteMarked() const { return deleteMark_ != 0; }
    void SetDeleteMark(bool marked);
    bool IsHovered() const { return hover_ != 0; }
    bool HasKeyboardFocus() const { return keyboardFocus_ != 0; }
    CEmojiGifImageUI* GetImage() const { return image_; }
    // The background image the cell's frame shows now.
    Text GetBackgroundImage() const;
    void UpdateBackground();

private:
    void LoadPicture(bool scaled);

    UINT buttonState_ = 0;
    CCustomEmojiPanelUI* owner_ = nullptr;
    uint8_t deleteMark_ = 0;
    uint8_t hover_ = 0;
    ns_qumo_messager::StickerRecord record_;
    DuiLib::CControlUI* container_ = nullptr;
    CEmojiGifImageUI* image_ = nullptr;
    Text picturePath_;
    int pictureLoaded_ = 0;
    uint8_t keyboardFocus_ = 0;
    DuiLib::IDialogBuilderCallback* callback_ = nullptr;
};

// The custom emoji tab of the emoji picker: the user's stickers as a grid
// of four columns kept in step with the host's sticker service. A click
// sends the sticker into the picker's session (or marks it in delete mode);
// missing pictures are downloaded to the user's "Stickers" folder; the
// picker's add command uploads a file. UI thread only.
class CCustomEmojiPanelUI : public DuiLib::CVerticalLayoutUI,
                            public ns_qumo_messager::PrivateStickerUICallBack,
                            public INotifcationHandler,
                            public Cmm::CTimerProc {
public:
    using Text = Cmm::CStringT<wchar_t>;
    enum Mode { kModeEmpty = 0, kModeList = 1, kModeDelete = 2, kModeSyncing = 3 };
    enum { kLayout = 532, kRetryMs = 30000, kColumns = 4 };
    // Files above this size are refused.
    static constexpr int64_t kMaxUploadBytes = 8388608;

    CCustomEmojiPanelUI(DuiLib::IDialogBuilderCallback* callback, DuiLib::CPaintManagerUI* manager);
    ~CCustomEmojiPanelUI() override;
    LPCTSTR GetClass() const override { return L"CustomEmojiPanelUI"; }
    LPVOID GetInterface(LPCTSTR name) override;
    void DoInit() override;
    void SetVisible(bool visible = true) override;
    void SetInternVisible(bool visible = true) override;
    // A scroll bar that came or went changes the width the cells share.
    void SetPos(RECT rc, bool needInvalidate = true) override;

    // What the picker calls.
    void Reload();
    void SetMode(int mode);
    int GetMode() const { return mode_; }
    void DeleteMarked();
    bool UploadFiles(const std::vector<Text>& paths);
    void RunDeferredReload();
    int GetItemCount() const;
    // A key the picker passes on (Enter, Space and the arrows); true when
    // the panel used it.
    bool OnKeyDown(UINT key);

    // PrivateStickerUICallBack.
    void OnStickerAdded(int32_t a, int32_t b, const ns_qumo_messager::StickerRecord& record) override;
    void OnStickerAddResult(int32_t result, int32_t value, const ns_qumo_messager::StickerRecord& record) override;
    void OnStickerMessageSent(int32_t value, int32_t result, const std::pair<Text, Text>& ids) override;
    void OnStickerListChanged() override;
    void OnStickerDownloaded(const Text& requestId, int32_t result) override;
    void OnStickerMessageUpdated(const Text& sessionId, const Text& messageId) override;

    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    // A cell was clicked (its owner is this panel).
    void OnItemClick(CCustomEmojiItemUI* item);
    // Sends the sticker into the picker's session.
    void SendCustomEmoji(const ns_qumo_messager::StickerRecord& record);

    // The folder downloads go to (empty without the messenger or the
    // signed-in user), made when missing; the file name a download gets.
    static Text GetDownloadFolder();
    // The suffix a download name takes from the host's file type: letters
    // and digits only, at most 16, else none.
    static Text CleanTypeSuffix(const Text& suffix);

    // Read by the picker and tests.
    CCustomEmojiItemUI* GetCellAt(int index) const;
    DuiLib::CContainerUI* GetList() const { return list_; }
    bool IsReloadPending() const { return reloadPending_ != 0; }
    bool IsRetryTimerRunning() const { return retryTimer_ != 0; }
    size_t PendingDownloadCount() const { return pendingDownloads_.size(); }
    int GetKeyboardIndex() const { return keyboardIndex_; }
    int GetCellSide() const { return cellSide_; }
    // The cell side for a list of `width` pixels (its visible scroll bar
    // already taken off) with `spacing` between cells.
    static int CellSideFor(int width, int spacing) { return (width - (kColumns - 1) * spacing) / kColumns; }

private:
    bool AddItem(CCustomEmojiItemUI* item);
    bool FillItem(CCustomEmojiItemUI* item, const ns_qumo_messager::StickerRecord& record);
    CCustomEmojiItemUI* NewItem();
    CCustomEmojiItemUI* FindItemById(const Text& id) const;
    void RemoveAllItems();
    int UsableListWidth() const;
    bool OnListSize(void* param);
    bool OnAddAreaSize(void* param);
    bool IsPickerVisibleWindow() const;
    void StartRetryTimer();
    int MarkedCount() const;
    void ScrollToShow(int index, bool forward, SIZE& scroll);

    DuiLib::IDialogBuilderCallback* callback_ = nullptr;
    CEmojiSelectWnd* picker_ = nullptr;
    DuiLib::CContainerUI* list_ = nullptr;
    int listWidth_ = 0;
    DuiLib::CControlUI* addArea_ = nullptr;
    DuiLib::CLabelUI* tips_[4] = {nullptr, nullptr, nullptr, nullptr};
    DuiLib::CControlUI* addMoreArea_ = nullptr;
    DuiLib::CLabelUI* addMoreTip_ = nullptr;
    DuiLib::CControlUI* syncingArea_ = nullptr;
    DuiLib::CLabelUI* syncingTip_ = nullptr;
    int deleteFlag_ = 0;
    std::map<Text, ns_qumo_messager::StickerRecord> pendingDownloads_;
    int reloadPending_ = 0;
    int mode_ = kModeEmpty;
    int keyboardIndex_ = 0;
    int cursorUnset_ = 1;
    UINT_PTR retryTimer_ = 0;
    int cellSide_ = 0;
    bool registered_ = false;
};
