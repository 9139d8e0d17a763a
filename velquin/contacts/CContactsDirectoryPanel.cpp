#include "contacts/CContactsDirectoryPanel.h"

#include <new>

#include "contacts/ContactsRowLook.h"
#include "contacts/CContactsBuddyItem.h"
#include "contacts/CContactsCategoryItem.h"
#include "contacts/CContactsDirectoryDataSource.h"
#include "contacts/CContactsDirectoryEventHandler.h"
#include "contacts/CContactsHintItem.h"
#include "contacts/CGroupsCategoryItem.h"
#include "contacts/ContactsDirectorySupport.h"
#include "host/IHostChat.h"
#include "list/CCustomizeHoverListUI.h"
#include "managers/IPTUIContactsManager.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "controls/AccessibilityNames.h"

namespace {

constexpr int32_t kDirectoryViewId = 10829;
constexpr int kDirectoryLayout = 361;
constexpr int kNoContactsText = 20110;
constexpr int kAddContactsTipText = 20111;
constexpr UINT kShiftF10 = VK_F10;

// Screen-reader states of a category row.
constexpr DWORD kAccInvisible = 0x8000;
constexpr DWORD kAccUnavailable = 0x1;
constexpr DWORD kAccSelectedFocused = 0x300006;
constexpr DWORD kAccExpanded = 0x200;
constexpr DWORD kAccCollapsed = 0x400;

DuiLib::CControlUI* CALLBACK FindDirectoryPanelControl(DuiLib::CControlUI* control, LPVOID name) {
    return control->GetName() == static_cast<LPCTSTR>(name) ? control : nullptr;
}

bool SameTextNoCase(const Cmm::CStringT<wchar_t>& a, const Cmm::CStringT<wchar_t>& b) {
    return a.CompareNoCase(b) == 0;
}

}  // namespace

CContactsDirectoryPanel::CContactsDirectoryPanel(DuiLib::CPaintManagerUI* manager,
                                                 DuiLib::IDialogBuilderCallback* callback)
    : CPTUIViewBase(kDirectoryViewId), paintManager(manager) {
    DuiLib::CDialogBuilder builder;
    builder.Create(kDirectoryLayout, L"xml", callback, manager, this);
    if (paintManager) notifier = paintManager->AddNotifier(this);
}

CContactsDirectoryPanel::~CContactsDirectoryPanel() {
    if (paintManager && notifier) paintManager->RemoveNotifier(this);
    UnhookList();
    // Pooled rows never destroy themselves: they leave the list and go here;
    // the list deletes the others itself.
    for (int i = list ? list->GetCount() - 1 : -1; i >= 0; --i) {
        CContactsItemBase* row = GetRowAt(i);
        if (!row || (!dynamic_cast<CContactsBuddyItem*>(row) && !dynamic_cast<CContactsCategoryItem*>(row))) continue;
        list->RemoveAt(i, true);
        delete row;
    }
    for (CContactsBuddyItem* row : buddyPool) delete row;
    for (CContactsCategoryItem* row : categoryPool) delete row;
    buddyPool.clear();
    categoryPool.clear();
    NotifyDestroy();
}

void CContactsDirectoryPanel::DoInit() {
    CContainerUI::DoInit();
    InitList();
    NotifyInit();
}

void CContactsDirectoryPanel::InitList() {
    handler = dynamic_cast<CContactsDirectoryEventHandler*>(GetEventHandler());
    source = dynamic_cast<CContactsDirectoryDataSource*>(GetDataSource());
    UnhookList();
    list = dynamic_cast<CCustomizeHoverListUI*>(
        FindControl(&FindDirectoryPanelControl, const_cast<wchar_t*>(L"list_directory"), UIFIND_ALL | UIFIND_ME_FIRST));
    if (list) {
        list->OnNotify += DuiLib::MakeDelegate(this, &CContactsDirectoryPanel::OnListNotify);
        if (DuiLib::CScrollBarUI* bar = list->GetVerticalScrollBar()) {
            bar->OnNotify += DuiLib::MakeDelegate(this, &CContactsDirectoryPanel::OnListNotify);
        }
        if (DuiLib::CContainerUI* body = list->GetList()) body->SetAutoDestroy(true);
        list->OnEvent += DuiLib::MakeDelegate(this, &CContactsDirectoryPanel::OnListEvent);
        SetAccDisplayName(list, LoadResString(contactsdir::kContactsTitleText));
    }
    auto find = [this](const wchar_t* name) {
        return FindControl(&FindDirectoryPanelControl, const_cast<wchar_t*>(name), UIFIND_ALL | UIFIND_ME_FIRST);
    };
    directoryTabs = dynamic_cast<DuiLib::CTabLayoutUI*>(find(L"tab_directory"));
    noContactsLabel = dynamic_cast<DuiLib::CLabelUI*>(find(L"lb_no_contacts"));
    addContactsTip = dynamic_cast<DuiLib::CLabelUI*>(find(L"lb_add_contacts_tip"));
    if (noContactsLabel) noContactsLabel->SetText(LoadResString(kNoContactsText));
    if (addContactsTip) addContactsTip->SetText(LoadResString(kAddContactsTipText));
}

