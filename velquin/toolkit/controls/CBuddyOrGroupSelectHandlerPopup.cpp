// The picker's popup: what it shows and where, what it announces, its keys,
// and turning a pick into an element of the box.
#include <algorithm>

#include "chat/page/CBuddySelectBoxSingleElementUI.h"
#include "chat/popups/CBuddySelectBoxSearchWndItem.h"
#include "chat/services/CChatUIManager.h"
#include "Cmm/QumoAppPropData.h"
#include "container/CHVWndContainer.h"
#include "controls/CBuddyOrGroupSelectHandler.h"
#include "controls/CBuddySelectBoxUI.h"
#include "host/IHostChat.h"
#include "host/IQumoMessenger.h"
#include "managers/IPTUISearchManager.h"
#include "notify/NotifyTextUtils.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"
#include "chat/popups/CBuddySelectBoxSearchResultWnd.h"
#include "windows/CPTAccNotifyWnd.h"

using WideText = Cmm::CStringT<wchar_t>;
using SingleElement = CBuddySelectBoxSingleElementUI<CBuddySelectBoxSearchWndItem>;

namespace {

constexpr wchar_t kDropDownIcon[] =
    L"res='buddy_select_drop_down.png' restype='QPIMGRES' halign='center' valign='center' "
    L"highcontrast_coloradaptive='true'";
constexpr wchar_t kAlternateHostCache[] = L"com.qumo.client.scheduler.alternatehost.cache";
constexpr int kNoResultsText = 33151;
constexpr int kResultCountText = 33152;
constexpr int kSomeHiddenText = 33606;

WideText Lower(WideText text) {
    text.MakeLower();
    return text;
}

}  // namespace

bool CBuddyOrGroupSelectHandler::PopupShowsForBox() const {
    return box_ && CHVWndContainer::GetInstance().IsContactSearchResultsVisible(box_);
}

void CBuddyOrGroupSelectHandler::ShowPopup(bool takeFocus) {
    DuiLib::CPaintManagerUI* pm = box_ ? box_->GetManager() : nullptr;
    if (!pm || !GetChatSubManager2()) return;
    const WideText typed = box_->GetInputText();
    // The default list and the cached hosts belong to this showing only.
    const bool extended = (results_.empty() && suggest) || mode == 6;
    std::vector<WideText> searched;
    std::vector<bool> searchedMarks;
    if (extended) {
        searched = results_;
        searchedMarks = marks_;
    }
    if (results_.empty() && suggest) AddDefaultList();
    if (mode == 6) MergeAlternateHostCache(typed);
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    if (results_.empty()) {
        container.HideBuddySelectResults();
        AnnounceCount(typed);
        return;
    }
    ContactSearchRequest request;
    request.parent = pm->GetPaintWindow();
    request.sink = this;
    request.point = PopupAnchor();
    request.width = popupWidth ? popupWidth : box_->GetPos().right - box_->GetPos().left;
    request.height = popupHeight;
    request.results = results_;
    box_->GetSelectedIds(request.selectedIds);
    request.selectedIds.insert(preselectedIds.begin(), preselectedIds.end());
    request.mode = mode;
    request.rowLimit = popupRowLimit;
    request.refill = 1;
    request.takeFocus = takeFocus ? 1 : 0;
    request.typedText = typed;
    request.style = popupMargin == 5 ? 1 : 0;
    container.ShowContactSearchResults(request, box_);
    AnnounceCount(typed);
    if (extended) {
        results_.swap(searched);
        marks_.swap(searchedMarks);
    }
}

void CBuddyOrGroupSelectHandler::AddDefaultList() {
    const bool empty = box_->IsEmpty();
    const bool inputEmpty = box_->GetInputText().IsEmpty();
    if (!empty && !(inputEmpty && defaultListWhenInputEmpty) &&
        !(box_->IsMultiElements() && defaultListWithElements))
        return;
    IPTUISearchManager* search = GetSearchUIManager();
    if (!search) return;
    std::vector<WideText> all;
    search->GetAllContacts(mode != 1 ? 1 : 0, all);
    for (const WideText& id : all) Offer(id);
}

// E-mail mode offers the alternative hosts typed before, newest first.
void CBuddyOrGroupSelectHandler::MergeAlternateHostCache(const WideText& typed) {
    WideText cache;
    Cmm::GetQumoAppPropData()->ReadValue(kAlternateHostCache, cache, L"PT");
    if (cache.IsEmpty()) return;
    const std::wstring needle = Lower(typed).GetString();
    std::set<WideText> present;
    for (const WideText& id : results_) {
        IHostBuddy* buddy = FindAnyBuddy(id);
        const WideText address = buddy ? buddy->GetEmail() : id;
        if (IsValidEmailAddress(address)) present.insert(address);
    }
    int position = 0;
    WideText token;
    while ((position = SplitNextToken(L";", position, cache, token)) > 0) {
        if (std::wstring(token.GetString()).find(needle) == std::wstring::npos || present.count(token)) continue;
        results_.insert(results_.begin(), token);
        marks_.insert(marks_.begin(), false);
    }
}

