#include "chat/messages/items/CMessageItemWithHeaderAndAvatar.h"
#include "chat/services/ChatPayloads.h"

#include <algorithm>


#include "Cmm/CmmTime.h"
#include "chat/messages/list/CMessageRichEditPool.h"
#include "chat/messages/reactions/CEmojiReactionItem.h"
#include "chat/messages/reactions/CMessageEmojiReactionLayoutUI.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/CNewAvatarHelper.h"
#include "chat/services/ChatMessageActions.h"
#include "chat/services/ChatTextFormat.h"
#include "chat/services/ChatWindowHelpers.h"
#include "controls/AccessibilityNames.h"
#include "controls/CNewAvatarUI.h"
#include "list/CListUIEx.h"
#include "richedit/CTextLinkUIRichEdit.h"
#include "notification/CNotificationCenter.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {


const int kStringMe = 4024;
const int kStringThreadComment = 33366;
const int kStringReplies = 33356;
const int kStringOneReply = 33357;
const int kStringReply = 33365;
const int kStringResend = 31008;
const int kStringCancel = 2609;
const int kStringFailed = 20367;
const int kStringFileFailed = 20430;
const int kStringCommentFailed = 33371;
const int kStringEdited = 10778;
const int kStringTemplateEdited = 20431;
const int kStringPostedIn = 20378;
const int kStringMarkUnread = 2931;
const int kStringAppIcon = 64102;
const int kStringAppVisibility = 20424;

// The rows' own control classes, then the callback the row was given.
class RowControlFactory : public DuiLib::IDialogBuilderCallback {
public:
    RowControlFactory(CMessageItemWithHeaderAndAvatar* row, DuiLib::IDialogBuilderCallback* outer)
        : row_(row), outer_(outer) {}
    DuiLib::CControlUI* CreateControl(LPCTSTR pstrClass) override {
        if (!pstrClass) return nullptr;
        if (DuiLib::CControlUI* own = row_->CreateRowControl(pstrClass)) return own;
        return outer_ ? outer_->CreateControl(pstrClass) : nullptr;
    }

private:
    CMessageItemWithHeaderAndAvatar* row_;
    DuiLib::IDialogBuilderCallback* outer_;
};

}  // namespace

CMessageItemWithHeaderAndAvatar::CMessageItemWithHeaderAndAvatar(DuiLib::CPaintManagerUI* manager,
                                                                 DuiLib::IDialogBuilderCallback* callback, bool light)
    : CMessageThreadItem(manager, callback), builderManager_(manager), builderCallback_(callback), light_(light) {
    if (light_) return;
    BuildLayout(797, L"xml", this);
    FindControls();
}

void CMessageItemWithHeaderAndAvatar::MakeWhole() {
    if (!light_) return;
    light_ = false;
    BuildLayout(797, L"xml", this);
    FindControls();
    BuildRowBody();
    if (initialised_) InitFrameChildren();
    ReplayRecorded();
    SetNeedsFullLayout();
}

void CMessageItemWithHeaderAndAvatar::EnsureWhole() {
    if (!light_) return;
    MakeWhole();
    const RECT at = GetPos();
    if (!::IsRectEmpty(&at)) SetPos(at, false);
}

// In the order the row was filled: the header's mode sets the time text and
// the badges, the list options the reactions row.
void CMessageItemWithHeaderAndAvatar::ReplayRecorded() {
    if (avatarRecorded_) SetAvatar(recordedAvatarPath_, recordedAvatarName_);
    // A light row had no avatar when it was told its sender.
    if (avatar_ && !GetSenderId().IsEmpty()) avatar_->SetUserId(GetSenderId());
    if (senderRecorded_) SetSenderName(recordedSender_);
    const bool showDate = (timeFlags_ & 1) != 0;
    SetHeaderMode(headerMode_);
    UpdateTimeText(showDate);
    if (recordedOptions_.set)
        ApplyListOptions(recordedOptions_.buildReactions, recordedOptions_.compactAvatar, recordedOptions_.hideExternalBadge);
    recordedSender_.Empty();
    recordedAvatarPath_.Empty();
    recordedAvatarName_.Empty();
}

