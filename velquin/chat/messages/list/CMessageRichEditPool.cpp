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
