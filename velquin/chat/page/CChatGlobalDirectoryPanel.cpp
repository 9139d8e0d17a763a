#include "chat/page/CChatGlobalDirectoryPanel.h"

#include "bases/CPTUIEventHandlerBase.h"
#include "list/CListUIEx.h"
#include "managers/IPTUIPhoneManager.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

namespace {
constexpr int32_t kDirectoryViewId = 10420;
constexpr int kDirectoryLayout = 450;
constexpr int kCallText = 20103;
}  // namespace

CChatGlobalDirectoryPanel::CChatGlobalDirectoryPanel(DuiLib::CPaintManagerUI* manager,
                                                     DuiLib::IDialogBuilderCallback* callback)
    : CPTUIViewBase(kDirectoryViewId), paintManager(manager), builderCallback(callback) {
    DuiLib::CDialogBuilder builder;
    builder.Create(kDirectoryLayout, L"xml", callback, manager, this);
}

CChatGlobalDirectoryPanel::~CChatGlobalDirectoryPanel() {
    NotifyDestroy();
    if (callButton) callButton->OnNotify -= DuiLib::MakeDelegate(this, &CChatGlobalDirectoryPanel::OnCallClick);
}

void CChatGlobalDirectoryPanel::DoInit() {
    CContainerUI::DoInit();
    NotifyInit();
}

void CChatGlobalDirectoryPanel::Detach() { Bind(nullptr, nullptr, nullptr); }

void CChatGlobalDirectoryPanel::AttachControls() {
    list = dynamic_cast<CListUIEx*>(FindSubControl(L"chat_global_directory_list"));
    auto* button = dynamic_cast<DuiLib::CButtonUI*>(FindSubControl(L"btn_call"));
    if (!button || button == callButton) return;
    callButton = button;
    callButton->SetText(LoadResString(kCallText));
    callButton->OnNotify += DuiLib::MakeDelegate(this, &CChatGlobalDirectoryPanel::OnCallClick);
}

bool CChatGlobalDirectoryPanel::OnCallClick(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || msg->sType != L"click" || msg->pSender != callButton || !paintManager) return true;
    // The phone manager dials the number it knows for the contact; none, no call.
    if (IPTUIPhoneManager* phones = GetPhoneUIManager()) phones->CallContact(sessionId);
    return true;
}
