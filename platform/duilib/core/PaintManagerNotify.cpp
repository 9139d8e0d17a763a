#include "UIlib.h"
#include "core/PaintManagerInternal.h"

namespace DuiLib {

bool CPaintManagerUI::AddNotifier(INotifyUI* p) { return m_notifiers.Add(p); }
bool CPaintManagerUI::RemoveNotifier(INotifyUI* p) { return m_notifiers.Remove(p); }
bool CPaintManagerUI::AddPreMessageFilter(IMessageFilterUI* p) { return m_preFilters.Add(p); }
bool CPaintManagerUI::RemovePreMessageFilter(IMessageFilterUI* p) { return m_preFilters.Remove(p); }
bool CPaintManagerUI::AddMessageFilter(IMessageFilterUI* p) { return m_filters.Add(p); }
bool CPaintManagerUI::RemoveMessageFilter(IMessageFilterUI* p) { return m_filters.Remove(p); }
bool CPaintManagerUI::AddTranslateAccelerator(ITranslateAccelerator* p) { return m_accelerators.Add(p); }
bool CPaintManagerUI::RemoveTranslateAccelerator(ITranslateAccelerator* p) { return m_accelerators.Remove(p); }

bool CPaintManagerUI::TranslateAccelerator(LPMSG pMsg)
{
    std::weak_ptr<int> alive(m_life);
    bool translated = false;
    using Step = CHandlerList<ITranslateAccelerator>::Step;
    m_accelerators.ForEach([&](ITranslateAccelerator* p) {
        const LRESULT r = p->TranslateAccelerator(pMsg);
        if (alive.expired()) {
            translated = true;
            return Step::Gone;
        }
        if (r != S_OK) return Step::Next;
        translated = true;
        return Step::Stop;
    });
    return translated;
}

bool PaintManagerInternal::RunFilters(CHandlerList<IMessageFilterUI>& live, std::weak_ptr<int> alive,
                       UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes)
{
    if (alive.expired()) return true;
    bool done = false;
    using Step = CHandlerList<IMessageFilterUI>::Step;
    live.ForEach([&](IMessageFilterUI* f) {
        bool handled = false;
        const LRESULT r = f->MessageHandler(uMsg, wParam, lParam, handled);
        if (!handled && !alive.expired()) return Step::Next;
        lRes = r;
        done = true;
        return alive.expired() ? Step::Gone : Step::Stop;
    });
    return done;
}

bool CPaintManagerUI::PreMessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes)
{
    return PaintManagerInternal::RunFilters(m_preFilters, m_life, uMsg, wParam, lParam, lRes);
}

void CPaintManagerUI::SendNotify(CControlUI* pControl, LPCTSTR pstrMessage, WPARAM wParam, LPARAM lParam,
                                 bool bAsync, PFNFREENOTIFYDATA pfnFree)
{
    TNotifyUI msg;
    msg.pSender = pControl;
    msg.sType = pstrMessage;
    msg.wParam = wParam;
    msg.lParam = lParam;
    SendNotify(msg, bAsync, pfnFree);
}

void CPaintManagerUI::SendNotify(TNotifyUI& Msg, bool bAsync, PFNFREENOTIFYDATA pfnFree)
{
    Msg.ptMouse = m_ptLastMousePos;
    Msg.dwTimestamp = ::GetTickCount();
    if (!bAsync) {
        DeliverNotify(Msg);
        return;
    }
    auto p = std::make_unique<PostedNotify>();
    p->msg = Msg;
    p->pfnFree = pfnFree;
    if (Msg.pSender) {
        p->hasSender = true;
        p->senderLife = Msg.pSender->GetLifeToken();
    }
    m_asyncNotify.push_back(std::move(p));
    ScheduleAsyncDispatch();
}

void CPaintManagerUI::DeliverNotify(TNotifyUI& msg)
{
    std::weak_ptr<int> alive(m_life);
    if (msg.pSender) {
        std::weak_ptr<int> sender = msg.pSender->GetLifeToken();
        if (!msg.pSender->OnNotify(&msg) || alive.expired()) return;
        // A listener that cleared the sender has taken the notification.
        if (!msg.pSender) return;
        // The sender may have died in its own listener: notifiers still hear
        // of it, but with no sender pointer to misuse.
        if (sender.expired()) msg.pSender = nullptr;
        else if (msg.sVirtualWnd.IsEmpty()) msg.sVirtualWnd = msg.pSender->GetVirtualWnd();
    }
    using Step = CHandlerList<INotifyUI>::Step;
    m_notifiers.ForEach([&](INotifyUI* n) {
        n->Notify(msg);
        return alive.expired() ? Step::Gone : Step::Next;
    });
}