bool CMessageItemWithHeaderAndAvatar::CanStayLightAt(const RECT& rc) {
    CListUIEx* list = GetMainList();
    if (!list || GetTopLevelItem() != this || ::IsRectEmpty(&rc)) return false;
    const RECT view = list->GetPos();
    RECT meet;
    if (::IntersectRect(&meet, &rc, &view)) return false;
    std::shared_ptr<CMessageRichEditPool> pool = CMessageRichEditPool::ForList(list);
    return pool && pool->CanDefer(GetManager());
}

DuiLib::CControlUI* CMessageItemWithHeaderAndAvatar::BuildLayout(UINT id, const wchar_t* type,
                                                               DuiLib::CContainerUI* parent) {
    RowControlFactory factory(this, builderCallback_);
    DuiLib::CDialogBuilder builder;
    return builder.Create(id, type, &factory, GetManager() ? GetManager() : builderManager_, parent);
}

DuiLib::CControlUI* CMessageItemWithHeaderAndAvatar::CreateRowControl(LPCTSTR className) {
    if (wcscmp(className, L"NewAvatarUI") == 0) return new CNewAvatarUI();
    if (wcscmp(className, L"TextLinkRichEdit") == 0) return new CTextLinkUIRichEdit();
    return nullptr;
}

void CMessageItemWithHeaderAndAvatar::FindControls() {
    static const wchar_t* const kNames[] = {L"win_all",       L"win_msg",     L"avatar",     L"win_main",
                                            L"win_msgheader", L"lb_sendername", L"lb_msgtime", L"win_msgbody",
                                            L"menu_container"};
    const size_t count = sizeof(kNames) / sizeof(kNames[0]);
    DuiLib::CControlUI* found[count] = {};
    FindNamed(this, kNames, found, count);
    allControlsFound_ = std::all_of(found, found + count, [](DuiLib::CControlUI* c) { return c != nullptr; });
    allArea_ = found[0];
    messageArea_ = found[1];
    avatar_ = dynamic_cast<CNewAvatarUI*>(found[2]);
    mainColumn_ = dynamic_cast<DuiLib::CContainerUI*>(found[3]);
    header_ = found[4];
    senderName_ = dynamic_cast<DuiLib::CLabelUI*>(found[5]);
    timeLabel_ = dynamic_cast<DuiLib::CLabelUI*>(found[6]);
    bodyContainer_ = dynamic_cast<DuiLib::CContainerUI*>(found[7]);
    menuContainer_ = found[8];
}

// Most rows show none of these parts: a row builds them when one is to
// show, and they start hidden as the rest of the frame has them.
void CMessageItemWithHeaderAndAvatar::EnsureHeaderExtras() {
    EnsureWhole();
    if (extrasBuilt_ || light_ || !header_) return;
    extrasBuilt_ = true;
    DuiLib::CVerticalLayoutUI built;
    BuildLayout(798, L"xml", &built);
    PlaceHeaderExtras(built);
    static const wchar_t* const kNames[] = {L"icon_external",  L"icon_app",       L"lb_app_visibility", L"lb_posted_in",
                                            L"lb_sessionname", L"lb_mark_unread", L"lb_msgtime_merged"};
    const size_t count = sizeof(kNames) / sizeof(kNames[0]);
    DuiLib::CControlUI* found[count] = {};
    FindNamed(this, kNames, found, count);
    auto label = [&](size_t i) { return dynamic_cast<DuiLib::CLabelUI*>(found[i]); };
    externalBadge_ = found[0];
    appIcon_ = found[1];
    appVisibilityLabel_ = label(2);
    postedInLabel_ = label(3);
    sessionNameLabel_ = label(4);
    markUnreadLabel_ = label(5);
    mergedTimeLabel_ = label(6);
    SetAccDisplayName(appIcon_, LoadResString(kStringAppIcon).c_str());
    if (appIcon_ && appIconKeyboard_ >= 0) appIcon_->SetKeyboardEnabled(appIconKeyboard_ != 0);
    if (appVisibilityLabel_) appVisibilityLabel_->SetText(LoadResString(kStringAppVisibility).c_str());
    if (markUnreadLabel_) markUnreadLabel_->SetText(LoadResString(kStringMarkUnread).c_str());
    if (mergedTimeLabel_) mergedTimeLabel_->SetText(ShortTimeText().c_str());
}

