// The list helper's message menus: what a row's menu offers by the row's
// kind, the message's state and the user's rights, built on the shared menu
// or counted on a temporary one; and the list's background menu.
#include <new>
#include <vector>

#include "chat/messages/items/CMessageItemBase.h"
#include "chat/messages/items/MessageItemKind.h"
#include "chat/messages/list/CChatMessageListHelper.h"
#include "chat/messages/list/MessageMenuRules.h"
#include "chat/messages/snippet/CCodeSnippetMsgItemUI.h"
#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatFileHelpers.h"
#include "chat/services/ChatMessageActions.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/services/LinkDetection.h"
#include "custom/CustomizationHooks.h"
#include "host/HostServices.h"
#include "host/IHostChat.h"
#include "host/IQumoMessenger.h"
#include "list/CListUIEx.h"
#include "managers/ptui_sipcall_plugin_manager.h"
#include "menu/CSafeDrawMenu.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

// "Mark as unread": the resource module's 2929 is the unread-count label.
constexpr int kMarkUnreadEntryText = 41406;

// The local path of the message's file object (empty without one), and the
// object's id.
Text MessageFileLocalPath(const Text& sessionId, const Text& messageId, Text& fileId) {
    void* file = nullptr;
    FindMessageFileObject(sessionId, messageId, file, &fileId);
    IHVFileObjectProvider* files = GetHostAppAPISlot22FromUI();
    const Text path = file && files ? files->GetFileObjectLocalPath(file) : Text();
    ReleaseHostFileObject(file);
    return path;
}

// The meeting service's state (0 idle, 1 and 2 in a meeting); false without
// the service.
bool MeetingState(CChatSessionService* service, int& state) {
    int64_t number = 0;
    return service && service->GetMeetingState(state, number);
}

// The mouse position in the manager's logical pixels.
POINT LogicalCursor(DuiLib::CPaintManagerUI* manager) {
    POINT point = {0, 0};
    ::GetCursorPos(&point);
    const UINT scale = manager->GetScaleFactor();
    point.x = DuiLib::CHighDpi::ToLogicByFactor(point.x, scale);
    point.y = DuiLib::CHighDpi::ToLogicByFactor(point.y, scale);
    return point;
}

}  // namespace

bool CChatMessageListHelper::PrepareContextMenu() {
    if (!m_pContextMenu || m_pContextMenu->IsVisible()) return false;
    m_pContextMenu->RemoveAllItems();
    return true;
}

int CChatMessageListHelper::ShowContextMenu(const Text& sessionId, const Text& messageId, int itemKind,
                                            DuiLib::CControlUI* item, const Text& filePath, int menuKind,
                                            DuiLib::CControlUI* /*sameItem*/, int extra) {
    // The module's one menu answers to the list that opens it.
    if (m_pContextMenu) m_pContextMenu->sink = this;
    return BuildMessageMenu(sessionId, messageId, m_pContextMenu, itemKind, item, filePath, menuKind, true, extra)
               ? 1
               : 0;
}

// Counting never shows anything, and leaves the context of a menu that is
// open as it was.
int CChatMessageListHelper::CountContextMenuItems(const Text& sessionId, const Text& messageId, int itemKind,
                                                  DuiLib::CControlUI* item, const Text& filePath, int menuKind) {
    const Text keptPath = m_menuFilePath, keptSession = m_menuSessionId, keptMessage = m_menuMessageId;
    CDrawMenu* counter = new (std::nothrow) CDrawMenu();
    if (!counter) return 0;
    BuildMessageMenu(sessionId, messageId, counter, itemKind, item, filePath, menuKind, false, 0);
    const int count = counter->GetItemCount();
    counter->Destroy();
    delete counter;
    m_menuFilePath = keptPath;
    m_menuSessionId = keptSession;
    m_menuMessageId = keptMessage;
    return count;
}

