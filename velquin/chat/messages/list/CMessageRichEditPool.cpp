#include "chat/messages/list/CMessageRichEditPool.h"

#include <algorithm>
#include <string>

#include "list/CListUIEx.h"

namespace {

const wchar_t kContextName[] = L"CMessageRichEditPool";
// Free edits kept at least: one measures rows, a few serve a short scroll.
const int kFewestKept = 4;

// Rows deferred while a settling runs wait for the next one; a settling
// that keeps finding new ones stops after this many rounds.
const int kMostSettleRounds = 4;
// Rendered edits held for rows inserted since the last settling (their
// first layout measures them again): a message sent or received lands as
// one row; a page of them keeps only the last few.
const int kMostPlacedSoon = 2;

// Rows measured after the first paint, per posted message: a handful
// takes a few milliseconds.
const size_t kMeasuredPerMessage = 12;
// Rows waiting in a window that never paints are measured all the same.
const UINT_PTR kMeasureTimer = 0x7E5A1D01;
const UINT kMeasureTimerMs = 50;

UINT MeasureMessage() {
    static const UINT message = ::RegisterWindowMessageW(L"VelquinMeasureWaitingRows");
    return message;
}

// What brings rows into view or reads their places: the wheel, keys, the
// mouse (selection, the scroll bar) and scrolling.
bool IsInput(UINT msg) {
    return (msg >= WM_KEYFIRST && msg <= WM_KEYLAST) || (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) ||
           msg == WM_VSCROLL || msg == WM_HSCROLL || msg == WM_NCLBUTTONDOWN || msg == WM_SIZE;
}

class PoolContext : public IListExContext {
public:
    explicit PoolContext(CListUIEx* list) : pool(std::make_shared<CMessageRichEditPool>(list)) {}
    ~PoolContext() override { pool->ForgetList(); }
    void OnListSettled() override { pool->Settle(); }
    std::shared_ptr<CMessageRichEditPool> pool;
};

}  // namespace

std::shared_ptr<CMessageRichEditPool> CMessageRichEditPool::ForList(CListUIEx* list) { return ForList(list, nullptr); }

std::shared_ptr<CMessageRichEditPool> CMessageRichEditPool::ForList(CListUIEx* list, const wchar_t* kind) {
    if (!list) return nullptr;
    std::wstring name = kContextName;
    if (kind && *kind) name += std::wstring(L".") + kind;
    auto* context = dynamic_cast<PoolContext*>(list->GetContext(name.c_str()));
    if (!context) {
        context = new PoolContext(list);
        list->SetContext(name.c_str(), context);
    }
    return context->pool;
}

CMessageRichEditPool::~CMessageRichEditPool() {
    ForgetList();
    for (DuiLib::CRichEditUI* edit : free_) delete edit;
    // Kept ones still know the list's window, which may be gone by now.
    for (const Rendered& kept : rendered_) {
        kept.edit->SetManager(nullptr, nullptr, false);
        delete kept.edit;
    }
}

void CMessageRichEditPool::Defer(std::weak_ptr<int> life, std::function<void(bool give)> settle) {
    if (settle) deferred_.push_back(Deferred{std::move(life), std::move(settle)});
}

void CMessageRichEditPool::Settle() {
    if (settling_) return;
    settling_ = true;
    for (int round = 0; round < kMostSettleRounds && !deferred_.empty(); ++round) {
        std::vector<Deferred> rows;
        rows.swap(deferred_);
        for (bool give : {true, false}) {
            for (const Deferred& row : rows) {
                if (!row.life.expired()) row.settle(give);
            }
        }
    }
    RunWaitingInView();
    settling_ = false;
    GiveBackRendered(0);
    expectedTakes_ = 0;
}

void CMessageRichEditPool::GiveRendered(DuiLib::CRichEditUI* edit, std::weak_ptr<int> row, uint32_t stamp,
                                        bool placedSoon) {
    if (!edit) return;
    if ((expectedTakes_ <= 0 && !placedSoon) || row.expired()) {
        Give(edit);
        return;
    }
    if (lent_ > 0) --lent_;
    rendered_.push_back(Rendered{edit, std::move(row), stamp});
    GiveBackRendered(static_cast<size_t>(std::max(expectedTakes_, 0) + (placedSoon ? kMostPlacedSoon : 0)));
}

