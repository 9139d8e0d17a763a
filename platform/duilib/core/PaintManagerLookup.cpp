#include "UIlib.h"
#include "core/PaintManagerInternal.h"

namespace DuiLib {

namespace PaintManagerInternal {
CControlUI* CALLBACK FindUpdateNeeded(CControlUI* pThis, LPVOID)
{
    return pThis->IsUpdateNeeded() ? pThis : nullptr;
}

CControlUI* CALLBACK CollectUpdateNeeded(CControlUI* pThis, LPVOID pData)
{
    if (pThis->IsUpdateNeeded()) static_cast<TWaitingLayout*>(pData)->emplace_back(pThis, pThis->GetLifeToken());
    return nullptr;
}

CControlUI* CALLBACK ReapEach(CControlUI* pThis, LPVOID pData)
{
    static_cast<CPaintManagerUI*>(pData)->ReapObjects(pThis);
    return nullptr;
}

static CControlUI* CALLBACK CollectTabStop(CControlUI* pThis, LPVOID pData)
{
    if ((pThis->GetControlFlags() & UIFLAG_TABSTOP) && pThis->IsEnabled() && pThis->IsKeyboardEnabled())
        static_cast<std::vector<CControlUI*>*>(pData)->push_back(pThis);
    return nullptr;
}

void CollectTabStops(CControlUI* pRoot, std::vector<CControlUI*>& out)
{
    if (pRoot) pRoot->FindControl(CollectTabStop, &out, UIFIND_VISIBLE | UIFIND_ENABLED | UIFIND_ME_FIRST);
}
} // namespace PaintManagerInternal

namespace {
struct ClassQuery {
    LPCTSTR cls;
    int index;
    CDuiPtrArray* all;
};
} // namespace

CControlUI* CALLBACK CPaintManagerUI::__FindControlFromNameHash(CControlUI* pThis, LPVOID pData)
{
    auto pm = static_cast<CPaintManagerUI*>(pData);
    CDuiString name = pThis->GetName();
    // The first one wins; a name known already makes no new entry.
    if (!name.IsEmpty()) pm->m_names.try_emplace(name.Str(), pThis);
    return nullptr;
}

CControlUI* CALLBACK CPaintManagerUI::__FindControlFromName(CControlUI* pThis, LPVOID pData)
{
    return pThis->HasName(static_cast<LPCTSTR>(pData)) ? pThis : nullptr;
}

CControlUI* CALLBACK CPaintManagerUI::__FindControlFromPoint(CControlUI* pThis, LPVOID)
{
    return pThis;
}

CControlUI* CALLBACK CPaintManagerUI::__FindControlFromTab(CControlUI* pThis, LPVOID)
{
    return pThis;
}

CControlUI* CALLBACK CPaintManagerUI::__FindControlFromClass(CControlUI* pThis, LPVOID pData)
{
    auto q = static_cast<ClassQuery*>(pData);
    if (wcscmp(pThis->GetClass(), q->cls) != 0) return nullptr;
    return q->index-- == 0 ? pThis : nullptr;
}

CControlUI* CALLBACK CPaintManagerUI::__FindControlsFromClass(CControlUI* pThis, LPVOID pData)
{
    auto q = static_cast<ClassQuery*>(pData);
    if (wcscmp(pThis->GetClass(), q->cls) == 0) q->all->Add(pThis);
    return nullptr;
}

CControlUI* CPaintManagerUI::FindControl(POINT pt) const
{
    if (!m_pRoot) return nullptr;
    return m_pRoot->FindControl(__FindControlFromPoint, &pt, UIFIND_VISIBLE | UIFIND_HITTEST | UIFIND_TOP_FIRST);
}

CControlUI* CPaintManagerUI::FindControl(LPCTSTR pstrName) const
{
    if (!pstrName) return nullptr;
    auto it = m_names.find(pstrName);
    return it == m_names.end() ? nullptr : it->second;
}

CControlUI* CPaintManagerUI::FindSubControlByPoint(CControlUI* pParent, POINT pt) const
{
    if (!pParent) pParent = m_pRoot;
    if (!pParent) return nullptr;
    return pParent->FindControl(__FindControlFromPoint, &pt, UIFIND_VISIBLE | UIFIND_HITTEST | UIFIND_TOP_FIRST);
}

CControlUI* CPaintManagerUI::FindSubControlByName(CControlUI* pParent, LPCTSTR pstrName) const
{
    if (!pParent) pParent = m_pRoot;
    if (!pParent || !pstrName) return nullptr;
    return pParent->FindControl(__FindControlFromName, const_cast<LPTSTR>(pstrName), UIFIND_ALL);
}

CControlUI* CPaintManagerUI::FindSubControlByClass(CControlUI* pParent, LPCTSTR pstrClass, int iIndex)
{
    if (!pParent) pParent = m_pRoot;
    if (!pParent || !pstrClass) return nullptr;
    ClassQuery q = {pstrClass, iIndex, nullptr};
    return pParent->FindControl(__FindControlFromClass, &q, UIFIND_ALL);
}

CDuiPtrArray* CPaintManagerUI::FindSubControlsByClass(CControlUI* pParent, LPCTSTR pstrClass)
{
    static CDuiPtrArray found;
    found.Empty();
    if (!pParent) pParent = m_pRoot;
    if (!pParent || !pstrClass) return &found;
    ClassQuery q = {pstrClass, 0, &found};
    pParent->FindControl(__FindControlsFromClass, &q, UIFIND_ALL);
    return &found;
}

bool CPaintManagerUI::RenameControl(CControlUI* pControl, LPCTSTR pstrOldName)
{
    if (!pControl) return false;
    if (pstrOldName && *pstrOldName) {
        auto it = m_names.find(pstrOldName);
        if (it != m_names.end() && it->second == pControl) m_names.erase(it);
    }
    CDuiString name = pControl->GetName();
    if (!name.IsEmpty()) m_names.try_emplace(name.Str(), pControl);
    return true;
}

} // namespace DuiLib