void CContactsDirectoryPanel::UnhookList() {
    if (!list) return;
    list->OnNotify -= DuiLib::MakeDelegate(this, &CContactsDirectoryPanel::OnListNotify);
    if (DuiLib::CScrollBarUI* bar = list->GetVerticalScrollBar()) {
        bar->OnNotify -= DuiLib::MakeDelegate(this, &CContactsDirectoryPanel::OnListNotify);
    }
    list->OnEvent -= DuiLib::MakeDelegate(this, &CContactsDirectoryPanel::OnListEvent);
}

void CContactsDirectoryPanel::ShowListPage() {
    if (directoryTabs) directoryTabs->SelectItem(0);
}

// ---- building ----

void CContactsDirectoryPanel::ClearList() {
    if (!list) return;
    // Pooled rows are only detached by the list (they never destroy
    // themselves); the others go with it.
    for (int i = 0; i < list->GetCount(); ++i) PoolRow(GetRowAt(i));
    list->RemoveAll();
}

bool CContactsDirectoryPanel::PoolRow(CContactsItemBase* row) {
    if (!row) return false;
    row->Reset();
    if (auto* buddy = dynamic_cast<CContactsBuddyItem*>(row)) {
        buddyPool.push_back(buddy);
        return true;
    }
    if (auto* category = dynamic_cast<CContactsCategoryItem*>(row)) {
        categoryPool.push_back(category);
        return true;
    }
    return false;
}

CContactsCategoryItem* CContactsDirectoryPanel::TakeCategoryItem() {
    if (!categoryPool.empty()) {
        CContactsCategoryItem* row = categoryPool.front();
        categoryPool.pop_front();
        row->SetInternVisible(true);
        return row;
    }
    return new (std::nothrow) CContactsCategoryItem(paintManager, handler);
}

CContactsBuddyItem* CContactsDirectoryPanel::TakeBuddyItem() {
    if (!buddyPool.empty()) {
        CContactsBuddyItem* row = buddyPool.front();
        buddyPool.pop_front();
        row->SetInternVisible(true);
        return row;
    }
    return new (std::nothrow) CContactsBuddyItem(paintManager, handler, source);
}

CContactsCategoryItem* CContactsDirectoryPanel::AddCategoryItem(int categoryKind, IHostBuddyGroup* group) {
    if (!list) return nullptr;
    CContactsCategoryItem* row = TakeCategoryItem();
    if (!row) return nullptr;
    row->SetCategoryKind(categoryKind);
    Text groupId;
    if (group) group->GetGroupId(groupId);
    row->SetId(groupId);
    list->Add(row);
    return row;
}

CContactsBuddyItem* CContactsDirectoryPanel::AddBuddyItem(int index) {
    if (!list) return nullptr;
    CContactsBuddyItem* row = TakeBuddyItem();
    if (!row) return nullptr;
    if (index < 0 || index >= list->GetCount()) list->Add(row);
    else list->AddAt(row, index);
    return row;
}

CContactsHintItem* CContactsDirectoryPanel::AddHintItem(const Text& text, int index, bool link) {
    if (!list) return nullptr;
    auto* row = new (std::nothrow) CContactsHintItem(paintManager, handler);
    if (!row) return nullptr;
    if (index < 0 || index >= list->GetCount()) list->Add(row);
    else list->AddAt(row, index);
    row->SetHint(text, link);
    row->SetEnabled(link);
    return row;
}

