// The chat UI manager's notices: banners, buddy-mark and contact tips,
// toasts, the new-message sound, voice playback and Giphy downloads.
#include "Cmm/CmmTime.h"
#include "chat/services/ChatPayloads.h"
#include "chat/page/CChatPageController.h"
#include "chat/page/ISessionHost.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/services/ChatNoticeRecords.h"
#include "chat/services/ChatSystem.h"
#include "chat/services/FileEventKinds.h"
#include "container/CHVWndContainer.h"
#include "entry/ModuleResources.h"
#include "host/HostServices.h"
#include "host/ICmmConfMgrAPI.h"
#include "host/IQumoMessenger.h"
#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"
#include "managers/IMeetingControlUIManager.h"
#include "mainframe/main/CMainFrameController.h"
#include "notification/CNotificationCenter.h"
#include "notify/CToasterManager.h"
#include "ptui/CHVPTUI.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "toolkit/windows/CAutoCloseTooltipWithXWnd.h"
#include "utils/UITextUtils.h"

namespace {

// The new-message sound plays at most once a second.
const int64_t kSoundGapMs = 1000;
const DWORD kSoundFlags = SND_RESOURCE | SND_ASYNC | SND_NODEFAULT | SND_NOSTOP | SND_NOWAIT;

WideText FormatString(int id, const WideText& argument) {
    WideText text;
    text.Format(LoadResString(id).c_str(), argument.c_str());
    return text;
}

// The toast text of a message kind that shows no body (group / one-to-one).
bool KindToastText(int type, bool group, const WideText& name, WideText& out) {
    switch (type) {
    case kChatMessageImage:
    case kChatMessageImageB:
    case kChatMessageImageC:
    case kChatMessageGiphy: out = LoadResString(group ? 4049 : 4044); return true;
    case kChatMessageVoice: out = LoadResString(group ? 4048 : 4043); return true;
    case kChatMessageFile:
    case kChatMessageCloudFile: out = LoadResString(group ? 4050 : 4045); return true;
    case kChatMessageCodeSnippet: out = LoadResString(group ? 4053 : 4052); return true;
    case kChatMessageRobot:
    case kChatMessageAppTemplate: out = LoadResString(10690); return true;
    case kChatMessageMeetingStarted: out = FormatString(61014, name); return true;
    case kChatMessageMeetingEnded: out = FormatString(61016, name); return true;
    default: return false;
    }
}

}  // namespace

int CChatUIManager::ShowChatPageBanner(const WideText& text, int code, int kind, const WideText& extra) {
    CChatPageController* page = GetChatPageController();
    if (!page) return 0;
    page->ShowBanner(code, kind, extra, text);
    return 1;
}

void CChatUIManager::ShowErrorBanner(const WideText& detail, int code) {
    static const std::pair<int, int> kKnown[] = {{11, 31046}, {20, 31047}, {21, 31048}, {22, 31049},
                                                 {23, 31050}, {24, 31051}, {25, 31087}};
    WideText message;
    message.Format(LoadResString(31088).c_str(), code);
    for (const auto& known : kKnown) {
        if (known.first == code) message = LoadResString(known.second);
    }
    message += L" ";
    message += FormatString(31089, detail);
    ShowChatPageBanner(message, 5000, 0, WideText());
}

int CChatUIManager::QuerySessionSlot24ById(WideText jid) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    IHostBuddy* buddy = messenger ? messenger->FindBuddy(jid, 0, 0) : nullptr;
    return buddy ? buddy->IsMarked() : 0;
}

int CChatUIManager::SetSessionFlag273(WideText jid) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    if (!messenger) return 0;
    messenger->MarkBuddy(jid);
    return 1;
}

int CChatUIManager::ClearSessionFlag274(WideText jid) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    if (!messenger) return 0;
    messenger->UnmarkBuddy(jid);
    return 1;
}

