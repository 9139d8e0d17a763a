#include "chat/conversation/info/CChatMsgInfoSharedImageWall.h"

#include <new>

namespace {

const UINT_PTR kWallLayout = 420;
// How far past a thumbnail the list scrolls when the arrows reach it, and
// when the wall takes the focus (logical pixels).
const int kArrowScrollMargin = 60;
const int kFocusScrollMargin = 35;

int RowsOf(int count) { return (count + CChatMsgInfoSharedImageWall::kColumns - 1) / CChatMsgInfoSharedImageWall::kColumns; }

}  // namespace

CChatMsgInfoSharedImageWall::CChatMsgInfoSharedImageWall(DuiLib::IDialogBuilderCallback* callback,
                                                         DuiLib::CPaintManagerUI* manager)
    : CChatMsgInfoItemBase(manager, callback) {
    DuiLib::CDialogBuilder builder;
    builder.Create(kWallLayout, L"xml", callback, manager, this);
    images_ = dynamic_cast<DuiLib::CContainerUI*>(FindNamedControl(this, L"layout_images_wall"));
    SetFixedHeight(EstimateSize({0, 0}, false).cy);
}

void CChatMsgInfoSharedImageWall::DoInit() {
    CChatMsgInfoItemBase::DoInit();
    if (!images_) images_ = dynamic_cast<DuiLib::CContainerUI*>(FindNamedControl(this, L"layout_images_wall"));
}

SIZE CChatMsgInfoSharedImageWall::EstimateSize(SIZE available, bool scaled) {
    if (!images_) return scaled ? available : SIZE{Unscale(available.cx), Unscale(available.cy)};
    // The tiles wrap: the height is what their rows take, in logical pixels.
    auto* tiles = static_cast<DuiLib::CTileLayoutUI*>(images_->GetInterface(L"TileLayout"));
    const int rows = RowsOf(GetImageCount());
    const int itemHeight = tiles ? tiles->GetItemSize(false).cy : CChatMsgInfoSharedImageItem::kDefaultHeight;
    int height = rows * itemHeight + (rows > 0 ? (rows - 1) * images_->GetChildPadding(false) : 0);
    for (DuiLib::CControlUI* c = images_; c && c != this; c = c->GetParent()) {
        auto* box = static_cast<DuiLib::CContainerUI*>(c->GetInterface(L"Container"));
        if (!box) continue;
        const RECT inset = box->GetInset(false);
        height += inset.top + inset.bottom;
    }
    return {scaled ? available.cx : Unscale(available.cx), scaled ? Scale(height) : height};
}

bool CChatMsgInfoSharedImageWall::AddImageItem(CChatMsgInfoSharedImageItem* item, int index) {
    if (!item) return false;
    bool added = false;
    if (images_) added = index < 0 || index >= images_->GetCount() ? images_->Add(item) : images_->AddAt(item, index);
    if (!added) return false;
    SetFixedHeight(EstimateSize({0, 0}, false).cy);
    return true;
}

CChatMsgInfoSharedImageItem* CChatMsgInfoSharedImageWall::FindImageItem(const Text& fileId, const Text& otherId) const {
    for (int i = 0; i < GetImageCount(); ++i) {
        CChatMsgInfoSharedImageItem* item = GetImageItemAt(i);
        if (!item) continue;
        if (!fileId.IsEmpty() && item->GetFileId().CompareNoCase(fileId) == 0) return item;
        if (!otherId.IsEmpty() && item->ContainsText(otherId)) return item;
    }
    return nullptr;
}

int CChatMsgInfoSharedImageWall::GetImageCount() const { return images_ ? images_->GetCount() : 0; }

CChatMsgInfoSharedImageItem* CChatMsgInfoSharedImageWall::GetImageItemAt(int index) const {
    if (!images_ || index < 0 || index >= images_->GetCount()) return nullptr;
    return dynamic_cast<CChatMsgInfoSharedImageItem*>(images_->GetItemAt(index));
}

void CChatMsgInfoSharedImageWall::SetImagesAttribute(LPCTSTR name, LPCTSTR value) {
    if (images_) images_->SetAttribute(name, value);
}

// Keyboard.

void CChatMsgInfoSharedImageWall::DoEvent(DuiLib::TEventUI& event) {
    if (event.Type == DuiLib::UIEVENT_KEYDOWN) {
        const UINT key = static_cast<UINT>(event.chKey);
        // Left from the first thumbnail is the panel's: its key filter
        // takes the focus to the section's header.
        const bool leftFromFirst = key == VK_LEFT && selectedIndex_ <= 0;
        if (!leftFromFirst && MoveSelection(key)) return;
    }
    CChatMsgInfoItemBase::DoEvent(event);
}

