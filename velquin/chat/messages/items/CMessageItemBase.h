#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "Cmm/CmmString.h"
#include "IAccListItemContainerImpl.h"
#include "UIDeferredLayout.h"
#include "UIlib.h"
#include "chat/services/MessageStates.h"
#include "list/IChildrenLagRow.h"

class CListUIEx;
struct ThreadItemSavedState;

// The row every message list holds: text, image, voice, file, robot,
// system and call rows, thread rows, dividers. It keeps what every row has
// (times, state, grouping mark, alternate id, encryption state) and the
// virtual operations through which handlers, builders and list helpers
// drive any row. Rows that stay out of view when their list scrolls move
// only their own rectangle; a row tells when it enters and leaves the
// visible part of its main list. UI thread only.
class CMessageItemBase : public DuiLib::CListContainerElementUI,
                         public DuiLib::IAccListItemContainerImpl,
                         public IChildrenLagRow {
public:
    using Text = Cmm::CStringT<wchar_t>;
    using Times = std::pair<int64_t, int64_t>;  // seconds, sort milliseconds

    CMessageItemBase() = default;
    ~CMessageItemBase() override = default;

    // DuiLib.
    LPCTSTR GetClass() const override;
    // Also DuiLib::kChildLayoutDeferredInterface while the row skips its
    // children's layout, and DuiLib::kDeferredRowShiftInterface: a list
    // scrolling leaves rows far from view their shift to take when read.
    LPVOID GetInterface(LPCTSTR pstrName) override;
    const RECT& GetPos() const override;
    DuiLib::CControlUI* FindControl(DuiLib::FINDCONTROLPROC Proc, LPVOID pData, UINT uFlags) override;
    void DoEvent(DuiLib::TEventUI& event) override;
    void DoPaint(HDC hDC, const RECT& rcPaint) override;
    // Off-screen rows that stay off-screen move their own rectangle only.
    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    // A scroll: rows out of view after it move their own rectangle only; a
    // row coming into view is laid out where it lands.
    void Move(SIZE szOffset, bool bNeedInvalidate = true) override;
    void SetVisible(bool bVisible = true) override;
    void SetInternVisible(bool bVisible = true) override;
    void SetManager(DuiLib::CPaintManagerUI* pManager, DuiLib::CControlUI* pParent, bool bInit = true) override;
    void SetOwner(DuiLib::CControlUI* pOwner) override;
    // Screen readers: the row is a list item named by GetAccessibleText,
    // asked afresh each time.
    DuiLib::CAccProxy* GetAccProxyObject() override;
    DuiLib::CDuiString GetAccDisplayName() override;

    // The row's kind (MessageItemKind), constant per class.
    virtual int GetItemKind() = 0;
    virtual void SetTimes(int64_t seconds, int64_t sortMs);
    virtual const Times& GetTimes();
    // The sort time, or the message time in milliseconds when it is 0.
    virtual int64_t GetSortTimeMs();
    // What the row's accessibility object reports as its name.
    virtual Text GetAccessibleText() = 0;
    virtual int GetMessageState() { return messageState_; }
    virtual void SetMessageState(int state) { messageState_ = state; }
    virtual void SetAltMessageId(const Text& id) { altMessageId_ = id; }
    virtual Text GetAltMessageId() { return altMessageId_; }
    virtual Text GetMessageId() { return Text(); }
    virtual Text GetSessionId() { return Text(); }
    virtual void SetSessionId(const Text&) {}
    virtual bool IsGroupedWithPrevious() { return groupedWithPrevious_; }
    virtual void SetGroupedWithPrevious(bool grouped) { groupedWithPrevious_ = grouped; }
    virtual void ClearGroupedWithPrevious() { SetGroupedWithPrevious(false); }
    virtual bool CanGroupWithPrevious() { return false; }
    virtual bool CanReplyInThread() { return false; }
    virtual bool CanReact() { return false; }
    // Recomputes the row's fixed height from its parts.
    virtual void RecalcHeight() {}
    // Told when the row enters (true) or leaves the visible part of its
    // main list.
    virtual void OnViewportVisibilityChanged(bool) {}
    virtual void SetSenderId(const Text&) {}
    virtual Text GetSenderId() { return Text(); }
    virtual void SetAvatar(const Text& /*imagePath*/, const Text& /*displayName*/) {}
    virtual void SetSenderName(const Text&) {}
    virtual void SetE2EState(int state) { e2eState_ = state; }
    virtual int GetE2EState() { return e2eState_; }
    virtual void ShowContextMenu(int) {}
    virtual int GetContextMenuItemCount(int) { return 0; }
    virtual bool NeedsReactionImageReload() { return false; }
    // Called by every SetPos right after laying out; true when the children
    // were left where they were.
    virtual void OnLayoutDone(bool) {}
    virtual bool IsSendFailed() { return GetMessageState() == RowMessageState::OwnSendFailed; }
    virtual void SetEnsureVisiblePending(bool pending) { ensureVisiblePending_ = pending; }
    virtual void RequestEnsureVisible(int thresholdPx);
    virtual void SetThreadUpdated(bool) {}
    virtual bool IsThreadUpdated() { return false; }
    virtual bool IsComment() { return false; }
    virtual CMessageItemBase* GetTopLevelItem() { return this; }
    virtual void SetTopLevelItem(CMessageItemBase*) {}
    virtual DuiLib::CControlUI* GetMenuContainer() { return nullptr; }
    virtual bool HasLocalFile() { return false; }
    virtual bool IsThreadItem() { return false; }
    virtual int GetThreadUiFlags() { return 0; }
    virtual void SetThreadUiFlags(int) {}
    virtual void SetCommentsExpanded(bool) {}
    // A row rebuilt for a changed record hands its thread part (marks, the
    // pages still coming, the comments area) to the row that replaces it:
    // the old row saves it into the record, the new row takes it back.
    // Rows without a thread keep nothing.
    virtual void SaveThreadState(ThreadItemSavedState&) {}
    virtual void RestoreThreadState(ThreadItemSavedState&) {}
    virtual void ApplyListOptions(bool /*buildReactions*/, bool /*compactAvatar*/, int /*hideExternalBadge*/) {}
    // Builds the children of a row created light (one far from the view of
    // a page just opened holds only its recorded inputs) and lays them out
    // where the row stands. Whatever reads a row's children calls it first;
    // nothing for a row that is whole.
    virtual void EnsureWhole() {}

    // The list that owns the row's top-level row (for a comment, the
    // conversation list); null when that owner is missing or no CListUIEx.
    CListUIEx* GetMainList();
    bool IsInListViewport();
    void UpdateViewportState();
    bool IsInViewport() const { return inViewport_; }
    // Mostly in view: see the .cpp.
    bool IsSufficientlyVisible();
    // Makes this row the selection anchor of every list on its way up.
    void SetAsSelectionAnchor(bool flag);
    void ScrollIntoView(unsigned mode, bool useGivenOffset, int offset);
    // Thread time from the host's thread data (0 there: the message time in
    // milliseconds); 0 without the session service or its thread data.
    int64_t GetThreadTimeMs();
    int64_t GetThreadValue();
    // The host message's server time, else the message time in milliseconds.
    int64_t GetServerTimeMs();
    // Clears the grouping mark of the row after this one.
    void UngroupNextItem();

    // Written by the code that holds a thread row while it trims it.
    void SetFullLayoutForced(bool forced) { fullLayoutForced_ = forced; }
    bool IsFullLayoutForced() const { return fullLayoutForced_; }
    void SetNeedsFullLayout() { needsFullLayout_ = true; }
    bool NeedsFullLayout() const { return needsFullLayout_; }

    // The row's body rich edit, the one place rows get it from: null while
    // the row holds none. Rows of a message list hold one only within one
    // view height of the visible part (the list's pool lends it); a row in
    // no list is given one of its own on the first call.
    DuiLib::CRichEditUI* GetBodyEdit();
    // Whether the row lies within one view height of the visible part of its
    // main list (a comment: and its thread row too).
    bool IsNearViewport() const { return nearViewport_; }
    // How far the row moved since its children were last placed (rows out
    // of view move their own rectangle only).
    SIZE GetChildrenLag() const override;
    // Whether the row was ever painted (rows out of view are not).
    bool HasBeenPainted() const { return painted_; }

protected:
    // Told when the row comes near the visible part of its main list (true)
    // or leaves that band; called before the row's layout at its new place.
    virtual void OnNearViewportChanged(bool) {}
    // Asked by GetBodyEdit while the row holds no edit; null here.
    virtual DuiLib::CRichEditUI* ProvideBodyEdit() { return nullptr; }
    DuiLib::CRichEditUI* HeldBodyEdit() const { return bodyEdit_; }
    // Works nearness out again for the row at `rc` (and, when it leaves,
    // for the message rows nested in it).
    void UpdateNearState(const RECT& rc);
    // The control named `name` inside `root` (itself included), found
    // without a paint manager (rows fill themselves before joining a list).
    static DuiLib::CControlUI* FindNamed(DuiLib::CControlUI* root, const wchar_t* name);
    // The same for `count` names at once, in one walk: `found[i]` is the
    // first control named `names[i]` (null for none).
    static void FindNamed(DuiLib::CControlUI* root, const wchar_t* const* names, DuiLib::CControlUI** found,
                          size_t count);
    void BindBodyEdit(DuiLib::CRichEditUI* edit) { bodyEdit_ = edit; }
    // HasLocalFile for the rows that carry a file: the chat data manager's
    // file policies allow it (file service on, files not restricted, chat
    // policy not mode 2), the message is not end-to-end, and the message is
    // a provider file or the host's file object of the message has a path.
    bool HasLocalHostFile(bool providerFile);

private:
    bool IsNearAt(const RECT& rc);
    bool SkipsChildLayout();
    // Moves the row by the scroll shift its list still owes it.
    void TakeDeferredShift();
    void LeaveNestedRows(DuiLib::CControlUI* control);

    Times times_{0, 0};
    bool groupedWithPrevious_ = false;
    int messageState_ = 0;
    Text altMessageId_;
    bool inViewport_ = false;
    int e2eState_ = 0;
    bool fullLayoutForced_ = false;
    bool needsFullLayout_ = false;
    bool ensureVisiblePending_ = false;
    int ensureVisibleThreshold_ = 0;
    DuiLib::CRichEditUI* bodyEdit_ = nullptr;
    bool nearViewport_ = false;
    SIZE childrenLag_ = {0, 0};
    DuiLib::CDeferredRowShift deferredShift_;
    // The list found for the owner (see GetMainList); a new owner forgets it.
    // A row waiting for its delayed delete may outlive its list: the list's
    // life token says whether it is still there.
    CListUIEx* mainList_ = nullptr;
    std::weak_ptr<int> mainListLife_;
    bool mainListKnown_ = false;
    std::unique_ptr<DuiLib::CAccProxy> accProxy_;
    bool painted_ = false;
};

// Whether the chat data manager has thread data switched on.
bool IsThreadDataReady();
