#include "contacts/CContactsMemberItem.h"

#include "contacts/ContactsRowLayout.h"
#include <algorithm>
#include <new>

#include "chat/services/CChatSessionService.h"
#include "contacts/BuddyActionStates.h"
#include "contacts/CContactDetailDataSource.h"
#include "contacts/CContactDetailEventHandler.h"
#include "controls/AccessibilityNames.h"
#include "controls/ButtonImages.h"
#include "controls/CNewAvatarUI.h"
#include "controls/ControlUtils.h"
#include "strings/ResourceStrings.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

SharedMemberButtons* g_shared = nullptr;

// The images of the selected and the unselected row.
constexpr wchar_t kMemberSelectedBk[] = L"res='BTN_BLUE_24.SVG' restype='QPIMGRES' corner='8,8,8,8' ";
constexpr wchar_t kMemberHoverBk[] = L"res='LIST_ITEM_HOVER.SVG' restype='QPIMGRES' corner='8,8,8,8'";
constexpr wchar_t kExternal[] = L"res='external_indicator.svg' restype='QPIMGRES' corner='3,3,3,3' ";
constexpr wchar_t kExternalSelected[] = L"res='external_indicator_hover.svg' restype='QPIMGRES' corner='3,3,3,3' ";


}  // namespace

// ---- the shared set ---------------------------------------------------------------------

SharedMemberButtons* SharedMemberButtons::Get() { return g_shared; }

SharedMemberButtons* SharedMemberButtons::Create() { return CreateSharedMemberButtons(); }

void SharedMemberButtons::Destroy() { DestroySharedMemberButtons(); }

bool SharedMemberButtons::IsComplete() const {
    if (!spacer) return false;
    for (auto* button : buttons)
        if (!button) return false;
    return true;
}

bool SharedMemberButtons::Holds(const DuiLib::CControlUI* control) const {
    if (!control) return false;
    if (control == spacer) return true;
    for (auto* button : buttons)
        if (button == control) return true;
    return false;
}

void ConfigureSharedMemberButton(DuiLib::CButtonUI* button, int kind, int tooltip, int accName) {
    if (!button) return;
    button->SetFixedWidth(24);
    button->SetFixedHeight(24);
    button->SetAttribute(L"padding", L"0,0,4,0");
    button->SetAttribute(L"cursor", L"hand");
    button->SetToolTip(LoadResString(tooltip).GetString());
    SetAccDisplayName(button, LoadResString(accName));
    SetContactActionButtonImages(false, button, kind, true);
}

SharedMemberButtons* CreateSharedMemberButtons() {
    if (g_shared) return g_shared;
    auto* set = new (std::nothrow) SharedMemberButtons();
    if (!set) return nullptr;
    set->spacer = new (std::nothrow) CNoDestroyControlUI();
    if (set->spacer) {
        set->spacer->SetAttribute(L"highcontrast_narrowseparate", L"false");
        set->spacer->SetMouseEnabled(false);
    }
    const struct {
        int kind, tooltip, accName;
    } table[SharedMemberButtons::kCount] = {{0, 20101, 15272}, {2, 6165, 15312}, {3, 10760, 20103}, {4, 6010, 15271}};
    for (int i = 0; i < SharedMemberButtons::kCount; ++i) {
        set->buttons[i] = new (std::nothrow) CNoDestroyButtonUI();
        ConfigureSharedMemberButton(set->buttons[i], table[i].kind, table[i].tooltip, table[i].accName);
    }
    if (set->buttons[SharedMemberButtons::kMore]) SetAccDropDownButton(set->buttons[SharedMemberButtons::kMore]);
    g_shared = set;
    return set;
}

void DestroySharedMemberButtons() {
    SharedMemberButtons* set = g_shared;
    if (!set) return;
    if (set->holder) set->holder->DetachSharedButtons();
    g_shared = nullptr;
    delete set->spacer;
    for (auto* button : set->buttons) delete button;
    delete set;
}

void SetSharedMemberButtonImages(bool selected, bool withVideo) {
    SharedMemberButtons* set = g_shared;
    if (!set) return;
    const int kinds[SharedMemberButtons::kCount] = {0, 2, 3, 4};
    for (int i = 0; i < SharedMemberButtons::kCount; ++i)
        SetContactActionButtonImages(selected, set->buttons[i], kinds[i], withVideo);
}

// ---- the row ----------------------------------------------------------------------------

