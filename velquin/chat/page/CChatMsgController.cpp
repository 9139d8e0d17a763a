#include "chat/page/CChatMsgController.h"
#include "chat/services/ChatPayloads.h"

#include <new>

#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/messages/CEmojiRainLayer.h"
#include "chat/messages/CLinkActionItem.h"
#include "chat/messages/list/CMessageHoverOptionSession.h"
#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "chat/page/CChatMsgInfoController.h"
#include "chat/page/ChatPanelControls.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/IPTUIChatManager.h"
#include "chat/services/ISessionService.h"
#include "controls/CAppTemplateContentUI.h"
#include "controls/CBuddySelectBoxElementUI.h"
#include "controls/CBuddySelectBoxUI.h"
#include "controls/CChatImageUI.h"
#include "controls/CHorizontalBtnTabBarUI.h"
#include "controls/CNewAvatarUI.h"
#include "controls/CSmallLayoutControls.h"
#include "list/CListUIEx.h"
#include "richedit/CMarkdownUIRichEdit.h"
#include "richedit/CRichEditUIEx.h"
#include "richedit/CTextLinkUIRichEdit.h"
#include "services/MainUIServices.h"
#include "utils/UIWindowUtils.h"
#include "notification/CNotificationCenter.h"
#include "sinks/MessengerRecords.h"
#include "notification/ThreadTimers.h"
#include "registry/PTUIAccessors.h"

namespace {

// The conversation's codes, in the order it subscribes them.
const NotifyCode kCodes[] = {
    NotifyCode::ApplicationExit, NotifyCode::EmojiSetLoaded, NotifyCode::CodeSnippetPackageReady,
    NotifyCode::LinkPreviewPolicyChanged, NotifyCode::CodeSnippetSettingChanged,
    NotifyCode::SessionStarChanged, NotifyCode::StarredSessionsChanged, NotifyCode::DayChanged,
    NotifyCode::GroupInfoArrived, NotifyCode::GroupMembersRead, NotifyCode::MeetingOptionChanged,
    NotifyCode::SessionDecorationsChanged, NotifyCode::BuddyEventLine, NotifyCode::ThreadDataSynced,
    NotifyCode::SessionDeleted, NotifyCode::DirectoryResults, NotifyCode::ContactRequestResult,
    NotifyCode::BannerClosed, NotifyCode::MyPresenceChanged, NotifyCode::MessageResentItem,
    NotifyCode::BuddyChanged, NotifyCode::InputAreaResized, NotifyCode::ThreadUnreadChanged,
    NotifyCode::JumpToMessage, NotifyCode::ChatTextScaleApplied, NotifyCode::ChatFontReset};

const int32_t kInfoControllerId = 10017;


}  // namespace

CChatMsgController::CChatMsgController(CPTUIControllerBase* parent, int32_t id) : CPTUIControllerBase(parent, id) {
    dataModel = new (std::nothrow) CPTUIDataModelBase();
    RegisterNotifications();
    threadRequest.idleReload = 1;
}

CChatMsgController::~CChatMsgController() {
    // The panel belongs to the page's control tree and may outlive us.
    if (panel) panel->Bind(nullptr, nullptr, nullptr);
    CNotificationCenter::GetInstance().Unsubscribe(this);
    threadRequest.Cancel();
    delete dataModel;
    dataModel = nullptr;
    delete lastReplyableOptions;
    lastReplyableOptions = nullptr;
    delete emojiRain;
    emojiRain = nullptr;
    KillTimerOf(firstLoadTimer);
    KillTimerOf(captureTimer);
    KillTimerOf(mentionSearchTimer);
    KillTimerOf(changedMessagesTimer);
}

DuiLib::CControlUI* CChatMsgController::CreateControl(LPCTSTR className) {
    if (DuiLib::CControlUI* shared = CreateConversationControl(className)) return shared;
    if (!className) return nullptr;
    const Cmm::CStringT<wchar_t> name(className);
    if (name == L"BuddySelectBox") return new (std::nothrow) CBuddySelectBoxUI();
    if (name == L"BuddySelectBoxElement") return new (std::nothrow) CBuddySelectBoxElementUI();
    if (name == L"HorizontalBtnTabBar") return new (std::nothrow) CHorizontalBtnTabBarUI();
    if (name == L"TabBarButtonItem") return new (std::nothrow) CTabBarButtonItemUI();
    if (name == L"TabBarCheckItem") return new (std::nothrow) CTabBarCheckboxItemUI();
    return nullptr;
}

DuiLib::CControlUI* CChatMsgController::CreateControlEx(LPCTSTR name) {
    if (!name || !paintManager || Cmm::CStringT<wchar_t>(name) != L"ChatPanelMsginfo") return nullptr;
    CPTUIControllerBase* info = GetOrCreateChildController(kInfoControllerId);
    return info ? static_cast<DuiLib::CControlUI*>(info->CreateView(paintManager)) : nullptr;
}