bool CChatMessageListHelper::BuildMessageMenu(const Text& sessionId, const Text& messageId, IDrawMenu* menu,
                                              int itemKind, DuiLib::CControlUI* item, const Text& filePath,
                                              int mode, bool show, int listFlag) {
    if (!m_pPaintManager || !menu || !item || (!m_sessionId.IsEmpty() && m_sessionId != sessionId)) return false;
    m_menuFilePath = filePath;
    m_menuSessionId = sessionId;
    m_menuMessageId = messageId;
    MessageMenuContext context;
    context.sessionId = sessionId;
    context.messageId = messageId;
    context.itemKind = itemKind;
    context.item = item;
    context.mode = mode;
    context.show = show;
    context.listFlag = listFlag;
    context.service = GetChatSessionService();
    context.messenger = context.service ? context.service->GetMessenger() : nullptr;
    context.session = context.messenger ? context.messenger->FindSession(sessionId) : nullptr;
    context.message = context.session ? context.session->GetMessageById(messageId) : nullptr;
    context.threads = context.service ? context.service->GetThreadData() : nullptr;
    context.data = GetChatDataManager();
    if (!context.message || !context.threads || !context.data) return false;
    context.groupFlag = context.service->HasGroupFlag(sessionId);
    context.chatAllowed = CChatSessionService::IsChatAllowed(sessionId);
    RunHook(Hooks::FeatureRestricted, &context.hideShare);
    // The messenger being there is what lets the session send here.
    context.canSend = true;
    Text me;
    context.service->GetMyJid(me);
    context.mine = !me.IsEmpty() && me == Text(context.message->GetSenderJid());
    if (mode != 2 && !AddMenuHead(context, menu)) return false;
    bool built = true;
    switch (itemKind) {
    case kMessageItemImage: built = AddImageMenuSection(context, menu); break;
    case kMessageItemGiphy: built = AddGiphyMenuSection(context, menu); break;
    case kMessageItemIncomingCall: built = AddCallMenuSection(context, menu); break;
    case kMessageItemFile: built = AddFileMenuSection(context, menu); break;
    case kMessageItemText: built = AddTextMenuSection(context, menu); break;
    case kMessageItemVoice: built = AddVoiceMenuSection(context, menu); break;
    case kMessageItemCodeSnippet: built = AddCodeSnippetMenuSection(context, menu); break;
    case kMessageItemAppTemplate: built = AddAppTemplateMenuSection(context, menu); break;
    default: break;
    }
    if (!built) return false;
    if (mode != 2) AddMenuTail(context, menu);
    if (!show) return true;
    POINT at = LogicalCursor(m_pPaintManager);
    DuiLib::CControlUI* focus = mode == 1 ? m_pPaintManager->GetFocus() : nullptr;
    if (focus) {
        // Under the hover bar's "more" button, in the active window's screen
        // coordinates.
        RECT rect = focus->GetPos();
        HWND active = ::GetActiveWindow() ? ::GetActiveWindow() : m_pPaintManager->GetPaintWindow();
        ::ClientToScreen(active, reinterpret_cast<POINT*>(&rect.left));
        ::ClientToScreen(active, reinterpret_cast<POINT*>(&rect.right));
        const UINT scale = m_pPaintManager->GetScaleFactor();
        at = POINT{DuiLib::CHighDpi::ToLogicByFactor(rect.left, scale),
                   DuiLib::CHighDpi::ToLogicByFactor(rect.bottom, scale)};
    }
    HWND window = m_pPaintManager->GetPaintWindow();
    menu->CreateMenuWindow(window);
    menu->Show(window, at, false, true, 0, false, false, nullptr);
    return true;
}