int CChatUIManager::ToggleSessionFlag24(WideText jid) {
    int tipString = 12002;
    if (QuerySessionSlot24ById(jid)) {
        ClearSessionFlag274(jid);
    } else {
        ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
        IHostBuddy* buddy = messenger ? messenger->FindBuddy(jid, 0, 0) : nullptr;
        if (!buddy) return 0;
        if (buddy->GetStatusValue() == 3 && buddy->GetStateFlagB()) {
            ShowContactTip(jid);
            return 0;
        }
        SetSessionFlag273(jid);
        tipString = 12001;
    }
    if (sessionService) {
        WideText name;
        sessionService->GetSessionDisplayName(name, jid, 0);
        CHVWndContainer::GetInstance().ShowMainFrameTipX(FormatString(tipString, name), 0, 3000, WideText(), 0,
                                                        nullptr, WideText(), 0, 0);
    }
    return 0;
}

void CChatUIManager::ShowContactTip(const WideText& jid) {
    WideText name;
    if (sessionService) sessionService->GetSessionDisplayName(name, jid, 0);
    const WideText title = name + L" " + LoadResString(12007);
    const bool chat = sessionService && sessionService->IsChatEnabled();
    const int kind = chat ? 0 : 1;
    WideText link;
    link.Format(L"{f 2}{a}%s{/a}{/f}", LoadResString(chat ? 12012 : 6019).c_str());
    // The tip's id is the JID; its link answers through OnTipLinkAction.
    contactTips_[jid] = kind;
    CHVWndContainer::GetInstance().ShowMainFrameTipX(title, 0, 0, link, kind,
                                                    static_cast<INewTipXWndActionSink*>(this), jid, 1, 0);
}

void CChatUIManager::OnTipLinkAction(const WideText& tipId) {
    const auto it = contactTips_.find(tipId);
    if (it != contactTips_.end()) OnTipAction(it->second, tipId);
}

void CChatUIManager::OnTipClosed(const WideText& tipId) { contactTips_.erase(tipId); }

void CChatUIManager::OnTipLinkClicked(CAutoCloseTooltipWithXWnd* tip) {
    if (tip) OnTipLinkAction(tip->GetTipId());
}

void CChatUIManager::OnTipCloseClicked(CAutoCloseTooltipWithXWnd* tip) {
    if (tip) OnTipClosed(tip->GetTipId());
}

void CChatUIManager::OnTipAction(int kind, const WideText& tag) {
    if (tag.IsEmpty()) return;
    switch (kind) {
    case 0: {
        ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
        if (!messenger) return;
        IHostBuddy* buddy = messenger->FindBuddy(tag, 0, 0);
        if (buddy && buddy->GetMarkA()) return;
        if (ISessionHost* host = OpenSessionActivated(tag)) {
            host->RefreshMessageList(true);
            CNotificationCenter::GetInstance().Send(NotifyCode::SharedCardLeft, 0, 0);
        }
        CNotificationCenter::GetInstance().Post(NotifyCode::SessionListChanged, 0, 0);
        break;
    }
    case 1:
        if (IMeetingControlUIManager* meetings = GetMeetingControlUIManager()) meetings->MeetWithSession(tag, 1, 1);
        break;
    case 2: SetSessionFlag273(tag); break;
    default: break;
    }
}

void CChatUIManager::ShowContactNotice(const WideText& jid) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    if (!sessionService || !messenger) return;
    ToastRequest toast;
    sessionService->GetSessionDisplayName(toast.name, jid, 0);
    sessionService->GetBuddySecondText(jid, toast.picture);
    toast.text = LoadResString(12007);
    toast.key = jid;
    toast.sessionId = jid;
    toast.kind = 3;
    if (!IsChatNotificationMuted()) {
        ShowToaster(GetToasterList(), toast);
        if (dataManager && dataManager->GetAppValueB()) PlayIncomingMessageSound();
    }
    ShowContactTip(jid);
}

bool CChatUIManager::IsChatNotificationMuted() {
    if (!sessionService || !GetHostMessengerFromUI()) return false;
    IHVChatViewSettings* settings = GetHostAppAPISlot26FromUI();
    if (!settings) return false;
    if (sessionService->GetNotifyMode() == 0) return true;
    if (settings->IsDoNotDisturbActive() || settings->IsDoNotDisturbScheduled()) return true;
    CHVPTUI* ui = GetHVPTUI();
    const int meeting = ui ? ui->GetHostMeetingState() : 0;
    const bool busy = ui && (ui->IsSipPluginBusy() || meeting == 1 || meeting == 2);
    if (busy && sessionService->GetSettingD()) return true;
    return dataManager && dataManager->noticeSuppressed;
}

