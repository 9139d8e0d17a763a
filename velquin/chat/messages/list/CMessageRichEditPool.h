#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "UIlib.h"

class CListUIEx;

// The body rich edits of one message list's rows. A rich edit costs about a
// millisecond and 75 KB to make, so only rows near the visible part of the
// list hold one; the others give theirs back here and take one again when
// they come near, rendering from what they recorded. A free edit is also
// lent for a moment to measure a row that holds none, so a row is as high
// with an edit as without. The list keeps its pool among its contexts.
// UI thread only.
class CMessageRichEditPool {
public:
    using Maker = std::function<DuiLib::CRichEditUI*()>;

    // The pool of `list`, made on first use; null without a list.
    static std::shared_ptr<CMessageRichEditPool> ForList(CListUIEx* list);
    // A second pool of `list` for edits of another kind (`kind` names it),
    // which rows of that kind take and give back among themselves: an edit
    // set up for one kind of row is never lent to another.
    static std::shared_ptr<CMessageRichEditPool> ForList(CListUIEx* list, const wchar_t* kind);

    explicit CMessageRichEditPool(CListUIEx* list = nullptr) : list_(list) {}
    CMessageRichEditPool(const CMessageRichEditPool&) = delete;
    CMessageRichEditPool& operator=(const CMessageRichEditPool&) = delete;
    ~CMessageRichEditPool();

    // A free edit, else a new one from `make` (null when that fails). The
    // caller owns it until it gives it back.
    DuiLib::CRichEditUI* Take(const Maker& make);
    // Takes `edit` back: emptied, without a window or a parent. Edits beyond
    // what rows may soon ask for again are destroyed. Null: nothing.
    void Give(DuiLib::CRichEditUI* edit);

    // Edits rendered for a row: while rows wait to take an edit at the next
    // settling, an edit lent to measure a row comes back rendered and is
    // kept for it (as many as rows wait): a row that then takes an edit
    // finds its own and shows it without rendering again. The newest page
    // is measured row by row before the list moves to its end, so the rows
    // measured last are the ones near then. `stamp` names what the row
    // showed; a row that changed since finds nothing. The settling gives
    // back what no row took.
    void ExpectTake() { ++expectedTakes_; }
    // `placedSoon`: the row is not laid out yet (just inserted); its edit is
    // kept until the next settling even when no row waits to take one.
    void GiveRendered(DuiLib::CRichEditUI* edit, std::weak_ptr<int> row, uint32_t stamp, bool placedSoon = false);
    DuiLib::CRichEditUI* TakeRendered(const std::weak_ptr<int>& row, uint32_t stamp);

    // Rows whose nearness changed while the list lays out or scrolls take
    // or give back their edit only once it settles: a layout that places
    // rows before a scroll puts them back (older messages added above the
    // view) moves edits for nothing otherwise, and more often than the pool
    // keeps free ones, so they were made anew. `settle` is called twice at
    // the list's next settling: with true to give back (every far row
    // first), then with false to take. A row gone by then is skipped.
    void Defer(std::weak_ptr<int> life, std::function<void(bool give)> settle);
    // The list settled: gives back, then takes.
    void Settle();

    // Measuring far rows after the first paint. A newly opened page shows
    // sooner when only the rows near the view are measured before its first
    // paint: while `later` is set and the list's window has not painted
    // since, a row far from the view that was never measured takes a
    // provisional height and waits here. Right after the paint they are
    // measured a few at a time (posted to the window, so input comes
    // between), in an edit lent as for any row, and the list is laid out
    // again with its last visible row kept where it stands, so nothing in
    // view moves. Any input to the window (wheel, keys, mouse, scroll bar)
    // and any row brought into view by code measures all that wait first.
    // Rows near the view but out of it take and render their edit then too:
    // before the paint only the rows in view need theirs.
    void SetMeasureFarRowsAfterPaint(bool later);
    // Whether the row's work (`life`, `work`: measuring itself, or taking
    // its edit) waits instead; `manager` is the row's. False: do it now.
    // `inView` tells whether the row has come into view since: its work is
    // then done at the list's next settling, before anything paints it.
    bool DeferMeasure(DuiLib::CPaintManagerUI* manager, std::weak_ptr<int> life, std::function<void()> work,
                      std::function<bool()> inView);
    // Whether DeferMeasure would take a row of `manager` now.
    bool CanDefer(DuiLib::CPaintManagerUI* manager) const;
    // Measures every waiting row now and lays the list out again.
    void MeasureDeferred();
    bool HasDeferredMeasures() const { return !waiting_.empty(); }
    // A page opened so is laid out again before its first paint.
    bool IsBeforeFirstPaint() const { return measureLater_; }
    // Whether the row of `life` waits here.
    bool IsWaiting(const std::weak_ptr<int>& life) const;
    // The list is being destroyed: nothing is laid out or posted any more.
    void ForgetList();

    // Set: rows keep the edit they get (a list that wants every row's text
    // live, and figures comparing both ways).
    void SetKeepAll(bool keep) { keepAll_ = keep; }
    bool IsKeepAll() const { return keepAll_; }

    // Edits out with rows, free ones, both, and how many were ever made.
    int GetLentCount() const { return lent_; }
    int GetFreeCount() const { return static_cast<int>(free_.size()); }
    int GetLiveCount() const { return lent_ + GetFreeCount() + static_cast<int>(rendered_.size()); }
    int GetMadeCount() const { return made_; }

private:
    struct Deferred {
        std::weak_ptr<int> life;
        std::function<void(bool)> settle;
    };
    struct Rendered {
        DuiLib::CRichEditUI* edit;
        std::weak_ptr<int> row;
        uint32_t stamp;
    };
    struct Waiting {
        std::weak_ptr<int> life;
        std::function<void()> measure;
        std::function<bool()> inView;
    };
    // Measures up to `most` waiting rows; lays the list out once none waits.
    void MeasureSome(size_t most);
    // Does the work of the waiting rows that came into view.
    void RunWaitingInView();
    // The window's messages, seen first (while rows wait).
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, bool& handled);
    // The filter the window's manager calls; it outlives the pool when the
    // pool cannot reach that manager any more to remove it.
    class Watcher : public DuiLib::IMessageFilterUI {
    public:
        explicit Watcher(CMessageRichEditPool* owner) : pool(owner) {}
        LRESULT MessageHandler(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) override;
        CMessageRichEditPool* pool;  // null once the pool stopped watching
    };
    // Sees the messages of `manager`'s window (false: it has none, or the
    // pool sees another's).
    bool Watch(DuiLib::CPaintManagerUI* manager);
    void StopWatching();
    // Emptied and kept free, or destroyed beyond what rows may soon ask for.
    void Keep(DuiLib::CRichEditUI* edit);
    void GiveBackRendered(size_t keep);
    std::vector<Deferred> deferred_;
    std::deque<Rendered> rendered_;
    int expectedTakes_ = 0;
    bool settling_ = false;
    std::vector<DuiLib::CRichEditUI*> free_;
    int lent_ = 0;
    int made_ = 0;
    bool keepAll_ = false;
    CListUIEx* list_ = nullptr;  // the owner; cleared as it goes
    bool measureLater_ = false;
    std::vector<Waiting> waiting_;
    bool measuring_ = false;
    // The window whose messages the pool sees while rows wait.
    DuiLib::CPaintManagerUI* watched_ = nullptr;
    Watcher* watcher_ = nullptr;
    HWND watchedWindow_ = nullptr;
};