CContactsMemberItem::CContactsMemberItem(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                                         CContactDetailEventHandler* handler, CContactDetailDataSource* source,
                                         const Text& memberId)
    : handler_(handler), source_(source), memberId_(memberId) {
    SetFixedHeight(kHeight);
    // Read and parse the layout once; every row is built from the parsed markup.
    static DuiLib::CDialogBuilder layout;
    DuiLib::CControlUI* root = layout.GetMarkup()->IsValid()
                                   ? layout.Create(callback, manager)
                                   : layout.Create(static_cast<UINT_PTR>(kLayout), L"xml", callback, manager);
    mother_ = dynamic_cast<DuiLib::CHorizontalLayoutUI*>(root);
    if (root) Add(root);
    if (!mother_) return;
    avatar_ = dynamic_cast<CNewAvatarUI*>(FindNamedInRow(mother_, L"ctr_member_avatar"));
    name_ = dynamic_cast<DuiLib::CLabelUI*>(FindNamedInRow(mother_, L"lb_member_name"));
    external_ = FindNamedInRow(mother_, L"icon_external");
    status_ = dynamic_cast<DuiLib::CLabelUI*>(FindNamedInRow(mother_, L"lb_member_status"));
    if (name_) nameColour_ = name_->GetTextColor();
    if (status_) {
        statusColour_ = status_->GetTextColor();
        status_->SetText(LoadResString(11005).GetString());
    }
    if (avatar_) {
        avatar_->SetEnabled(false);
        avatar_->m_nFaceInset = kContactsAvatarFaceInset;
    }
    mother_->OnSize += DuiLib::MakeDelegate(this, &CContactsMemberItem::OnMotherSize);
    if (avatar_) avatar_->OnEvent += DuiLib::MakeDelegate(this, &CContactsMemberItem::OnAvatarEvent);
}

CContactsMemberItem::~CContactsMemberItem() {
    if (avatar_) avatar_->OnEvent -= DuiLib::MakeDelegate(this, &CContactsMemberItem::OnAvatarEvent);
    if (mother_) mother_->OnSize -= DuiLib::MakeDelegate(this, &CContactsMemberItem::OnMotherSize);
    DetachSharedButtons();
}

void CContactsMemberItem::DoInit() { CListContainerElementUI::DoInit(); }

void CContactsMemberItem::SetMemberId(const Text& id) {
    memberId_ = id;
    if (avatar_) avatar_->SetUserId(id);
}

bool CContactsMemberItem::OnMotherSize(void*) {
    Relayout();
    return true;
}

// A press on the avatar selects the row; the avatar itself does nothing.
bool CContactsMemberItem::OnAvatarEvent(void* param) {
    auto* event = static_cast<DuiLib::TEventUI*>(param);
    if (!event || (event->Type != DuiLib::UIEVENT_BUTTONDOWN && event->Type != DuiLib::UIEVENT_RBUTTONDOWN)) return true;
    if (auto* owner = GetOwner()) owner->SelectItem(GetIndex(), true, true);
    if (handler_) handler_->OnMemberSelect(GetIndex(), true, false);
    return false;
}

void CContactsMemberItem::DoEvent(DuiLib::TEventUI& event) {
    if (!handler_) {
        CListContainerElementUI::DoEvent(event);
        return;
    }
    const int index = GetIndex();
    std::weak_ptr<int> alive = GetLifeToken();
    switch (event.Type) {
    case DuiLib::UIEVENT_MOUSEENTER:
        hovered_ = true;
        handler_->OnMemberHover(0, index, event.ptMouse);
        if (alive.expired()) return;
        if (!IsSelected()) handler_->OnMemberSelect(index, false, true);
        break;
    case DuiLib::UIEVENT_MOUSEMOVE:
        if (!HoldsSharedButtons()) {
            handler_->OnMemberHover(0, index, event.ptMouse);
            if (alive.expired()) return;
            if (!IsSelected()) handler_->OnMemberSelect(index, false, true);
        }
        break;
    case DuiLib::UIEVENT_MOUSELEAVE:
        hovered_ = false;
        handler_->OnMemberHover(1, index, event.ptMouse);
        if (alive.expired()) return;
        if (!IsSelected()) handler_->OnMemberSelect(index, false, false);
        break;
    case DuiLib::UIEVENT_DBLCLICK:
        handler_->OnMemberChat(memberId_);
        return;
    case DuiLib::UIEVENT_BUTTONDOWN:
    case DuiLib::UIEVENT_RBUTTONDOWN:
        CListContainerElementUI::DoEvent(event);
        if (alive.expired()) return;
        handler_->OnMemberSelect(GetIndex(), true, false);
        return;
    default:
        break;
    }
    if (alive.expired()) return;
    CListContainerElementUI::DoEvent(event);
}