void CPaintManagerUI::ScheduleAsyncDispatch()
{
    if (m_bAsyncPosted || !m_hWndPaint || !::IsWindow(m_hWndPaint)) return;
    m_bAsyncPosted = ::PostMessage(m_hWndPaint, GetAsyncMessage(), 0, 0) != FALSE;
}

void CPaintManagerUI::DispatchPostedNotifications()
{
    m_bAsyncPosted = false;
    std::weak_ptr<int> alive(m_life);
    if (m_bLayeredPushPending) PushLayered();
    DoDelayedCleanup();
    // Only what was queued before this turn; new posts wait for the next.
    size_t count = m_asyncNotify.size();
    while (count-- > 0 && !m_asyncNotify.empty()) {
        std::unique_ptr<PostedNotify> p = std::move(m_asyncNotify.front());
        m_asyncNotify.pop_front();
        if (p->hasSender && p->senderLife.expired()) {
            DuiTrace(L"posted notification '%s' dropped: its sender is gone", p->msg.sType.GetData());
            if (p->pfnFree) p->pfnFree(p->msg.lParam);
            continue;
        }
        DeliverNotify(p->msg);
        if (alive.expired()) return;
    }
    if (!m_asyncNotify.empty() || !m_delayedCleanup.empty()) ScheduleAsyncDispatch();
}

bool CPaintManagerUI::SetTimer(CControlUI* pControl, UINT nTimerID, UINT uElapse)
{
    if (!pControl) return false;
    for (auto& t : m_timers) {
        if (t->pSender == pControl && t->nLocalID == nTimerID) {
            if (m_hWndPaint && t->uWinTimer) ::SetTimer(m_hWndPaint, t->uWinTimer, uElapse, nullptr);
            return true;
        }
    }
    auto t = std::make_unique<TimerInfo>();
    t->pSender = pControl;
    t->senderLife = pControl->GetLifeToken();
    t->nLocalID = nTimerID;
    t->uWinTimer = ++m_nextTimerId;
    if (m_hWndPaint && !::SetTimer(m_hWndPaint, t->uWinTimer, uElapse, nullptr)) return false;
    m_timers.push_back(std::move(t));
    return true;
}

bool CPaintManagerUI::KillTimer(CControlUI* pControl, UINT nTimerID)
{
    for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
        if ((*it)->pSender == pControl && (*it)->nLocalID == nTimerID) {
            if (m_hWndPaint) ::KillTimer(m_hWndPaint, (*it)->uWinTimer);
            m_timers.erase(it);
            return true;
        }
    }
    return false;
}

void CPaintManagerUI::KillTimer(CControlUI* pControl)
{
    for (auto it = m_timers.begin(); it != m_timers.end();) {
        if ((*it)->pSender == pControl) {
            if (m_hWndPaint) ::KillTimer(m_hWndPaint, (*it)->uWinTimer);
            it = m_timers.erase(it);
        } else {
            ++it;
        }
    }
}

void CPaintManagerUI::RemoveAllTimers()
{
    for (auto& t : m_timers)
        if (m_hWndPaint) ::KillTimer(m_hWndPaint, t->uWinTimer);
    m_timers.clear();
}

bool CPaintManagerUI::FireTimer(CControlUI* pControl, UINT nTimerID)
{
    for (auto& t : m_timers) {
        if (t->pSender != pControl || t->nLocalID != nTimerID) continue;
        if (t->senderLife.expired()) return false;
        FireEvent(pControl, UIEVENT_TIMER, m_ptLastMousePos, nTimerID, 0);
        return true;
    }
    return false;
}

bool CPaintManagerUI::OnTimerMessage(WPARAM wParam)
{
    for (auto& t : m_timers) {
        if (t->uWinTimer != wParam) continue;
        if (t->senderLife.expired()) return true;
        FireEvent(t->pSender, UIEVENT_TIMER, m_ptLastMousePos, t->nLocalID, 0);
        return true;
    }
    return false;
}

} // namespace DuiLib