bool CChatMessageListHelper::AddMenuHead(MessageMenuContext& context, IDrawMenu* menu) {
    IHostMessage* message = context.message;
    auto* item = dynamic_cast<CMessageItemBase*>(context.item);
    if (message->SupportsThread() && item && item->CanReplyInThread() && !context.groupFlag) {
        if (context.threads->IsThreadMarked(context.sessionId, context.messageId))
            AddMenuEntry(context, menu, kMenuUnmarkThread, LoadResString(33363));
        else AddMenuEntry(context, menu, kMenuMarkThread, LoadResString(33362));
    }
    if (!CannotStarMessage(message)) {
        const Text itemSession = item ? item->GetSessionId() : context.sessionId;
        const bool starred = context.messenger->IsMessageStarred(itemSession, message->GetServerTimeMs()) != 0;
        if (starred) AddMenuEntry(context, menu, kMenuUnstar, LoadResString(33382));
        else AddMenuEntry(context, menu, kMenuStar, LoadResString(33381));
    }
    if (!context.hideShare && item && item->HasLocalFile())
        AddMenuEntry(context, menu, kMenuShareFile, LoadResString(2943));
    return true;
}

// Entries 40-43: the providers kinds 1-4 that the messenger offers and the
// message's file may go to.
static void AddProviderEntries(MessageMenuContext& context, IDrawMenu* menu) {
    std::vector<int32_t> kinds;
    context.messenger->GetCloudStorageKinds(kinds);
    context.message->FilterFileProviders(kinds);
    for (int32_t kind : kinds) {
        Text name;
        if (kind < 1 || kind > 4 || !context.service->GetStorageKindName(name, kind)) continue;
        Text text;
        text.Format(LoadResString(15335).c_str(), name.c_str());
        AddMenuEntry(context, menu, kMenuSendToProvider1 + kind - 1, text);
    }
}

// The end of the picture and file menus: delete under the own-message rules,
// then the providers the local file may be sent to.
static void AddDeleteAndProviderEntries(MessageMenuContext& context, IDrawMenu* menu, const Text& localPath) {
    const bool e2e = context.message->GetE2EState() != 0;
    if (!e2e && !context.hideShare && MayDeleteOwnMessage(context)) {
        AddMenuSeparator(context, menu);
        AddMenuEntry(context, menu, kMenuDeleteMessage, LoadResString(10658));
        context.deleteAdded = true;
    }
    if (!e2e && !localPath.IsEmpty()) AddProviderEntries(context, menu);
}

bool CChatMessageListHelper::AddImageMenuSection(MessageMenuContext& context, IDrawMenu* menu) {
    IHostMessage* message = context.message;
    m_menuImageType = message->GetType();
    if (message->IsFileReady() && !m_menuFilePath.IsEmpty()) {
        AddMenuEntry(context, menu, kMenuSaveImage, LoadResString(10654));
        AddMenuEntry(context, menu, kMenuShowImageInFolder, LoadResString(10580));
        AddMenuEntry(context, menu, kMenuCopyImage, LoadResString(2610));
    }
    Text fileId;
    const Text localPath = MessageFileLocalPath(context.sessionId, context.messageId, fileId);
    const bool e2e = message->GetE2EState() != 0;
    if (!context.hideShare && context.canSend && !e2e && context.data->IsFileServiceState1() && context.chatAllowed &&
        !localPath.IsEmpty()) {
        const bool collect = message->IsFileReady() && !context.data->IsFileRestricted();
        const bool deleteFile = CanManageSharedFile(fileId, context.sessionId);
        if (collect || deleteFile) AddMenuSeparator(context, menu);
        if (collect) AddMenuEntry(context, menu, kMenuCollect, LoadResString(10676));
        if (deleteFile) AddMenuEntry(context, menu, kMenuDeleteImageFile, LoadResString(2609));
    }
    AddDeleteAndProviderEntries(context, menu, localPath);
    return true;
}