bool CContactsMemberItem::Select(bool select, bool triggerEvent) {
    const bool done = CListContainerElementUI::Select(select, triggerEvent);
    if (source_) RedrawSharedButtons(select);
    return done;
}

void CContactsMemberItem::HoverItem(bool hover) {
    CListContainerElementUI::HoverItem(hover);
    // A row not selected shows the pointer over it with the light hover
    // background; its buttons keep their dark pictures there (the light ones
    // are for the selected row's blue, or any hovered row in high contrast).
    if (mother_ && !IsSelected()) mother_->SetBkImage(hover ? kMemberHoverBk : L"");
    if (source_) RedrawSharedButtons(ButtonsOnSelectedLook(hover));
}

bool CContactsMemberItem::ButtonsOnSelectedLook(bool hovered) const {
    return IsSelected() || (hovered && DuiLib::CHighContrastStateProvider::IsHighContrastOn());
}

void CContactsMemberItem::RedrawSharedButtons(bool selectedVariant) {
    if (!HoldsSharedButtons() || !source_) return;
    SetSharedMemberButtonImages(selectedVariant, source_->GetMeetWithVideo(memberId_) != 0);
}

void CContactsMemberItem::Reset() {
    RemoveRoleLabel();
    RemoveSecondLabel();
    DetachSharedButtons();
    memberId_.Empty();
    text1_.Empty();
    text2_.Empty();
    if (IsSelected()) CListContainerElementUI::Select(false, false);
    SetLook(0);
    if (status_) status_->SetVisible(false);
}

void CContactsMemberItem::SetName(const Text& name) {
    if (name_) name_->SetText(name.GetString());
    Relayout();
}

Text CContactsMemberItem::GetMemberName() const { return name_ ? Text(name_->GetText().GetData()) : Text(); }

void CContactsMemberItem::SetExternalVisible(bool visible) {
    if (external_) external_->SetVisible(visible);
    Relayout();
}

void CContactsMemberItem::SetAvatar(const Text& picture, DWORD colour, const Text& name, int presence,
                                    const Text& presenceText) {
    if (!avatar_) return;
    avatar_->SetEnabled(false);
    avatar_->SetUserId(memberId_);
    avatar_->SetBkColor(colour);
    avatar_->SetDisplayName(name);
    avatar_->SetImagePath(picture);
    SetPresence(presence, presenceText);
}

void CContactsMemberItem::SetAvatarImage(const Text& picture, const Text& name) {
    if (!avatar_) return;
    avatar_->SetDisplayName(name);
    avatar_->SetImagePath(picture);
}

void CContactsMemberItem::SetPresence(int state, const Text& text) {
    presence_ = state;
    presenceText_ = text;
    if (avatar_) avatar_->SetPresence(state, IsSelected() || hovered_, false, false);
    if (status_) status_->SetVisible(state == 8);
    Relayout();
}

DuiLib::CLabelUI* CContactsMemberItem::MakeLabel(const Text& text, DWORD colour) {
    auto* label = new (std::nothrow) DuiLib::CLabelUI();
    if (!label) return nullptr;
    label->SetText(text.GetString());
    label->SetTextColor(colour);
    label->SetAttribute(L"align", L"left,singleline");
    label->SetAttribute(L"valign", L"center");
    label->SetAttribute(L"padding", L"0,0,4,0");
    label->SetAutoCalcWidth(true);
    // As tall as the row, so "valign" centres it beside the name.
    label->SetFixedHeight(kHeight);
    label->SetMouseEnabled(false);
    return label;
}

void CContactsMemberItem::ShowRoleLabel() {
    if (roleLabel_ || !mother_ || !name_) return;
    roleLabel_ = MakeLabel(LoadResString(2692), IsSelected() ? kContactsTextWhite : kRoleColour);
    if (!roleLabel_) return;
    if (!mother_->AddAt(roleLabel_, mother_->GetItemIndex(name_) + 1)) {
        delete roleLabel_;
        roleLabel_ = nullptr;
    }
    Relayout();
}

void CContactsMemberItem::RemoveRoleLabel() {
    if (!roleLabel_) return;
    if (mother_) mother_->Remove(roleLabel_);
    roleLabel_ = nullptr;
    Relayout();
}

void CContactsMemberItem::ShowSecondLabel() {
    if (secondLabel_ || !mother_ || !name_) return;
    secondLabel_ = MakeLabel(L"(" + LoadResString(15292) + L")", IsSelected() ? kContactsTextWhite : kContactsTextDark);
    if (!secondLabel_) return;
    const int after = mother_->GetItemIndex(roleLabel_ ? static_cast<DuiLib::CControlUI*>(roleLabel_) : name_);
    if (!mother_->AddAt(secondLabel_, after + 1)) {
        delete secondLabel_;
        secondLabel_ = nullptr;
    }
    Relayout();
}

