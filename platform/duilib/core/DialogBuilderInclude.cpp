// <Include>: another layout built in place, guarded against cycles and
// against sizes that would never finish.
#include "UIlib.h"
#include "core/UIParse.h"

namespace DuiLib {

CDuiString CDialogBuilder::IncludePath() const
{
    CDuiString path = m_sSource;
    for (const CDialogBuilder* b = m_pIncluder; b; b = b->m_pIncluder) path = b->m_sSource + L" > " + path;
    return path;
}

CDialogBuilder* CDialogBuilder::Outermost()
{
    CDialogBuilder* b = this;
    while (b->m_pIncluder) b = b->m_pIncluder;
    return b;
}

void CDialogBuilder::ReportInclude(const CDuiString& line)
{
    if (Outermost()->m_includeReports.insert(line.Str()).second) DuiTrace(L"%s", line.GetData());
}

CControlUI* CDialogBuilder::Include(CMarkupNode& node, CControlUI* pParent, CPaintManagerUI* pManager)
{
    LPCTSTR source = node.GetAttributeValue(L"source");
    if (!source || !*source) return nullptr;
    CDuiString line;
    int depth = 1;
    for (const CDialogBuilder* b = m_pIncluder; b; b = b->m_pIncluder) ++depth;
    if (depth >= kMaxIncludeDepth) {
        line.Format(L"include of '%s' refused: includes nest deeper than %d (%s)", source, kMaxIncludeDepth,
                    IncludePath().GetData());
        ReportInclude(line);
        return nullptr;
    }
    int count = node.HasAttribute(L"count") ? UIParse::Int(node.GetAttributeValue(L"count")) : 1;
    if (count <= 0) return nullptr;
    if (count > kMaxIncludeCount) {
        line.Format(L"include of '%s' asks for %d copies: %d built (%s)", source, count, kMaxIncludeCount,
                    IncludePath().GetData());
        ReportInclude(line);
        count = kMaxIncludeCount;
    }
    bool numeric = iswdigit(source[0]) != 0;
    UINT_PTR xml = numeric ? static_cast<UINT_PTR>(_wtoi(source)) : reinterpret_cast<UINT_PTR>(source);
    if (numeric && !IS_INTRESOURCE(xml)) return nullptr;
    CDialogBuilder sub;
    sub.m_pIncluder = this;
    if (!sub.Load(xml, nullptr)) return nullptr;
    for (const CDialogBuilder* b = this; b; b = b->m_pIncluder) {
        if (!b->m_sKey.IsEmpty() && b->m_sKey == sub.m_sKey) {
            line.Format(L"include of '%s' refused: the layout is already on the include path (%s > %s)", source,
                        IncludePath().GetData(), sub.m_sSource.GetData());
            ReportInclude(line);
            return nullptr;
        }
    }
    CDialogBuilder* outermost = Outermost();
    CControlUI* first = nullptr;
    for (int i = 0; i < count; ++i) {
        if (outermost->m_nIncluded >= kMaxIncludedLayouts) {
            line.Format(L"includes refused: one layout may include at most %d layouts (%s)", kMaxIncludedLayouts,
                        outermost->m_sSource.GetData());
            ReportInclude(line);
            break;
        }
        ++outermost->m_nIncluded;
        CControlUI* built = sub.Build(xml, m_pCallback, pManager, pParent);
        if (!first) first = built;
    }
    return first;
}

} // namespace DuiLib