bool CChatMessageListHelper::AddFileMenuSection(MessageMenuContext& context, IDrawMenu* menu) {
    IHostMessage* message = context.message;
    int32_t transfer[5] = {0, 0, 0, 0, 0};
    message->GetTransferRecord(transfer);
    const bool provider = context.service->IsCloudFileMessage(context.sessionId, context.messageId);
    const bool present = message->IsFileReady() != 0;
    const bool queued = transfer[0] == 12 && context.data && context.data->IsFileTransferPending(context.sessionId);
    if (transfer[0] == 10 || transfer[0] == 1 || queued) {
        AddMenuEntry(context, menu, kMenuCancelTransfer, LoadResString(6017));
    } else if (provider) {
        Text name, text = LoadResString(15331);
        ChatFileInfo info;
        if (context.service->GetCloudFileInfo(info, context.sessionId, context.messageId, Text()) &&
            context.service->GetStorageKindName(name, info.storageKind) && !name.IsEmpty())
            text.Format(LoadResString(15323).c_str(), name.c_str());
        AddMenuEntry(context, menu, kMenuOpenProviderLink, text);
    } else if (present) {
        AddMenuEntry(context, menu, kMenuOpenFile, LoadResString(31006));
        AddMenuEntry(context, menu, kMenuShowFileInFolder, LoadResString(10580));
    } else if (message->CanDownload()) {
        AddMenuEntry(context, menu, kMenuDownloadFile, LoadResString(31005));
    }
    if (present && !provider) AddMenuEntry(context, menu, kMenuCopyFile, LoadResString(2610));
    if (provider) AddMenuEntry(context, menu, kMenuCopyFileLink, LoadResString(10803));
    Text fileId;
    const Text localPath = MessageFileLocalPath(context.sessionId, context.messageId, fileId);
    const bool e2e = message->GetE2EState() != 0;
    if (!context.hideShare && context.canSend && !e2e && context.data->IsFileServiceState1() && context.chatAllowed &&
        !localPath.IsEmpty() && CanManageSharedFile(fileId, context.sessionId)) {
        AddMenuSeparator(context, menu);
        AddMenuEntry(context, menu, kMenuDeleteFile, LoadResString(2609));
    }
    AddDeleteAndProviderEntries(context, menu, localPath);
    return true;
}

bool CChatMessageListHelper::AddTextMenuSection(MessageMenuContext& context, IDrawMenu* menu) {
    auto* text = dynamic_cast<CTextMsgItemUI*>(context.item);
    int meetingState = 0;
    if (!text || !MeetingState(context.service, meetingState)) return false;
    IHostMessage* message = context.message;
    const bool copyAllowed = IsMessageCopyAllowed();
    const bool linkMode = context.mode == 2;
    Text selected;
    if (m_pList && context.show) {
        if (context.mode == 1) {
            m_pList->UnselectAllItems();
            text->SelectAllText();
            m_menuSelectedRow = text;
            // The row is then the list's whole selection.
            if (m_pList->GetItemIndex(text) >= 0) m_pList->SetSelectionAnchor(m_pList->GetItemIndex(text));
        }
        DuiLib::tagSelectedContent content;
        m_pList->GetSelectedContent(content);
        selected = content.sText.GetData();
        const int index = m_pList->GetItemIndex(text);
        const bool onlyThisRow =
            index >= 0 && m_pList->GetAnchorIndex() == index && m_pList->GetFocusIndex() == index;
        if (onlyThisRow || text->HasSelectedContent()) {
            const Text own = text->GetSelectedText();
            FontStyleMap styles = text->GetFontStyleMap();
            if (!own.IsEmpty() && !styles.empty()) {
                m_copyText = own;
                m_copyStyles = styles;
            }
        }
    }
    if (context.canSend && !message->IsShareDisabled() && !context.hideShare && copyAllowed && !linkMode)
        AddMenuEntry(context, menu, kMenuShareText, LoadResString(2943));
    int phone = 0, meeting = 0;
    Text digits;
    if (FindPhoneNumbers(Text(message->GetBodyText()), &phone, &meeting, &digits)) {
        if (meeting && meetingState == 0) {
            AddMenuEntry(context, menu, kMenuJoinMeetingNumber, LoadResString(2902));
            m_menuPhoneNumber = digits;
        }
        if (phone && CanCallThroughPlugin(GetSipcallPluginManager())) {
            AddMenuEntry(context, menu, kMenuCallNumber, LoadResString(2611));
            m_menuSipNumber = digits;
        }
    }
    Text me;
    context.service->GetMyJid(me);
    if (Text(message->GetSessionId()) != me && !context.listFlag && !linkMode) {
        const int state = message->GetState();
        const bool readState = message->GetE2EState() ? (state == 2 && context.mine) : (state == 2 || state == 3);
        if (text->IsMarkUnreadLabelShown()) AddMenuEntry(context, menu, kMenuMarkUnread, LoadResString(2930));
        else if (readState || state == 7) AddMenuEntry(context, menu, kMenuMarkUnread, LoadResString(kMarkUnreadEntryText));
    }
    if (!context.listFlag && context.canSend && text->CanEdit() && context.chatAllowed && !linkMode)
        AddMenuEntry(context, menu, kMenuEditText, LoadResString(2608));
    if (!context.listFlag && !linkMode && MayDeleteOwnMessage(context)) {
        AddMenuEntry(context, menu, kMenuDeleteMessage, LoadResString(10658));
        context.deleteAdded = true;
    }
    if (copyAllowed && !(context.show && selected.IsEmpty()))
        AddMenuEntry(context, menu, kMenuCopyText, LoadResString(2610));
    return true;
}

