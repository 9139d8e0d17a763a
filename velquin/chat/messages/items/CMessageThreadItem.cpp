// The thread row's comments area and replies bar: building and taking them
// down, the button clicks, the bar's texts and marks, keyboard moves inside
// the area, and the comment draft.
#include "chat/messages/items/CMessageThreadItem.h"

#include "Cmm/CmmClock.h"

#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/items/CChatCommentInputItem.h"
#include "chat/page/CChatMsgController.h"
#include "chat/page/ISessionHost.h"
#include "chat/page/SessionThreadUnreadCounter.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatMessageItem.h"
#include "list/CListUIEx.h"
#include "notification/ThreadTimers.h"
#include "strings/ResourceStrings.h"
#include "windows/CPTAccNotifyWnd.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

const int kStringRepliesHide = 33380;
const int kStringReplyNone = 33365;
const int kStringReplyOne = 33357;
const int kStringReplies = 33356;
const int kStringViewMore = 33355;
const int kStringViewMoreCount = 33361;
const int kStringCollapsed = 39027;
const int kStringExpanded = 39028;
const int kStringShown = 39029;
const int kStringHidden = 39030;

const int kNoMaxHeight = 99999999;

const wchar_t kRepliesButtonAttributes[] =
    L"autowidth=\"true\" font=\"2\" height=\"25\" textpadding=\"12,0,24,0\" keyboard=\"false\" "
    L"highcontrast_showimage=\"true\" valign=\"vcenter\" showhandcursor=\"true\" textcolor=\"#FF0E71EB\" "
    L"foreimage=\"res='thread_collapse_down.svg' restype='QPIMGRES' valign='center' halign='right' inset='0,0,8,0'\" "
    L"hotimage=\"res='comment_collapse_expand_hover.svg' restype='QPIMGRES' corner='8,8,8,8' "
    L"highcontrast_show='false' highcontrast_showimage=\"false\" \" "
    L"pushedimage=\"res='comment_collapse_expand_hover.svg' restype='QPIMGRES' corner='8,8,8,8' "
    L"highcontrast_show='false' highcontrast_showimage=\"false\" \"";
const wchar_t kPageButtonAttributes[] =
    L"autowidth=\"true\" font=\"2\" height=\"24\" textpadding=\"6,0,0,0\" valign=\"vcenter\" "
    L"showhandcursor=\"true\" textcolor=\"#FF747487\" keyboard=\"false\"";
const wchar_t kCommentListAttributes[] =
    L"autoheight=\"true\" header=\"hidden\" vscrollbar=\"true\" hscrollbar=\"false\" maxheight=\"99999999\" "
    L"itemhotbkcolor=\"#FFFFFFFF\" itemselectedbkcolor=\"#FFFFFFFF\" mouse=\"false\" keyboard=\"false\" "
    L"selectcontent=\"false\"";

const wchar_t kIconLoading[] =
    L"res='loading_animation.png' restype='QPIMGRES' valign='center' halign='right' inset='0,0,2,0'";
const wchar_t kIconRedDot[] = L"res='new_msg_red_dot.svg' restype='QPIMGRES' valign='center' halign='right' inset='0,2,12,0'";
const wchar_t kIconCollapseUp[] =
    L"res='thread_collapse_up.svg' restype='QPIMGRES' valign='center' halign='right' inset='0,0,8,0' "
    L"highcontrast_coloradaptive='true' highcontrast_coloradaptive_type='1' ";
const wchar_t kIconCollapseDown[] =
    L"res='thread_collapse_down.svg' restype='QPIMGRES' valign='center' halign='right' inset='0,0,8,0' "
    L"highcontrast_coloradaptive='true' highcontrast_coloradaptive_type='1' ";

DuiLib::CButtonUI* NewPageButton(const wchar_t* name) {
    auto* button = new DuiLib::CButtonUI;
    button->ApplyAttributeList(kPageButtonAttributes);
    button->SetPadding(RECT{16, 4, -4, 0});
    button->SetName(name);
    button->SetVisible(false);
    return button;
}

Text Format1(int stringId, int value) {
    Text text;
    text.Format(LoadResString(stringId).c_str(), value);
    return text;
}