bool CChatMsgInfoSharedImageWall::MoveSelection(UINT key) {
    if (key != VK_LEFT && key != VK_UP && key != VK_RIGHT && key != VK_DOWN) return false;
    const int from = selectedIndex_;
    const int count = GetImageCount();
    int to = from;
    int scroll = 0;  // -1 up, 1 down
    int leave = 0;   // -1 up, 1 down
    switch (key) {
    case VK_LEFT:
        if (from - 1 >= 0) {
            to = from - 1;
            if (to % 2 != 0) scroll = -1;
        }
        break;
    case VK_UP:
        if (from - 2 < 0) leave = -1;
        else to = from - 2, scroll = -1;
        break;
    case VK_RIGHT:
        if (from + 1 <= count - 1) {
            to = from + 1;
            if (to % 2 == 0) scroll = 1;
        }
        break;
    default:
        if (from + 2 > count - 1) leave = 1;
        else to = from + 2, scroll = 1;
        break;
    }
    if (CChatMsgInfoSharedImageItem* left = GetImageItemAt(from)) left->ShowActions(false);
    if (leave != 0) {
        DuiLib::CContainerUI* rows = GetParent() ? static_cast<DuiLib::CContainerUI*>(GetParent()->GetInterface(L"Container"))
                                                 : nullptr;
        const int mine = rows ? rows->GetItemIndex(this) : -1;
        auto rowAt = [rows](int i) {
            return rows ? dynamic_cast<CChatMsgInfoItemBase*>(rows->GetItemAt(i)) : nullptr;
        };
        if (leave < 0) {
            if (CChatMsgInfoItemBase* before = mine > 0 ? rowAt(mine - 1) : nullptr) before->FocusItem(false);
        } else if (CChatMsgInfoItemBase* next = mine >= 0 ? rowAt(mine + 1) : nullptr) {
            if (next->GetItemKind() == kInfoRowViewAll) {
                next->FocusItem(true);
            } else if (CChatMsgInfoItemBase* after = rowAt(mine + 2)) {
                if (after->GetItemKind() == kInfoRowHeader) after->FocusItem(true);
            }
        }
        return true;
    }
    selectedIndex_ = to;
    FocusImage(to);
    if (scroll != 0) ScrollImageIntoView(to, scroll, kArrowScrollMargin);
    return true;
}

void CChatMsgInfoSharedImageWall::FocusImage(int index) {
    CChatMsgInfoSharedImageItem* item = GetImageItemAt(index);
    if (!item) return;
    item->SetFocus();
    item->ShowActions(true);
}

DuiLib::CControlUI* CChatMsgInfoSharedImageWall::ScrollingList() const {
    for (DuiLib::CControlUI* c = GetParent(); c; c = c->GetParent())
        if (c->GetInterface(L"ListBody")) return c;
    return nullptr;
}

void CChatMsgInfoSharedImageWall::ScrollImageIntoView(int index, int direction, int margin) {
    CChatMsgInfoSharedImageItem* item = GetImageItemAt(index);
    DuiLib::CControlUI* list = ScrollingList();
    auto* body = list ? static_cast<DuiLib::CListBodyUI*>(list->GetInterface(L"ListBody")) : nullptr;
    if (!item || !body) return;
    const RECT at = item->GetPos();
    const RECT view = body->GetPos();
    if (direction > 0 && view.bottom - at.top < at.bottom - at.top)
        body->ScrollBy(Scale(margin) + at.bottom - view.bottom);
    else if (direction < 0 && at.top < view.top)
        body->ScrollBy(at.top - Scale(margin) - view.top);
}

void CChatMsgInfoSharedImageWall::FocusItem(bool movingDown) {
    const int count = GetImageCount();
    if (count == 0) return;
    selectedIndex_ = movingDown ? 0 : count - 1;
    FocusImage(selectedIndex_);
    CChatMsgInfoSharedImageItem* item = GetImageItemAt(selectedIndex_);
    DuiLib::CControlUI* list = ScrollingList();
    auto* body = list ? static_cast<DuiLib::CListBodyUI*>(list->GetInterface(L"ListBody")) : nullptr;
    if (!item || !body) return;
    const RECT at = item->GetPos();
    const RECT view = body->GetPos();
    if (at.bottom > view.bottom)
        body->ScrollBy(at.bottom - view.bottom);
    else if (at.top < view.top)
        body->ScrollBy(at.top - Scale(kFocusScrollMargin) - view.top);
}

bool CChatMsgInfoSharedImageWall::IsImageFocused() const {
    CChatMsgInfoSharedImageItem* item = GetImageItemAt(selectedIndex_);
    return item && (item->IsFocused() || item->IsActionFocused());
}
