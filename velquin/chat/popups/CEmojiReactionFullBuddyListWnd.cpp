#include "chat/popups/CEmojiReactionFullBuddyListWnd.h"

#include <algorithm>

#include "chat/messages/reactions/CEmojiReactionItem.h"
#include "chat/messages/reactions/CEmojiReactionManager.h"
#include "chat/messages/reactions/CMessageEmojiReactionLayoutUI.h"
#include "chat/page/FindNamedControl.h"
#include "chat/popups/CEmojiGifImageUI.h"
#include "chat/popups/CEmojiReactionBuddyListTooltipWnd.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatPayloads.h"
#include "chat/services/CEmojiHelper.h"
#include "chat/services/CEmojiItem.h"
#include "controls/CNewAvatarUI.h"
#include "notification/CNotificationCenter.h"
#include "notification/NotifyPayload.h"
#include "utils/UITextUtils.h"
#include "utils/UIWindowUtils.h"

namespace {

constexpr int kTabPictureSide = 16;
constexpr int kTabPictureLeft = 6;
constexpr int kPersonHeight = 32;
constexpr DWORD kTabBarLine = 0xFFEDEDF4;
constexpr DWORD kSelectedTabLine = 0xFF0E71EB;
const wchar_t kFullListAttachFailed[] = L"Attach UI fails. Check XML please!!!\n";

int OuterWidth(DuiLib::CControlUI* control, int width) {
    const RECT padding = control->GetPadding(true);
    return padding.left + width + padding.right;
}

}  // namespace

bool ReactionTabCountText(int count, Cmm::CStringT<wchar_t>& text) {
    if (count <= 0) return false;
    if (count > 999) text = L"999+";
    else text.Format(L"%d", count);
    return true;
}

// ---- tab ------------------------------------------------------------------------------------

CEmojiReactionTabItem::CEmojiReactionTabItem() : picture_(new CEmojiGifImageUI) {}

CEmojiReactionTabItem::~CEmojiReactionTabItem() = default;

// At least 50 wide, wider for a count that needs it ("999+").
void CEmojiReactionTabItem::DoInit() {
    COptionUI::DoInit();
    ApplyAttributeList(
        L"showhandcursor=\"true\" textpadding=\"25,0,6,0\" font=\"7\" minwidth=\"50\" autowidth=\"true\" height=\"25\" "
        L"group=\"tabbar\" "
        L"highcontrast_uwp_radio=\"false\"");
    LoadPicture();
}

void CEmojiReactionTabItem::SetEmoji(const Text& emoji) {
    emoji_ = emoji;
    LoadPicture();
}

void CEmojiReactionTabItem::SetCount(int count) {
    count_ = count;
    Text text;
    if (ReactionTabCountText(count, text)) SetText(text.GetString());
}

bool CEmojiReactionTabItem::HasPicture() const { return picture_->GetImage() != nullptr; }

// An emoji the set does not know leaves the tab without a picture.
void CEmojiReactionTabItem::LoadPicture() {
    CEmojiHelper* helper = GetEmojiHelper();
    IEmojiItem* emoji = helper && !emoji_.IsEmpty() ? helper->FindEmojiByText(emoji_) : nullptr;
    if (!emoji) return;
    picture_->SetManager(m_pManager, this, false);
    const Text path = emoji->GetImagePath();
    if (!picture_->LoadImage(path, L"QPEMOJIRES") && !picture_->LoadImage(path, Text())) return;
    picture_->SetImageSize(Scale(kTabPictureSide), Scale(kTabPictureSide));
}

void CEmojiReactionTabItem::ReLayout() {
    COptionUI::ReLayout();
    LoadPicture();
}

void CEmojiReactionTabItem::DoPaint(HDC hDC, const RECT& rcPaint) {
    COptionUI::DoPaint(hDC, rcPaint);
    if (!picture_->GetImage()) return;
    const int side = Scale(kTabPictureSide);
    const int left = m_rcItem.left + Scale(kTabPictureLeft);
    const int top = (m_rcItem.top + m_rcItem.bottom - side) / 2;
    picture_->SetPos(RECT{left, top, left + side, top + side}, false);
    picture_->DoPaint(hDC, rcPaint);
}

// ---- person ----------------------------------------------------------------------------------

