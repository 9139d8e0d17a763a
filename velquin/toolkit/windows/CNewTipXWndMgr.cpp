// The stacked-notice manager: showing, queueing, placing and reusing notices.
#include "windows/CNewTipXWndMgr.h"

#include <algorithm>
#include <ctime>

#include "notification/ThreadTimers.h"
#include "windows/CAutoCloseTooltipWithXWnd.h"

namespace {

bool SameId(const Cmm::CStringT<wchar_t>& a, const Cmm::CStringT<wchar_t>& b) {
    return a.CompareNoCase(b.c_str()) == 0;
}

constexpr UINT kQueueDelayMs = 100;

}  // namespace

CNewTipXWndMgr& CNewTipXWndMgr::GetInstance() {
    static CNewTipXWndMgr manager;
    return manager;
}

CNewTipXWndMgr::~CNewTipXWndMgr() {
    ClearAll();
}

void CNewTipXWndMgr::ShowTip(HWND parent, const Cmm::CStringT<wchar_t>& text, UINT scaleFactor, int tipType,
                             int timeoutMs, const Cmm::CStringT<wchar_t>& linkText, int userData,
                             INewTipXWndActionSink* sink, const Cmm::CStringT<wchar_t>& tipId, int persistent,
                             int kind) {
    TipRequest request;
    request.text = text;
    request.kind = kind;
    request.tipType = tipType;
    request.timeoutMs = timeoutMs;
    request.linkText = linkText;
    request.userData = userData;
    request.actionSink = sink;
    request.tipId = tipId;
    request.persistent = persistent;
    request.parent = parent;
    request.scaleFactor = scaleFactor;
    if (static_cast<int>(m_vecShown.size()) >= m_nMaxTips) {
        m_vecPending.push_back(new TipRequest(request));
        return;
    }
    ShowTipNow(request);
}

CAutoCloseTooltipWithXWnd* CNewTipXWndMgr::ShowTipNow(const TipRequest& request, const TipFilled& filled) {
    std::vector<TipPlace> places;
    CollectTipPlaces(places);
    CAutoCloseTooltipWithXWnd* tip = GetTipWindow(request.tipId);
    if (!tip) return nullptr;
    if (!tip->IsWindow()) tip->CreateTip(request.parent, request.scaleFactor);
    if (!tip->IsWindow()) return nullptr;
    tip->m_nKind = request.kind;
    tip->m_hParent = request.parent;
    tip->SetTipType(request.tipType);
    tip->m_bPersistent = request.persistent != 0;
    tip->m_nUserData = request.userData;
    tip->m_pActionSink = request.actionSink;
    tip->m_strTipId = request.tipId;
    if (m_pActionSink) m_pActionSink->OnTipWindowReady(tip);
    tip->SetContent(request.text, request.timeoutMs, request.linkText, false);
    if (filled) filled(tip);
    HWND insertAfter = nullptr;
    UINT flags = SWP_SHOWWINDOW;
    if (m_pActionSink) m_pActionSink->GetTipZOrder(tip, insertAfter, flags);
    ComputeTipPlace(places, tip);
    tip->PlaceTip(flags, insertAfter);
    RestackTips();
    if (m_pActionSink) m_pActionSink->OnTipTextShown(request.text);
    if (tip->m_pActionSink) tip->m_pActionSink->OnTipShown(tip);
    return tip;
}

void CNewTipXWndMgr::CloseTipById(const Cmm::CStringT<wchar_t>& tipId) {
    if (tipId.IsEmpty()) return;
    for (CAutoCloseTooltipWithXWnd* tip : m_vecShown) {
        if (SameId(tip->m_strTipId, tipId)) {
            tip->CloseTip();
            return;
        }
    }
    auto drop = [&tipId](TipRequest* request) {
        if (request && !SameId(request->tipId, tipId)) return false;
        delete request;
        return true;
    };
    m_vecPending.erase(std::remove_if(m_vecPending.begin(), m_vecPending.end(), drop), m_vecPending.end());
}

void CNewTipXWndMgr::RelayoutTips(bool onlyVisible) {
    for (CAutoCloseTooltipWithXWnd* tip : m_vecShown) {
        if (!tip->IsWindow() || (onlyVisible && !tip->IsWindowVisible())) continue;
        HWND insertAfter = nullptr;
        UINT flags = SWP_SHOWWINDOW;
        if (m_pActionSink) m_pActionSink->GetTipZOrder(tip, insertAfter, flags);
        tip->PlaceTip(flags, insertAfter);
    }
}

void CNewTipXWndMgr::RestackTips() {
    int top = m_nFirstTop;
    for (CAutoCloseTooltipWithXWnd* tip : m_vecShown) {
        tip->m_nTop = top;
        top += tip->m_nHeight;
    }
    RelayoutTips(false);
}