void CMessageItemWithHeaderAndAvatar::PlaceHeaderExtras(DuiLib::CContainerUI& built) {
    auto* header = dynamic_cast<DuiLib::CContainerUI*>(header_);
    auto* avatarColumn = avatar_ ? dynamic_cast<DuiLib::CContainerUI*>(avatar_->GetParent()) : nullptr;
    auto indexIn = [](DuiLib::CContainerUI* into, DuiLib::CControlUI* anchor, int after) {
        const int at = into && anchor ? into->GetItemIndex(anchor) : -1;
        return at < 0 ? (into ? into->GetCount() : 0) : at + after;
    };
    for (int i = 0; i < built.GetCount(); ++i) {
        auto* group = dynamic_cast<DuiLib::CContainerUI*>(built.GetItemAt(i));
        if (!group) continue;
        const DuiLib::CDuiString name = group->GetName();
        DuiLib::CContainerUI* into = name == L"extras_under_avatar" ? avatarColumn : header;
        if (!into) continue;
        int at = name == L"extras_under_avatar" ? indexIn(into, avatar_, 1)
                 : indexIn(into, timeLabel_, name == L"extras_after_time" ? 1 : 0);
        while (group->GetCount() > 0) {
            DuiLib::CControlUI* part = group->GetItemAt(0);
            group->RemoveAt(0, true);
            if (!into->AddAt(part, at++)) delete part;
        }
    }
}

template <class Part>
void CMessageItemWithHeaderAndAvatar::ShowHeaderExtra(Part*& part, bool show) {
    if (show) EnsureHeaderExtras();
    if (part) part->SetVisible(show);
}

void CMessageItemWithHeaderAndAvatar::SetAppIconKeyboardEnabled(bool enabled) {
    appIconKeyboard_ = enabled ? 1 : 0;
    if (appIcon_) appIcon_->SetKeyboardEnabled(enabled);
}

void CMessageItemWithHeaderAndAvatar::DoInit() {
    if (initialised_) return;
    CMessageThreadItem::DoInit();
    RECT padding = GetPadding();
    padding.top = 5;
    SetPadding(padding);
    if (light_) return;
    // Found as the row was built, unless its layout lacked some then.
    if (!allControlsFound_) FindControls();
    InitFrameChildren();
}

void CMessageItemWithHeaderAndAvatar::InitFrameChildren() {
    if (senderName_) senderName_->OnNotify += DuiLib::MakeDelegate(this, &CMessageItemWithHeaderAndAvatar::OnSenderNameNotify);
    if (avatar_) {
        avatar_->m_iFont = 4;
        CChatUIManager* chat = GetChatUIManagerImpl();
        avatar_->m_pNotifyHandler = chat ? chat->avatarHelper : nullptr;
    }
    if (markUnreadLabel_) markUnreadLabel_->SetVisible(false);
    if (bodyContainer_ && bodyContainer_->GetCount() == 0 && bodyControl_) bodyContainer_->Add(bodyControl_);
    if (DuiLib::CControlUI* menu = GetMenuContainer()) menu->SetFixedWidth(80);
}

void CMessageItemWithHeaderAndAvatar::SetTimes(int64_t seconds, int64_t sortMs) {
    CMessageThreadItem::SetTimes(seconds, sortMs);
    RefreshTimeText();
}

const CMessageItemBase::Times& CMessageItemWithHeaderAndAvatar::GetTimes() {
    return IsThreadUpdated() ? updatedTimes_ : CMessageThreadItem::GetTimes();
}