bool CChatUIManager::OnIncomingMessage(void* message, const ChatMessageItem& item) {
    auto* msg = static_cast<IHostMessage*>(message);
    if (!msg) return false;
    if (msg->GetReplyCount() == 0) {
        ShowMessageToast(item);
        if (CMainFrameController* frame = GetMainFrameController()) frame->ShowMainFrameMinimized();
    }
    if (dataManager && dataManager->GetAppValueB() && !item.isFromMe && msg->IsSoundWanted()) {
        PlayIncomingMessageSound();
    }
    return true;
}

void CChatUIManager::ShowMessageToast(const ChatMessageItem& item) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    IHostChatSession* session = messenger && sessionService ? sessionService->GetSession(item.sessionId, 0) : nullptr;
    if (!session) return;
    const bool group = session->IsGroupSession() != 0;
    WideText me;
    sessionService->GetMyJid(me);
    if (IsSameTextNoCase(item.senderJid, me)) return;
    // The sender is not the user, so its profile is the buddy's own (the
    // messenger's, else the directory's): only the name is needed of it,
    // and the messenger's buddy gives the picture, its second text.
    IHostBuddy* sender = sessionService->FindBuddyOnly(item.senderJid);
    IHostBuddy* known = sender ? sender : sessionService->FindDirectoryBuddy(item.senderJid);
    if (!known) return;
    ToastRequest toast;
    toast.key = item.senderJid;
    toast.name = BuddyProfileName(*known);
    if (sender) toast.picture = sender->GetSecondText();
    if (!KindToastText(item.type, group, toast.name, toast.text)) toast.text = item.body;
    toast.sessionId = item.sessionId;
    toast.messageId = item.messageId;
    toast.kind = group ? 4 : 1;
    toast.emojiRanges = item.emojiRanges;
    ShowToaster(GetToasterList(), std::move(toast));
}

bool CChatUIManager::ShowAppNotificationToast(const AppNotice* notice) {
    if (!notice) return false;
    if (notice->kind == 1) {
        CloseToastByKey(GetToasterList(), notice->key);
        return true;
    }
    ShowAppToast(GetToasterList(), *notice);
    PlayIncomingMessageSound();
    return true;
}

bool CChatUIManager::PlayIncomingMessageSound() {
    const int64_t now = Cmm::Time::MM_Now();
    if (lastSoundTime != 0 && now - lastSoundTime < kSoundGapMs) return false;
    const BOOL played = GetChatSystem().PlaySoundResource(GetResourceModule(), MAKEINTRESOURCEW(253), kSoundFlags);
    lastSoundTime = now;
    return played != FALSE;
}

int CChatUIManager::PlayVoiceMessage(const WideText& sessionId, const WideText& messageId) {
    IHostMessage* message = sessionService ? sessionService->GetMessage(sessionId, messageId) : nullptr;
    IHVIncomingCallHandler* player = GetIncomingCallHelper();
    if (!message || message->GetType() != 2 || !message->GetTransferFlag() || !player) return 0;
    if (voicePlayId != -1) {
        player->StopPlayback(voicePlayId);
        SendRecords<NotifyCode::VoiceStopped>(voiceSessionId, voiceMessageId);
    }
    voicePlayId = -1;
    voiceMessageId = messageId;
    voiceSessionId = sessionId;
    return player->PlayFile(message->GetLocalFilePath(), voicePlayId);
}

bool CChatUIManager::StopVoiceMessage(const WideText& sessionId, const WideText& messageId) {
    if (sessionId != voiceSessionId || messageId != voiceMessageId) return false;
    IHVIncomingCallHandler* player = GetIncomingCallHelper();
    if (!player || !player->StopPlayback(voicePlayId)) return false;
    voicePlayId = -1;
    voiceSessionId.Empty();
    voiceMessageId.Empty();
    player->EndPlayback();
    return true;
}

bool CChatUIManager::OnVoicePlaybackEvent(int error, int state, int playId) {
    if (playId != voicePlayId || error != 0 || state != 1) return false;
    SendRecords<NotifyCode::VoiceStopped>(voiceSessionId, voiceMessageId);
    voicePlayId = -1;
    voiceSessionId.Empty();
    voiceMessageId.Empty();
    if (IHVIncomingCallHandler* player = GetIncomingCallHelper()) player->EndPlayback();
    return true;
}

