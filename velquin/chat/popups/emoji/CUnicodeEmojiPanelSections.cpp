// The Unicode emoji panel's sections: building them from the emoji set, the
// recent emoji, the search, the skin tone, picking and picture loading.
#include "CRichEditUI.h"
#include "chat/popups/CEmojiSelectWnd.h"
#include "chat/popups/emoji/CUnicodeEmojiCategoryContainerUI.h"
#include "chat/popups/emoji/CUnicodeEmojiCategoryTitleUI.h"
#include "chat/popups/emoji/CUnicodeEmojiItemUI.h"
#include "chat/popups/emoji/CUnicodeEmojiPanelUI.h"
#include "chat/services/CEmojiHelper.h"
#include "chat/services/CEmojiItem.h"
#include "list/CListUIEx.h"
#include "strings/ResourceStrings.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {

IEmojiItem* FindRecentEmoji(CEmojiHelper& helper, const WideText& shortName) {
    const auto& byName = helper.GetUnicodeSet().emojiByShortName;
    const auto found = byName.find(shortName);
    return found == byName.end() ? nullptr : found->second;
}

bool IsExcluded(CEmojiHelper& helper, IEmojiItem* emoji) {
    return helper.GetExcludedCodes().count(emoji->GetBaseCode()) != 0;
}

}  // namespace

CUnicodeEmojiItemUI* CUnicodeEmojiPanelUI::NewCell(IEmojiItem* emoji) {
    auto* cell = new (std::nothrow) CUnicodeEmojiItemUI(this, callback_, GetManager());
    if (!cell) return nullptr;
    cell->SetEmoji(emoji);
    ApplySkinTone(cell);
    return cell;
}

CUnicodeEmojiCategoryTitleUI* CUnicodeEmojiPanelUI::AddSection(const WideText& label, const WideText& text,
                                                               CUnicodeEmojiCategoryContainerUI*& container) {
    container = nullptr;
    auto* title = new (std::nothrow) CUnicodeEmojiCategoryTitleUI(this, callback_, GetManager());
    if (!title) return nullptr;
    title->SetTitle(text);
    title->SetUserData(label.GetString());
    mainList_->Add(title);
    mainList_->AddDockItem(title);
    container = new (std::nothrow) CUnicodeEmojiCategoryContainerUI();
    if (container) mainList_->Add(container);
    return title;
}

void CUnicodeEmojiPanelUI::BuildCategories() {
    CEmojiHelper* helper = GetEmojiHelper();
    if (!helper || !mainList_) return;
    mainList_->RemoveAll();
    searchIndex_.clear();
    recentTitle_ = nullptr;
    recentContainer_ = nullptr;
    cursorCategory_ = cursorItem_ = 0;
    const EmojiSetMaps& set = helper->GetUnicodeSet();
    if (set.emojiByText.empty() || set.categoryOrder.empty() || set.emojiByShortName.empty()) return;
    recentTitle_ = AddSection(CategoryLabel(0), LoadResString(CategoryStringId(CategoryLabel(0))), recentContainer_);
    FillRecent();
    for (const auto& entry : set.categoryOrder) {
        const EmojiCategory* category = entry.second;
        if (!category) continue;
        const int text = CategoryStringId(category->label);
        CUnicodeEmojiCategoryContainerUI* container = nullptr;
        AddSection(category->label, text ? LoadResString(text) : WideText(), container);
        if (!container) continue;
        for (const auto& emojiEntry : category->emojiByOrder) {
            const auto found = set.emojiByText.find(emojiEntry.second);
            if (found == set.emojiByText.end()) continue;
            IEmojiItem* emoji = found->second;
            if (!emoji || !emoji->GetSkinTone().IsEmpty() || emoji->HasGenders() || IsExcluded(*helper, emoji)) continue;
            CUnicodeEmojiItemUI* cell = NewCell(emoji);
            if (!cell) continue;
            container->Add(cell);
            if (emoji->GetType() == CEmojiItem::kUnicode)
                searchIndex_.push_back(SearchEntry{cell, std::wstring(emoji->GetShortName().GetString())});
        }
    }
    ArmLoadTimer();
}

