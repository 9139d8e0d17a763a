#pragma once

#include <map>
#include <vector>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "UIlib.h"
#include "notification/INotifcationHandler.h"

class CEmojiSelectWnd;
class CEmojiGifImageUI;
class CGiphyPanelUI;
struct GiphySearchResult;
struct GiphyDownloadEvent;

// One GIF of the GIF panel: its preview, then its full-size picture, with
// a waiting mask while a picture downloads and a failure mark (a click
// retries) when one failed.
class CGiphyItemUI : public DuiLib::CContainerUI, public DuiLib::IDialogBuilderCallback {
public:
    using Text = Cmm::CStringT<wchar_t>;
    enum { kLayout = 761 };
    enum State { kNew = 1, kPreviewDownloading = 3, kFailed = 4, kPreviewShown = 5, kFullDownloading = 6, kFullShown = 8 };

    CGiphyItemUI(DuiLib::IDialogBuilderCallback* callback, DuiLib::CPaintManagerUI* manager, CGiphyPanelUI* panel);
    LPCTSTR GetClass() const override { return L"GiphyItemUI"; }
    LPVOID GetInterface(LPCTSTR name) override;
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;
    void DoEvent(DuiLib::TEventUI& event) override;

    // Shows what is on disk and downloads what is missing (the preview
    // first, then the full size).
    void Load();
    // Starts the download of the preview or of the full size.
    void Download(bool full);
    void UpdateView();

    void SetGiphy(const Text& giphyId, const Text& query, const Text& sessionId) {
        giphyId_ = giphyId;
        query_ = query;
        sessionId_ = sessionId;
    }
    const Text& GetGiphyId() const { return giphyId_; }
    const Text& GetQuery() const { return query_; }
    const Text& GetSessionId() const { return sessionId_; }
    int GetState() const { return state_; }
    void SetState(int state) { state_ = state; }
    const Text& GetRequestId() const { return requestId_; }
    bool IsFocused() const { return focused_; }
    CEmojiGifImageUI* GetPicture() const { return picture_; }
    DuiLib::CControlUI* GetMask() const { return mask_; }
    DuiLib::CControlUI* GetLoadFail() const { return loadFail_; }
    DuiLib::CControlUI* GetLoading() const { return loading_; }
    DuiLib::CGifAnimUI* GetWaiting() const { return waiting_; }

private:
    DuiLib::CControlUI* frame_ = nullptr;
    CEmojiGifImageUI* picture_ = nullptr;
    DuiLib::CControlUI* mask_ = nullptr;
    DuiLib::CControlUI* loadFail_ = nullptr;
    DuiLib::CControlUI* loading_ = nullptr;
    DuiLib::CGifAnimUI* waiting_ = nullptr;
    CGiphyPanelUI* panel_ = nullptr;
    Text giphyId_;
    Text sessionId_;
    Text query_;
    int state_ = kNew;
    Text requestId_;
    bool focused_ = false;
    DuiLib::IDialogBuilderCallback* callback_ = nullptr;
    bool shownPath_ = false;
};

// The GIF tab of the emoji picker: a search box over the GIF service (the
// trending GIFs while it is empty) and a two-column grid of GIF cells.
// Requests go through the host messenger; answers come back as
// notifications 212-214. A picked GIF is sent into the picker's session.
// UI thread only.
class CGiphyPanelUI : public DuiLib::CVerticalLayoutUI, public INotifcationHandler, public Cmm::CTimerProc {
public:
    using Text = Cmm::CStringT<wchar_t>;
    enum { kLayout = 760, kSearchDelayMs = 500, kRefocusDelayMs = 50, kCellHeight = 106, kFirstCells = 6 };
    // A result shows at most this many GIFs (the service answers pages of
    // 8; a longer answer is cut, not built into thousands of cells).
    enum { kMaxResults = 100 };
    enum ErrorKind { kNoResult = 0, kServiceError = 1, kServerError = 2 };

    CGiphyPanelUI(DuiLib::IDialogBuilderCallback* callback, DuiLib::CPaintManagerUI* manager);
    ~CGiphyPanelUI() override;
    LPCTSTR GetClass() const override { return L"GiphyPanelUI"; }
    LPVOID GetInterface(LPCTSTR name) override;
    void DoInit() override;

    // The picker shows the GIF tab.
    void OnShown();
    // A key the picker passes on; true when used.
    bool OnKeyDown(UINT key);

    void Search();
    void ShowResults(const std::vector<Text>& ids);
    void ShowError(int kind);
    void PickItem(CGiphyItemUI* item);

    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    // Read by tests.
    const Text& GetRequestId() const { return requestId_; }
    int GetCellCount() const;
    CGiphyItemUI* GetCellAt(int index) const;
    size_t GetIdCount() const { return ids_.size(); }
    bool AreLaterCellsCreated() const { return laterCellsCreated_; }
    bool IsSearchTimerRunning() const { return searchTimer_ != 0; }
    int GetKeyboardIndex() const { return keyboardIndex_; }
    DuiLib::CContainerUI* GetGrid() const { return grid_; }
    DuiLib::CRichEditUI* GetSearchBox() const { return searchBox_; }
    DuiLib::CLabelUI* GetErrorLabel() const { return errorLabel_; }
    DuiLib::CControlUI* GetErrorArea() const { return errorArea_; }
    // The cell size for a grid `width` pixels wide with its scroll bar's
    // fixed width and item spacing taken off.
    static int CellWidthFor(int width, int scrollBarWidth, int spacing) { return (width - scrollBarWidth - spacing) / 2; }

private:
    bool OnSearchBoxNotify(void* param);
    bool OnCancelNotify(void* param);
    bool OnGridNotify(void* param);
    bool OnScrollBarNotify(void* param);
    bool OnGridSize(void* param);
    void OnListResult(const GiphySearchResult& result);
    void OnDownloaded(const GiphyDownloadEvent& event);
    CGiphyItemUI* AddCell(const Text& giphyId);
    void SizeCell(CGiphyItemUI* cell);
    int UsableGridWidth() const;
    void CreateLaterCells();
    bool IsPickerWindow() const;
    Text BoxText() const;
    Text SinkSessionId() const;
    void FocusCell(int index);
    void ScrollUpTo(CGiphyItemUI* cell, SIZE& scroll);
    void ScrollDownTo(CGiphyItemUI* cell, SIZE& scroll);

    DuiLib::IDialogBuilderCallback* callback_ = nullptr;
    CEmojiSelectWnd* picker_ = nullptr;
    DuiLib::CRichEditUI* searchBox_ = nullptr;
    DuiLib::CButtonUI* cancelButton_ = nullptr;
    DuiLib::CContainerUI* grid_ = nullptr;
    DuiLib::CControlUI* errorArea_ = nullptr;
    DuiLib::CLabelUI* errorLabel_ = nullptr;
    Text requestId_;
    UINT_PTR searchTimer_ = 0;
    UINT_PTR refocusTimer_ = 0;
    bool laterCellsCreated_ = false;
    std::map<Text, CGiphyItemUI*> ids_;
    int gridWidth_ = 0;
    int keyboardIndex_ = 0;
    int firstUp_ = 1;
};