void CEmojiReactionFullBuddyItem::Build(DuiLib::IDialogBuilderCallback* callback, DuiLib::CPaintManagerUI* manager) {
    DuiLib::CDialogBuilder builder;
    if (DuiLib::CControlUI* root = builder.Create(static_cast<UINT_PTR>(kLayout), L"xml", callback, manager)) Add(root);
    avatar_ = dynamic_cast<CNewAvatarUI*>(FindSubControl(L"avatar"));
    name_ = dynamic_cast<DuiLib::CLabelUI*>(FindSubControl(L"lb_buddyname"));
    if (avatar_) avatar_->SetPresenceOffset(4, 4);
    SetFixedHeight(kPersonHeight);
}

void CEmojiReactionFullBuddyItem::Fill(const Text& buddyId, const Text& recorded) {
    buddyId_ = buddyId;
    recordedName_ = recorded;
    CChatSessionService* service = GetChatSessionService();
    if (!avatar_ || !name_ || !service) return;
    const Text name = ReactorDisplayName(buddyId, recorded);
    name_->SetText(name.GetString());
    avatar_->SetDisplayName(name);
    avatar_->SetUserId(buddyId);
    avatar_->SetBkColor(GetColorForName(buddyId));
    avatar_->SetImagePath(service->GetAvatarPath(buddyId));
    int status = 0;
    uint8_t flagA = 0, flagB = 0;
    if (service->GetBuddyStates(buddyId, status, flagA, flagB)) avatar_->SetPresence(status, false, false, false);
}

// ---- tab bar ---------------------------------------------------------------------------------

std::vector<DuiLib::CControlUI*> CEmojiReactionFullBuddyListWndHeaderTabbar::Tabs() const {
    std::vector<DuiLib::CControlUI*> tabs;
    for (int i = 0; i < GetCount(); ++i) {
        DuiLib::CControlUI* child = GetItemAt(i);
        if (child && child->IsVisible() && !child->IsFloat()) tabs.push_back(child);
    }
    return tabs;
}

void CEmojiReactionFullBuddyListWndHeaderTabbar::SetPos(RECT rc, bool bNeedInvalidate) {
    CControlUI::SetPos(rc, bNeedInvalidate);
    const RECT inset = GetInset(true);
    const RECT inner = {rc.left + inset.left, rc.top + inset.top, rc.right - inset.right, rc.bottom - inset.bottom};
    const int available = inner.right - inner.left;
    const int spacing = GetChildPadding(true);
    const std::vector<DuiLib::CControlUI*> tabs = Tabs();
    std::vector<int> widths;
    int fixedTotal = 0, flexible = 0;
    for (DuiLib::CControlUI* tab : tabs) {
        const int width = tab->EstimateSize(SIZE{available, inner.bottom - inner.top}).cx;
        widths.push_back(width);
        if (width > 0) fixedTotal += OuterWidth(tab, width);
        else ++flexible;
    }
    const int free = std::max(0, available - fixedTotal - spacing * std::max(0, static_cast<int>(tabs.size()) - 1));
    outer_.clear();
    for (size_t i = 0; i < tabs.size(); ++i) {
        DuiLib::CControlUI* tab = tabs[i];
        int width = widths[i] > 0 ? widths[i] : (flexible ? free / flexible : 0);
        if (tab->GetMinWidth(true) > 0) width = std::max(width, tab->GetMinWidth(true));
        if (tab->GetMaxWidth(true) > 0) width = std::min(width, tab->GetMaxWidth(true));
        widths[i] = width;
        outer_.push_back(OuterWidth(tab, width) + spacing);
    }
    int shift = 0;
    for (int i = 0; i < first_ && i < static_cast<int>(outer_.size()); ++i) shift += outer_[i];
    int x = inner.left - shift;
    for (size_t i = 0; i < tabs.size(); ++i) {
        DuiLib::CControlUI* tab = tabs[i];
        const RECT padding = tab->GetPadding(true);
        int height = tab->GetFixedHeight(true);
        if (height <= 0) height = inner.bottom - inner.top;
        if (tab->GetMinHeight(true) > 0) height = std::max(height, tab->GetMinHeight(true));
        if (tab->GetMaxHeight(true) > 0) height = std::min(height, tab->GetMaxHeight(true));
        int top = inner.top + (inner.bottom - inner.top - height) / 2;
        if (GetChildVAlign() == DT_TOP) top = inner.top;
        else if (GetChildVAlign() == DT_BOTTOM) top = inner.bottom - height;
        x += padding.left;
        tab->SetPos(RECT{x, top, x + widths[i], top + height}, false);
        x += widths[i] + padding.right + spacing;
    }
    UpdateScrollButtons(available);
}