int OuterHeight(DuiLib::CControlUI* c) {
    if (!c) return 0;
    const RECT p = c->GetPadding();
    return c->GetFixedHeight() + p.top + p.bottom;
}

// Controls that fit their text have no fixed width: their estimate counts.
int OuterWidth(DuiLib::CControlUI* c) {
    if (!c) return 0;
    const RECT p = c->GetPadding();
    int width = c->GetFixedWidth();
    if (width == 0) width = c->EstimateSize(SIZE{9999, 9999}, false).cx;
    return width + p.left + p.right;
}

IAddMessageHandlerSink* FindHandlerSink(const Text& sessionId, DuiLib::CControlUI* list) {
    CChatUIManager* chat = GetChatUIManagerImpl();
    auto* controller = chat ? dynamic_cast<CChatMsgController*>(chat->GetSessionHost(sessionId)) : nullptr;
    return controller ? controller->GetAddMessageHandlerSink(list) : nullptr;
}

}  // namespace

CMessageThreadItem::CMessageThreadItem(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback)
    : timerStub_(this, &CMessageThreadItem::OnTimer), builderManager_(manager), builderCallback_(callback) {
    latestPage_.autoRetry = 1;
}

CMessageThreadItem::~CMessageThreadItem() {
    // The comment rows outlive this part of the row (its containers delete
    // them): they must not reach it any more.
    for (int i = 0, n = GetShownCommentCount(); i < n; ++i) {
        if (CMessageItemBase* comment = GetCommentItemAt(i)) comment->SetTopLevelItem(nullptr);
    }
    if (commentInput_) commentInput_->SetOwner(nullptr);
    handler_.reset();
    KillTimerOf(refreshTimer_);
    KillTimerOf(visibilityTimer_);
    waiters_.clear();
}

DuiLib::CListUI* CMessageThreadItem::GetCommentList() const { return commentList_; }

int CMessageThreadItem::GetShownCommentCount() { return commentList_ ? commentList_->GetCount() : 0; }

CMessageItemBase* CMessageThreadItem::GetCommentItemAt(int index) {
    return commentList_ ? dynamic_cast<CMessageItemBase*>(commentList_->GetItemAt(index)) : nullptr;
}

void CMessageThreadItem::SetManager(DuiLib::CPaintManagerUI* pManager, DuiLib::CControlUI* pParent, bool bInit) {
    CMessageItemBase::SetManager(pManager, pParent, bInit);
    if (pManager) builderManager_ = pManager;
    if (handler_ && pManager) handler_->paintManager = pManager;
}

bool CMessageThreadItem::CanReplyInThread() {
    if (IsComment()) return false;
    // A group flagged closed to replies takes no thread replies.
    CChatSessionService* service = GetChatSessionService();
    return !(service && service->HasGroupFlag(GetSessionId()));
}

void CMessageThreadItem::RefreshReactions() {
    for (int i = 0, n = GetShownCommentCount(); i < n; ++i) {
        auto* comment = dynamic_cast<CMessageThreadItem*>(GetCommentItemAt(i));
        if (comment && comment->CanReact()) comment->RefreshReactions();
    }
}

// Building and taking down.

void CMessageThreadItem::BuildThreadArea(bool create) {
    if (create && !repliesBar_) {
        repliesBar_ = new DuiLib::CHorizontalLayoutUI;
        repliesBar_->SetFixedHeight(25);
        repliesBar_->SetPadding(RECT{0, 3, 0, 0});
        repliesBar_->SetAlign(1);
        repliesButton_ = new DuiLib::CButtonUI;
        repliesButton_->SetName(L"btn_x_replies");
        repliesButton_->ApplyAttributeList(kRepliesButtonAttributes);
        repliesBar_->AddAt(repliesButton_, 0);
    }
    if (create && !commentsArea_) {
        commentsArea_ = new DuiLib::CVerticalLayoutUI;
        commentsArea_->SetMaxHeight(kNoMaxHeight);
        commentsArea_->SetPadding(RECT{62, 3, 0, 0});
        commentsArea_->SetInset(RECT{-10, 0, 0, 0});
        olderButton_ = NewPageButton(L"btn_historic_more_comments");
        commentsArea_->Add(olderButton_);
        auto* list = new CListUIEx;
        list->ApplyAttributeList(kCommentListAttributes);
        list->SetPadding(RECT{0, 0, -4, 0});
        list->SetVisible(false);
        list->SetName(L"thread_comments_list");
        commentList_ = list;
        commentsArea_->Add(list);
        newerButton_ = NewPageButton(L"btn_recent_more_comments");
        commentsArea_->Add(newerButton_);
        commentInput_ = new CChatCommentInputItem(builderManager_, builderCallback_, GetMessageId(), GetSessionId());
        commentInput_->SetOwner(this);
        commentInput_->SetPadding(RECT{0, 8, -4, 10});
        commentInput_->SetVisible(false);
        commentInput_->SetName(L"comment_input_item");
        commentsArea_->Add(commentInput_);
    }
    AttachThreadArea();
}