CGroupsCategoryItem* CContactsDirectoryPanel::AddGroupsCategoryItem(const Text& title) {
    if (!list) return nullptr;
    auto* row = new (std::nothrow) CGroupsCategoryItem(paintManager);
    if (!row) return nullptr;
    list->Add(row);
    row->SetText(title);
    row->SetEnabled(false);
    return row;
}

void CContactsDirectoryPanel::RemoveItemAt(int index) {
    CContactsItemBase* row = GetRowAt(index);
    if (!row) return;
    // A pooled row must leave the list before it can be reset and reused:
    // the list detaches it and destroys only the others.
    const bool pooled = dynamic_cast<CContactsBuddyItem*>(row) || dynamic_cast<CContactsCategoryItem*>(row);
    if (pooled) row->Reset();
    list->RemoveAt(index);
    if (auto* buddy = dynamic_cast<CContactsBuddyItem*>(row)) buddyPool.push_back(buddy);
    else if (auto* category = dynamic_cast<CContactsCategoryItem*>(row)) categoryPool.push_back(category);
}

// ---- looks ----

CContactsBuddyItem* CContactsDirectoryPanel::BuddyAt(int index) const {
    return dynamic_cast<CContactsBuddyItem*>(GetRowAt(index));
}

CContactsCategoryItem* CContactsDirectoryPanel::CategoryAt(int index) const {
    return dynamic_cast<CContactsCategoryItem*>(GetRowAt(index));
}

void CContactsDirectoryPanel::SetItemSelectedLook(int index) {
    if (CContactsItemBase* row = GetRowAt(index)) row->SetSelectedLook(true);
}

void CContactsDirectoryPanel::SetItemHoverLook(int index, bool on) {
    if (CContactsItemBase* row = GetRowAt(index)) row->SetHoverLook(on);
}

void CContactsDirectoryPanel::SetBuddyChatButton(int index, bool visible, bool enabled) {
    if (CContactsBuddyItem* row = BuddyAt(index)) row->SetChatButton(visible, enabled);
}

void CContactsDirectoryPanel::SetBuddyMeetButton(int index, bool visible, bool enabled) {
    CContactsBuddyItem* row = BuddyAt(index);
    if (!row) return;
    const int withVideo = source ? source->GetMeetWithVideo(index) : 1;
    row->SetMeetButton(visible, enabled, withVideo != 0);
}

void CContactsDirectoryPanel::SetBuddyPhoneButton(int index, bool visible, bool enabled) {
    if (CContactsBuddyItem* row = BuddyAt(index)) row->SetPhoneButton(visible, enabled);
}

void CContactsDirectoryPanel::SetBuddySessionButton(int index, bool visible, bool enabled) {
    if (CContactsBuddyItem* row = BuddyAt(index)) row->SetSessionButton(visible, enabled);
}

void CContactsDirectoryPanel::SetBuddyMoreButton(int index, bool visible) {
    if (CContactsBuddyItem* row = BuddyAt(index)) row->SetMoreButton(visible);
}

void CContactsDirectoryPanel::SetCategoryExpanded(int index, bool expanded) {
    CContactsCategoryItem* row = CategoryAt(index);
    if (!row) return;
    row->SetExpanded(expanded);
    row->RefreshLook();
    HWND window = GetHostWindow();
    if (window) DuiLib::CAccProxy::AccNotifyEvent(EVENT_OBJECT_STATECHANGE, window, row, CHILDID_SELF);
}

bool CContactsDirectoryPanel::IsCategoryExpanded(int index) const {
    CContactsCategoryItem* row = CategoryAt(index);
    return row && row->IsExpanded();
}

// ---- reading ----

CContactsItemBase* CContactsDirectoryPanel::GetRowAt(int index) const {
    if (!list || index < 0 || index >= list->GetCount()) return nullptr;
    return dynamic_cast<CContactsItemBase*>(list->GetItemAt(index));
}

int CContactsDirectoryPanel::GetRowCount() const { return list ? list->GetCount() : 0; }

int CContactsDirectoryPanel::GetCurSel() const { return list ? list->GetCurSel() : -1; }

CContactsItemBase* CContactsDirectoryPanel::GetSelectedItem() const { return GetRowAt(GetCurSel()); }

CContactsItemBase* CContactsDirectoryPanel::GetFocusedItem() const {
    return list ? GetRowAt(list->GetHoveredIndex()) : nullptr;
}