void CNewTipXWndMgr::TouchPendingTip(const Cmm::CStringT<wchar_t>& tipId) {
    const int64_t now = static_cast<int64_t>(::time(nullptr));
    for (TipRequest* request : m_vecPending)
        if (request && request->kind == 1 && SameId(request->tipId, tipId)) request->timeStamp = now;
}

CAutoCloseTooltipWithXWnd* CNewTipXWndMgr::FindTipByHwnd(HWND window) const {
    for (CAutoCloseTooltipWithXWnd* tip : m_vecShown)
        if (tip->GetHWND() == window) return tip;
    return nullptr;
}

CAutoCloseTooltipWithXWnd* CNewTipXWndMgr::GetTipWindow(const Cmm::CStringT<wchar_t>& tipId) {
    if (!tipId.IsEmpty()) {
        for (CAutoCloseTooltipWithXWnd* tip : m_vecShown)
            if (SameId(tip->m_strTipId, tipId)) return tip;
    }
    if (static_cast<int>(m_vecShown.size()) >= m_nMaxTips) return nullptr;
    CAutoCloseTooltipWithXWnd* tip = nullptr;
    if (!m_vecSpare.empty()) {
        tip = m_vecSpare.front();
        m_vecSpare.erase(m_vecSpare.begin());
    } else {
        tip = new CAutoCloseTooltipWithXWnd(this);
    }
    m_vecShown.push_back(tip);
    return tip;
}

void CNewTipXWndMgr::CollectTipPlaces(std::vector<TipPlace>& places) const {
    for (CAutoCloseTooltipWithXWnd* tip : m_vecShown)
        if (tip->IsWindow()) places.push_back({tip->m_nTop, tip->m_nWidth, tip->m_nHeight});
}

TipPlace CNewTipXWndMgr::ComputeTipPlace(std::vector<TipPlace>& places, CAutoCloseTooltipWithXWnd* tip) const {
    std::sort(places.begin(), places.end(), [](const TipPlace& a, const TipPlace& b) { return a.top < b.top; });
    if (!places.empty()) tip->m_nTop = places.back().top + places.back().height;
    return {tip->m_nTop, tip->m_nWidth, tip->m_nHeight};
}

void CNewTipXWndMgr::ClearAll() {
    m_bClearing = true;
    std::vector<CAutoCloseTooltipWithXWnd*> all;
    all.swap(m_vecShown);
    all.insert(all.end(), m_vecSpare.begin(), m_vecSpare.end());
    m_vecSpare.clear();
    for (CAutoCloseTooltipWithXWnd* tip : all) {
        if (tip->IsWindow()) tip->DestroyWindow();
        delete tip;
    }
    for (TipRequest* request : m_vecPending) delete request;
    m_vecPending.clear();
    KillTimerOf(m_uTimer);  // nothing left to show
    m_bClearing = false;
}

void CNewTipXWndMgr::OnTipDestroyed(CAutoCloseTooltipWithXWnd* tip) {
    if (m_pActionSink) m_pActionSink->OnTipWindowClosed(tip);
    if (m_bClearing) return;
    auto it = std::find(m_vecShown.begin(), m_vecShown.end(), tip);
    if (it != m_vecShown.end()) {
        m_vecShown.erase(it);
        m_vecSpare.push_back(tip);
    }
    RestackTips();
    SetTimerOn(m_uTimer, kQueueDelayMs, this);
}

void CNewTipXWndMgr::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (timerId != m_uTimer) return;
    KillTimerOf(m_uTimer);
    ProcessQueue();
}

void CNewTipXWndMgr::ShowRequest(const TipRequest& request) {
    ShowTip(request.parent, request.text, request.scaleFactor, request.tipType, request.timeoutMs, request.linkText,
            request.userData, request.actionSink, request.tipId, request.persistent, request.kind);
}

// A request the delegate declines stays first and waits for the next close:
// trying it again at once would spin.
void CNewTipXWndMgr::ProcessQueue() {
    while (!m_vecPending.empty() && static_cast<int>(m_vecShown.size()) < m_nMaxTips) {
        TipRequest* request = m_vecPending.front();
        if (!request) {
            m_vecPending.erase(m_vecPending.begin());
            continue;
        }
        if (m_pActionSink) {
            if (!m_pActionSink->ShowQueuedTip(this, request)) return;
        } else {
            m_vecPending.erase(m_vecPending.begin());
            ShowRequest(*request);
            delete request;
            continue;
        }
        auto it = std::find(m_vecPending.begin(), m_vecPending.end(), request);
        if (it != m_vecPending.end()) m_vecPending.erase(it);
        delete request;
    }
}