void CMessageThreadItem::OpenComments() {
    if (areaBuilt_ || !CanReplyInThread() || GetSessionId().IsEmpty()) return;
    IAddMessageHandlerSink* sink = FindHandlerSink(GetSessionId(), GetMainList());
    if (!sink) return;
    handler_.reset(new CAddMessageHandler(builderManager_, builderCallback_, sink));
    handler_->SetCommentList(true);
    handler_->SetHeaderMode(1);
    handler_->SetGroupingEnabled(true);
    handler_->SetShowMarkUnread(false);
    CChatSessionService* service = GetChatSessionService();
    handler_->SetHideExternalBadge(service && service->IsBuddyInContacts(GetSessionId()) ? 1 : 0);
    BuildThreadArea(true);
    ConnectAreaEvents();
    SetMaxHeight(kNoMaxHeight);
    areaBuilt_ = true;
    LoadLatestPage(0, 0);
    StartRefreshTimer();
    LoadCommentDraft();
    RecalcHeight();
}

void CMessageThreadItem::CloseComments() {
    if (!areaBuilt_) return;
    SaveCommentDraft();
    handler_.reset();
    DisconnectAreaEvents();
    DetachThreadArea(true);
    ForgetArea();
    RecalcHeight();
    areaBuilt_ = false;
}

void CMessageThreadItem::ForgetArea() {
    repliesBar_ = nullptr;
    repliesButton_ = nullptr;
    commentsArea_ = nullptr;
    olderButton_ = nullptr;
    commentList_ = nullptr;
    newerButton_ = nullptr;
    commentInput_ = nullptr;
}

bool CMessageThreadItem::EnsureCommentsOpen() {
    if (!areaBuilt_) {
        bool draft = false;
        CChatSessionService* service = GetChatSessionService();
        if (IHostThreadData* threads = service ? service->GetThreadData() : nullptr) {
            Text text;
            draft = threads->GetCommentDraft(GetSessionId(), GetMessageId(), text) != 0;
        }
        if (HasThreadReplies() || draft || KeepInputOpen()) OpenComments();
    }
    return areaBuilt_;
}

std::vector<DuiLib::CControlUI*> CMessageThreadItem::AreaButtons() const { return {repliesButton_, olderButton_, newerButton_}; }

void CMessageThreadItem::ConnectAreaEvents() {
    for (DuiLib::CControlUI* button : AreaButtons()) {
        if (button) button->OnNotify += DuiLib::MakeDelegate(this, &CMessageThreadItem::OnAreaNotify);
    }
    if (commentList_) {
        commentList_->OnSize += DuiLib::MakeDelegate(this, &CMessageThreadItem::OnAreaSizeEvent);
        commentList_->OnNotify += DuiLib::MakeDelegate(this, &CMessageThreadItem::OnCommentListSelect);
    }
    if (commentInput_) commentInput_->OnSize += DuiLib::MakeDelegate(this, &CMessageThreadItem::OnAreaSizeEvent);
}

void CMessageThreadItem::DisconnectAreaEvents() {
    for (DuiLib::CControlUI* button : AreaButtons()) {
        if (button) button->OnNotify -= DuiLib::MakeDelegate(this, &CMessageThreadItem::OnAreaNotify);
    }
    if (commentList_) {
        commentList_->OnSize -= DuiLib::MakeDelegate(this, &CMessageThreadItem::OnAreaSizeEvent);
        commentList_->OnNotify -= DuiLib::MakeDelegate(this, &CMessageThreadItem::OnCommentListSelect);
    }
    if (commentInput_) commentInput_->OnSize -= DuiLib::MakeDelegate(this, &CMessageThreadItem::OnAreaSizeEvent);
}

