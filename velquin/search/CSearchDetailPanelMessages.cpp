#include <new>

#include "list/CListUIEx.h"
#include "search/CSearchDetailItemMessage.h"
#include "search/CSearchDetailItemMessageContent.h"
#include "search/CSearchDetailPanel.h"

CSearchDetailItemMessage* CSearchDetailPanel::AddMessageItem(const Text& sender, const Text& time, const Text& body,
                                                             const Text& session, const SearchRanges& ranges) {
    CListUIEx* list = GetResultList(kSearchTabMessages);
    if (!list) return nullptr;
    auto* row = new (std::nothrow) CSearchDetailItemMessage(paintManager_, !session.IsEmpty());
    if (!row) return nullptr;
    // The tip row stays last.
    const bool added = IsTipShown(kSearchTabMessages) ? list->AddAt(row, list->GetCount() - 1) : list->Add(row);
    if (!added) {
        delete row;
        return nullptr;
    }
    if (CSearchDetailItemMessageContent* line = row->GetMainContent()) {
        line->SetTexts(session, sender, time, body);
        line->SetHighlights(ranges);
    }
    return row;
}

CSearchDetailItemMessage* CSearchDetailPanel::GetMessageItemAt(int index) const {
    CListUIEx* list = GetResultList(kSearchTabMessages);
    DuiLib::CControlUI* row = list ? list->GetItemAt(index) : nullptr;
    return row ? static_cast<CSearchDetailItemMessage*>(row->GetInterface(L"CSearchDetailItemMessage")) : nullptr;
}