void CEmojiReactionFullBuddyListWndHeaderTabbar::UpdateScrollButtons(int available) {
    int total = 0;
    for (int width : outer_) total += width;
    if (!outer_.empty()) total -= GetChildPadding(true);
    if (total < available) {
        if (left_ && left_->IsVisible()) left_->SetVisible(false);
        if (right_ && right_->IsVisible()) right_->SetVisible(false);
        largestFirst_ = 0;
        if (first_ != 0) {
            first_ = 0;
            NeedUpdate();
        }
        return;
    }
    if (left_ && !left_->IsVisible()) left_->SetVisible(true);
    if (right_ && !right_->IsVisible()) right_->SetVisible(true);
    int fitted = 0, index = static_cast<int>(outer_.size());
    for (int i = static_cast<int>(outer_.size()) - 1; i >= 0; --i) {
        fitted += outer_[i];
        if (fitted - GetChildPadding(true) > available) break;
        index = i;
    }
    largestFirst_ = std::min(index, std::max(0, static_cast<int>(outer_.size()) - 1));
    if (largestFirst_ < first_) ScrollTo(largestFirst_);
    if (left_) left_->SetEnabled(first_ > 0);
    if (right_) right_->SetEnabled(first_ < largestFirst_);
}

void CEmojiReactionFullBuddyListWndHeaderTabbar::ScrollTo(int index) {
    index = std::max(0, std::min(index, largestFirst_));
    if (left_) left_->SetEnabled(index > 0);
    if (right_) right_->SetEnabled(index < largestFirst_);
    if (index == first_) return;
    first_ = index;
    SetPos(GetPos(), true);
}

void CEmojiReactionFullBuddyListWndHeaderTabbar::MoveTo(int index) {
    ScrollTo(index);
    const std::vector<DuiLib::CControlUI*> tabs = Tabs();
    if (first_ < static_cast<int>(tabs.size()))
        if (auto* option = dynamic_cast<DuiLib::COptionUI*>(tabs[first_])) option->Selected(true);
}

void CEmojiReactionFullBuddyListWndHeaderTabbar::LineLeft() {
    if (first_ > 0) MoveTo(first_ - 1);
}

void CEmojiReactionFullBuddyListWndHeaderTabbar::LineRight() {
    if (first_ < largestFirst_) MoveTo(first_ + 1);
}

void CEmojiReactionFullBuddyListWndHeaderTabbar::HomeLeft() { MoveTo(0); }

void CEmojiReactionFullBuddyListWndHeaderTabbar::EndRight() { MoveTo(largestFirst_); }

// A page: as many tabs before the first visible one as fit in the bar.
void CEmojiReactionFullBuddyListWndHeaderTabbar::PageLeft() {
    const int width = m_rcItem.right - m_rcItem.left;
    int index = first_, summed = 0;
    for (int i = first_ - 1; i >= 0 && i < static_cast<int>(outer_.size()); --i) {
        summed += outer_[i];
        if (summed > width) break;
        index = i;
    }
    MoveTo(index);
}

void CEmojiReactionFullBuddyListWndHeaderTabbar::PageRight() {
    const int width = m_rcItem.right - m_rcItem.left;
    int index = first_, summed = 0;
    for (int i = first_; i < largestFirst_ && i < static_cast<int>(outer_.size()); ++i) {
        summed += outer_[i];
        if (summed > width) break;
        index = i + 1;
    }
    MoveTo(std::min(index, largestFirst_));
}

void CEmojiReactionFullBuddyListWndHeaderTabbar::SetScrollButtons(DuiLib::CButtonUI* left, DuiLib::CButtonUI* right) {
    for (DuiLib::CButtonUI* button : {left_, right_})
        if (button) button->OnNotify -= DuiLib::MakeDelegate(this, &CEmojiReactionFullBuddyListWndHeaderTabbar::OnScrollButton);
    left_ = left;
    right_ = right;
    for (DuiLib::CButtonUI* button : {left_, right_})
        if (button) button->OnNotify += DuiLib::MakeDelegate(this, &CEmojiReactionFullBuddyListWndHeaderTabbar::OnScrollButton);
}

bool CEmojiReactionFullBuddyListWndHeaderTabbar::OnScrollButton(void* param) {
    auto* notify = static_cast<DuiLib::TNotifyUI*>(param);
    if (!notify || notify->sType != L"click") return true;
    if (notify->pSender == left_) PageLeft();
    else if (notify->pSender == right_) PageRight();
    return true;
}