bool CChatMessageListHelper::AddGiphyMenuSection(MessageMenuContext& context, IDrawMenu* menu) {
    IHostMessage* message = context.message;
    m_menuImageType = message->GetType();
    AddMenuEntry(context, menu, kMenuSaveImage, LoadResString(10654));
    AddMenuEntry(context, menu, kMenuCopyImage, LoadResString(2610));
    if (context.hideShare) return true;
    const Text url = message->GetGiphyUrl();
    const bool onDisk = context.messenger->IsGiphyDownloaded(url, 1) != 0;
    const bool account = context.data->IsFileServiceState1();
    const bool collect = context.canSend && account && !context.data->IsFileRestricted() && onDisk;
    const bool mayDelete = context.canSend && account &&
                           (context.mine || (message->IsContentAvailable() && !message->GetE2EState())) &&
                           context.chatAllowed;
    if (collect || mayDelete) AddMenuSeparator(context, menu);
    if (collect) AddMenuEntry(context, menu, kMenuCollect, LoadResString(10676));
    if (mayDelete) {
        AddMenuEntry(context, menu, kMenuDeleteMessage, LoadResString(10658));
        context.deleteAdded = true;
    }
    return true;
}

bool CChatMessageListHelper::AddCallMenuSection(MessageMenuContext& context, IDrawMenu* menu) {
    if (IsMessageCopyAllowed()) AddMenuEntry(context, menu, kMenuCopyMeetingLink, LoadResString(10803));
    AddMenuEntry(context, menu, kMenuJoinCallMeeting, LoadResString(10804));
    int state = 0;
    menu->EnableItem(kMenuJoinCallMeeting, MeetingState(context.service, state) && state != 1 && state != 2);
    return true;
}

bool CChatMessageListHelper::AddVoiceMenuSection(MessageMenuContext& context, IDrawMenu* menu) {
    if (MayDeleteOwnMessage(context)) {
        AddMenuEntry(context, menu, kMenuDeleteMessage, LoadResString(10658));
        context.deleteAdded = true;
    }
    return true;
}