CPTUIControllerBase* CChatMsgController::GetOrCreateChildController(int32_t id) {
    if (CPTUIControllerBase* child = FindChild(id)) return child;
    if (id != kInfoControllerId) return nullptr;
    auto* info = new (std::nothrow) CChatMsgInfoController(this);
    if (info && !AddChild(info)) {
        delete info;
        return nullptr;
    }
    return info;
}

CChatMsgInfoController* CChatMsgController::GetInfoController() const {
    return dynamic_cast<CChatMsgInfoController*>(FindChild(kInfoControllerId));
}

void* CChatMsgController::CreateView(DuiLib::CPaintManagerUI* manager) {
    if (!paintManager) paintManager = manager;
    if (!panel) panel = new (std::nothrow) CChatMsgPanel(paintManager, this);
    if (!panel) return nullptr;
    panel->Bind(this, this, this);
    return static_cast<DuiLib::CControlUI*>(panel);
}

void* CChatMsgController::GetView() { return panel ? static_cast<DuiLib::CControlUI*>(panel) : nullptr; }

void CChatMsgController::OnViewEvent(int event, int32_t /*param1*/, INT_PTR object, BOOL* handled) {
    if (event != 5 || !object) return;
    // Event 5 carries the control that was clicked.
    auto* link = dynamic_cast<CLinkActionItem*>(reinterpret_cast<DuiLib::CControlUI*>(object));
    // A second click of a double click does not page twice.
    if (link && link->m_linkKind == CLinkActionItem::kLoadMore && !IsDoubleClickTooFast()) LoadMoreMessages();
    if (handled) *handled = TRUE;
}

void CChatMsgController::RegisterNotifications() {
    for (NotifyCode code : kCodes) CNotificationCenter::GetInstance().Subscribe(code, this);
}

bool CChatMsgController::IsSessionIdOf(const Text& id) const {
    return !sessionId.IsEmpty() && id.CompareNoCase(sessionId) == 0;
}

void CChatMsgController::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    switch (code) {
    case NotifyCode::ApplicationExit: SaveDraftToSession(); return;
    case NotifyCode::ThreadDataSynced:
        // Nothing to reload before the conversation has its session.
        if (sessionId.IsEmpty()) return;
        if (panel) panel->ReadSessionReadTime();
        threadUnread.Reload(true);
        LoadIdleMessages(false);
        if (panel) panel->OnMessagesLoaded(false);
        return;
    case NotifyCode::BuddyEventLine:
        if (const Text* id = ReadRecord<NotifyCode::BuddyEventLine>(data, value))
            AddBuddyEventLine(static_cast<int>(ReadNumber<NotifyCode::BuddyEventLine>(data, value)), *id);
        return;
    case NotifyCode::SessionDeleted: RefreshPeerBanners(); return;
    case NotifyCode::DirectoryResults:
        if (const auto* record = ReadRecord<NotifyCode::DirectoryResults>(data, value))
            OnServerSearchAnswer(static_cast<int32_t>(ReadNumber<NotifyCode::DirectoryResults>(data, value)), record->third);
        return;
    default: break;
    }
    if (!panel) return;
    switch (code) {
    case NotifyCode::SessionDecorationsChanged: panel->RefreshTextItemDecorations(); break;
    case NotifyCode::MyPresenceChanged: panel->RefreshPeerValue(), panel->UpdateSessionTitle(); break;
    case NotifyCode::GroupInfoArrived:
        if (const auto* record = ReadRecord<NotifyCode::GroupInfoArrived>(data, value))
            if (IsSessionIdOf(record->third)) panel->UpdateMemberCount();
        break;
    case NotifyCode::GroupMembersRead:
        if (const Text* id = ReadRecord<NotifyCode::GroupMembersRead>(data, value))
            if (IsSessionIdOf(*id)) panel->UpdateMemberCount();
        break;
    case NotifyCode::BuddyChanged:
        if (const Text* id = ReadRecord<NotifyCode::BuddyChanged>(data, value))
            if (IsSessionIdOf(*id)) panel->UpdateSessionTitle();
        break;
    case NotifyCode::ContactRequestResult:
        if (const Text* jid = ReadRecord<NotifyCode::ContactRequestResult>(data, value); jid && IsSessionIdOf(*jid)) {
            RefreshMessageList(false);
            if (ReadNumber<NotifyCode::ContactRequestResult>(data, value) == 0)
                if (CChatMsgInfoController* info = GetInfoController()) info->RefreshSection(9);
        }
        break;
    case NotifyCode::EmojiSetLoaded: panel->HideTransientNotice(); break;
    case NotifyCode::LinkPreviewPolicyChanged: panel->RefreshLinkPreviews(); break;
    case NotifyCode::CodeSnippetSettingChanged: panel->UpdatePhoneButton(); break;
    case NotifyCode::SessionStarChanged:
        if (const Text* id = ReadRecord<NotifyCode::SessionStarChanged>(data, value))
            if (IsSessionIdOf(*id)) panel->UpdateStarCheckBox();
        break;
    case NotifyCode::StarredSessionsChanged: panel->UpdateStarCheckBox(); break;
    case NotifyCode::MeetingOptionChanged: panel->UpdateMeetButton(); break;
    case NotifyCode::DayChanged: panel->RelabelDateSeparators(); break;
    case NotifyCode::ThreadUnreadChanged:
        if (const auto* change = ReadRecord<NotifyCode::ThreadUnreadChanged>(data, value))
            if (IsSessionIdOf(change->sessionId)) panel->UpdateUnreadJumpButton(true);
        break;
    case NotifyCode::MessageResentItem:
        if (const Text* id = ReadData<NotifyCode::MessageResentItem>(data); id && IsSessionIdOf(*id)) {
            const Text* messageId = ReadValue<NotifyCode::MessageResentItem>(value);
            if (messageId && !messageId->IsEmpty()) panel->ScrollToMessage(*messageId);
        }
        break;
    case NotifyCode::InputAreaResized: panel->ResizeInputArea(); break;
    case NotifyCode::BannerClosed:
        if (static_cast<int32_t>(data) == panel->bannerId) {
            panel->bannerId = -1;
            panel->bannerShown1 = 1;
        }
        break;
    case NotifyCode::JumpToMessage:
        if (const Text* id = ReadData<NotifyCode::JumpToMessage>(data); id && IsSessionIdOf(*id)) {
            const Text* messageId = ReadValue<NotifyCode::JumpToMessage>(value);
            if (messageId && !messageId->IsEmpty()) {
                // The user confirmed the mention of everybody in an edit:
                // the row being edited saves it now.
                auto* row = static_cast<DuiLib::CControlUI*>(panel->FindMessageItem(nullptr, *messageId));
                if (auto* text = dynamic_cast<CTextMsgItemUI*>(row)) text->SubmitInlineEdit();
            } else {
                panel->SendComposeContent(false);
                panel->ResetCharFormat();
            }
        }
        break;
    case NotifyCode::ChatTextScaleApplied:
        if (const Text* id = ReadRecord<NotifyCode::ChatTextScaleApplied>(data, value))
            if (IsSessionIdOf(*id)) panel->RefreshThreadItemDecorations();
        break;
    case NotifyCode::ChatFontReset:
        if (const Text* id = ReadRecord<NotifyCode::ChatFontReset>(data, value))
            if (IsSessionIdOf(*id)) panel->ResetCharFormat();
        break;
    default: break;  // 244: nothing for the conversation yet
    }
}

