#include "UIlib.h"
#include "core/UIParse.h"

namespace DuiLib {

DUI_REGISTER_CONTROL(L"Option", COptionUI)

COptionUI::COptionUI() = default;

COptionUI::~COptionUI()
{
    if (!m_sGroupName.IsEmpty() && m_pManager) m_pManager->RemoveOptionGroup(m_sGroupName, this);
}

LPCTSTR COptionUI::GetClass() const { return L"OptionUI"; }

LPVOID COptionUI::GetInterface(LPCTSTR pstrName)
{
    if (pstrName && wcscmp(pstrName, L"Option") == 0) return this;
    return CButtonUI::GetInterface(pstrName);
}

void COptionUI::SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit)
{
    if (m_pManager && m_pManager != pManager && !m_sGroupName.IsEmpty()) m_pManager->RemoveOptionGroup(m_sGroupName, this);
    CButtonUI::SetManager(pManager, pParent, bInit);
    if (bInit && pManager && !m_sGroupName.IsEmpty()) pManager->AddOptionGroup(m_sGroupName, this);
}

void COptionUI::SetGroup(LPCTSTR pStrGroupName)
{
    if (m_pManager && !m_sGroupName.IsEmpty()) m_pManager->RemoveOptionGroup(m_sGroupName, this);
    m_sGroupName = pStrGroupName;
    if (m_pManager && !m_sGroupName.IsEmpty()) m_pManager->AddOptionGroup(m_sGroupName, this);
    Selected(m_bSelected, false);
}

void COptionUI::Selected(bool bSelected, bool bTriggerEvent)
{
    if (m_bSelected == bSelected) return;
    m_bSelected = bSelected;
    std::weak_ptr<int> life(m_life);
    if (m_bSelected && m_pManager && !m_sGroupName.IsEmpty()) {
        // Clear the others first, on a copy: a handler may change the group.
        CDuiPtrArray* group = m_pManager->GetOptionGroup(m_sGroupName);
        std::vector<COptionUI*> others;
        for (int i = 0; group && i < group->GetSize(); ++i) {
            auto o = static_cast<COptionUI*>(group->GetAt(i));
            if (o != this) others.push_back(o);
        }
        for (COptionUI* o : others) {
            CDuiPtrArray* now = m_pManager->GetOptionGroup(m_sGroupName);
            if (now && now->Find(o) >= 0) o->Selected(false, bTriggerEvent);
            if (life.expired()) return;
        }
    }
    if (bTriggerEvent && m_pManager) m_pManager->SendNotify(this, DUI_MSGTYPE_SELECTCHANGED);
    if (!life.expired()) Invalidate();
}

// Activates as a button does ("click") and then changes the selection
// ("selectchanged"), unless the click's handler destroyed the option.
bool COptionUI::Activate()
{
    std::weak_ptr<int> life(m_life);
    if (!CButtonUI::Activate()) return false;
    if (life.expired()) return true;
    if (!m_sGroupName.IsEmpty()) Selected(true);
    else Selected(!m_bSelected);
    return true;
}

void COptionUI::SetEnabled(bool bEnable)
{
    CButtonUI::SetEnabled(bEnable);
}

void COptionUI::PaintStatusImage(HDC hDC)
{
    if (m_bSelected) {
        if (m_dwSelectedBkColor) CRenderEngine::DrawColor(hDC, m_rcItem, m_dwSelectedBkColor);
        if (!IsEnabled() && !m_sSelectedDisabledImage.IsEmpty()) { DrawImage(hDC, m_sSelectedDisabledImage); return; }
        if ((m_uButtonState & UISTATE_HOT) && !m_sSelectedHotImage.IsEmpty()) { DrawImage(hDC, m_sSelectedHotImage); return; }
        if (!m_sSelectedImage.IsEmpty()) {
            DrawImage(hDC, m_sSelectedImage);
            if (!m_sSelectedForeImage.IsEmpty()) DrawImage(hDC, m_sSelectedForeImage);
            return;
        }
    }
    CButtonUI::PaintStatusImage(hDC);
}

void COptionUI::PaintText(HDC hDC)
{
    if (m_bSelected && m_dwSelectedTextColor) {
        DWORD saved = m_dwTextColor;
        m_dwTextColor = m_dwSelectedTextColor;
        CLabelUI::PaintText(hDC);
        m_dwTextColor = saved;
        return;
    }
    CButtonUI::PaintText(hDC);
}

namespace {
COptionUI* O(CControlUI* p) { return static_cast<COptionUI*>(p); }
const TAttributeEntry kOptionAttributes[] = {
    {L"group", [](CControlUI* p, LPCTSTR v) { O(p)->SetGroup(v); }},
    {L"selected", [](CControlUI* p, LPCTSTR v) { O(p)->Selected(UIParse::Bool(v), false); }},
    {L"selectedimage", [](CControlUI* p, LPCTSTR v) { O(p)->SetSelectedImage(v); }},
    {L"selecteddisabledimage", [](CControlUI* p, LPCTSTR v) { O(p)->SetSelectedDisabledImage(v); }},
    {L"selectedhotimage", [](CControlUI* p, LPCTSTR v) { O(p)->SetSelectedHotImage(v); }},
    {L"selectedtextcolor", [](CControlUI* p, LPCTSTR v) { O(p)->SetSelectedTextColor(UIParse::Color(v)); }},
    {L"selectedbkcolor", [](CControlUI* p, LPCTSTR v) { O(p)->SetSelectedBkColor(UIParse::Color(v)); }},
    {nullptr, nullptr},
};
} // namespace

void COptionUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    if (pstrName && wcscmp(pstrName, L"selectedforeimage") == 0) { m_sSelectedForeImage = pstrValue; return; }
    if (ApplyAttributeTable(kOptionAttributes, this, pstrName, pstrValue)) return;
    CButtonUI::SetAttribute(pstrName, pstrValue);
}

DUI_REGISTER_CONTROL(L"CheckBox", CCheckBoxUI)

LPCTSTR CCheckBoxUI::GetClass() const { return L"CheckBoxUI"; }

LPVOID CCheckBoxUI::GetInterface(LPCTSTR pstrName)
{
    if (pstrName && wcscmp(pstrName, L"CheckBox") == 0) return this;
    return COptionUI::GetInterface(pstrName);
}

} // namespace DuiLib
