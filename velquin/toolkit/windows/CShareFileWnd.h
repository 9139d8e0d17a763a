#pragma once

#include <set>
#include <vector>

#include "Cmm/CmmString.h"
#include "chat/popups/IBuddySelectBoxSearchWndItemSink.h"
#include "chat/services/ChatMessageItem.h"
#include "notification/INotifcationHandler.h"
#include "window/CQUIWindowBaseImpl.h"

class CBuddySelectBoxSearchWndItem;
class CBuddySelectBoxUI;
class CNewAvatarUI;

// A shared-file id: a plain file id, or the file's key and the two values
// the host needs to share it, joined by U+0000. Anything else with a
// separator in it is shared by its key as a plain id.
struct SharedFileIdParts {
    Cmm::CStringT<wchar_t> key;
    Cmm::CStringT<wchar_t> second;
    Cmm::CStringT<wchar_t> third;
    bool threeParts = false;
};
SharedFileIdParts SplitSharedFileId(const Cmm::CStringT<wchar_t>& id);

// The dialog that sends chat files, or one chat message, to another
// conversation. The user picks the target in a token box that searches
// contacts, groups and the company directory while typing; Share hands the
// files to the host's file service or sends the message again, and the
// window closes itself when everything went through. Opened and owned by
// the window container, which calls ShowFiles or ShowMessage after showing
// it. UI thread only.
class CShareFileWnd : public CQUIWindowBaseImpl,
                      public DuiLib::IListCallbackUI,
                      public INotifcationHandler,
                      public IBuddySelectBoxSearchWndItemSink,
                      public ISearchWndItemAccSink {
public:
    using WideText = Cmm::CStringT<wchar_t>;
    static constexpr UINT kLayout = 504;
    // Window timers: focus the box, search the typed text, ask presence.
    static constexpr UINT_PTR kFocusTimer = 999;
    static constexpr UINT_PTR kSearchTimer = 1000;
    static constexpr UINT_PTR kPresenceTimer = 1001;
    // Rows listed at most (the listing stops once more are in use).
    static constexpr int kMaxRows = 100;

    CShareFileWnd();
    ~CShareFileWnd() override;

    UINT GetSkinResId() override { return kLayout; }
    // File mode for these ids (see SplitSharedFileId).
    virtual void ShowFiles(const std::set<WideText>& fileIds);
    // Message mode for a copy of `message`.
    virtual void ShowMessage(const ChatMessageItem& message);

    // The builder's classes: the token box and its element, tuned text and
    // the avatar; none for any other name.
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;
    void InitControls() override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;

    // IListCallbackUI: the file list shows no callback text.
    LPCTSTR GetItemText(DuiLib::CControlUI* list, int item, int subItem) override;
    // What a screen reader reads for a list item: its visible children's
    // texts joined by CR LF.
    LPCTSTR GetItemAccText(DuiLib::CControlUI* item) override;

    // IBuddySelectBoxSearchWndItemSink: a chosen row becomes the target.
    void OnItemChecked(const BuddySearchGroupRecord&, bool) override {}
    void OnItemChosen(const WideText& id) override;
    void OnItemValue(INT_PTR) override {}
    // ISearchWndItemAccSink: a target's close button removes it.
    void RemoveTargetById(const WideText& id) override;
    // Buddy and group changes, directory answers and presence rebuilding.
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;

    // Whether an id is kept out of the results in the current mode.
    bool IsExcluded(const WideText& id);
    // Builds the candidates for the box's text and lists them.
    void SearchTypedText();

    bool IsFileMode() const { return fileMode_ == 1; }
    const std::vector<WideText>& Candidates() const { return candidates_; }
    const std::set<WideText>& SharedIds() const { return sharedIds_; }
    std::set<WideText>& ExtraSelectedIds() { return extraSelected_; }
    int RowsUsed() const { return rowsUsed_; }
    // The result row at `index` of the results list, or null.
    CBuddySelectBoxSearchWndItem* ResultRow(int index) const;
    CBuddySelectBoxUI* TargetBox() const { return box_; }
    DuiLib::CListUI* ResultsList() const { return results_; }

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPShareFileWndClass"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Window and input.
    void ClearControls();
    bool OnResultsEvent(void* param);
    bool HandleKey(UINT key);
    bool IsEditFocused() const;
    void MoveHighlight(bool down);
    bool CanShareOnEnter();
    void OnTimer(UINT_PTR id);
    void RestartTimer(UINT_PTR id, UINT ms);
    void UpdateShareButton();
    // Search and results.
    void BuildCandidates();
    void ListResults(bool clearHighlight);
    CBuddySelectBoxSearchWndItem* NextRow();
    void AddDirectoryAnswer(const WideText& keyword);
    void RequestVisiblePresence();
    void RefillRow(const WideText& key);
    WideText TypedText() const;
    // Showing and sharing.
    void FitMessageLabel();
    void ShareFiles();
    void ShareMessage();

    DuiLib::CLabelUI* title_ = nullptr;
    DuiLib::CListUI* fileList_ = nullptr;
    DuiLib::CControlUI* messagePanel_ = nullptr;
    CNewAvatarUI* avatar_ = nullptr;
    DuiLib::CLabelUI* senderName_ = nullptr;
    DuiLib::CLabelUI* messageTime_ = nullptr;
    DuiLib::CLabelUI* messageText_ = nullptr;
    DuiLib::CLabelUI* shareInLabel_ = nullptr;
    CBuddySelectBoxUI* box_ = nullptr;
    DuiLib::CLabelUI* someRestrictedLabel_ = nullptr;
    DuiLib::CControlUI* someRestrictedLine_ = nullptr;
    DuiLib::CListUI* results_ = nullptr;
    DuiLib::CLabelUI* ibRestrictedLabel_ = nullptr;
    DuiLib::CControlUI* share_ = nullptr;
    DuiLib::CControlUI* cancel_ = nullptr;

    std::set<WideText> sharedIds_;
    std::set<WideText> extraSelected_;
    int fileMode_ = 1;
    ChatMessageItem message_;
    WideText itemText_;
    std::vector<WideText> candidates_;
    std::set<WideText> candidateSet_;
    std::vector<WideText> requested_;
    int rowsUsed_ = 0;
};