void CMessageItemWithHeaderAndAvatar::SetAvatar(const Text& imagePath, const Text& displayName) {
    if (light_) {
        recordedAvatarPath_ = imagePath;
        recordedAvatarName_ = displayName;
        avatarRecorded_ = true;
        return;
    }
    if (!avatar_) return;
    avatar_->SetDisplayName(displayName);
    avatar_->SetBkColor(GetColorForName(GetSenderId()));
    avatar_->SetImagePath(imagePath);
}

void CMessageItemWithHeaderAndAvatar::SetSenderId(const Text& id) {
    if (avatar_) avatar_->SetUserId(id);
}

void CMessageItemWithHeaderAndAvatar::SetSenderName(const Text& name) {
    if (light_) {
        recordedSender_ = name;
        senderRecorded_ = true;
        return;
    }
    const Text shown = NameForDisplay(name);
    if (senderName_) senderName_->SetText(shown.c_str());
    SetAccDisplayName(avatar_, shown.c_str());
}

void CMessageItemWithHeaderAndAvatar::SetEditedTime(int64_t seconds) {
    editedTime_ = seconds;
    RefreshTimeText();
}

void CMessageItemWithHeaderAndAvatar::RefreshTimeText() { UpdateTimeText((timeFlags_ & 1) != 0); }

CMessageItemWithHeaderAndAvatar::Text CMessageItemWithHeaderAndAvatar::ShortTimeText() {
    return Cmm::CTime(CMessageItemBase::GetTimes().first).Format(IsLocale24HourClock() ? L"%#H:%M" : L"%#I:%M %p");
}

void CMessageItemWithHeaderAndAvatar::UpdateTimeText(bool showDate) {
    timeFlags_ = showDate ? (timeFlags_ | 1) : (timeFlags_ & ~1);
    if (!timeLabel_) return;
    const int64_t seconds = CMessageItemBase::GetTimes().first;
    Text text = ShortTimeText();
    if (mergedTimeLabel_) mergedTimeLabel_->SetText(text.c_str());
    if (showDate) FormatMessageTime(&seconds, text);
    if (editedTime_ != 0 && editedTime_ != -1) {
        const Text word = LoadResString(GetItemKind() == 13 ? kStringTemplateEdited : kStringEdited);
        Text edited;
        FormatMessageTime(&editedTime_, edited);
        timeLabel_->SetText((text + L" (" + word + L")").c_str());
        timeLabel_->SetToolTip((word + L" " + edited).c_str());
        return;
    }
    timeLabel_->SetText(text.c_str());
    timeLabel_->SetToolTip(L"");
}

void CMessageItemWithHeaderAndAvatar::SetHeaderMode(int mode) {
    CChatSessionService* service = GetChatSessionService();
    if (light_) {
        // Made whole, the row sets its header up from these.
        headerMode_ = mode;
        if (mode != 3) UpdateTimeText(mode != 0);
        return;
    }
    if (!service || !header_) return;
    headerMode_ = mode;
    if (mode == 3) {
        header_->SetVisible(false);
        RECT padding = GetPadding();
        padding.top = 2;
        SetPadding(padding);
    } else if (mode == 2) {
        EnsureHeaderExtras();
        if (!postedInLabel_ || !sessionNameLabel_) return;
        postedInLabel_->SetText(LoadResString(kStringPostedIn).c_str());
        Text name;
        service->GetSessionDisplayName(name, GetSessionId(), 0);
        sessionNameLabel_->SetText(name.c_str());
        postedInLabel_->SetVisible(true);
        sessionNameLabel_->SetVisible(true);
        UpdateTimeText(true);
    } else {
        ShowHeaderExtra(postedInLabel_, false);
        ShowHeaderExtra(sessionNameLabel_, false);
        UpdateTimeText(mode == 1);
        UpdateAppVisibilityLabel();
        UpdateExternalBadge();
    }
    UpdateAppIcon();
}