// The selected comment takes the keyboard (its avatar and chips become tab
// stops); the one left behind gives it up.
bool CMessageThreadItem::OnCommentListSelect(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || msg->sType != L"itemselect" || !commentList_) return true;
    auto* old = dynamic_cast<CMessageThreadItem*>(GetCommentItemAt(static_cast<int>(msg->lParam)));
    auto* now = dynamic_cast<CMessageThreadItem*>(GetCommentItemAt(static_cast<int>(msg->wParam)));
    if (old && old != now) old->SetKeyboardNavigable(false);
    if (now) now->SetKeyboardNavigable(true);
    return true;
}

bool CMessageThreadItem::OnAreaSizeEvent(void*) {
    RecalcHeight();
    return true;
}

bool CMessageThreadItem::OnAreaNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || !msg->pSender) return true;
    if (msg->sType == L"click") {
        if (msg->pSender == olderButton_) OnOlderClicked();
        else if (msg->pSender == newerButton_) OnNewerClicked();
        else if (msg->pSender == repliesButton_) OnRepliesClicked();
    } else if (msg->sType == L"setfocus") {
        if (CListUIEx* list = GetMainList()) list->ScrollControlIntoView(msg->pSender, 6, true, 0);
    }
    return true;
}

// The replies bar.

void CMessageThreadItem::StartRefreshTimer() {
    if (!refreshTimer_) SetTimerOn(refreshTimer_, 1, &timerStub_);
}

void CMessageThreadItem::OnTimer(UINT_PTR timerId) {
    if (timerId && timerId == refreshTimer_) {
        KillTimerOf(refreshTimer_);
        UpdateRepliesBar();
    } else if (timerId && timerId == visibilityTimer_) {
        KillTimerOf(visibilityTimer_);
        CheckNewestCommentSeen();
    }
}

void CMessageThreadItem::UpdateRepliesBar() {
    if (!repliesButton_ || !olderButton_ || !newerButton_) return;
    const int total = GetReplyCount();
    const int shown = GetShownCommentCount();
    const int unread = GetUnreadCommentCount();
    const bool older = HasOlderComments();
    const bool newer = HasNewerComments();
    redDotShown_ = false;
    if (jumpMode_ && shown > 0 && !newer) jumpMode_ = 0;
    if (HasThreadReplies() && threadStateKnown_) {
        repliesButton_->SetVisible(true);
        Text text;
        if (shown > 0) text = LoadResString(kStringRepliesHide);
        else if (total == 0) text = LoadResString(kStringReplyNone);
        else if (total == 1) text = LoadResString(kStringReplyOne);
        else text = Format1(kStringReplies, total);
        repliesButton_->SetText(text);
        const bool unanchoredPending = latestPage_.IsUnanchoredPagePending();
        if (unanchoredPending) {
            repliesButton_->SetForeImage(kIconLoading);
        } else if ((!jumpMode_ && shown < unread && older) || (jumpMode_ && unread > 0 && newer)) {
            repliesButton_->SetForeImage(kIconRedDot);
            redDotShown_ = true;
        } else {
            repliesButton_->SetForeImage(shown > 0 ? kIconCollapseUp : kIconCollapseDown);
        }
        if (jumpMode_) {
            olderButton_->SetVisible(older && shown > 0);
            olderButton_->SetEnabled(olderJump_.IsIdle());
            olderButton_->SetText(LoadResString(kStringViewMore));
            newerButton_->SetVisible(newer && shown > 0);
            newerButton_->SetEnabled(newerJump_.IsIdle());
            newerButton_->SetText(LoadResString(kStringViewMore));
        } else {
            olderButton_->SetVisible(older && shown > 0 && !unanchoredPending);
            olderButton_->SetEnabled(latestPage_.IsIdle());
            newerButton_->SetEnabled(false);
            newerButton_->SetVisible(false);
            if (olderButton_->IsOwnVisible()) {
                olderButton_->SetText(shown < total ? Format1(kStringViewMoreCount, total - shown)
                                                    : LoadResString(kStringViewMore));
            }
        }
        ClearGroupedWithPrevious();
        UngroupNextItem();
    } else {
        repliesButton_->SetVisible(false);
        olderButton_->SetVisible(false);
        newerButton_->SetVisible(false);
    }
    if (commentsExpanded_) ShowLastReplyableOptions();
    UpdateAccessibleRepliesName();
    RecalcHeight();
}