void CEmojiReactionFullBuddyListWndHeaderTabbar::DoPaint(HDC hDC, const RECT& rcPaint) {
    const int saved = ::SaveDC(hDC);
    ::IntersectClipRect(hDC, m_rcItem.left, m_rcItem.top, m_rcItem.right, m_rcItem.bottom);
    CHorizontalTabBarUI::DoPaint(hDC, rcPaint);
    ::RestoreDC(hDC, saved);
    const int thickness = std::max(1, Scale(1));
    RECT window = {};
    if (m_pManager) ::GetClientRect(m_pManager->GetPaintWindow(), &window);
    DuiLib::CRenderEngine::DrawColor(
        hDC, RECT{window.left, m_rcItem.bottom - thickness, window.right, m_rcItem.bottom}, kTabBarLine);
    if (DuiLib::COptionUI* selected = GetSelectedItem()) {
        const RECT tab = selected->GetPos();
        DuiLib::CRenderEngine::DrawColor(hDC, RECT{tab.left, m_rcItem.bottom - thickness, tab.right, m_rcItem.bottom},
                                         kSelectedTabLine);
    }
    if (m_pManager && m_pManager->IsFocusIndicatorVisible() && IsFocused() && IsEnabled())
        DuiLib::CRenderEngine::DrawFocusIndicator(hDC, GetFocusRect());
}

// ---- window --------------------------------------------------------------------------------

CEmojiReactionFullBuddyListWnd::CEmojiReactionFullBuddyListWnd() : CPopupWindow(false, kLayout), owner_(this) {
    CNotificationCenter::GetInstance().Subscribe(NotifyCode::SenderChanged, this);
}

CEmojiReactionFullBuddyListWnd::~CEmojiReactionFullBuddyListWnd() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    if (::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
    owner_.Unbind();
}

HWND CEmojiReactionFullBuddyListWnd::CreatePopup(HWND paintWindow, int /*flags*/, int /*dpi*/) {
    // Shown without taking the activation, but a click activates it: its
    // tabs and close button take keys, and it closes when deactivated.
    if (!Create(paintWindow, L"", 0)) return nullptr;
    return m_hWnd;
}

void CEmojiReactionFullBuddyListWnd::BindOwnerPaintManager(DuiLib::CPaintManagerUI* owner) { owner_.Bind(owner); }

DuiLib::CControlUI* CEmojiReactionFullBuddyListWnd::CreateControl(LPCTSTR className) {
    if (className && wcscmp(className, L"NewAvatarUI") == 0) return new CNewAvatarUI;
    if (className && wcscmp(className, L"EmojiReactionFullBuddyListWndHeaderTabbar") == 0)
        return new CEmojiReactionFullBuddyListWndHeaderTabbar;
    return CPopupWindow::CreateControl(className);
}

void CEmojiReactionFullBuddyListWnd::OnContentCreated() {
    FindNamedControl(this, all_, L"win_all");
    if (!FindNamedControl(this, tabbar_, L"win_tabbar")) ::OutputDebugStringW(kFullListAttachFailed);
    FindNamedControl(this, scrollLeft_, L"btn_scroll_left");
    FindNamedControl(this, scrollRight_, L"btn_scroll_right");
    if (tabbar_ && scrollLeft_ && scrollRight_) tabbar_->SetScrollButtons(scrollLeft_, scrollRight_);
    FindNamedControl(this, list_, L"list_buddy");
    FindNamedControl(this, close_, L"btn_close");
    if (auto* all = dynamic_cast<DuiLib::CContainerUI*>(GetContentContainer())) all->SetInset(RECT{0, 0, 0, 0});
    MarkInvisibleLayeredWindow(GetHWND());
}

void CEmojiReactionFullBuddyListWnd::ForgetControls() {
    if (tabbar_) tabbar_->SetScrollButtons(nullptr, nullptr);
    all_ = nullptr;
    tabbar_ = nullptr;
    scrollLeft_ = scrollRight_ = nullptr;
    list_ = nullptr;
    close_ = nullptr;
}

void CEmojiReactionFullBuddyListWnd::GetContentSize(SIZE& size) {
    size = {DuiLib::CHighDpi::ToPixel(kWidth, this), DuiLib::CHighDpi::ToPixel(kHeight, this)};
}