void CMessageItemWithHeaderAndAvatar::ShowSendFailure(bool show) {
    if (show) EnsureWhole();
    if (!mainColumn_) return;
    if (show) {
        if (!failureBar_) {
            failureBar_ = dynamic_cast<DuiLib::CContainerUI*>(BuildLayout(762, L"XML", mainColumn_));
            if (failureBar_) {
                failureLabel_ = dynamic_cast<DuiLib::CLabelUI*>(FindNamed(failureBar_, L"lb_fail_to_send"));
                resendButton_ = dynamic_cast<DuiLib::CButtonUI*>(FindNamed(failureBar_, L"btn_resend_msg"));
                cancelButton_ = dynamic_cast<DuiLib::CButtonUI*>(FindNamed(failureBar_, L"btn_cancel_msg"));
                for (DuiLib::CButtonUI* button : {resendButton_, cancelButton_}) {
                    if (!button) continue;
                    button->SetText(LoadResString(button == resendButton_ ? kStringResend : kStringCancel).c_str());
                    button->OnNotify += DuiLib::MakeDelegate(this, &CMessageItemWithHeaderAndAvatar::OnFailureBarNotify);
                }
            }
            ClearGroupedWithPrevious();
            UngroupNextItem();
        }
        if (failureLabel_) {
            const int id = GetItemKind() == 5 ? kStringFileFailed : IsComment() ? kStringCommentFailed : kStringFailed;
            failureLabel_->SetText(LoadResString(id).c_str());
        }
    } else if (failureBar_) {
        mainColumn_->Remove(failureBar_);
        failureBar_ = nullptr;
        failureLabel_ = nullptr;
        resendButton_ = nullptr;
        cancelButton_ = nullptr;
    }
    if (timeLabel_) timeLabel_->SetVisible(!failureBar_);
    NeedParentUpdate();
}

// The bar stays while the service refuses: the message is still unsent,
// and nobody is told it was resent. Receivers of 295 and 328 may remove or
// rebuild this row: after the first send only the local copies are used.
void CMessageItemWithHeaderAndAvatar::ResendMessage() {
    CChatSessionService* service = GetChatSessionService();
    const Text sessionId = GetSessionId();
    const Text messageId = GetMessageId();
    if (!service || !service->SessionCommandA(sessionId, messageId)) return;
    AnnounceResend();
}

void CMessageItemWithHeaderAndAvatar::AnnounceResend() {
    const Text sessionId = GetSessionId();
    const Text messageId = GetMessageId();
    ShowSendFailure(false);
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    SendRecords<NotifyCode::MessageResentItem>(sessionId, messageId);
    SendRecord<NotifyCode::SessionChanged>(sessionId);
}

void CMessageItemWithHeaderAndAvatar::DiscardFailedMessage() {
    const Text sessionId = GetSessionId();
    const Text messageId = GetMessageId();
    if (sessionId.IsEmpty() || messageId.IsEmpty()) return;
    ResendChatMessage(sessionId, messageId);
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    SendRecords<NotifyCode::MessageRemoved>(sessionId, messageId);
    SendRecord<NotifyCode::SessionChanged>(sessionId);
}

void CMessageItemWithHeaderAndAvatar::NotifySessionChanged() {
    const Text sessionId = GetSessionId();
    SendRecord<NotifyCode::SessionChanged>(sessionId);
}

// Handlers may delete the row (a discard removes it): nothing after the call.
bool CMessageItemWithHeaderAndAvatar::OnFailureBarNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || msg->sType != L"click") return true;
    if (resendButton_ && msg->pSender == resendButton_) ResendMessage();
    else if (cancelButton_ && msg->pSender == cancelButton_) DiscardFailedMessage();
    return true;
}

bool CMessageItemWithHeaderAndAvatar::OnSenderNameNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || msg->sType != L"click" || msg->pSender != senderName_) return true;
    const Text sender = GetSenderId();
    CChatUIManager* chat = GetChatUIManagerImpl();
    if (!sender.IsEmpty() && chat) chat->OpenSession(sender, 1);
    return true;
}

