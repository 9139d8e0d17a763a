#include "chat/page/CFileShareChannelMenu.h"

#include <new>
#include <utility>

#include "chat/page/CFileShareChannelItem.h"
#include "chat/page/FindNamedControl.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatFileHelpers.h"
#include "chat/services/IPTUIChatManager.h"
#include "container/CHVWndContainer.h"
#include "host/HostServices.h"
#include "host/IHostChat.h"
#include "host/IQumoMessenger.h"
#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {
CFileShareChannelMenu* g_moduleMenu = nullptr;
}  // namespace

CFileShareChannelMenu* CFileShareChannelMenu::Instance() { return g_moduleMenu; }

void CFileShareChannelMenu::StartModuleInstance() {
    if (!g_moduleMenu) g_moduleMenu = new (std::nothrow) CFileShareChannelMenu();
}

void CFileShareChannelMenu::EndModuleInstance() {
    CFileShareChannelMenu* menu = g_moduleMenu;
    g_moduleMenu = nullptr;
    delete menu;
}

CFileShareChannelMenu::~CFileShareChannelMenu() {
    if (IsWindow()) DestroyWindow();
}

// ---- building -----------------------------------------------------------------------------

void CFileShareChannelMenu::CreateMenuWindow(HWND owner, UINT scale) {
    if (IsWindow()) return;
    owner_ = owner;
    if (scale) SetScaleFactor(scale);
    Create(owner, LoadResString(20250).GetString(), kStyle, kExStyle, 0, 0, 0, 0);
}

void CFileShareChannelMenu::InitControls() {
    FindNamedControl(this, title_, L"lb_title");
    FindNamedControl(this, list_, L"list_main");
    FindNamedControl(this, separator_, L"item_sperator");
}

void CFileShareChannelMenu::AddRow(const WideText& name, const WideText& sessionId, bool removable) {
    if (!list_) return;
    auto* row = new (std::nothrow) CFileShareChannelItem(GetPaintManager());
    if (!row) return;
    row->SetName(name);
    row->SetSessionId(sessionId);
    row->SetRemovable(removable);
    if (!list_->Add(row)) {
        delete row;
        return;
    }
    rows_.push_back(row);
    UpdateTitle();
}

void CFileShareChannelMenu::SetFile(const WideText& fileId, bool userOwnsFile) {
    fileId_ = fileId;
    userOwnsFile_ = userOwnsFile;
}

void CFileShareChannelMenu::UpdateTitle() {
    const int count = static_cast<int>(rows_.size());
    if (title_) {
        WideText text;
        if (count == 0) text = LoadResString(20263);
        else if (count == 1) text = LoadResString(20261);
        else text.Format(LoadResString(20251).GetString(), count);
        title_->SetText(text.GetString());
    }
    if (separator_) separator_->SetVisible(count > 0);
}

void CFileShareChannelMenu::Position(POINT point, UINT scale) {
    if (!IsWindow()) return;
    if (scale) SetScaleFactor(scale);
    RECT window = {};
    GetWindowRect(&window);
    const int width = window.right - window.left;
    const int height = DuiLib::CHighDpi::ToPixel(HeightForRows(static_cast<int>(rows_.size())), this);
    ::SetWindowPos(m_hWnd, nullptr, point.x - width / 2, point.y, width, height,
                   SWP_NOZORDER | SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
    if (list_) list_->SetFocus();
}

void CFileShareChannelMenu::ShowForFile(HWND owner, const WideText& fileId, POINT anchor, UINT scale) {
    CChatSessionService* sessions = GetChatSessionService();
    std::vector<WideText> shared;
    bool owned = false;
    if (!sessions || !CollectSharedSessions(fileId, shared, owned)) return;
    CreateMenuWindow(owner, scale);
    for (const WideText& id : shared) {
        WideText name;
        sessions->GetSessionDisplayName(name, id, 0);
        if (name.IsEmpty()) continue;
        // Removable for the file's owner, else where the user may manage
        // the conversation.
        AddRow(name, id, owned || sessions->CanManageGroup(id));
    }
    SetFile(fileId, owned);
    UpdateTitle();
    Position(anchor, scale);
}

// ---- rows ---------------------------------------------------------------------------------

CFileShareChannelItem* CFileShareChannelMenu::RowOf(DuiLib::CControlUI* control) const {
    for (DuiLib::CControlUI* c = control; c; c = c->GetParent())
        if (auto* row = dynamic_cast<CFileShareChannelItem*>(c)) return row;
    return nullptr;
}

void CFileShareChannelMenu::OnNotify(DuiLib::TNotifyUI& msg) {
    if (msg.sType == L"itemselect" && msg.pSender == list_) {
        const int selected = static_cast<int>(msg.wParam);
        for (size_t i = 0; i < rows_.size(); ++i)
            rows_[i]->SetColorBit(CFileShareChannelItem::kSelected, static_cast<int>(i) == selected);
    } else if (msg.sType == L"itemclick") {
        if (CFileShareChannelItem* row = dynamic_cast<CFileShareChannelItem*>(msg.pSender)) OnRowClicked(row);
    } else if (msg.sType == L"click") {
        CFileShareChannelItem* row = RowOf(msg.pSender);
        if (row && msg.pSender == row->GetRemoveButton()) OnRemoveClicked(row);
    }
}

void CFileShareChannelMenu::OnRowClicked(CFileShareChannelItem* row) {
    IPTUIChatManager* chat = GetChatUIManager();
    // A conversation that cannot be opened leaves the menu up.
    if (chat && chat->OpenSession(row->GetSessionId(), 1)) PostMessage(WM_CLOSE);
}

void CFileShareChannelMenu::OnRemoveClicked(CFileShareChannelItem* row) {
    // The confirmation comes once this click is over.
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    PostMethodInvoke(GetMethodInvokeWnd(),
                     NewMethodInvoke<HWND, WideText, WideText>(&container, &CHVWndContainer::ShowDlgCmd19Confirm,
                                                               owner_, fileId_, row->GetSessionId()));
}

// ---- window messages ----------------------------------------------------------------------

LRESULT CFileShareChannelMenu::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KILLFOCUS) {
        PostMessage(WM_CLOSE);
    } else if (message == WM_DESTROY) {
        title_ = nullptr;
        list_ = nullptr;
        separator_ = nullptr;
        rows_.clear();
        fileId_.Empty();
        userOwnsFile_ = false;
    }
    return CPTUIWinPopupBase::HandleMessage(message, wParam, lParam);
}