void CEmojiReactionFullBuddyListWnd::ShowFor(const ReactionRequest& request, int /*value*/) {
    Hide();
    shownRequest = request;
    ownerManager = CEmojiReactionManager::FindForMessage(request.sessionId, request.messageId);
    if (ownerManager) Show(ownerManager, owner_.Get(), request.emoji);
}

void CEmojiReactionFullBuddyListWnd::Show(CEmojiReactionManager* row, DuiLib::CPaintManagerUI* owner,
                                          const Text& emoji) {
    if (!row || !owner) return;
    ownerManager = row;
    BindOwnerPaintManager(owner);
    if (::IsWindow(m_hWnd)) {
        ShowAt(RECT{}, 3, 0.5f, 0, true);
        CenterWindow(owner->GetPaintWindow());
        ::ShowWindow(m_hWnd, SW_SHOWNA);
        UpdateContent();
    }
    BuildTabs(emoji);
}

bool CEmojiReactionFullBuddyListWnd::Hide() {
    ownerManager = nullptr;
    shownRequest = ReactionRequest();
    ClearTabsAndPeople();
    return CPopupWindow::Hide();
}

CEmojiReactionTabItem* CEmojiReactionFullBuddyListWnd::TabAt(int index) const {
    if (!tabbar_ || index < 0 || index >= tabbar_->GetCount()) return nullptr;
    return dynamic_cast<CEmojiReactionTabItem*>(tabbar_->GetItemAt(index));
}

void CEmojiReactionFullBuddyListWnd::ClearTabsAndPeople() {
    tabs.clear();
    names.clear();
    shownEmoji.Empty();
    selected_ = -1;
    if (tabbar_) tabbar_->RemoveAll();
    if (list_) list_->RemoveAll();
}

void CEmojiReactionFullBuddyListWnd::BuildTabs(const Text& emoji) {
    ClearTabsAndPeople();
    CMessageEmojiReactionLayoutUI* control = ownerManager ? ownerManager->GetRow() : nullptr;
    if (!control) return;
    int chosen = -1;
    for (int i = 0; i < control->GetCount(); ++i) {
        auto* chip = dynamic_cast<CEmojiReactionItem*>(control->GetItemAt(i));
        if (!chip) continue;
        AddReactionTab(chip->GetEmojiKey(), chip->GetCount(), static_cast<int>(tabs.size()));
        if (chosen < 0 && chip->GetEmojiKey().CompareNoCase(emoji.GetString()) == 0)
            chosen = static_cast<int>(tabs.size()) - 1;
    }
    if (chosen >= 0) SelectTab(chosen);
    UpdateContent();
    if (::IsWindowVisible(m_hWnd)) ::UpdateWindow(m_hWnd);
    if (tabbar_) tabbar_->ScrollTo(std::max(0, chosen));
}

void CEmojiReactionFullBuddyListWnd::SelectTab(int index) {
    if (index < 0 || index >= static_cast<int>(tabs.size())) return;
    selected_ = index;
    if (CEmojiReactionTabItem* tab = TabAt(index)) tab->Selected(true, false);
    if (tabbar_) tabbar_->Invalidate();
    if (ownerManager) ownerManager->RequestReactionBuddies(tabs[index].first, 0);
}

void CEmojiReactionFullBuddyListWnd::AddReactionTab(const Text& emoji, int count, int index) {
    if (index < 0 || index > static_cast<int>(tabs.size())) index = static_cast<int>(tabs.size());
    tabs.insert(tabs.begin() + index, std::make_pair(emoji, count));
    if (selected_ >= index) ++selected_;
    if (!tabbar_) return;
    auto* tab = new CEmojiReactionTabItem;
    if (!tabbar_->AddAt(tab, index)) {
        delete tab;
        return;
    }
    tab->SetEmoji(emoji);
    tab->SetCount(count);
}

void CEmojiReactionFullBuddyListWnd::RemoveReactionTab(const Text& emoji) {
    const auto found = std::find_if(tabs.begin(), tabs.end(), [&](const std::pair<Text, int>& tab) { return tab.first == emoji; });
    if (found == tabs.end()) return;
    const int index = static_cast<int>(found - tabs.begin());
    tabs.erase(found);
    if (CEmojiReactionTabItem* tab = TabAt(index)) tabbar_->Remove(tab);
    if (tabs.empty()) {
        Hide();
        return;
    }
    // The tab taking the removed one's place; the new last one when it was
    // the last.
    SelectTab(std::min(index, static_cast<int>(tabs.size()) - 1));
}