bool CMessageItemWithHeaderAndAvatar::CanReplyInThread() {
    return CMessageThreadItem::CanReplyInThread() && !IsSendFailed();
}

// A group whose flag is set takes no reactions.
bool CMessageItemWithHeaderAndAvatar::CanReact() {
    CChatSessionService* service = GetChatSessionService();
    return service && !service->HasGroupFlag(GetSessionId());
}

bool CMessageItemWithHeaderAndAvatar::IsComment() {
    CChatSessionService* service = GetChatSessionService();
    const Text sessionId = GetSessionId();
    const Text messageId = GetMessageId();
    if (!service || sessionId.IsEmpty() || messageId.IsEmpty()) return false;
    IHostMessage* message = service->GetMessage(sessionId, messageId);
    return message && !Text(message->GetThreadParentId()).IsEmpty();
}

DuiLib::CControlUI* CMessageItemWithHeaderAndAvatar::GetMessageContainer() {
    EnsureWhole();
    return messageArea_;
}

DuiLib::CControlUI* CMessageItemWithHeaderAndAvatar::GetMenuContainer() {
    EnsureWhole();
    return menuContainer_ ? menuContainer_ : FindNamed(this, L"menu_container");
}

bool CMessageItemWithHeaderAndAvatar::IsAvatarFocused() {
    return avatar_ && avatar_->IsVisible() && avatar_->IsFocused();
}

void CMessageItemWithHeaderAndAvatar::OnLayoutDone(bool childrenSkipped) {
    CMessageThreadItem::OnLayoutDone(childrenSkipped);
    if (childrenSkipped) return;
    RecalcHeight();
    UpdateBodyMaxWidth();
}

// A light row asks for its reactions as a whole one does (the counts'
// sync is queued alike) and is made whole only if there are some.
void CMessageItemWithHeaderAndAvatar::ApplyListOptions(bool buildReactions, bool compactAvatar, int hideExternalBadge) {
    if (light_) {
        recordedOptions_ = ListOptions{true, buildReactions, compactAvatar, hideExternalBadge};
        if (hideExternalBadge != 0) hideExternalBadge_ = hideExternalBadge;
        if (!(buildReactions && reactionManager_.RefreshReactions(false))) return;
        EnsureWhole();
        return;
    }
    if (buildReactions) RefreshReactionsRow(0);
    if (compactAvatar) ApplyCompactAvatar();
    if (hideExternalBadge != 0) {
        hideExternalBadge_ = hideExternalBadge;
        UpdateExternalBadge();
    }
}

void CMessageItemWithHeaderAndAvatar::ApplyCompactAvatar() {
    if (!avatar_ || !IsComment()) return;
    avatar_->SetFixedWidth(24);
    avatar_->SetFixedHeight(24);
    avatar_->SetPresenceOffset(4, 4);
    avatar_->m_iFont = 7;
    avatar_->ReLayoutSelf();
    if (DuiLib::CControlUI* column = avatar_->GetParent()) {
        const RECT padding = avatar_->GetPadding();
        column->SetFixedWidth(24 + padding.left + padding.right);
    }
}

void CMessageItemWithHeaderAndAvatar::UpdateExternalBadge() {
    CChatSessionService* service = GetChatSessionService();
    const Text sender = GetSenderId();
    if (!service || sender.IsEmpty()) return;
    ShowHeaderExtra(externalBadge_, service->IsExternalBuddy(sender) != 0 && hideExternalBadge_ == 0);
}

void CMessageItemWithHeaderAndAvatar::UpdateAppIcon() {
    CChatSessionService* service = GetChatSessionService();
    if (service) ShowHeaderExtra(appIcon_, service->IsAppBuddy(GetSenderId()));
}

void CMessageItemWithHeaderAndAvatar::UpdateAppVisibilityLabel() {
    CChatSessionService* service = GetChatSessionService();
    if (service) ShowHeaderExtra(appVisibilityLabel_, service->IsAppMessageVisibleToMe(GetSessionId(), GetMessageId()));
}