void CChatUIManager::ShowFileEventDialog(int kind, const WideText& sessionId, const WideText& fileId, int code) {
    if (!sessionService) return;
    WideText fileName;
    if (void* file = GetHostFileObjectById(fileId)) {
        if (IHVFileObjectProvider* files = GetHostAppAPISlot22FromUI()) files->GetFileObjectName(file, fileName);
        ReleaseHostFileObject(file);
    }
    int heading = 0;
    int message = 0;
    if (kind == FileEventKind::FileDeleted) {
        heading = 10619;
        message = 10620;
    } else if (kind == FileEventKind::SharedToSession && (code == 4305 || code == 4306)) {
        WideText actor;
        uint8_t isMe = 0;
        sessionService->GetBuddyNameByJid(sessionId, actor, isMe);
        // The notice opens after this notification has been handled.
        PostMethodInvoke(GetMethodInvokeWnd(),
                         NewMethodInvoke<HWND, WideText>(&CHVWndContainer::GetInstance(),
                                                         &CHVWndContainer::ShowSimpleNoticeDialog, nullptr,
                                                         FormatString(code == 4305 ? 33609 : 20294, actor)));
        return;
    } else if (kind == FileEventKind::SharedToSession) {
        heading = 10615;
        message = 10616;
    } else if (kind == FileEventKind::FileChanged) {
        heading = 10617;
        message = 10618;
    } else {
        return;
    }
    tagSimpleDlgParams params;
    params.caption = LoadResString(8015);
    params.title = LoadResString(heading);
    params.description = FormatString(message, fileName);
    params.firstButton = LoadResString(6016);
    CHVWndContainer::GetInstance().ShowSimpleDialog(params);
}

void CChatUIManager::RequestGiphyDownload(int full, const WideText& id) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    HostGiphyInfo info;
    if (!messenger || !messenger->GetGiphyInfo(id, info)) return;
    HostGiphyRequest request;
    request.id = id;
    request.url = full ? info.fullUrl : info.previewUrl;
    std::map<WideText, WideText>& pending = full ? giphyFullPending : giphyPreviewPending;
    if (pending.count(id)) return;
    // The completion event names the download by the request id handed out.
    WideText requestId;
    if (messenger->DownloadGiphy(request, requestId)) pending[id] = requestId;
}

void CChatUIManager::PrefetchGiphyImages(const std::vector<WideText>& ids) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    if (!messenger) return;
    for (const WideText& id : ids) {
        if (!messenger->IsGiphyDownloaded(id, 0)) {
            RequestGiphyDownload(0, id);
        } else if (!messenger->IsGiphyDownloaded(id, 1)) {
            RequestGiphyDownload(1, id);
        }
    }
}

namespace {

// The pending entry the event answers: same Giphy id and request string,
// ignoring case.
std::map<WideText, WideText>::iterator FindPending(std::map<WideText, WideText>& pending,
                                                   const GiphyDownloadEvent& event) {
    for (auto it = pending.begin(); it != pending.end(); ++it) {
        if (IsSameTextNoCase(it->first, event.giphyId) && IsSameTextNoCase(it->second, event.request)) return it;
    }
    return pending.end();
}

}  // namespace

void CChatUIManager::OnGiphyDownloaded(const GiphyDownloadEvent& event) {
    const auto it = FindPending(giphyFullPending, event);
    if (it == giphyFullPending.end()) return;
    const WideText id = it->first;
    giphyFullPending.erase(it);
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    // A finished download without its image is asked for once more, not
    // again and again while the host keeps answering without it.
    if (event.result == 0 && messenger && !messenger->IsGiphyDownloaded(id, 1) && giphyRetried_.insert(id).second) {
        RequestGiphyDownload(1, id);
    } else {
        giphyRetried_.erase(id);
    }
}

void CChatUIManager::ForgetGiphyPreviewRequest(const GiphyDownloadEvent& event) {
    const auto it = FindPending(giphyPreviewPending, event);
    if (it != giphyPreviewPending.end()) giphyPreviewPending.erase(it);
}