void CUnicodeEmojiPanelUI::FillRecent() {
    CEmojiHelper* helper = GetEmojiHelper();
    if (!helper || !recentContainer_) return;
    for (const WideText& name : helper->GetRecentEmoji()) {
        IEmojiItem* emoji = FindRecentEmoji(*helper, name);
        if (!emoji || IsExcluded(*helper, emoji)) continue;
        if (recentContainer_->GetCount() >= kMaxRecent) break;
        if (CUnicodeEmojiItemUI* cell = NewCell(emoji)) recentContainer_->Add(cell);
    }
    const bool any = recentContainer_->GetCount() > 0;
    if (recentTitle_) recentTitle_->SetVisible(any);
    recentContainer_->SetVisible(any);
}

void CUnicodeEmojiPanelUI::OnRecentEmojiChanged(const WideText& shortName, bool existed) {
    CEmojiHelper* helper = GetEmojiHelper();
    if (!helper || !recentTitle_ || !recentContainer_) return;
    IEmojiItem* emoji = FindRecentEmoji(*helper, shortName);
    if (!emoji) return;
    CUnicodeEmojiItemUI* moved = nullptr;
    if (existed) {
        for (int i = 0; i < recentContainer_->GetCount(); ++i) {
            auto* cell = static_cast<CUnicodeEmojiItemUI*>(recentContainer_->GetItemAt(i));
            if (cell->GetEmoji() == emoji) {
                moved = cell;
                break;
            }
        }
    }
    if (moved) {
        recentContainer_->SetItemIndex(moved, 0);
    } else if (CUnicodeEmojiItemUI* cell = NewCell(emoji)) {
        recentContainer_->AddAt(cell, 0);
    }
    while (recentContainer_->GetCount() > kMaxRecent) recentContainer_->RemoveAt(recentContainer_->GetCount() - 1);
    recentTitle_->SetVisible(true);
    recentContainer_->SetVisible(true);
    cursorCategory_ = cursorItem_ = 0;
    ArmLoadTimer();
}

// ---- search ---------------------------------------------------------------------------------

void CUnicodeEmojiPanelUI::SearchEmoji(const WideText& text) {
    if (!mainList_ || !searchList_ || !searchResults_) return;
    if (text.IsEmpty()) {
        searchResults_->RemoveAll();
        mainList_->SetVisible(true);
        searchList_->SetVisible(false);
        if (!resetting_) FocusSearch();
        if (searchCancel_) searchCancel_->SetVisible(false);
        cursorCategory_ = cursorItem_ = 0;
        return;
    }
    // The cells of the last result are bound again before new ones are made:
    // each keystroke changes a few of them. The panel is invalidated whole
    // first: the pictures the cells load then ask the window for nothing more.
    Invalidate();
    int used = 0;
    const std::wstring wanted(text.GetString());
    for (const SearchEntry& entry : searchIndex_) {
        if (entry.shortName.find(wanted) == std::wstring::npos) continue;
        CUnicodeEmojiItemUI* result = nullptr;
        if (used < searchResults_->GetCount()) {
            result = static_cast<CUnicodeEmojiItemUI*>(searchResults_->GetItemAt(used));
        } else if ((result = new (std::nothrow) CUnicodeEmojiItemUI(this, callback_, GetManager()))) {
            searchResults_->Add(result);
        }
        if (!result) continue;
        result->SetEmoji(entry.cell->GetEmoji());
        result->SetTonedEmoji(entry.cell->GetTonedEmoji());
        ++used;
    }
    while (searchResults_->GetCount() > used) searchResults_->RemoveAt(searchResults_->GetCount() - 1);
    if (searchResults_->GetCount() > 0) {
        mainList_->SetVisible(false);
        searchList_->SetVisible(true);
        cursorCategory_ = 1;
        cursorItem_ = 0;
    }
    if (searchCancel_) searchCancel_->SetVisible(true);
}

void CUnicodeEmojiPanelUI::Reset() {
    if (searchEdit_ && !WideText(searchEdit_->GetText().GetData()).IsEmpty()) searchEdit_->SetText(L"");
    // The picker is closing: the emptied search takes no focus, or the
    // keyboard would follow into a window nobody sees.
    resetting_ = true;
    SearchEmoji(WideText());
    resetting_ = false;
    if (mainList_) mainList_->SetScrollPos(SIZE{0, 0});
}

void CUnicodeEmojiPanelUI::ResetCursor() {
    if (CUnicodeEmojiItemUI* cell = GetCurrentCell()) cell->SetHighlighted(false);
    cursorCategory_ = cursorItem_ = 0;
}