DuiLib::CRichEditUI* CMessageRichEditPool::TakeRendered(const std::weak_ptr<int>& row, uint32_t stamp) {
    if (row.expired()) return nullptr;
    for (auto it = rendered_.begin(); it != rendered_.end();) {
        if (it->row.owner_before(row) || row.owner_before(it->row)) {
            ++it;
            continue;
        }
        // Rendered before the row changed: it serves nobody any more, and
        // left here it would hide the row's next rendering.
        if (it->stamp != stamp) {
            DuiLib::CRichEditUI* stale = it->edit;
            it = rendered_.erase(it);
            Keep(stale);
            continue;
        }
        DuiLib::CRichEditUI* edit = it->edit;
        rendered_.erase(it);
        ++lent_;
        return edit;
    }
    return nullptr;
}

// The oldest first: the rows measured last are kept.
void CMessageRichEditPool::GiveBackRendered(size_t keep) {
    while (rendered_.size() > keep) {
        DuiLib::CRichEditUI* edit = rendered_.front().edit;
        rendered_.pop_front();
        Keep(edit);
    }
}

DuiLib::CRichEditUI* CMessageRichEditPool::Take(const Maker& make) {
    DuiLib::CRichEditUI* edit = nullptr;
    if (!free_.empty()) {
        edit = free_.back();
        free_.pop_back();
    } else if (make && (edit = make()) != nullptr) {
        ++made_;
    }
    if (edit) ++lent_;
    return edit;
}

// A quick scroll gives edits back as fast as it takes them; after a jump
// the band's rows have taken new ones before the far rows gave theirs, so
// only about a quarter of what is out stays free.
void CMessageRichEditPool::Give(DuiLib::CRichEditUI* edit) {
    if (!edit) return;
    if (lent_ > 0) --lent_;
    Keep(edit);
}

void CMessageRichEditPool::Keep(DuiLib::CRichEditUI* edit) {
    // An edit held across a move of the list to another window still knows
    // the window it was rendered in, which may be gone: it leaves it before
    // anything reaches it. (Leaving first always would wrap a full edit again.)
    if (!list_ || edit->GetManager() != list_->GetManager()) edit->SetManager(nullptr, nullptr, false);
    // Emptied without drawing (see the rows' rendering); it stays hidden
    // until a row shows it.
    edit->SetInternVisible(false);
    edit->SetText(L"");
    edit->SetTag(0);
    edit->SetMessageFilterHook(nullptr);
    edit->SetHighlightTextPos(-1, -1);
    edit->SetManager(nullptr, nullptr, false);
    if (static_cast<int>(free_.size()) >= std::max(kFewestKept, lent_ / 4)) {
        delete edit;
        return;
    }
    free_.push_back(edit);
}

// Watching the window from now on, the pool learns of the paint even when
// no row waits: rows added after it (an older page laid out ahead of the
// view) are measured as they come.
void CMessageRichEditPool::SetMeasureFarRowsAfterPaint(bool later) {
    measureLater_ = later;
    if (!later) {
        MeasureDeferred();
        StopWatching();
    } else if (list_) {
        Watch(list_->GetManager());
    }
}

bool CMessageRichEditPool::Watch(DuiLib::CPaintManagerUI* manager) {
    if (watched_) return watched_ == manager;
    HWND window = manager ? manager->GetPaintWindow() : nullptr;
    if (!window) return false;
    watched_ = manager;
    watchedWindow_ = window;
    watcher_ = new Watcher(this);
    manager->AddMessageFilter(watcher_);
    ::SetTimer(window, kMeasureTimer, kMeasureTimerMs, nullptr);
    return true;
}

bool CMessageRichEditPool::CanDefer(DuiLib::CPaintManagerUI* manager) const {
    if (!measureLater_ || measuring_ || keepAll_ || !list_ || !manager || manager != list_->GetManager()) return false;
    return watched_ ? watched_ == manager : manager->GetPaintWindow() != nullptr;
}