CContactsDirectoryPanel::Text CContactsDirectoryPanel::GetItemText(int index) const {
    CContactsItemBase* row = GetRowAt(index);
    if (!row || row->GetKind() == kContactsItemHint) return Text();
    return row->GetText();
}

CContactsDirectoryPanel::Text CContactsDirectoryPanel::GetItemId(int index) const {
    CContactsItemBase* row = GetRowAt(index);
    return row ? row->GetId() : Text();
}

bool CContactsDirectoryPanel::GetBuddyIdAt(int index, Text& id) const {
    CContactsBuddyItem* row = BuddyAt(index);
    if (!row || row->GetId().IsEmpty()) return false;
    id = row->GetId();
    return true;
}

void CContactsDirectoryPanel::GetVisibleItemsRange(int& first, int& last) const {
    first = last = -1;
    if (list && list->IsVisible()) list->GetVisibleItemsRange(first, last);
}

CContactsDirectoryPanel::Text CContactsDirectoryPanel::KeyOf(CContactsItemBase* row) {
    if (!row) return Text();
    if (row->GetKind() == kContactsItemCategory) return row->GetId();
    if (auto* buddy = dynamic_cast<CContactsBuddyItem*>(row)) return buddy->GetKey();
    return Text();
}

CContactsItemBase* CContactsDirectoryPanel::FindItemById(const Text& id) const {
    for (int i = 0; i < GetRowCount(); ++i) {
        CContactsItemBase* row = GetRowAt(i);
        if (row && SameTextNoCase(row->GetId(), id)) return row;
    }
    return nullptr;
}

CContactsBuddyItem* CContactsDirectoryPanel::FindBuddyItemByKey(const Text& key) const {
    for (int i = 0; i < GetRowCount(); ++i) {
        CContactsBuddyItem* row = BuddyAt(i);
        if (row && SameTextNoCase(row->GetKey(), key)) return row;
    }
    return nullptr;
}

// ---- selection and focus ----

void CContactsDirectoryPanel::SelectItemByKey(const Text& key) {
    for (int i = 0; i < GetRowCount(); ++i) {
        const Text rowKey = KeyOf(GetRowAt(i));
        if (!rowKey.IsEmpty() && rowKey == key) {
            SelectItemAt(i);
            return;
        }
    }
}

void CContactsDirectoryPanel::SelectItemAt(int index) {
    if (list && GetRowAt(index)) list->SelectItem(index, false, false);
}

void CContactsDirectoryPanel::SelectItem(CContactsItemBase* row) {
    if (list && row) SelectItemAt(list->GetItemIndex(row));
}

void CContactsDirectoryPanel::FocusItemAt(int index) {
    CContactsItemBase* row = GetRowAt(index);
    if (!row) return;
    const int kind = row->GetKind();
    if (kind != kContactsItemBuddy && kind != kContactsItemCategory) return;
    list->OnHoverItemChanged(index);
    row->HoverItem(true);
}

void CContactsDirectoryPanel::FocusItemByKey(const Text& key) {
    for (int i = 0; i < GetRowCount(); ++i) {
        const Text rowKey = KeyOf(GetRowAt(i));
        if (!rowKey.IsEmpty() && rowKey == key) {
            FocusItemAt(i);
            return;
        }
    }
}

CContactsBuddyItem* CContactsDirectoryPanel::FindBuddyInFirstGroup(const Text& buddyId) {
    int categoryIndex = -1;
    for (int i = 0; i < GetRowCount(); ++i) {
        CContactsCategoryItem* row = CategoryAt(i);
        if (row && row->GetCategoryKind() == 0) categoryIndex = i;
    }
    CContactsCategoryItem* category = CategoryAt(categoryIndex);
    if (!category) return nullptr;
    if (!category->IsExpanded() && handler) {
        handler->OnCategoryToggle(categoryIndex, category->GetCategoryKind(), category->GetId());
    }
    // Only that section: the next category row ends it.
    for (int i = categoryIndex + 1; i < GetRowCount() && !CategoryAt(i); ++i) {
        CContactsBuddyItem* row = BuddyAt(i);
        if (row && SameTextNoCase(row->GetId(), buddyId)) return row;
    }
    return nullptr;
}

HWND CContactsDirectoryPanel::GetHostWindow() const { return paintManager ? paintManager->GetPaintWindow() : nullptr; }

// ---- keys and list events ----