void CEmojiReactionFullBuddyListWnd::UpdateReactionTabCount(const Text& emoji, int count) {
    for (size_t i = 0; i < tabs.size(); ++i) {
        if (tabs[i].first != emoji) continue;
        tabs[i].second = count;
        if (CEmojiReactionTabItem* tab = TabAt(static_cast<int>(i))) tab->SetCount(count);
        if (static_cast<int>(i) == selected_ && ownerManager) ownerManager->RequestReactionBuddies(emoji, 0);
        return;
    }
}

void CEmojiReactionFullBuddyListWnd::SetReactionBuddies(const Text& emoji, const std::vector<Text>& ids) {
    if (selected_ < 0 || selected_ >= static_cast<int>(tabs.size()) ||
        tabs[selected_].first.CompareNoCase(emoji.GetString()) != 0)
        return;
    shownEmoji = emoji;
    names = ids;
    if (!list_) return;
    size_t placed = 0;
    for (int i = 0; i < list_->GetCount(); ++i) {
        auto* item = dynamic_cast<CEmojiReactionFullBuddyItem*>(list_->GetItemAt(i));
        if (!item) continue;
        if (placed < ids.size()) {
            item->Fill(ids[placed], RecordedName(ids[placed]));
            ++placed;
            item->SetVisible(true);
        } else {
            item->SetVisible(false);
        }
    }
    for (; placed < ids.size(); ++placed) {
        auto* item = new CEmojiReactionFullBuddyItem;
        if (!list_->Add(item)) {
            delete item;
            return;
        }
        item->Build(this, GetPaintManager());
        item->Fill(ids[placed], RecordedName(ids[placed]));
        item->SetVisible(true);
    }
}

CEmojiReactionFullBuddyListWnd::Text CEmojiReactionFullBuddyListWnd::RecordedName(const Text& id) const {
    return ownerManager ? ownerManager->RecordedReactorName(id) : Text();
}

std::vector<CEmojiReactionFullBuddyItem*> CEmojiReactionFullBuddyListWnd::ShownPeople() const {
    std::vector<CEmojiReactionFullBuddyItem*> people;
    for (int i = 0; list_ && i < list_->GetCount(); ++i) {
        auto* item = dynamic_cast<CEmojiReactionFullBuddyItem*>(list_->GetItemAt(i));
        if (item && item->IsVisible()) people.push_back(item);
    }
    return people;
}

void CEmojiReactionFullBuddyListWnd::OnNotify(DuiLib::TNotifyUI& msg) {
    if (msg.sType == L"click" && close_ && msg.pSender == close_) {
        Hide();
        return;
    }
    if (msg.sType != L"selectchanged" || !tabbar_) return;
    auto* tab = dynamic_cast<CEmojiReactionTabItem*>(msg.pSender);
    if (!tab || !tab->IsSelected() || tab->GetParent() != tabbar_) return;
    const int index = tabbar_->GetItemIndex(tab);
    if (index == selected_) return;
    selected_ = index;
    if (ownerManager && index >= 0 && index < static_cast<int>(tabs.size()))
        ownerManager->RequestReactionBuddies(tabs[index].first, 0);
}

void CEmojiReactionFullBuddyListWnd::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    if (code != NotifyCode::SenderChanged || !::IsWindowVisible(m_hWnd)) return;
    const Text* id = ReadRecord<NotifyCode::SenderChanged>(data, value);
    if (!id) return;
    for (CEmojiReactionFullBuddyItem* person : ShownPeople())
        if (person->GetBuddyId() == *id) person->Refill();
}

LRESULT CEmojiReactionFullBuddyListWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ACTIVATE:
        if (LosesActivationToStranger(m_hWnd, wParam, lParam)) Hide();
        break;
    case WM_DPICHANGED: return 0;
    case WM_DESTROY:
        owner_.Unbind();
        ForgetControls();
        UnmarkInvisibleLayeredWindow(m_hWnd);
        break;
    default: break;
    }
    return CPopupWindow::HandleMessage(message, wParam, lParam);
}

LRESULT CEmojiReactionFullBuddyListWnd::MessageHandler(UINT message, WPARAM, LPARAM, bool& handled) {
    handled = false;
    if (IsOwnerClosingMessage(message) && ::IsWindowVisible(m_hWnd)) Hide();
    return 0;
}