bool CMessageRichEditPool::DeferMeasure(DuiLib::CPaintManagerUI* manager, std::weak_ptr<int> life,
                                        std::function<void()> work, std::function<bool()> inView) {
    if (!CanDefer(manager) || !work || !Watch(manager)) return false;
    waiting_.push_back(Waiting{std::move(life), std::move(work), std::move(inView)});
    return true;
}

// A layout that moved rows (heights taken, the anchor applied) may bring
// waiting ones into view: they are done before the paint.
void CMessageRichEditPool::RunWaitingInView() {
    if (measuring_ || waiting_.empty()) return;
    std::vector<Waiting> now;
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (!it->life.expired() && it->inView && it->inView()) {
            now.push_back(std::move(*it));
            it = waiting_.erase(it);
        } else {
            ++it;
        }
    }
    measuring_ = true;
    for (const Waiting& row : now) {
        if (!row.life.expired()) row.measure();
    }
    measuring_ = false;
}

void CMessageRichEditPool::MeasureDeferred() { MeasureSome(waiting_.size()); }

bool CMessageRichEditPool::IsWaiting(const std::weak_ptr<int>& life) const {
    return std::any_of(waiting_.begin(), waiting_.end(), [&life](const Waiting& row) {
        return !row.life.owner_before(life) && !life.owner_before(row.life);
    });
}

// The list is laid out with its last visible row kept where it stands (by
// its bottom, as a list opened at its end is), so rows above the view that
// change height move nothing in view.
void CMessageRichEditPool::MeasureSome(size_t most) {
    if (measuring_) return;
    // A list out of its window lays nothing out: its rows measure
    // themselves when it is laid out again.
    if (!list_ || !list_->GetManager()) waiting_.clear();
    if (waiting_.empty()) {
        measureLater_ = false;
        StopWatching();
        return;
    }
    measuring_ = true;
    if (list_ && list_->GetCount() > 0) {
        int first = -1, last = -1;
        list_->GetVisibleRange(first, last);
        if (last >= 0 && !::IsRectEmpty(&list_->GetItemAt(last)->GetPos())) list_->ScrollItemIntoView(last, 3, false, 0);
    }
    const size_t count = std::min(most, waiting_.size());
    std::vector<Waiting> now(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(count));
    waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(count));
    for (const Waiting& row : now) {
        if (!row.life.expired()) row.measure();
    }
    const bool done = waiting_.empty();
    if (done) {
        measureLater_ = false;
        StopWatching();
    }
    if (done && list_ && list_->GetManager()) list_->SetPos(list_->GetPos(), false);
    measuring_ = false;
    if (!done && watchedWindow_) ::PostMessageW(watchedWindow_, MeasureMessage(), 0, 0);
}

void CMessageRichEditPool::StopWatching() {
    if (!watched_) return;
    // A manager the list left may be gone: its filter is left to it, idle.
    watcher_->pool = nullptr;
    if (list_ && list_->GetManager() == watched_) {
        watched_->RemoveMessageFilter(watcher_);
        delete watcher_;
    }
    watcher_ = nullptr;
    if (watchedWindow_ && ::IsWindow(watchedWindow_)) ::KillTimer(watchedWindow_, kMeasureTimer);
    watched_ = nullptr;
    watchedWindow_ = nullptr;
}

void CMessageRichEditPool::ForgetList() {
    StopWatching();
    waiting_.clear();
    list_ = nullptr;
}

// The watcher may be deleted while the pool handles the message.
LRESULT CMessageRichEditPool::Watcher::MessageHandler(UINT msg, WPARAM wParam, LPARAM, bool& handled) {
    CMessageRichEditPool* owner = pool;
    return owner ? owner->OnWindowMessage(msg, wParam, handled) : 0;
}

LRESULT CMessageRichEditPool::OnWindowMessage(UINT msg, WPARAM wParam, bool& handled) {
    if (msg == MeasureMessage() || (msg == WM_TIMER && wParam == kMeasureTimer)) {
        handled = true;
        MeasureSome(kMeasuredPerMessage);
    } else if (msg == WM_PAINT) {
        // Seen before the paint: the rows wait for the message after it.
        if (watchedWindow_) ::PostMessageW(watchedWindow_, MeasureMessage(), 0, 0);
    } else if (IsInput(msg)) {
        MeasureDeferred();
    }
    return 0;
}