void CMessageThreadItem::UpdateAccessibleRepliesName() {
    if (!repliesButton_) return;
    if (DuiLib::CAccProxy* proxy = repliesButton_->GetAccProxyObject()) proxy->SetAccSuffixName(LoadResString(GetShownCommentCount() > 0 ? kStringExpanded : kStringCollapsed).c_str());
}

Text CMessageThreadItem::GetRepliesAccessibleText() {
    if (!repliesButton_ || !repliesButton_->IsVisible()) return Text();
    return Text(repliesButton_->GetText().GetData()) + L". ";
}

void CMessageThreadItem::Announce(int stringId) {
    // Kept too, so the row's accessible state reads the same.
    lastAnnouncement_ = LoadResString(stringId);
    if (!lastAnnouncement_.IsEmpty()) AnnounceText(lastAnnouncement_.c_str());
}

void CMessageThreadItem::OnRepliesClicked() {
    ScrollIntoView(4, false, 0);
    int announce = 0;
    if (redDotShown_) {
        redDotShown_ = false;
        if (jumpMode_) {
            LeaveJumpMode(0);
        } else {
            if (CMessageItemBase* first = GetCommentItemAt(0)) first->ScrollIntoView(3, false, 0);
            LoadOlderPage(GetLatestPageSize() - GetShownCommentCount());
            if (!GetCommentItemAt(0)) ScrollToAreaBottom();
        }
    } else if (GetShownCommentCount() > 0) {
        CollapseComments();
    } else {
        LoadOlderPage(0);
        ScrollToAreaBottom();
        announce = kStringShown;
        ShowCommentInput(true);
    }
    StartRefreshTimer();
    if (announce) Announce(announce);
}

void CMessageThreadItem::CollapseComments() {
    collapsing_ = 1;
    // Hiding the replies reads them, whether or not the newest was seen.
    TellThreadRead();
    ClearComments();
    latestPage_.Cancel();
    olderJump_.Cancel();
    newerJump_.Cancel();
    jumpMode_ = 0;
    Announce(kStringHidden);
    collapsing_ = 0;
}

void CMessageThreadItem::OnOlderClicked() {
    CMessageItemBase* first = GetCommentItemAt(0);
    if (first) first->ScrollIntoView(3, false, 0);
    if (!jumpMode_) {
        LoadOlderPage(0);
    } else if (first) {
        LoadAroundComment(first->GetServerTimeMs(), 50, 0, first->GetMessageId());
    }
    StartRefreshTimer();
}

void CMessageThreadItem::OnNewerClicked() {
    CMessageItemBase* last = GetCommentItemAt(GetShownCommentCount() - 1);
    if (last) last->ScrollIntoView(5, false, 0);
    if (jumpMode_ && last) LoadAroundComment(last->GetServerTimeMs(), 0, 50, last->GetMessageId());
    StartRefreshTimer();
}

// The area's contents.

CMessageItemBase* CMessageThreadItem::FindCommentItem(const Text& messageId) {
    if (!handler_ || !commentList_) return nullptr;
    return handler_->FindItem(GetSessionId(), messageId, commentList_);
}

bool CMessageThreadItem::RemoveComment(const Text& messageId) {
    if (!handler_ || !commentList_) return false;
    ChatMessageItem record;
    record.sessionId = GetSessionId();
    record.messageId = messageId;
    const bool removed = handler_->RemoveMessage(commentList_, messageId, record);
    if (commentList_ && commentList_->GetCount() == 0) {
        commentList_->SetVisible(false);
        if (!IsInputInUse(false)) SetInputVisible(false);
        CloseIfUnused();
        RecalcHeight();
    }
    StartRefreshTimer();
    return removed;
}

void CMessageThreadItem::ClearComments() {
    if (handler_ && commentList_) handler_->Clear(commentList_);
    if (commentList_) commentList_->SetVisible(false);
    SetInputVisible(IsInputInUse(collapsing_ != 0) && CanComment());
    CloseIfUnused();
    StartRefreshTimer();
    RecalcHeight();
}

