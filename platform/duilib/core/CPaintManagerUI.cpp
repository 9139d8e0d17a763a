#include "UIlib.h"
#include "UIDeferredLayout.h"
#include "core/PaintManagerInternal.h"
#include <algorithm>
#include <unordered_map>

namespace DuiLib {

namespace {
HINSTANCE g_hInstance = nullptr;
HINSTANCE g_hResourceDll = nullptr;
CDuiString g_resourcePath;
std::vector<CPaintManagerUI*>& Managers() { static std::vector<CPaintManagerUI*> v; return v; }

// The controls marked for a layout since each manager's last look through
// its tree, with their life tokens.
std::unordered_map<const CPaintManagerUI*, PaintManagerInternal::TWaitingLayout>& LayoutMarks()
{
    static std::unordered_map<const CPaintManagerUI*, PaintManagerInternal::TWaitingLayout> marks;
    return marks;
}

// Past this many marks a walk costs no more than looking at each.
const size_t kMostLayoutMarks = 1024;

// Whether `p` waits for a look through the tree: not while a control above
// it lays out its children itself when it next comes into view (a list row
// far from view that handed its rich edit back, say).
bool WaitsForLook(CControlUI* p)
{
    if (!p->IsUpdateNeeded()) return false;
    for (CControlUI* up = p->GetParent(); up; up = up->GetParent()) {
        if (up->GetInterface(kChildLayoutDeferredInterface)) return false;
    }
    return true;
}

// Whether one of `marks` still waits.
bool AnyWaiting(const PaintManagerInternal::TWaitingLayout& marks)
{
    for (const auto& [p, life] : marks) {
        if (!life.expired() && WaitsForLook(p)) return true;
    }
    return false;
}

// Whether a control marked since the last look still waits; forgets them
// (into `taken` when given).
bool TakeMarkedWaiting(const CPaintManagerUI* pm, PaintManagerInternal::TWaitingLayout* taken = nullptr)
{
    auto it = LayoutMarks().find(pm);
    if (it == LayoutMarks().end()) return false;
    const bool waiting = AnyWaiting(it->second);
    if (taken) taken->swap(it->second);
    it->second.clear();
    return waiting;
}
} // namespace

namespace PaintManagerInternal {
void MarkForLayout(CPaintManagerUI& pm, CControlUI* pControl)
{
    if (!pControl) {
        pm.NeedUpdate();
        return;
    }
    TWaitingLayout& marks = LayoutMarks()[&pm];
    if (!marks.empty() && marks.back().first == pControl) return;
    if (marks.size() >= kMostLayoutMarks) {
        marks.clear();
        pm.NeedUpdate();
        return;
    }
    marks.emplace_back(pControl, pControl->GetLifeToken());
}
} // namespace PaintManagerInternal

CPaintManagerUI::CPaintManagerUI() : m_life(std::make_shared<int>(0))
{
    m_defaultFont.sFontName = L"Tahoma";
    m_defaultFont.iSize = 12;
    Managers().push_back(this);
}

CPaintManagerUI::~CPaintManagerUI()
{
    m_life.reset();
    LayoutMarks().erase(this);
    Managers().erase(std::remove(Managers().begin(), Managers().end(), this), Managers().end());
    RemoveAllTimers();
    // Controls waiting for their delayed delete may still reach the
    // containers they left (a row asks its list): they go while the tree
    // stands, then whatever the tree's own teardown queues.
    DoDelayedCleanup();
    CControlUI* root = m_pRoot;
    m_pRoot = nullptr;
    delete root;
    DoDelayedCleanup();
    for (auto& p : m_asyncNotify)
        if (p->pfnFree) p->pfnFree(p->msg.lParam);
    m_asyncNotify.clear();
    RemoveAllFonts();
    if (m_defaultFont.hFont) DeleteObject(m_defaultFont.hFont);
    RemoveAllImages();
    if (m_hwndTooltip && ::IsWindow(m_hwndTooltip)) ::DestroyWindow(m_hwndTooltip);
    if (m_hDcPaint) {
        if (m_hWndPaint) ::ReleaseDC(m_hWndPaint, m_hDcPaint);
        else ::DeleteDC(m_hDcPaint);
    }
}

void CPaintManagerUI::Init(HWND hWnd, LPCTSTR pstrName)
{
    if (m_hDcPaint) {
        if (m_hWndPaint) ::ReleaseDC(m_hWndPaint, m_hDcPaint);
        else ::DeleteDC(m_hDcPaint);
    }
    m_hWndPaint = hWnd;
    m_uInvalidPass = 0;
    m_sName = pstrName;
    m_hDcPaint = hWnd ? ::GetDC(hWnd) : ::CreateCompatibleDC(nullptr);
    if (hWnd) {
        UINT dpi = CHighDpi::GetDpiFromWindow(hWnd);
        m_uDpi = dpi;
        m_uScaleFactor = CHighDpi::CalculateScaleFactor(dpi);
    } else {
        m_uDpi = CHighDpi::GetInitalDpi();
        m_uScaleFactor = CHighDpi::GetInitalScaleFactor();
    }
    RebuildFonts();
}

SIZE CPaintManagerUI::GetClientSize() const
{
    if (m_hWndPaint && ::IsWindow(m_hWndPaint)) {
        RECT rc;
        ::GetClientRect(m_hWndPaint, &rc);
        return SIZE{rc.right - rc.left, rc.bottom - rc.top};
    }
    return SIZE{ScalePixel(m_szInitWindowSize.cx), ScalePixel(m_szInitWindowSize.cy)};
}

void CPaintManagerUI::SetInitSize(int cx, int cy)
{
    m_szInitWindowSize = {cx, cy};
    NeedUpdate();
    if (m_pRoot) m_pRoot->NeedUpdate();
    if (m_hWndPaint && ::IsWindow(m_hWndPaint))
        ::SetWindowPos(m_hWndPaint, nullptr, 0, 0, ScalePixel(cx), ScalePixel(cy), SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
}

void CPaintManagerUI::SetTransparent(int alpha)
{
    if (!m_hWndPaint) return;
    LONG ex = ::GetWindowLong(m_hWndPaint, GWL_EXSTYLE);
    ::SetWindowLong(m_hWndPaint, GWL_EXSTYLE, ex | WS_EX_LAYERED);
    ::SetLayeredWindowAttributes(m_hWndPaint, 0, static_cast<BYTE>(alpha), LWA_ALPHA);
}

HINSTANCE CPaintManagerUI::GetInstance() { return g_hInstance ? g_hInstance : ::GetModuleHandle(nullptr); }
void CPaintManagerUI::SetInstance(HINSTANCE h)
{
    g_hInstance = h;
    CDialogBuilder::ForgetNumberedLayouts();
    ForgetSharedImages();
}
HINSTANCE CPaintManagerUI::GetResourceDll() { return g_hResourceDll ? g_hResourceDll : GetInstance(); }
void CPaintManagerUI::SetResourceDll(HINSTANCE h)
{
    g_hResourceDll = h;
    CDialogBuilder::ForgetNumberedLayouts();
    ForgetSharedImages();
}
CDuiString CPaintManagerUI::GetResourcePath() { return g_resourcePath; }

void CPaintManagerUI::SetResourcePath(LPCTSTR path)
{
    g_resourcePath = path;
    ForgetSharedImages();
    if (!g_resourcePath.IsEmpty() && g_resourcePath[g_resourcePath.GetLength() - 1] != L'\\' &&
        g_resourcePath[g_resourcePath.GetLength() - 1] != L'/')
        g_resourcePath += L'\\';
}

CDuiString CPaintManagerUI::GetInstancePath()
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(GetInstance(), path, MAX_PATH);
    CDuiString s(path);
    int slash = s.ReverseFind(L'\\');
    return slash >= 0 ? s.Left(slash + 1) : CDuiString();
}

void CPaintManagerUI::MessageLoop()
{
    MSG msg;
    while (::GetMessage(&msg, nullptr, 0, 0) > 0) {
        if (!TranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
}

bool CPaintManagerUI::TranslateMessage(const LPMSG pMsg)
{
    if (!pMsg) return false;
    // Only the manager of the message's window (or of a window it lies in)
    // handles it, and the walk ends there: no handler runs while it goes on.
    for (CPaintManagerUI* pm : Managers()) {
        HWND h = pm->GetPaintWindow();
        if (!h) continue;
        for (HWND w = pMsg->hwnd; w; w = ::GetParent(w)) {
            if (w != h) continue;
            LRESULT lRes = 0;
            if (pm->TranslateAccelerator(pMsg)) return true;
            if (pm->PreMessageHandler(pMsg->message, pMsg->wParam, pMsg->lParam, lRes)) return true;
            return false;
        }
    }
    return false;
}

CControlUI* CPaintManagerUI::CreateControl(LPCTSTR pstrClass)
{
    return CControlFactory::Instance().CreateControl(pstrClass);
}

void CPaintManagerUI::Term()
{
    g_resourcePath.Empty();
}

bool CPaintManagerUI::AttachDialog(CControlUI* pControl)
{
    if (!pControl) return false;
    SetFocus(nullptr);
    m_pEventKey = m_pEventHover = m_pEventClick = nullptr;
    if (m_pRoot && m_pRoot != pControl) {
        CControlUI* old = m_pRoot;
        m_pRoot = nullptr;
        AddDelayedCleanup(old);
    }
    m_pRoot = pControl;
    m_bUpdateNeeded = true;
    m_bFirstLayout = true;
    return InitControls(pControl);
}

bool CPaintManagerUI::InitControls(CControlUI* pControl, CControlUI* pParent)
{
    if (!pControl) return false;
    pControl->SetManager(this, pParent ? pParent : pControl->GetParent(), true);
    pControl->FindControl(__FindControlFromNameHash, this, UIFIND_ALL);
    return true;
}

void CPaintManagerUI::ReapObjects(CControlUI* pControl)
{
    if (!pControl) return;
    if (pControl == m_pEventKey) m_pEventKey = nullptr;
    if (pControl == m_pEventHover) m_pEventHover = nullptr;
    if (pControl == m_pEventClick) m_pEventClick = nullptr;
    if (pControl == m_pFocus) m_pFocus = nullptr;
    if (pControl == m_pRoot) m_pRoot = nullptr;
    if (pControl == m_pToolTipOwner) HideToolTip();
    KillTimer(pControl);
    CDuiString name = pControl->GetName();
    auto it = m_names.find(name.Str());
    if (it != m_names.end() && it->second == pControl) m_names.erase(it);
    m_postPaint.erase(std::remove(m_postPaint.begin(), m_postPaint.end(), pControl), m_postPaint.end());
    auto waiting = m_delayedSlot.find(pControl);
    if (waiting != m_delayedSlot.end()) {
        m_delayedCleanup[waiting->second] = nullptr;
        m_delayedSlot.erase(waiting);
    }
    for (auto& g : m_optionGroups) {
        int i = g.second.Find(pControl);
        if (i >= 0) g.second.Remove(i);
    }
}

namespace {
// The manager whose window a cover holds, and the rectangle invalid for sure.
struct TCover {
    const CPaintManagerUI* pm = nullptr;
    RECT rect = {0, 0, 0, 0};
    bool any = false;
};
TCover g_cover;
} // namespace

PaintManagerInternal::CInvalidationCover::CInvalidationCover(const CPaintManagerUI* pm)
    : m_saved(g_cover.pm), m_savedRect(g_cover.rect), m_savedAny(g_cover.any)
{
    g_cover = {pm, {0, 0, 0, 0}, false};
}

PaintManagerInternal::CInvalidationCover::~CInvalidationCover()
{
    g_cover = {m_saved, m_savedRect, m_savedAny};
}

bool PaintManagerInternal::CInvalidationCover::Covers(const CPaintManagerUI* pm, const RECT& rc)
{
    if (!pm || g_cover.pm != pm) return false;
    if (!g_cover.any) {
        g_cover.rect = rc;
        g_cover.any = true;
        return false;
    }
    return rc.left >= g_cover.rect.left && rc.top >= g_cover.rect.top && rc.right <= g_cover.rect.right &&
           rc.bottom <= g_cover.rect.bottom;
}

void PaintManagerInternal::CInvalidationCover::Painting(const CPaintManagerUI* pm)
{
    if (g_cover.pm == pm) g_cover.any = false;
}

void CPaintManagerUI::Invalidate(RECT& rcItem)
{
    if (!m_hWndPaint || ::IsRectEmpty(&rcItem)) return;
    if (PushesLayered()) return RequestLayeredPush();
    // Each invalidation is a call to the window server, and a control that
    // changes several things between two paints invalidates itself each time.
    if (m_uInvalidPass != m_uLayoutPass) {
        m_uInvalidPass = m_uLayoutPass;
        m_nInvalid = 0;
    }
    auto within = [](const RECT& inner, const RECT& outer) {
        return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
               inner.bottom <= outer.bottom;
    };
    // Within a rectangle invalidated already (which lies in the client area)
    // it needs no more, nor the window's size: rows filled one by one each
    // land here several times.
    for (int i = 0; i < m_nInvalid; ++i)
        if (within(rcItem, m_rcInvalid[i])) return;
    if (!::IsWindow(m_hWndPaint)) return;
    RECT client = {0, 0, 0, 0}, part;
    ::GetClientRect(m_hWndPaint, &client);
    if (!::IntersectRect(&part, &rcItem, &client)) return;
    for (int i = 0; i < m_nInvalid; ++i)
        if (within(part, m_rcInvalid[i])) return;
    if (PaintManagerInternal::CInvalidationCover::Covers(this, part)) return;
    ::InvalidateRect(m_hWndPaint, &part, FALSE);
    // Kept: the new one, and those it does not hold; the oldest goes first.
    int kept = 0;
    for (int i = 0; i < m_nInvalid; ++i)
        if (!within(m_rcInvalid[i], part)) m_rcInvalid[kept++] = m_rcInvalid[i];
    const int most = int(sizeof(m_rcInvalid) / sizeof(m_rcInvalid[0]));
    if (kept == most) {
        std::copy(m_rcInvalid + 1, m_rcInvalid + most, m_rcInvalid);
        --kept;
    }
    m_rcInvalid[kept++] = part;
    m_nInvalid = kept;
}

void CPaintManagerUI::AddDelayedCleanup(CControlUI* pControl)
{
    if (!pControl) return;
    // Out of every lookup now; the memory goes on the next message turn.
    pControl->FindControl(PaintManagerInternal::ReapEach, this, UIFIND_ALL);
    pControl->SetManager(this, nullptr, false);
    if (m_delayedSlot.emplace(pControl, m_delayedCleanup.size()).second) m_delayedCleanup.push_back(pControl);
    ScheduleAsyncDispatch();
}

void CPaintManagerUI::DoDelayedCleanup()
{
    // In the order they were removed: a row goes before the list it was
    // taken from when that list is removed after it, and may still ask it.
    // A delete may queue more, or run this again: both go on from the next
    // slot.
    while (m_delayedNext < m_delayedCleanup.size()) {
        CControlUI* p = m_delayedCleanup[m_delayedNext];
        m_delayedCleanup[m_delayedNext++] = nullptr;
        if (!p) continue;
        m_delayedSlot.erase(p);
        delete p;
    }
    m_delayedCleanup.clear();
    m_delayedNext = 0;
}

void CPaintManagerUI::AddPostPaint(CControlUI* pControl)
{
    if (pControl && std::find(m_postPaint.begin(), m_postPaint.end(), pControl) == m_postPaint.end())
        m_postPaint.push_back(pControl);
}

void CPaintManagerUI::RemovePostPaint(CControlUI* pControl)
{
    m_postPaint.erase(std::remove(m_postPaint.begin(), m_postPaint.end(), pControl), m_postPaint.end());
}

bool CPaintManagerUI::LayoutAskedAgain()
{
    const bool again = m_bUpdateNeeded || TakeMarkedWaiting(this);
    m_bUpdateNeeded = false;
    return again;
}

void CPaintManagerUI::UpdateLayout()
{
    if (!m_pRoot) return;
    SIZE sz = GetClientSize();
    RECT rcClient = {0, 0, sz.cx, sz.cy};
    // A control marked for a layout (see PaintManagerInternal::MarkForLayout)
    // has the tree looked through only while it still waits: a row that lays
    // itself out after changing its children leaves nothing to look for. A
    // layout asked of the manager itself (NeedUpdate) always looks.
    PaintManagerInternal::TWaitingLayout marks;
    const bool marked = TakeMarkedWaiting(this, &marks);
    if (m_bUpdateNeeded || marked || m_pRoot->IsUpdateNeeded() || !EqualRect(&rcClient, &m_pRoot->GetPos())) {
        bool walk = m_bUpdateNeeded || marked;
        m_bUpdateNeeded = false;
        if (!::IsRectEmpty(&rcClient) || !m_hWndPaint) {
            if (m_pRoot->IsUpdateNeeded() || !EqualRect(&rcClient, &m_pRoot->GetPos())) {
                m_pRoot->SetPos(rcClient, false);
                // A container that re-stacks only its changed children leaves
                // the others, and what waits inside them, to the walk; so do
                // controls marked during this layout (a list row that took its
                // height as it was placed).
                walk = (marked && AnyWaiting(marks)) || LayoutAskedAgain();
            }
            if (walk) {
                // One walk gathers every control waiting for a layout, parents
                // first: a parent laid out clears the children it placed, so
                // they are skipped. A walk per control cost a pass over every
                // control of the window each (thousands of list rows). Walks
                // repeat while layouts mark controls that still wait after.
                PaintManagerInternal::TWaitingLayout waiting;
                while (walk) {
                    waiting.clear();
                    m_pRoot->FindControl(PaintManagerInternal::CollectUpdateNeeded, &waiting,
                                         UIFIND_VISIBLE | UIFIND_ME_FIRST);
                    if (waiting.empty()) break;
                    for (const auto& [p, life] : waiting) {
                        if (!life.expired() && p->IsUpdateNeeded())
                            p->SetPos(p->GetPos(), false);
                    }
                    walk = LayoutAskedAgain();
                }
            }
        }
    }
    if (++m_uLayoutPass == 0) m_uLayoutPass = 1;
    // The content moved under a pointer that stayed (a list keeping its
    // newest rows in view as pictures come in, a panel opening beside it):
    // the pointer sent no move, so a tip whose control is no longer under it
    // goes here, not left standing over what came in its place.
    if (m_pToolTipOwner && !m_sToolTipText.empty() && FindControl(m_ptLastMousePos) != m_pToolTipOwner)
        HideToolTip();
    if (m_bFirstLayout) {
        m_bFirstLayout = false;
        SendNotify(m_pRoot, DUI_MSGTYPE_WINDOWINIT);
    }
}

void CPaintManagerUI::PaintTo(HDC hDC, const RECT& rcPaint)
{
    UpdateLayout();
    if (!m_pRoot) return;
    std::weak_ptr<int> alive(m_life);
    m_pRoot->DoPaint(hDC, rcPaint);
    if (alive.expired()) return;
    std::vector<CControlUI*> post = m_postPaint;
    for (CControlUI* p : post) {
        if (std::find(m_postPaint.begin(), m_postPaint.end(), p) != m_postPaint.end()) p->DoPostPaint(hDC, rcPaint);
    }
    if (m_bFocusIndicator && m_pFocus && m_pFocus->IsVisible())
        CRenderEngine::DrawFocusIndicator(hDC, m_pFocus->GetFocusRect());
}

bool CPaintManagerUI::AddOptionGroup(LPCTSTR pStrGroupName, CControlUI* pControl)
{
    if (!pStrGroupName || !pControl) return false;
    CDuiPtrArray& group = m_optionGroups[pStrGroupName];
    if (group.Find(pControl) >= 0) return false;
    group.Add(pControl);
    return true;
}

CDuiPtrArray* CPaintManagerUI::GetOptionGroup(LPCTSTR pStrGroupName)
{
    if (!pStrGroupName) return nullptr;
    auto it = m_optionGroups.find(pStrGroupName);
    return it == m_optionGroups.end() ? nullptr : &it->second;
}

void CPaintManagerUI::RemoveOptionGroup(LPCTSTR pStrGroupName, CControlUI* pControl)
{
    CDuiPtrArray* group = GetOptionGroup(pStrGroupName);
    if (!group) return;
    int i = group->Find(pControl);
    if (i >= 0) group->Remove(i);
    if (group->IsEmpty()) m_optionGroups.erase(pStrGroupName);
}

void CPaintManagerUI::RemoveAllOptionGroups() { m_optionGroups.clear(); }

void CPaintManagerUI::AddDefaultAttributeList(LPCTSTR pStrControlName, LPCTSTR pStrControlAttrList)
{
    if (pStrControlName && pStrControlAttrList) m_defaultAttrs[pStrControlName] = pStrControlAttrList;
}

LPCTSTR CPaintManagerUI::GetDefaultAttributeList(LPCTSTR pStrControlName) const
{
    if (!pStrControlName) return nullptr;
    auto it = m_defaultAttrs.find(pStrControlName);
    return it == m_defaultAttrs.end() ? nullptr : it->second.c_str();
}

bool CPaintManagerUI::RemoveDefaultAttributeList(LPCTSTR pStrControlName)
{
    return pStrControlName && m_defaultAttrs.erase(pStrControlName) > 0;
}

void CPaintManagerUI::RemoveAllDefaultAttributeList() { m_defaultAttrs.clear(); }

} // namespace DuiLib