void CChatMsgController::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (!timerId) return;
    if (timerId == mentionSearchTimer) {
        // The contact search's pause is over: the directory is asked; its
        // answer comes as notification 107.
        KillTimerOf(mentionSearchTimer);
        IPTUIChatManager* chat = GetChatUIManager();
        ISessionService* service = chat ? chat->GetSessionService() : nullptr;
        if (IHostMessenger* messenger = service ? service->GetMessenger() : nullptr) {
            // The answers are the conversation's again, whatever search the
            // add-contact window made before.
            if (CChatDataManager* data = GetChatDataManager()) data->SetSearchResultFlag(false);
            messenger->StartServerSearch(mentionSearchText);
        }
        return;
    }
    if (!panel) return;
    if (timerId == firstLoadTimer) {
        KillTimerOf(firstLoadTimer);
        ClearMessages();
        LoadNewestMessages();
        RefreshChangedMessages();
        panel->RefreshLayout(1);
        panel->RefreshTextItemDecorations();
        panel->UpdatePersonalNotePlaceholder();
        ProcessPendingJump();
    } else if (timerId == captureTimer) {
        KillTimerOf(captureTimer);
        panel->StartPanelScreenCapture();
    } else if (timerId == changedMessagesTimer) {
        KillTimerOf(changedMessagesTimer);
        RefreshChangedMessages();
    }
}

void CChatMsgController::PlayEmojiRain(int flags) {
    if (!flags || !panel) return;
    if (!emojiRain) {
        emojiRain = new (std::nothrow) CEmojiRainLayer();
        if (!emojiRain) return;
    }
    // The list may have been rebuilt since the last rain.
    if (!emojiRain->GetHost() && panel) emojiRain->AttachTo(panel->GetMessageList());
    if (flags & 1) {
        emojiRain->LoadSprite(L"happy_birthday.png");
        emojiRain->Start();
    }
}

IAddMessageHandlerSink* CChatMsgController::GetAddMessageHandlerSink(DuiLib::CControlUI* /*list*/) { return panel; }

CMessageLastReplyableItemOptions* CChatMsgController::GetLastReplyableOptions() {
    if (!lastReplyableOptions && paintManager)
        lastReplyableOptions = new (std::nothrow) CMessageLastReplyableItemOptions(paintManager);
    return lastReplyableOptions;
}

DuiLib::CControlUI* CChatMsgController::FindViewControl(const wchar_t* name) {
    return panel && name ? panel->FindSubControl(name) : nullptr;
}

bool CChatMsgController::GetMessageListRect(RECT& out) { return panel && panel->GetMessageListRect(out); }

int CChatMsgController::GetMessageItemCount() { return panel ? panel->GetMessageCount() : -1; }

void CChatMsgController::StartTrimTimer(UINT elapseMs) { SetTimerOn(firstLoadTimer, elapseMs, this); }