// A snippet whose file is here: edit (the user's own, shown and settled,
// where the user may send), save and copy; then the deletes.
bool CChatMessageListHelper::AddCodeSnippetMenuSection(MessageMenuContext& context, IDrawMenu* menu) {
    IHostMessage* message = context.message;
    m_menuImageType = message->GetType();
    Text fileId;
    const Text localPath = MessageFileLocalPath(context.sessionId, context.messageId, fileId);
    if (localPath.IsEmpty()) return true;
    auto* row = dynamic_cast<CCodeSnippetMsgItemUI*>(context.item);
    const bool settled =
        row && row->IsSnippetShown() && row->GetSnippetState() == CCodeSnippetMsgItemUI::kSnippetNormal;
    if (context.canSend && !context.hideShare && !message->GetE2EState() && !message->IsEditDisabled() &&
        context.mine && settled && context.data->IsMessengerFeatureC() && context.chatAllowed)
        AddMenuEntry(context, menu, kMenuEditSnippet, LoadResString(2608));
    AddMenuEntry(context, menu, kMenuSaveSnippet, LoadResString(10654));
    AddMenuEntry(context, menu, kMenuCopySnippet, LoadResString(2610));
    if (context.hideShare) return true;
    const bool e2e = message->GetE2EState() != 0;
    if (context.canSend && !e2e && context.data->IsFileServiceState1() && context.chatAllowed &&
        CanManageSharedFile(fileId, context.sessionId)) {
        AddMenuSeparator(context, menu);
        AddMenuEntry(context, menu, kMenuDeleteFile, LoadResString(2609));
    }
    if (MayDeleteOwnMessage(context)) {
        AddMenuEntry(context, menu, kMenuDeleteMessage, LoadResString(10658));
        context.deleteAdded = true;
    }
    return true;
}

bool CChatMessageListHelper::AddAppTemplateMenuSection(MessageMenuContext& context, IDrawMenu* menu) {
    if (IsMessageCopyAllowed()) AddMenuEntry(context, menu, kMenuCopyTemplate, LoadResString(2610));
    return true;
}

bool CChatMessageListHelper::AddMenuTail(MessageMenuContext& context, IDrawMenu* menu) {
    if (context.deleteAdded || !context.mine || !context.chatAllowed) return true;
    if (!IsBackendMessageUndelivered(context.message)) return true;
    AddMenuSeparator(context, menu);
    AddMenuEntry(context, menu, kMenuDeleteMessage, LoadResString(10658));
    context.deleteAdded = true;
    return true;
}

bool CChatMessageListHelper::ShowListMenu() {
    if (!m_pList || !m_pContextMenu || !m_pPaintManager || m_pContextMenu->IsVisible()) return false;
    m_pContextMenu->RemoveAllItems();
    MessageMenuContext context;
    DuiLib::tagSelectedContent content;
    m_pList->GetSelectedContent(content);
    if (!Text(content.sText.GetData()).IsEmpty() && IsMessageCopyAllowed())
        AddMenuEntry(context, m_pContextMenu, kMenuCopyText, LoadResString(2610));
    AddMenuEntry(context, m_pContextMenu, kMenuSelectAll, LoadResString(2781));
    HWND window = m_pPaintManager->GetPaintWindow();
    m_pContextMenu->CreateMenuWindow(window);
    m_pContextMenu->sink = this;
    m_pContextMenu->Show(window, LogicalCursor(m_pPaintManager), false, true, 0, false, false, nullptr);
    return true;
}

void CChatMessageListHelper::OnMenuItemHover(int id) {
    if (m_pMenuSink) m_pMenuSink->OnMenuItemHover(id);
}

void CChatMessageListHelper::OnMenuItemLeave(int id) {
    if (m_pMenuSink) m_pMenuSink->OnMenuItemLeave(id);
}

void CChatMessageListHelper::OnSubMenuOpening(int id) {
    if (m_pMenuSink) m_pMenuSink->OnSubMenuOpening(id);
}

// While a menu is open the list neither scrolls with the wheel nor selects
// everything with Ctrl+A.
void CChatMessageListHelper::OnMenuShown() {
    if (m_pList) m_pList->inputLocked = true;
}

void CChatMessageListHelper::OnMenuClosed() {
    if (m_pList) m_pList->inputLocked = false;
    // Its command (a copy of that text) has run: the selection was the
    // menu's, not the user's.
    if (m_pList && m_menuSelectedRow && m_pList->GetItemIndex(m_menuSelectedRow) >= 0) m_pList->UnselectAllItems();
    m_menuSelectedRow = nullptr;
}
