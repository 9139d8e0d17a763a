#include "UIlib.h"
#include "IAccListItemContainerImpl.h"

namespace DuiLib {

static bool g_accEnabled = false;

static DWORD g_lastEvent = 0;

bool CAccProxy::IsAccessibilityEnabled() { return g_accEnabled; }

void CAccProxy::AccNotifyEvent(DWORD event, HWND hWnd, CControlUI* pControl, LONG child)
{
    (void)pControl;
    g_lastEvent = event;
    if (hWnd) ::NotifyWinEvent(event, hWnd, OBJID_CLIENT, child);
}

DWORD CAccProxy::GetLastNotifiedEvent() { return g_lastEvent; }
void CAccProxy::EnableAccessibility(bool b) { g_accEnabled = b; }

// The text a list's callback gives for one of its items, or null.
static LPCTSTR ListItemAccText(CControlUI* item)
{
    if (!item || !item->GetInterface(L"ListItem")) return nullptr;
    // Rows sit in the list itself or in a body of its own.
    for (CControlUI* up = item->GetParent(); up; up = up->GetParent()) {
        auto* list = static_cast<IListUI*>(up->GetInterface(L"IList"));
        if (!list) continue;
        IListCallbackUI* callback = list->GetTextCallback();
        return callback ? callback->GetItemAccText(item) : nullptr;
    }
    return nullptr;
}

// The owner's handlers may answer for it: "query_acc_name" (wParam the
// buffer's capacity in characters, lParam the buffer; asked only while no
// name is set on the proxy) and
// "query_acc_status" (wParam an int set to 1 when answered, lParam the
// state). Both are sent at once, through the owner's paint manager.
static bool QueryOwner(CControlUI* owner, LPCTSTR type, WPARAM wParam, LPARAM lParam)
{
    CPaintManagerUI* manager = owner ? owner->GetManager() : nullptr;
    if (!manager) return false;
    TNotifyUI msg;
    msg.pSender = owner;
    msg.sType = type;
    msg.wParam = wParam;
    msg.lParam = lParam;
    manager->SendNotify(msg);
    return true;
}

static const size_t kQueriedNameCapacity = 512;

CDuiString CAccProxy::GetAccFullName() const
{
    CDuiString name = m_name;
    wchar_t queried[kQueriedNameCapacity] = {};
    if (name.IsEmpty() &&
        QueryOwner(m_pOwner, L"query_acc_name", kQueriedNameCapacity, reinterpret_cast<LPARAM>(queried)) && queried[0])
        name = queried;
    // A container row composes its own name; else the list's callback or
    // the control's text.
    auto* row = m_pOwner ? static_cast<IAccListItemContainerImpl*>(m_pOwner->GetInterface(L"AccListItemContainer"))
                         : nullptr;
    if (name.IsEmpty() && row) name = row->GetAccDisplayName();
    if (name.IsEmpty() && m_pOwner) {
        LPCTSTR fromList = ListItemAccText(m_pOwner);
        name = fromList ? CDuiString(fromList) : m_pOwner->GetText();
    }
    CDuiString full;
    const CDuiString* parts[] = {&m_prefix, &name, &m_suffix};
    for (const CDuiString* part : parts) {
        if (part->IsEmpty()) continue;
        if (!full.IsEmpty()) full += L' ';
        full += *part;
    }
    return full;
}

DWORD CAccProxy::GetControlStatus() const
{
    DWORD s = 0;
    if (!m_pOwner) return s;
    int answered = 0;
    DWORD queried = 0;
    QueryOwner(m_pOwner, L"query_acc_status", reinterpret_cast<WPARAM>(&answered), reinterpret_cast<LPARAM>(&queried));
    if (answered == 1) return queried;
    if (!m_pOwner->IsVisible()) s |= 0x8000;          // STATE_SYSTEM_INVISIBLE
    if (!m_pOwner->IsEnabled()) s |= 0x1;             // STATE_SYSTEM_UNAVAILABLE
    if (m_pOwner->IsFocused()) s |= 0x4;              // STATE_SYSTEM_FOCUSED
    if (m_pOwner->GetControlFlags() & UIFLAG_TABSTOP) s |= 0x100000; // STATE_SYSTEM_FOCUSABLE
    return s;
}

DWORD CAccCheckBoxProxy::GetControlStatus() const
{
    DWORD s = CAccProxy::GetControlStatus();
    CControlUI* owner = GetOwner();
    auto* option = owner ? static_cast<COptionUI*>(owner->GetInterface(L"Option")) : nullptr;
    if (option && option->IsSelected()) s |= 0x10;  // STATE_SYSTEM_CHECKED
    return s;
}

} // namespace DuiLib
