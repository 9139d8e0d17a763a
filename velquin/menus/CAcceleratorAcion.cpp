#include "menus/CAcceleratorAcion.h"

#include "Cmm/CmmConvert.h"
#include "Cmm/CmmPolicy.h"
#include "UIlib.h"
#include "bases/IPTUIDataModelManager.h"
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/page/CChatListController.h"
#include "chat/page/CChatListPanel.h"
#include "chat/page/CChatMsgController.h"
#include "chat/page/CChatPageController.h"
#include "chat/services/IPTUIChatDataManager.h"
#include "chat/services/IPTUIChatManager.h"
#include "container/CHVWndContainer.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/main/CMainFrameDataModel.h"
#include "mainframe/main/CMainFrameWindow.h"
#include "mainframe/main/MainFramePages.h"
#include "menus/CSessionMenuHelper.h"
#include "notification/CNotificationCenter.h"
#include "notification/NotifyCodes.h"
#include "notify/CPTFocusNotificationMgr.h"
#include "registry/PTUIAccessors.h"
#include "services/PolicyIds.h"

CAcceleratorAcion& GetAcceleratorAction() {
    static CAcceleratorAcion action;
    return action;
}

namespace {

CMainFrameDataModel* ShortcutFrameModel() {
    IPTUIDataModelManager* models = GetDataModelManager();
    return models ? models->GetMainFrameDataModel() : nullptr;
}

CChatListPanel* ShortcutChatList() {
    CChatListController* list = GetChatListController();
    return list ? list->GetPanel() : nullptr;
}

CChatMsgController* FocusedConversation() {
    IPTUIChatManager* chat = GetChatUIManager();
    return chat ? dynamic_cast<CChatMsgController*>(chat->GetFocusedSessionHost()) : nullptr;
}

}  // namespace

void CAcceleratorAcion::OnShortcutTextChanged(uint16_t id, uint8_t fVirt, uint16_t key) {
    const Cmm::CStringT<wchar_t> text = ShortcutDisplayText(fVirt, key);
    switch (id) {
    case ShortcutId::SwitchViewMode:
        if (GetMainFrameController()) {
            if (CMainFrameDataModel* model = ShortcutFrameModel()) model->SetText(text);
        }
        break;
    case ShortcutId::CloseChat:
        if (CSessionMenuHelper* menus = GetSessionMenuHelper()) menus->SetCloseChatShortcutText(text);
        break;
    case ShortcutId::JumpToSession:
        if (CChatListPanel* list = ShortcutChatList()) list->SetSearchShortcutText(text);
        break;
    case ShortcutId::Search: {
        CMainFrameController* frame = GetMainFrameController();
        CMainFrameWindow* window = frame ? frame->GetMainFrameWindow() : nullptr;
        if (DuiLib::CControlUI* label = window ? window->GetSearchHintLabel() : nullptr) label->SetText(text.c_str());
        break;
    }
    default: break;
    }
}

void CAcceleratorAcion::OnShortcutAction(uint16_t id) {
    switch (id) {
    case ShortcutId::EnlargeFont: StepFontScale(true); break;
    case ShortcutId::ReduceFont: StepFontScale(false); break;
    case ShortcutId::Screenshot: TakeScreenshot(); break;
    case ShortcutId::SwitchViewMode: SwitchViewMode(); break;
    case ShortcutId::CloseChat: CloseSelectedSession(); break;
    case ShortcutId::PreviousSession: MoveSessionSelection(true); break;
    case ShortcutId::NextSession: MoveSessionSelection(false); break;
    case ShortcutId::JumpToSession: FocusJumpBox(); break;
    case ShortcutId::Search: FocusMainSearchBox(); break;
    case ShortcutId::AddNewLine: InsertNewLineShortcut(); break;
    default: break;
    }
}

int CAcceleratorAcion::NextFontScale(int scale, bool enlarge) {
    static const int kLadder[] = {80, 100, 120, 150, 180, 200};
    constexpr int kSteps = static_cast<int>(sizeof(kLadder) / sizeof(kLadder[0]));
    for (int i = 0; i < kSteps; ++i) {
        if (kLadder[i] != scale) continue;
        const int next = enlarge ? i + 1 : i - 1;
        return next >= 0 && next < kSteps ? kLadder[next] : 0;
    }
    return 0;
}

void CAcceleratorAcion::StepFontScale(bool enlarge) {
    Cmm::CStringT<wchar_t> text;
    bool locked = false, recommended = false;
    if (!Cmm::QueryStringPolicyValueFromMemory(PolicyId::ChatTextScale, text, locked, recommended) || text.IsEmpty())
        return;
    int scale = 0;
    if (!Cmm::StringToInt(text, scale)) return;
    const int next = NextFontScale(scale, enlarge);
    if (!next) return;
    Cmm::UpdateUserSettingAsString(PolicyId::ChatTextScale, Cmm::IntToString(next), 1, nullptr);
    if (IPTUIChatDataManager* data = GetChatSubManager3()) data->SetChatTextScale(next);
    CNotificationCenter::GetInstance().Send(NotifyCode::ChatScaleChanged, 0, 0);
    GetFocusNotificationMgr().ShowNotice(1, 0, GetMainFrameHwnd(), Cmm::IntToString(next) + L"%");
}

void CAcceleratorAcion::TakeScreenshot() {
    CMainFrameController* frame = GetMainFrameController();
    CMainFrameWindow* window = frame ? frame->GetMainFrameWindow() : nullptr;
    if (!window) return;
    if (CChatMsgController* conversation = FocusedConversation()) {
        HWND main = window->GetHWND();
        const bool hidden = !main || ::IsIconic(main) || !::IsWindowVisible(main);
        conversation->StartScreenCapture(hidden, conversation->GetFocusedThreadId());
        return;
    }
    CHVWndContainer::GetInstance().StartScreenCapture(0);
}

void CAcceleratorAcion::SwitchViewMode() {
    if (!GetMainFrameController()) return;
    CHVWndContainer::GetInstance().HideInputPopups();
    const int mode = GetMainFrameLayoutMode();
    if (mode != 0) CNotificationCenter::GetInstance().Send(NotifyCode::SharedCardLeft, 0, 0);
    SetMainFrameLayoutMode(mode == 0 ? 1 : 0);
}

void CAcceleratorAcion::MoveSessionSelection(bool up) {
    if (CChatListPanel* list = ShortcutChatList()) list->MoveSelection(up);
}

void CAcceleratorAcion::CloseSelectedSession() {
    if (CChatListPanel* list = ShortcutChatList()) list->CloseSelectedRow();
}

void CAcceleratorAcion::FocusJumpBox() {
    if (CChatListController* list = GetChatListController()) list->FocusSearchBox();
}

void CAcceleratorAcion::FocusMainSearchBox() {
    HWND main = GetMainFrameHwnd();
    if (!main || !::IsWindow(main) || !::IsWindowVisible(main) || ::GetActiveWindow() != main) return;
    CHVWndContainer::GetInstance().HideInputPopups();
    CMainFrameController* frame = GetMainFrameController();
    if (CMainFrameWindow* window = frame ? frame->GetMainFrameWindow() : nullptr) window->FocusSearchBox();
}

void CAcceleratorAcion::InsertNewLineShortcut() {
    CChatMsgController* conversation = FocusedConversation();
    CChatMsgPanel* panel = conversation ? conversation->GetMessagePanel() : nullptr;
    if (!panel) return;
    if (panel->IsComposeBoxFocused()) {
        panel->InsertComposeLineBreak();
    } else {
        panel->InsertLineBreakInFocusedComment();
    }
}