void CContactsMemberItem::RemoveSecondLabel() {
    if (!secondLabel_) return;
    if (mother_) mother_->Remove(secondLabel_);
    secondLabel_ = nullptr;
    Relayout();
}

void CContactsMemberItem::SetLook(int look) {
    const bool selected = look == 1;
    if (mother_) mother_->SetBkImage(selected ? kMemberSelectedBk : L"");
    if (name_) name_->SetTextColor(selected ? kContactsTextWhite : nameColour_);
    if (status_) status_->SetTextColor(selected ? kContactsTextWhite : statusColour_);
    if (roleLabel_) roleLabel_->SetTextColor(selected ? kContactsTextWhite : kRoleColour);
    if (secondLabel_) secondLabel_->SetTextColor(selected ? kContactsTextWhite : kContactsTextDark);
    if (avatar_) avatar_->SetPresence(presence_, selected, false, false);
    if (external_) external_->SetBkImage(selected ? kExternalSelected : kExternal);
    Invalidate();
}

bool CContactsMemberItem::HoldsSharedButtons() const {
    SharedMemberButtons* set = SharedMemberButtons::Get();
    return set && mother_ && set->holder == this;
}

void CContactsMemberItem::AttachSharedButtons() {
    SharedMemberButtons* set = CreateSharedMemberButtons();
    if (!set || !set->IsComplete() || !mother_) return;
    if (set->holder != this) {
        // Another row may still hold them: it gives them up first.
        if (set->holder) set->holder->DetachSharedButtons();
        mother_->Add(set->spacer);
        for (auto* button : set->buttons) {
            mother_->Add(button);
            button->OnNotify += DuiLib::MakeDelegate(this, &CContactsMemberItem::OnSharedButtonNotify);
        }
        set->holder = this;
    }
    UpdateSharedButtonStates();
    RedrawSharedButtons(ButtonsOnSelectedLook(hovered_));
    Relayout();
    // Laid out now: the row keeps its size, so no size change of the list
    // would place the buttons.
    mother_->SetPos(mother_->GetPos(), true);
}

void CContactsMemberItem::ShowSharedButtons(bool show) {
    if (handler_ && handler_->IsMyself(memberId_)) return;
    if (show)
        AttachSharedButtons();
    else
        DetachSharedButtons();
}

bool CContactsMemberItem::UpdateSharedButtonsAt(bool show, bool force, POINT point) {
    if (!mother_ || (handler_ && handler_->IsMyself(memberId_))) return false;
    const RECT area = mother_->GetPos();
    const bool inside = ::PtInRect(&area, point) != FALSE;
    if (show) {
        if (!inside || HoldsSharedButtons()) return false;
        AttachSharedButtons();
        return HoldsSharedButtons();
    }
    if (!HoldsSharedButtons() || (!force && inside)) return false;
    DetachSharedButtons();
    return true;
}

void CContactsMemberItem::DetachSharedButtons() {
    SharedMemberButtons* set = SharedMemberButtons::Get();
    if (!mother_ || !set || !set->IsComplete() || set->holder != this) return;
    // The focus goes back to the list before a focused button leaves.
    DuiLib::CPaintManagerUI* manager = GetManager();
    DuiLib::CControlUI* focus = manager ? manager->GetFocus() : nullptr;
    if (focus && set->Holds(focus)) {
        if (auto* list = dynamic_cast<DuiLib::CControlUI*>(GetOwner())) list->SetFocus();
    }
    // Out of the row, a control keeps no parent: the row may go before the set.
    auto takeOut = [this](DuiLib::CControlUI* control) {
        mother_->Remove(control, true);
        control->SetManager(control->GetManager(), nullptr, false);
    };
    takeOut(set->spacer);
    for (auto* button : set->buttons) {
        button->OnNotify -= DuiLib::MakeDelegate(this, &CContactsMemberItem::OnSharedButtonNotify);
        button->ClearButtonState();
        takeOut(button);
    }
    set->holder = nullptr;
    Relayout();
    mother_->NeedUpdate();
}