bool CMessageThreadItem::IsCommentAreaActive(bool collapsing) {
    if (!commentInput_) return commentsExpanded_ != 0;
    return IsInputInUse(collapsing) || commentInput_->IsAnyControlFocused() || commentsExpanded_ != 0;
}

bool CMessageThreadItem::IsInputInUse(bool collapsing) { return commentInput_ && commentInput_->IsInUse(collapsing); }

void CMessageThreadItem::SetInputVisible(bool visible) {
    if (commentInput_) commentInput_->SetVisible(visible);
}

void CMessageThreadItem::ShowCommentInput(bool focus) {
    OpenComments();
    SetInputVisible(CanComment());
    UpdateAreaHeight();
    if (commentInput_ && commentInput_->IsVisible()) commentInput_->OpenEditor(focus);
}

bool CMessageThreadItem::IsCommentInputVisible() { return commentInput_ && commentInput_->IsVisible(); }

bool CMessageThreadItem::CanComment() {
    if (!CanReplyInThread() || !CChatSessionService::IsChatAllowed(GetSessionId())) return false;
    CChatDataManager* data = GetChatDataManager();
    return !data || !data->IsThreadReplyDisabled();
}

bool CMessageThreadItem::KeepInputOpen() {
    if (IsComment() || !CanComment() || !(GetThreadUiFlags() & 1)) return false;
    CChatSessionService* service = GetChatSessionService();
    Text me;
    if (service) service->GetMyJid(me);
    return GetSenderId().CompareNoCase(me) != 0;
}

void CMessageThreadItem::SetCommentsExpanded(bool expanded) {
    if (IsComment()) return;
    commentsExpanded_ = expanded ? 1 : 0;
    if (expanded) {
        OpenComments();
        if (KeepInputOpen()) {
            SetInputVisible(CanComment());
            // The area shows with the input, as when the input is asked for.
            UpdateAreaHeight();
        }
        ShowLastReplyableOptions();
    } else if (!KeepInputOpen()) {
        CloseIfUnused();
    }
}

void CMessageThreadItem::LoadCommentDraft() {
    if (!commentInput_ || !commentInput_->GetText().IsEmpty()) return;
    CChatSessionService* service = GetChatSessionService();
    IHostThreadData* threads = service ? service->GetThreadData() : nullptr;
    if (!threads) return;
    Text text;
    if (threads->GetCommentDraft(GetSessionId(), GetMessageId(), text) && CanComment() && !text.IsEmpty()) {
        commentInput_->SetDraftText(text);
        commentInput_->SetVisible(true);
    }
}

void CMessageThreadItem::SaveCommentDraft() {
    CChatSessionService* service = GetChatSessionService();
    IHostThreadData* threads = service ? service->GetThreadData() : nullptr;
    if (threads && commentInput_) threads->SetCommentDraft(GetSessionId(), GetMessageId(), Text(commentInput_->GetText().GetData()));
}

void CMessageThreadItem::ClearCommentDraft() {
    CChatSessionService* service = GetChatSessionService();
    IHostThreadData* threads = service ? service->GetThreadData() : nullptr;
    if (threads) threads->SetCommentDraft(GetSessionId(), GetMessageId(), Text());
}

// Geometry.

void CMessageThreadItem::RemoveThreadPart(DuiLib::CContainerUI* from, DuiLib::CControlUI* part, bool autoDestroy) {
    if (!from || !part) return;
    const bool keep = from->IsAutoDestroy();
    from->SetAutoDestroy(autoDestroy);
    from->Remove(part);
    from->SetAutoDestroy(keep);
}

void CMessageThreadItem::UpdateRepliesBarWidth() {
    if (!repliesBar_) return;
    int width = 0;
    bool any = false;
    for (int i = 0; i < repliesBar_->GetCount(); ++i) {
        DuiLib::CControlUI* child = repliesBar_->GetItemAt(i);
        if (!child || !child->IsOwnVisible()) continue;
        any = true;
        width += OuterWidth(child);
    }
    repliesBar_->SetVisible(any);
    repliesBar_->SetFixedWidth(width);
}

