#include "UIlib.h"
#include "core/UIParse.h"

namespace DuiLib {

using namespace UIParse;

namespace {
// "pos" sets the fixed size and, for floating controls, the offset.
void ApplyPos(CControlUI* p, LPCTSTR v)
{
    RECT rc = Rect(v);
    p->SetFixedXY(SIZE{rc.left, rc.top});
    p->SetFixedWidth(rc.right - rc.left);
    p->SetFixedHeight(rc.bottom - rc.top);
}

void ApplyFloat(CControlUI* p, LPCTSTR v)
{
    if (wcschr(v, L',')) {
        // "l,t,r,b" fractions: the control floats and follows its parent's size.
        TPercentInfo pi;
        const wchar_t* s = v;
        double* parts[4] = {&pi.left, &pi.top, &pi.right, &pi.bottom};
        for (int i = 0; i < 4 && *s; ++i) {
            wchar_t* end = nullptr;
            *parts[i] = wcstod(s, &end);
            s = end;
            while (*s == L',' || *s == L' ') ++s;
        }
        p->SetFloatPercent(pi);
        p->SetFloat(true);
    } else {
        p->SetFloat(Bool(v));
    }
}

void ApplyBorderSize(CControlUI* p, LPCTSTR v)
{
    if (wcschr(v, L',')) p->SetBorderSize(Rect(v));
    else p->SetBorderSize(Int(v));
}

CAccProxy* Acc(CControlUI* p)
{
    return p->GetAccProxyObject();
}

const TAttributeEntry kControlAttributes[] = {
    {L"pos", ApplyPos},
    {L"float", ApplyFloat},
    {L"padding", [](CControlUI* p, LPCTSTR v) { p->SetPadding(Rect(v)); }},
    {L"bkcolor", [](CControlUI* p, LPCTSTR v) { p->SetBkColor(Color(v)); }},
    {L"bkcolor1", [](CControlUI* p, LPCTSTR v) { p->SetBkColor(Color(v)); }},
    {L"bkcolor2", [](CControlUI* p, LPCTSTR v) { p->SetBkColor2(Color(v)); }},
    {L"bkcolor3", [](CControlUI* p, LPCTSTR v) { p->SetBkColor3(Color(v)); }},
    {L"bordercolor", [](CControlUI* p, LPCTSTR v) { p->SetBorderColor(Color(v)); }},
    {L"focuspadding", [](CControlUI* p, LPCTSTR v) { p->SetFocusPadding(Rect(v)); }},
    {L"focusbordercolor", [](CControlUI* p, LPCTSTR v) { p->SetFocusBorderColor(Color(v)); }},
    {L"bordersize", ApplyBorderSize},
    {L"borderround", [](CControlUI* p, LPCTSTR v) { p->SetBorderRound(Size(v)); }},
    {L"borderstyle", [](CControlUI* p, LPCTSTR v) { p->SetBorderStyle(Int(v)); }},
    {L"bkimage", [](CControlUI* p, LPCTSTR v) { p->SetBkImage(v); }},
    {L"foreimage", [](CControlUI* p, LPCTSTR v) { p->SetForeImage(v); }},
    {L"width", [](CControlUI* p, LPCTSTR v) { p->SetFixedWidth(Int(v)); }},
    {L"height", [](CControlUI* p, LPCTSTR v) { p->SetFixedHeight(Int(v)); }},
    {L"minwidth", [](CControlUI* p, LPCTSTR v) { p->SetMinWidth(Int(v)); }},
    {L"minheight", [](CControlUI* p, LPCTSTR v) { p->SetMinHeight(Int(v)); }},
    {L"maxwidth", [](CControlUI* p, LPCTSTR v) { p->SetMaxWidth(Int(v)); }},
    {L"maxheight", [](CControlUI* p, LPCTSTR v) { p->SetMaxHeight(Int(v)); }},
    {L"name", [](CControlUI* p, LPCTSTR v) { p->SetName(v); }},
    {L"text", [](CControlUI* p, LPCTSTR v) { p->SetText(v); }},
    {L"tooltip", [](CControlUI* p, LPCTSTR v) { p->SetToolTip(v); }},
    {L"tooltipwidth", [](CControlUI* p, LPCTSTR v) { p->SetToolTipWidth(Int(v)); }},
    {L"userdata", [](CControlUI* p, LPCTSTR v) { p->SetUserData(v); }},
    {L"tag", [](CControlUI* p, LPCTSTR v) { p->SetTag(static_cast<UINT_PTR>(_wcstoui64(v, nullptr, 10))); }},
    {L"enabled", [](CControlUI* p, LPCTSTR v) { p->SetEnabled(Bool(v)); }},
    {L"mouse", [](CControlUI* p, LPCTSTR v) { p->SetMouseEnabled(Bool(v)); }},
    {L"keyboard", [](CControlUI* p, LPCTSTR v) { p->SetKeyboardEnabled(Bool(v)); }},
    {L"visible", [](CControlUI* p, LPCTSTR v) { p->SetVisible(Bool(v)); }},
    {L"tabstop", [](CControlUI* p, LPCTSTR v) { p->SetTabStop(Bool(v)); }},
    {L"shortcut", [](CControlUI* p, LPCTSTR v) { p->SetShortcut(v[0]); }},
    {L"menu", [](CControlUI* p, LPCTSTR v) { p->SetContextMenuUsed(Bool(v)); }},
    {L"virtualwnd", [](CControlUI* p, LPCTSTR v) { p->SetVirtualWnd(v); }},
    {L"accname", [](CControlUI* p, LPCTSTR v) { if (CAccProxy* a = Acc(p)) a->SetAccDisplayName(v); }},
    {L"accprefix", [](CControlUI* p, LPCTSTR v) { if (CAccProxy* a = Acc(p)) a->SetAccPrefixName(v); }},
    {L"accsuffix", [](CControlUI* p, LPCTSTR v) { if (CAccProxy* a = Acc(p)) a->SetAccSuffixName(v); }},
    {L"accrole", [](CControlUI* p, LPCTSTR v) { if (CAccProxy* a = Acc(p)) a->SetAccRole(static_cast<DWORD>(Int(v))); }},
    {L"customize_acc_role", [](CControlUI* p, LPCTSTR v) {
         // The screen-reader role by name; an unknown name keeps the role.
         static const struct { const wchar_t* name; DWORD role; } kRoles[] = {
             {L"statictext", 0x29}, {L"link", 0x1E}, {L"button", 0x2B}, {L"pushbutton", 0x2B}, {L"checkbox", 0x2C}, {L"text", 0x2A}};
         CAccProxy* a = Acc(p);
         for (const auto& r : kRoles)
             if (a && _wcsicmp(r.name, v) == 0) a->SetAccRole(r.role);
     }},
    {nullptr, nullptr},
};
} // namespace

bool CControlUI::ApplyAttributeTable(const TAttributeEntry* table, CControlUI* p, LPCTSTR name, LPCTSTR value)
{
    if (!name) return false;
    for (; table->name; ++table) {
        if (wcscmp(table->name, name) == 0) {
            table->apply(p, value ? value : L"");
            return true;
        }
    }
    return false;
}

void CControlUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    if (ApplyAttributeTable(kControlAttributes, this, pstrName, pstrValue)) return;
    ReportUnknownAttribute(pstrName);
}

void CControlUI::ReportUnknownAttribute(LPCTSTR pstrName)
{
    CDuiString key;
    key.Format(L"attr:%s:%s", GetClass(), pstrName ? pstrName : L"");
    DuiTraceOnce(key, L"unknown attribute '%s' on %s", pstrName ? pstrName : L"", GetClass());
}

CControlUI* CControlUI::ApplyAttributeList(LPCTSTR pstrList)
{
    UIParse::ForEachPair(pstrList, [this](const std::wstring& n, const std::wstring& v) {
        SetAttribute(n.c_str(), v.c_str());
    });
    return this;
}

} // namespace DuiLib