// ---- skin tone -------------------------------------------------------------------------------

void CUnicodeEmojiPanelUI::ApplySkinTone(CUnicodeEmojiItemUI* cell) {
    CEmojiHelper* helper = GetEmojiHelper();
    if (!cell || !helper) return;
    if (helper->GetSkinTone().IsEmpty()) {
        cell->SetTonedEmoji(nullptr);
        return;
    }
    cell->SetTonedEmoji(helper->ApplySkinTone(cell->GetEmoji()));
}

void CUnicodeEmojiPanelUI::ApplySkinToContainer(DuiLib::CContainerUI* container) {
    if (!container) return;
    for (int i = 0; i < container->GetCount(); ++i) {
        if (auto* cell = dynamic_cast<CUnicodeEmojiItemUI*>(container->GetItemAt(i))) ApplySkinTone(cell);
    }
}

void CUnicodeEmojiPanelUI::ApplySkinToneToAll() {
    for (CListUIEx* list : {mainList_, searchList_}) {
        if (!list) continue;
        for (int i = 1; i < list->GetCount(); i += 2) ApplySkinToContainer(dynamic_cast<DuiLib::CContainerUI*>(list->GetItemAt(i)));
    }
    UpdateSkinToneButton();
    ArmLoadTimer();
}

// ---- picking and pictures ------------------------------------------------------------------

void CUnicodeEmojiPanelUI::PickItem(CUnicodeEmojiItemUI* cell) {
    if (!cell || !cell->GetEmoji()) return;
    IEmojiItem* emoji = cell->GetEmoji();
    // The sink may close the picker and so reset this panel: keep what the
    // recent list needs first.
    const bool downloadable = emoji->GetType() == 8;
    const WideText shortName = emoji->GetShortName();
    if (picker_ && picker_->GetSink()) picker_->GetSink()->OnEmojiSelected(cell->GetShownEmoji());
    CEmojiHelper* helper = GetEmojiHelper();
    if (downloadable && helper) helper->AddRecentEmoji(shortName);
}

void CUnicodeEmojiPanelUI::ArmLoadTimer() {
    if (!loadTimer_) loadTimer_ = Cmm::SetThreadTimer(kLoadTimerMs, this);
}

bool CUnicodeEmojiPanelUI::LoadPendingImages() {
    if (!mainList_) return false;
    int loaded = 0;
    for (int i = 1; i < mainList_->GetCount(); i += 2) {
        auto* container = dynamic_cast<DuiLib::CContainerUI*>(mainList_->GetItemAt(i));
        if (!container) continue;
        for (int j = 0; j < container->GetCount(); ++j) {
            auto* cell = static_cast<CUnicodeEmojiItemUI*>(container->GetItemAt(j));
            if (cell->IsPictureLoaded()) continue;
            if (loaded == kLoadsPerTick) return true;
            cell->LoadPicture();
            ++loaded;
        }
    }
    return false;
}

void CUnicodeEmojiPanelUI::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (timerId == loadTimer_) {
        if (!LoadPendingImages()) {
            Cmm::KillThreadTimer(loadTimer_);
            loadTimer_ = 0;
        }
    } else if (timerId == refocusTimer_) {
        Cmm::KillThreadTimer(refocusTimer_);
        refocusTimer_ = 0;
        FocusSearch();
    }
}

RECT CUnicodeEmojiPanelUI::GetVisibleRect() const {
    RECT visible = GetPos();
    if (mainList_ && mainList_->IsVisible()) visible = mainList_->GetPos();
    else if (searchList_ && searchList_->IsVisible()) visible = searchList_->GetPos();
    return visible;
}

void CUnicodeEmojiPanelUI::OnCellHovered(CUnicodeEmojiItemUI* cell) {
    CListUIEx* list = VisibleList();
    if (!cell || !list) return;
    for (int i = 1; i < list->GetCount(); i += 2) {
        auto* container = dynamic_cast<DuiLib::CContainerUI*>(list->GetItemAt(i));
        const int index = container ? container->GetItemIndex(cell) : -1;
        if (index < 0) continue;
        CUnicodeEmojiItemUI* previous = GetCurrentCell();
        if (previous && previous != cell) previous->SetHighlighted(false);
        cursorCategory_ = i;
        cursorItem_ = index;
        return;
    }
}
