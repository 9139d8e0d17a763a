#include "chat/messages/list/CMessageRichEditPool.h"

#include <algorithm>

#include "list/CListUIEx.h"

namespace {

const wchar_t kContextName[] = L"CMessageRichEditPool";
// Free edits kept at least: one measures rows, a few serve a short scroll.
const int kFewestKept = 4;

// Rows deferred while a settling runs wait for the next one; a settling
// that keeps finding new ones stops after this many rounds.
const int kMostSettleRounds = 4;

class PoolContext : public IListExContext {
public:
    void OnListSettled() override { pool->Settle(); }
    std::shared_ptr<CMessageRichEditPool> pool = std::make_shared<CMessageRichEditPool>();
};

}  // namespace

std::shared_ptr<CMessageRichEditPool> CMessageRichEditPool::ForList(CListUIEx* list) {
    if (!list) return nullptr;
    auto* context = dynamic_cast<PoolContext*>(list->GetContext(kContextName));
    if (!context) {
        context = new PoolContext();
        list->SetContext(kContextName, context);
    }
    return context->pool;
}

CMessageRichEditPool::~CMessageRichEditPool() {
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
    settling_ = false;
    GiveBackRendered(0);
    expectedTakes_ = 0;
}

void CMessageRichEditPool::GiveRendered(DuiLib::CRichEditUI* edit, std::weak_ptr<int> row, uint32_t stamp) {
    if (!edit) return;
    if (expectedTakes_ <= 0 || row.expired()) {
        Give(edit);
        return;
    }
    if (lent_ > 0) --lent_;
    rendered_.push_back(Rendered{edit, std::move(row), stamp});
    GiveBackRendered(static_cast<size_t>(expectedTakes_));
}

DuiLib::CRichEditUI* CMessageRichEditPool::TakeRendered(const std::weak_ptr<int>& row, uint32_t stamp) {
    if (row.expired()) return nullptr;
    for (auto it = rendered_.begin(); it != rendered_.end(); ++it) {
        if (it->row.owner_before(row) || row.owner_before(it->row)) continue;
        if (it->stamp != stamp) return nullptr;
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