void CMessageItemWithHeaderAndAvatar::UpdatePostedInLabel() {
    EnsureWhole();
    if (!mainColumn_ || AreCommentsExpanded()) return;
    const bool comment = IsComment();
    if (!comment && !HasThreadReplies()) {
        if (threadInfoLabel_) mainColumn_->Remove(threadInfoLabel_);
        threadInfoLabel_ = nullptr;
        return;
    }
    if (!threadInfoLabel_) {
        threadInfoLabel_ = new DuiLib::CLabelUI;
        mainColumn_->Add(threadInfoLabel_);
        threadInfoLabel_->ApplyAttributeList(
            L"autowidth=\"true\" font=\"7\" height=\"20\" padding=\"7,4,0,0\" textcolor=\"#FF747487\"");
    }
    Text text;
    const int replies = comment ? 0 : GetReplyCount();
    if (comment) text = LoadResString(kStringThreadComment);
    else if (replies >= 2) text.Format(LoadResString(kStringReplies).c_str(), replies);
    else text = LoadResString(replies == 1 ? kStringOneReply : kStringReply);
    threadInfoLabel_->SetText(text.c_str());
}

void CMessageItemWithHeaderAndAvatar::RecalcHeight() {
    if (!avatar_ || !header_) return;
    RefreshThreadGeometry();
    int height = MeasureBody().cy;
    DuiLib::CControlUI* repliesBar = GetRepliesBar();
    for (DuiLib::CControlUI* part : {header_, static_cast<DuiLib::CControlUI*>(failureBar_),
                                       static_cast<DuiLib::CControlUI*>(reactionsRow_), repliesBar,
                                       static_cast<DuiLib::CControlUI*>(threadInfoLabel_)}) {
        if (part && part->IsVisible() && (part != repliesBar || part->GetParent() == mainColumn_))
            height += GetControlOuterHeight(part);
    }
    const int minimum = Scale(avatar_->IsVisible() ? 58 : 28);
    if (height < minimum) height = minimum;
    if (messageArea_) messageArea_->SetFixedHeight(height, false);
    height += GetCommentsAreaOuterHeight();
    if (height != GetFixedHeight(true)) {
        SetFixedHeight(height, false);
        SetNeedsFullLayout();
    }
}

// The replies bar goes under the body, the comments area under the message.
void CMessageItemWithHeaderAndAvatar::AttachThreadArea() {
    EnsureWhole();
    DuiLib::CControlUI* bar = GetRepliesBar();
    DuiLib::CControlUI* area = GetCommentsArea();
    auto* all = dynamic_cast<DuiLib::CContainerUI*>(allArea_);
    if (!bar || !area || !mainColumn_ || !all) return;
    if (!bar->GetParent()) mainColumn_->Add(bar);
    if (!area->GetParent()) all->Add(area);
    DockRepliesBar(true);
}

void CMessageItemWithHeaderAndAvatar::DetachThreadArea(bool autoDestroy) {
    EnsureWhole();
    DockRepliesBar(false);
    RemoveThreadPart(mainColumn_, GetRepliesBar(), autoDestroy);
    RemoveThreadPart(dynamic_cast<DuiLib::CContainerUI*>(allArea_), GetCommentsArea(), autoDestroy);
}

// Reactions.

bool CMessageItemWithHeaderAndAvatar::NeedsReactionImageReload() { return reactionManager_.NeedsImageReload(); }

void CMessageItemWithHeaderAndAvatar::RefreshReactions() {
    CMessageThreadItem::RefreshReactions();
    reactionManager_.ReloadEmojiImages();
}

void CMessageItemWithHeaderAndAvatar::SetKeyboardNavigable(bool navigable) {
    EnsureWhole();
    CMessageThreadItem::SetKeyboardNavigable(navigable);
    if (avatar_) avatar_->SetSupportTabStop(navigable);
    for (int i = 0; reactionsRow_ && i < reactionsRow_->GetCount(); ++i) {
        if (auto* chip = dynamic_cast<CEmojiReactionItem*>(reactionsRow_->GetItemAt(i))) {
            chip->SetKeyboardEnabled(navigable);
            break;
        }
    }
}