void CMessageThreadItem::UpdateAreaHeight() {
    if (!commentsArea_) return;
    int height = 0;
    bool any = false;
    const std::vector<DuiLib::CControlUI*> parts = {olderButton_, commentList_, newerButton_, commentInput_};
    for (DuiLib::CControlUI* part : parts) {
        // Own flags: the parts of a hidden area count once it shows.
        if (!part || !part->IsOwnVisible()) continue;
        any = true;
        height += part == commentList_ ? CommentListHeight() : OuterHeight(part);
    }
    commentsArea_->SetVisible(any);
    commentsArea_->SetFixedHeight(height);
}

int CMessageThreadItem::CommentListHeight() {
    if (!commentList_) return 0;
    const RECT p = commentList_->GetPadding();
    int height = p.top + p.bottom;
    for (int i = 0; i < commentList_->GetCount(); ++i) {
        DuiLib::CControlUI* row = commentList_->GetItemAt(i);
        if (row && row->IsOwnVisible()) height += OuterHeight(row);
    }
    return height;
}

int CMessageThreadItem::GetCommentsAreaOuterHeight() {
    if (!commentsArea_ || !commentsArea_->IsOwnVisible()) return 0;
    return OuterHeight(commentsArea_);
}

void CMessageThreadItem::RefreshThreadGeometry() {
    UpdateRepliesBarWidth();
    UpdateAreaHeight();
}

// Keyboard.

bool CMessageThreadItem::FocusComment(int index) {
    auto* list = dynamic_cast<CListUIEx*>(commentList_);
    CMessageItemBase* comment = GetCommentItemAt(index);
    if (!list || !comment) return false;
    list->SelectItemQuiet(-1, false, false);
    list->SelectItemQuiet(index, false, true);
    comment->SetFocus();
    return true;
}

bool CMessageThreadItem::IsFocusInCommentList() {
    DuiLib::CPaintManagerUI* manager = GetManager();
    DuiLib::CControlUI* focus = manager ? manager->GetFocus() : nullptr;
    for (DuiLib::CControlUI* c = focus; c; c = c->GetParent()) {
        if (c == commentList_) return true;
    }
    return false;
}

bool CMessageThreadItem::HandleAreaKey(UINT key, bool& moved) {
    moved = false;
    if (!commentList_ || !commentInput_ || (key != VK_UP && key != VK_DOWN)) return false;
    DuiLib::CPaintManagerUI* manager = GetManager();
    DuiLib::CControlUI* focus = manager ? manager->GetFocus() : nullptr;
    const int count = GetShownCommentCount();
    int current = -1;
    if (IsFocusInCommentList()) {
        for (int i = 0; i < count && current < 0; ++i) {
            for (DuiLib::CControlUI* c = focus; c; c = c->GetParent()) {
                if (c == GetCommentItemAt(i)) current = i;
            }
        }
    }
    auto focusOn = [&](DuiLib::CControlUI* control) {
        if (!control) return false;
        control->SetFocus();
        moved = true;
        return true;
    };
    auto visible = [](DuiLib::CControlUI* c) { return c && c->IsVisible(); };
    if (key == VK_DOWN) {
        if (focus == repliesButton_) {
            if (visible(olderButton_)) return focusOn(olderButton_);
            return count > 0 && (moved = FocusComment(0));
        }
        if (focus == olderButton_) return count > 0 && (moved = FocusComment(0));
        if (current >= 0) {
            if (current + 1 < count) return moved = FocusComment(current + 1);
            if (visible(commentInput_)) {
                commentInput_->FocusFirst();
                moved = true;
                return true;
            }
            return false;
        }
        return false;
    }
    if (focus == repliesButton_) return false;
    if (focus == olderButton_) return visible(repliesButton_) && focusOn(repliesButton_);
    if (commentInput_->HasFocus() || commentInput_->IsAnyControlFocused())
        return count > 0 && (moved = FocusComment(count - 1));
    if (current > 0) return moved = FocusComment(current - 1);
    if (current == 0) {
        if (visible(olderButton_)) return focusOn(olderButton_);
        return visible(repliesButton_) && focusOn(repliesButton_);
    }
    return false;
}

bool CMessageThreadItem::HasFocusWithin() {
    for (DuiLib::CControlUI* c : AreaButtons()) {
        if (c && c->IsFocused()) return true;
    }
    if (commentList_ && commentList_->IsFocused()) return true;
    return (commentInput_ && commentInput_->IsAnyControlFocused()) || IsFocusInCommentList();
}

