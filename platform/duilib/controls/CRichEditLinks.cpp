#include "UIlib.h"
#include "CRichEditUI.h"

namespace DuiLib {

namespace {

// The application's opener; until it sets one, links open nothing.
CRichEditUI::PFNOPENLINK g_opener = nullptr;

bool StartsWith(const wchar_t* text, const wchar_t* prefix)
{
    return _wcsnicmp(text, prefix, wcslen(prefix)) == 0;
}

void FreeAddress(LPARAM lParam) { delete reinterpret_cast<CDuiString*>(lParam); }

}  // namespace

void CRichEditUI::SetLinkOpener(PFNOPENLINK opener) { g_opener = opener; }

CDuiString CRichEditUI::OpenableLinkAddress(LPCTSTR address)
{
    if (!address) return CDuiString();
    while (*address == L' ' || *address == L'\t') ++address;
    // Whatever follows the scheme must not break out of the address.
    for (const wchar_t* p = address; *p; ++p)
        if (*p < 0x20 || *p == L'"') return CDuiString();
    if (StartsWith(address, L"http://") || StartsWith(address, L"https://") || StartsWith(address, L"mailto:"))
        return CDuiString(address);
    if (StartsWith(address, L"www.") && address[4]) return CDuiString(L"http://") + address;
    return CDuiString();
}

bool CRichEditUI::OpenLinkAddress(LPCTSTR address)
{
    const CDuiString openable = OpenableLinkAddress(address);
    return g_opener && !openable.IsEmpty() && g_opener(openable);
}

void CRichEditUI::PostLinkAction(LPCTSTR text)
{
    CDuiString address = text && *text ? CDuiString(text) : m_sLinkAddress;
    if (address.IsEmpty()) return;
    if (!m_pManager) {
        OpenLinkAddress(address);
        return;
    }
    // Delivered to this edit on the next message turn; dropped (and freed)
    // when the edit goes first.
    OnNotify -= MakeDelegate(&CRichEditUI::OnLinkActionNotify);
    OnNotify += MakeDelegate(&CRichEditUI::OnLinkActionNotify);
    m_pManager->SendNotify(this, L"richedit_linkaction", 0, reinterpret_cast<LPARAM>(new CDuiString(address)), true,
                           &FreeAddress);
}

bool CRichEditUI::OnLinkActionNotify(void* param)
{
    auto* msg = static_cast<TNotifyUI*>(param);
    if (!msg || msg->sType != L"richedit_linkaction" || !msg->lParam) return true;
    auto* address = reinterpret_cast<CDuiString*>(msg->lParam);
    msg->lParam = 0;
    OpenLinkAddress(*address);
    delete address;
    return true;
}

}  // namespace DuiLib