void CMessageItemWithHeaderAndAvatar::EnsureReactionsRow() {
    EnsureWhole();
    if (reactionsRow_ || !mainColumn_ || !CanReact()) return;
    reactionsRow_ = new CMessageEmojiReactionLayoutUI;
    DuiLib::CControlUI* repliesBar = GetRepliesBar();
    int at = repliesBar ? mainColumn_->GetItemIndex(repliesBar) : -1;
    if (at < 0 && threadInfoLabel_) at = mainColumn_->GetItemIndex(threadInfoLabel_);
    if (at < 0) at = mainColumn_->GetCount();
    mainColumn_->AddAt(reactionsRow_, at);
    reactionsRow_->ApplyAttributeList(L"autoheight=\"true\" space=\"2\" linespace=\"2\"");
    reactionsRow_->SetPadding(RECT{0, 3, 80, 0});
    reactionsRow_->SetVisible(false);
    reactionsRow_->OnSize += DuiLib::MakeDelegate(this, &CMessageItemWithHeaderAndAvatar::OnReactionsRowSize);
    reactionManager_.AttachRow(reactionsRow_);
    DockRepliesBar(true);
}

// The row's height follows the reactions row's lines (a move alone
// changes nothing).
bool CMessageItemWithHeaderAndAvatar::OnReactionsRowSize(void*) {
    const RECT& pos = reactionsRow_->GetPos();
    const int height = pos.bottom - pos.top;
    if (height == reactionsRowHeight_) return true;
    reactionsRowHeight_ = height;
    RecalcHeight();
    return true;
}

void CMessageItemWithHeaderAndAvatar::ToggleReaction(const Text& emoji) {
    EnsureReactionsRow();
    reactionManager_.ToggleReaction(emoji);
    CListUIEx* list = GetMainList();
    if (reactionsRow_ && reactionsRow_->IsVisible() && list) list->ScrollControlIntoView(reactionsRow_, 6, true, 0);
}

void CMessageItemWithHeaderAndAvatar::RefreshReactionsRow(int force) {
    EnsureReactionsRow();
    reactionManager_.RefreshReactions(force != 0);
}

void CMessageItemWithHeaderAndAvatar::RefreshReactorsTooltip(const Text& emoji) {
    CEmojiReactionItem* chip = reactionManager_.FindReactionItem(emoji);
    if (!chip) return;
    chip->SetPending(false);
    reactionManager_.ShowReactorsTooltip(emoji, true);
}

void CMessageItemWithHeaderAndAvatar::DockRepliesBar(bool dock) {
    EnsureWhole();
    DuiLib::CControlUI* bar = GetRepliesBar();
    if (!bar || !reactionsRow_) return;
    auto takeOut = [bar](DuiLib::CContainerUI* from) {
        const bool keep = from->IsAutoDestroy();
        from->SetAutoDestroy(false);
        from->Remove(bar);
        from->SetAutoDestroy(keep);
    };
    if (dock && !repliesDocked_ && reactionsRow_->IsVisible() && bar->GetParent()) {
        if (auto* parent = dynamic_cast<DuiLib::CContainerUI*>(bar->GetParent())) takeOut(parent);
        if (!reactionsRow_->GetTrailingControl()) {
            reactionsRow_->SetTrailingControl(bar);
            reactionsRow_->Add(bar);
        }
        repliesDocked_ = true;
    } else if (!dock && repliesDocked_) {
        takeOut(reactionsRow_);
        reactionsRow_->SetTrailingControl(nullptr);
        if (mainColumn_) mainColumn_->Add(bar);
        repliesDocked_ = false;
    }
    if (AreCommentsExpanded()) RefreshThreadGeometry();
}

void CMessageItemWithHeaderAndAvatar::SetSelectedLook(bool selected) {
    if (selectedLook_ == selected) return;
    selectedLook_ = selected;
    Invalidate();
}