void CMessageThreadItem::SetKeyboardNavigable(bool navigable) {
    for (DuiLib::CControlUI* c : AreaButtons()) {
        if (c) c->SetKeyboardEnabled(navigable);
    }
    if (commentInput_) commentInput_->SetKeyboardEnabled(navigable);
}

// Visibility and the read mark.

// The check waits until the layouts stop for a moment. With no comment
// shown and no read mark pending it would find nothing to do, and a row
// without a comment is the usual case: it sets no timer (two calls to the
// window server per layout).
void CMessageThreadItem::OnLayoutDone(bool childrenSkipped) {
    // Out of view the parts are not placed: the input hears of it.
    if (childrenSkipped && commentInput_ && commentInput_->IsVisible()) commentInput_->OnRowOutOfView();
    if (childrenSkipped || (!markReadPending_ && GetShownCommentCount() == 0)) return;
    SetTimerOn(visibilityTimer_, 20, &timerStub_);
}

void CMessageThreadItem::OnViewportVisibilityChanged(bool inViewport) {
    if (IsThreadDataReady() && !inViewport && GetParent()) MarkThreadRead();
}

void CMessageThreadItem::CheckNewestCommentSeen() {
    CMessageItemBase* last = GetCommentItemAt(GetShownCommentCount() - 1);
    const bool newestSeen = !jumpMode_ && IsInViewport() && last && last->IsSufficientlyVisible();
    if (IsThreadDataReady()) {
        if (newestSeen) {
            if (!IsComment()) markReadPending_ = 1;
            return;
        }
    } else {
        if (!newestSeen) return;
        markReadPending_ = 1;
    }
    MarkThreadRead();
}

// Tells the conversation's unread counter that the thread was read, when
// the newest comment has been seen and the conversation shows.
void CMessageThreadItem::MarkThreadRead() {
    if (!GetParent() || !markReadPending_) return;
    CChatUIManager* chat = GetChatUIManagerImpl();
    if (!chat || !chat->IsSessionVisibleToUser(GetSessionId())) return;
    TellThreadRead();
}

void CMessageThreadItem::TellThreadRead() {
    CChatUIManager* chat = GetChatUIManagerImpl();
    ISessionHost* host = chat ? chat->GetSessionHost(GetSessionId()) : nullptr;
    SessionThreadUnreadCounter* counter = host ? host->GetThreadUnreadCounter() : nullptr;
    if (counter) counter->MarkThreadRead(GetServerTimeMs());
}

void CMessageThreadItem::SetThreadUpdated(bool updated) {
    if (IsThreadDataReady()) return;
    threadUpdated_ = updated ? 1 : 0;
    if (!updated) rememberedThreadTimeMs_ = GetThreadTimeMs();
}

bool CMessageThreadItem::IsThreadUpdated() {
    if (IsThreadDataReady()) return false;
    if (!threadUpdated_ && rememberedThreadTimeMs_ != 0 && GetThreadTimeMs() != rememberedThreadTimeMs_) threadUpdated_ = 1;
    return threadUpdated_ != 0;
}

// Waiters.

void CMessageThreadItem::AddGotNewCommentsWaiter(IMessageThreadItemGotNewComments* sink, int64_t anchorTimeMs,
                                                 const Text& anchorId) {
    if (!sink) return;
    const uint32_t now = Cmm::GetTickCount32();
    for (GotNewCommentsWaiter& waiter : waiters_) {
        if (waiter.sink == sink && waiter.anchorId == anchorId) {
            waiter.done = 1;
            waiter.registeredTick = now;
            return;
        }
    }
    waiters_.push_back(GotNewCommentsWaiter{1, sink, anchorId, anchorTimeMs, now});
}

void CMessageThreadItem::ScrollToNewComments() {
    if (jumpMode_) LeaveJumpMode(0);
    ScrollToAreaBottom();
    if (DuiLib::CPaintManagerUI* manager = GetManager()) {
        if (HWND window = manager->GetPaintWindow()) ::UpdateWindow(window);
    }
    if (latestPage_.IsIdle()) ScrollToFirstUnread();
    else scrollToUnreadPending_ = 1;
}