void CContactsMemberItem::UpdateSharedButtonStates() {
    SharedMemberButtons* set = SharedMemberButtons::Get();
    if (!set || !set->IsComplete()) return;
    CChatSessionService* service = GetChatSessionService();
    // Each button takes its state for this member; a rule that cannot decide
    // leaves the pre-filled (shown, enabled), never the previous row's state.
    bool visible = true, enabled = true;
    GetBuddyChatActionState(visible, enabled, memberId_);
    set->buttons[SharedMemberButtons::kChat]->SetVisible(visible);
    set->buttons[SharedMemberButtons::kChat]->SetEnabled(enabled);
    const bool blocked = presence_ == 8 || CChatSessionService::IsBuddyType1(memberId_);
    visible = enabled = true;
    GetBuddyMeetActionState(visible, enabled, memberId_);
    if (blocked) visible = enabled = false;
    set->buttons[SharedMemberButtons::kMeet]->SetVisible(visible);
    set->buttons[SharedMemberButtons::kMeet]->SetEnabled(enabled);
    visible = enabled = true;
    GetBuddyPhoneActionState(visible, enabled, memberId_);
    if (blocked) visible = enabled = false;
    set->buttons[SharedMemberButtons::kPhone]->SetVisible(visible);
    set->buttons[SharedMemberButtons::kPhone]->SetEnabled(enabled);
    const bool robot = service && service->IsRobot(memberId_);
    const bool more = !robot && ((handler_ && handler_->CanActOnMembers()) ||
                                 (!CChatSessionService::IsBuddyType1(memberId_) &&
                                  CChatSessionService::IsBuddyRestricted(memberId_)));
    set->buttons[SharedMemberButtons::kMore]->SetVisible(more);
}

bool CContactsMemberItem::OnSharedButtonNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    SharedMemberButtons* set = SharedMemberButtons::Get();
    if (!msg || !set || !handler_ || msg->sType != DUI_MSGTYPE_CLICK) return true;
    const Text id = memberId_;
    if (msg->pSender == set->buttons[SharedMemberButtons::kChat] ||
        msg->pSender == set->buttons[SharedMemberButtons::kPhone]) {
        const bool chat = msg->pSender == set->buttons[SharedMemberButtons::kChat];
        DetachSharedButtons();
        if (!IsSelected()) handler_->OnMemberSelect(GetIndex(), false, false);
        if (chat)
            handler_->OnMemberChat(id);
        else
            handler_->OnMemberCall(id);
    } else if (msg->pSender == set->buttons[SharedMemberButtons::kMeet]) {
        handler_->OnMemberMeet(id);
    } else if (msg->pSender == set->buttons[SharedMemberButtons::kMore]) {
        POINT point = {};
        if (GetControlAnchorPoint(&point, msg->pSender, false)) handler_->ShowMemberSessionMenu(id, point);
    }
    return true;
}

void CContactsMemberItem::Relayout() {
    if (!mother_ || !name_) return;
    const RECT area = mother_->GetPos();
    int room = area.right - area.left;
    const RECT inset = mother_->GetInset(true);
    room -= inset.left + inset.right;
    room -= OuterControlWidth(avatar_);
    const RECT namePadding = name_->GetPadding(true);
    room -= namePadding.left + namePadding.right;
    for (DuiLib::CControlUI* other : {external_, static_cast<DuiLib::CControlUI*>(secondLabel_),
                                      static_cast<DuiLib::CControlUI*>(status_),
                                      static_cast<DuiLib::CControlUI*>(roleLabel_)})
        room -= OuterControlWidth(other);
    if (SharedMemberButtons* set = SharedMemberButtons::Get()) {
        if (set->holder == this)
            for (auto* button : set->buttons) room -= OuterControlWidth(button);
    }
    if (room < 0) room = 0;
    name_->SetMaxWidth(room, false);
    const Text text = name_->GetText().GetData();
    const bool cut = room < MeasureLabelTextWidth(text, name_, false);
    name_->SetToolTip(cut ? text.GetString() : L"");
}

Text CContactsMemberItem::GetAccessibilityText() const {
    Text who = GetMemberName();
    if (roleLabel_) who += L" " + LoadResString(2692);
    if (external_ && external_->IsVisible()) who += L"," + LoadResString(20296);
    Text out;
    out.Format(LoadResString(33100).GetString(), who.GetString(), presenceText_.GetString());
    return out;
}

DuiLib::CDuiString CContactsMemberItem::GetAccDisplayName() { return DuiLib::CDuiString(GetAccessibilityText().c_str()); }

LPVOID CContactsMemberItem::GetInterface(LPCTSTR name) {
    if (name && wcscmp(name, L"AccListItemContainer") == 0) return static_cast<DuiLib::IAccListItemContainerImpl*>(this);
    return DuiLib::CListContainerElementUI::GetInterface(name);
}