void CContactsDirectoryPanel::MoveFocusTo(int index) {
    FocusItemAt(index);
    if (list && GetRowAt(index)) list->EnsureVisibleEx(index);
}

void CContactsDirectoryPanel::HandleListKey(UINT key) {
    if (!list) return;
    const int index = list->GetHoveredIndex();
    CContactsItemBase* row = GetRowAt(index);
    if (!row) return;
    if (auto* category = dynamic_cast<CContactsCategoryItem*>(row)) {
        const bool expanded = category->IsExpanded();
        const bool toggle = key == VK_RETURN || key == VK_SPACE || (key == VK_LEFT && expanded) ||
                            (key == VK_RIGHT && !expanded);
        if (toggle) {
            if (handler) handler->OnCategoryToggle(index, category->GetCategoryKind(), category->GetId());
        } else if (key == VK_RIGHT && category->GetMemberCount() > 0) {
            MoveFocusTo(index + 1);
        }
        return;
    }
    if (auto* buddy = dynamic_cast<CContactsBuddyItem*>(row)) {
        if (key != VK_LEFT) return;
        for (int i = 0; i < GetRowCount(); ++i) {
            CContactsItemBase* candidate = GetRowAt(i);
            if (!candidate || !SameTextNoCase(candidate->GetId(), buddy->GetGroupId())) continue;
            auto* owner = dynamic_cast<CContactsCategoryItem*>(candidate);
            if (owner && owner->IsExpanded()) MoveFocusTo(i);
            return;
        }
        return;
    }
    if (auto* hint = dynamic_cast<CContactsHintItem*>(row)) {
        if ((key != VK_RETURN && key != VK_SPACE) || !hint->IsLinkShown()) return;
        if (IPTUIContactsManager* contacts = GetContactsUIManager()) contacts->ConnectContacts();
    }
}

bool CContactsDirectoryPanel::OnListEvent(void* param) {
    auto* event = static_cast<DuiLib::TEventUI*>(param);
    if (!event || !list) return true;
    if (event->Type == DuiLib::UIEVENT_SYSKEY) {
        if (event->wParam == kShiftF10 && (event->wKeyState & MK_SHIFT) && list->IsFocused()) {
            const int index = list->GetCurSel();
            CContactsBuddyItem* row = BuddyAt(index);
            if (row && !row->GetId().IsEmpty() && handler) {
                handler->OnBuddyMenu(index, row->GetId(), 1, 0, row->IsSessionFolded() ? 1 : 0);
            }
        }
        return true;
    }
    if (event->Type == DuiLib::UIEVENT_KEYDOWN && list->IsFocused()) HandleListKey(DuiLib::EventKey(*event));
    return true;
}

bool CContactsDirectoryPanel::OnListNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || !list || !handler) return true;
    if (msg->sType == L"listscroll" && msg->pSender == list->GetVerticalScrollBar()) {
        handler->OnListScroll();
    } else if (msg->sType == DUI_MSGTYPE_ITEMSELECT && msg->pSender == list && list->IsLatestSelectByKeyboard()) {
        handler->OnKeyboardSelect(static_cast<int>(msg->wParam));
    }
    return true;
}

void CContactsDirectoryPanel::OnSysColorChanged() {
    CContainerUI::OnSysColorChanged();
    contactsrow::ApplyColourModeLook(list ? BuddyAt(list->GetHoveredIndex()) : nullptr,
                                     DuiLib::CHighContrastStateProvider::IsHighContrastOn());
}

// ---- screen readers ----

DWORD CContactsDirectoryPanel::CategoryAccStatus(CContactsCategoryItem* row) const {
    DWORD state = 0;
    if (!IsVisible()) state |= kAccInvisible;
    if (!IsEnabled()) state |= kAccUnavailable;
    if (row->IsSelected() || row->IsHot()) state |= kAccSelectedFocused;
    state |= row->IsExpanded() ? kAccExpanded : kAccCollapsed;
    return state;
}

void CContactsDirectoryPanel::Notify(DuiLib::TNotifyUI& msg) {
    if (msg.sType != L"query_acc_status") return;
    auto* row = dynamic_cast<CContactsCategoryItem*>(msg.pSender);
    if (!row || !list || list->GetItemIndex(row) < 0) return;
    *reinterpret_cast<int*>(msg.wParam) = 1;
    *reinterpret_cast<DWORD*>(msg.lParam) = CategoryAccStatus(row);
}