POINT CBuddyOrGroupSelectHandler::PopupAnchor() const {
    DuiLib::CPaintManagerUI* pm = box_->GetManager();
    const int scale = static_cast<int>(pm->GetScaleFactor());
    const RECT pos = box_->GetPos();
    POINT point = {pos.left, pos.bottom + MulDiv(2, scale, 100)};
    POINT caret = {};
    if (anchorAtCaret && ::GetCaretPos(&caret)) {
        point.x = caret.x - MulDiv(5, scale, 100);
        point.y = pos.bottom;
    }
    ::ClientToScreen(pm->GetPaintWindow(), &point);
    return point;
}

void CBuddyOrGroupSelectHandler::AnnounceCount(const WideText& typed) const {
    WideText text;
    if (results_.empty()) {
        text.Format(LoadResString(kNoResultsText).GetString(), typed.GetString());
        AnnounceText(text.GetString());
        return;
    }
    int marked = 0;
    if (mode != 6)
        for (bool mark : marks_) marked += mark ? 1 : 0;
    const int count = static_cast<int>(results_.size());
    if (marked == count) {
        text.Format(LoadResString(kNoResultsText).GetString(), typed.GetString());
        text += L"\n";
        text += LoadResString(kSomeHiddenText);
    } else {
        text.Format(LoadResString(kResultCountText).GetString(), typed.GetString(), count - marked);
    }
    AnnounceText(text.GetString());
}

LRESULT CBuddyOrGroupSelectHandler::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM, bool& bHandled) {
    switch (uMsg) {
    case WM_MOVE:
    case WM_SIZE:
    case WM_SIZING:
    case WM_MOVING:
        if (PopupShowsForBox()) CHVWndContainer::GetInstance().HideBuddySelectResults();
        return 0;
    case WM_KEYDOWN:
        if (!PopupShowsForBox()) return 0;
        if (wParam == VK_RETURN || wParam == VK_UP || wParam == VK_DOWN) {
            if (CBuddySelectBoxSearchResultWnd* popup = CHVWndContainer::GetInstance().GetContactSearchResults())
                popup->OnKey(static_cast<UINT>(wParam));
            bHandled = true;
        } else if (wParam == VK_ESCAPE) {
            CHVWndContainer::GetInstance().HideBuddySelectResults();
            bHandled = true;
        }
        return 0;
    default: return 0;
    }
}

// ---- picking ----------------------------------------------------------------------------

WideText CBuddyOrGroupSelectHandler::NameOf(const WideText& id, bool withIdFallback, bool& known) {
    known = true;
    IHostMessenger* messenger = GetHostMessengerFromUI();
    if (IHostGroup* group = messenger ? messenger->GetGroup(id) : nullptr) {
        known = !group->GetName().IsEmpty();
        return group->GetName();
    }
    IHostBuddy* buddy = FindAnyBuddy(id);
    const WideText name = buddy ? CChatUIManager::GetBuddyDisplayName(buddy) : WideText();
    if (!name.IsEmpty()) return name;
    known = withIdFallback;
    return withIdFallback ? id : WideText();
}

bool CBuddyOrGroupSelectHandler::HasElement(const WideText& id) const {
    std::set<WideText> ids;
    box_->GetSelectedIds(ids);
    return ids.count(id) > 0;
}

void CBuddyOrGroupSelectHandler::OnItemPicked(const WideText& id, CBuddySelectBoxUI* box) {
    if (!box_ || box != box_ || !input_) return;
    input_->SetFocus();
    bool known = false;
    const WideText name = NameOf(id, true, known);
    if (!known || HasElement(id)) return;
    const bool added = box_->IsMultiElements() ? box_->AddLayoutElement(id, name, callback_, manager_)
                                               : AddSingleElement(id);
    if (added) box_->SetText(L"");
}

void CBuddyOrGroupSelectHandler::OnItemChecked(CBuddySelectBoxSearchWndItem* item, bool add, CBuddySelectBoxUI* box) {
    if (!item || !box_ || box != box_ || !input_) return;
    const WideText id = item->GetKey();
    input_->SetFocus();
    bool known = false;
    const WideText name = NameOf(id, false, known);
    if (!known) return;
    if (!add) box_->RemoveElementById(id);
    else if (!HasElement(id) && box_->AddLayoutElement(id, name, callback_, manager_)) box_->SetText(L"");
}

bool CBuddyOrGroupSelectHandler::AddSingleElement(const WideText& id) {
    auto* single = new SingleElement(manager_, callback_);
    single->SetOwner(box_);
    single->SetId(id);
    if (!box_->Add(single)) {
        delete single;
        return false;
    }
    if (CBuddySelectBoxSearchWndItem* row = single->GetRow()) {
        row->SetKey(id);
        row->SetMode(static_cast<BuddySearchItemMode>(mode));
        row->UpdateContent();
        row->SetIconImage(kDropDownIcon);
    }
    return true;
}
