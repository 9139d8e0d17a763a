#include "chat/conversation/info/CChatMsgInfoContactProfileItem.h"

#include <algorithm>

#include "CRichEditUI.h"
#include "chat/messages/list/MessageMenuRules.h"
#include "controls/AccessibilityNames.h"
#include "controls/ControlUtils.h"
#include "host/IHostChat.h"
#include "managers/IPTUIPhoneManager.h"
#include "managers/ptui_sipcall_plugin_manager.h"
#include "menu/CSafeDrawMenu.h"
#include "registry/PTUIAccessors.h"
#include "richedit/CLabelRichEditUI.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"

namespace {

constexpr int kLayout = 399;
constexpr int kCopyCommand = 94;
constexpr int kMaxValueWidth = 248;
constexpr int kDirectNumberHeight = 28;
constexpr DWORD kRoleStaticText = 0x29;

struct LineNames {
    const wchar_t* layout;
    const wchar_t* caption;
    const wchar_t* edit;
    int captionString;
};

// By CChatMsgInfoContactProfileItem::Line. The profile phone's caption
// depends on the mobile number and is set when filled.
const LineNames kLines[] = {
    {L"layout_department", L"label_department_tag", L"edit_department", 33291},
    {L"layout_jobtitle", L"label_jobtitle_tag", L"edit_jobtitle", 33292},
    {L"layout_location", L"label_location_tag", L"edit_location", 33293},
    {L"layout_personal_note", L"label_personal_note_tag", L"edit_personal_note", 20325},
    {L"layout_mobile_phone_number", L"label_mobile_phone_number_tag", L"edit_mobile_phone_number", 20149},
    {L"layout_profile_phone_number", L"label_profile_phone_number_tag", L"edit_profile_phone_number", 0},
    {L"layout_internal_number", L"label_internal_number_tag", L"edit_internal_number", 20327},
    {L"layout_extension_number", L"label_extension_number_tag", L"edit_extension_number", 20330},
    {L"layout_direct_number", L"label_direct_number_tag", nullptr, 20331},
    {L"layout_email_address", L"label_email_address_tag", L"edit_email_address", 20328},
    {L"layout_personal_link", L"label_personal_link_tag", L"edit_personal_link", 20329},
};

using Text = CChatMsgInfoContactProfileItem::Text;

int Height(DuiLib::CControlUI* control) {
    const RECT padding = control->GetPadding(true);
    return control->GetFixedHeight(true) + padding.top + padding.bottom;
}

}  // namespace

CChatMsgInfoContactProfileItem::CChatMsgInfoContactProfileItem(DuiLib::CPaintManagerUI* manager,
                                                               DuiLib::IDialogBuilderCallback* callback)
    : CChatMsgInfoItemBase(manager, callback) {
    BuildLayout(kLayout);
    FindControls();
}

CChatMsgInfoContactProfileItem::~CChatMsgInfoContactProfileItem() {
    for (const LineControls& line : lines_) UnwatchEdit(line.edit);
    for (DuiLib::CRichEditUI* edit : directEdits_) UnwatchEdit(edit);
    if (filterManager_) filterManager_->RemoveMessageFilter(this);
    if (copyMenu_) {
        copyMenu_->Close();
        copyMenu_->sink = nullptr;
        copyMenu_->Destroy();
    }
}

void CChatMsgInfoContactProfileItem::DoInit() {
    CChatMsgInfoItemBase::DoInit();
    FindControls();
    BuildCopyMenu();
    if (m_pManager && filterManager_ != m_pManager) {
        if (filterManager_) filterManager_->RemoveMessageFilter(this);
        filterManager_ = m_pManager;
        filterManager_->AddMessageFilter(this);
    }
}

void CChatMsgInfoContactProfileItem::FindControls() {
    DuiLib::CPaintManagerUI* manager = m_pManager ? m_pManager : BuilderManager();
    if (frame_ || !manager) return;
    auto find = [&](const wchar_t* name) { return name ? manager->FindSubControlByName(this, name) : nullptr; };
    frame_ = find(L"layout_item_frame");
    directContainer_ = dynamic_cast<DuiLib::CContainerUI*>(find(L"direct_number_container"));
    for (int i = 0; i < kLineCount; ++i) {
        LineControls& line = lines_[i];
        line.layout = find(kLines[i].layout);
        line.caption = dynamic_cast<DuiLib::CLabelUI*>(find(kLines[i].caption));
        line.edit = dynamic_cast<DuiLib::CRichEditUI*>(find(kLines[i].edit));
        const Text caption = kLines[i].captionString ? LoadResString(kLines[i].captionString) : Text();
        if (line.caption && kLines[i].captionString) line.caption->SetText(caption.c_str());
        if (!line.edit) continue;
        line.edit->SetOutline(true);
        if (kLines[i].captionString) SetAccPrefixName(line.edit, caption);
        WatchEdit(line.edit);
    }
}

void CChatMsgInfoContactProfileItem::WatchEdit(DuiLib::CRichEditUI* edit) {
    edit->OnNotify += DuiLib::MakeDelegate(this, &CChatMsgInfoContactProfileItem::OnEditNotify);
}

void CChatMsgInfoContactProfileItem::UnwatchEdit(DuiLib::CRichEditUI* edit) {
    if (!edit) return;
    edit->OnNotify -= DuiLib::MakeDelegate(this, &CChatMsgInfoContactProfileItem::OnEditNotify);
}

int CChatMsgInfoContactProfileItem::Px(int logical) const {
    DuiLib::CPaintManagerUI* manager = m_pManager ? m_pManager : BuilderManager();
    return DuiLib::CHighDpi::ToPixelByFactor(logical, manager ? manager->GetScaleFactor() : 100);
}

DuiLib::CRichEditUI* CChatMsgInfoContactProfileItem::GetEntry(int index) const {
    return index >= 0 && index < GetEntryCount() ? entries_[static_cast<size_t>(index)] : nullptr;
}

void CChatMsgInfoContactProfileItem::SetContact(IHostBuddy* contact) {
    FindControls();
    entries_.clear();
    focusedIndex_ = 0;
    if (!contact) return;
    const Text id = contact->GetJid().c_str();
    FillLine(kDepartment, contact->GetOrganisationText(1).c_str());
    FillLine(kJobTitle, contact->GetTitle().c_str());
    FillLine(kLocation, contact->GetOrganisationText(2).c_str());
    FillLine(kPersonalNote, contact->GetPersonalNote().c_str());
    const Text mobile = FormatPhoneNumber(contact->GetFirstPhoneNumber().c_str(), id);
    FillLine(kMobile, mobile);
    LineControls& profile = lines_[kProfilePhone];
    if (profile.layout && profile.caption && profile.edit) {
        const Text number = FormatPhoneNumber(contact->GetSecondPhoneNumber().c_str(), id);
        if (number.IsEmpty() || number == mobile) {
            profile.edit->SetText(number.c_str());
            profile.layout->SetVisible(false);
        } else {
            const Text caption = LoadResString(mobile.IsEmpty() ? 20326 : 20150);
            profile.caption->SetText(caption.c_str());
            SetAccPrefixName(profile.edit, caption);
            FillLine(kProfilePhone, number);
        }
    }
    FillPhoneNumbers(id);
    // An empty address keeps its line, but there is nothing to walk to.
    LineControls& email = lines_[kEmail];
    const Text address = contact->GetEmail().c_str();
    if (!FillLine(kEmail, address) && email.layout && email.caption && email.edit) email.layout->SetVisible(true);
    // The personal link never shows.
    FillLine(kPersonalLink, Text());
}

bool CChatMsgInfoContactProfileItem::FillLine(Line line, const Text& value) {
    LineControls& controls = lines_[line];
    if (!controls.layout || !controls.caption || !controls.edit) return false;
    controls.edit->SetText(value.c_str());
    controls.layout->SetVisible(!value.IsEmpty());
    if (value.IsEmpty()) return false;
    FitFieldLine(line);
    entries_.push_back(controls.edit);
    return true;
}

Text CChatMsgInfoContactProfileItem::FormatPhoneNumber(const Text& number, const Text& contactId) const {
    IPTUIPhoneManager* phones = GetPhoneUIManager();
    if (number.IsEmpty() || !phones) return number;
    Text formatted;
    phones->FormatNumberWithCountry(formatted, number, phones->GetContactCountryCode(contactId));
    return formatted.IsEmpty() ? number : formatted;
}

// The SIP-call plug-in says which numbers it works with: an extension and
// direct numbers, or an internal number. Within that kind, a number the
// phone manager does not give hides its line.
void CChatMsgInfoContactProfileItem::FillPhoneNumbers(const Text& contactId) {
    IPTUIPhoneManager* phones = GetPhoneUIManager();
    ptui_sipcall_plugin_manager* plugin = GetSipcallPluginManager();
    if (!phones || !plugin || !GetHostMessenger()) return;
    Text number;
    if (plugin->PassThrough5()) {
        std::vector<Text> direct;
        phones->GetSipNumberForContact(contactId, number, direct);
        FillLine(kExtension, number);
        LineControls& line = lines_[kDirect];
        const int shown = direct.empty() ? 0 : FillDirectNumbers(direct, contactId);
        if (shown > 0) FitDirectNumbers(shown);
        if (line.layout) line.layout->SetVisible(shown > 0);
    } else if (plugin->PassThrough4()) {
        phones->GetDirectNumberText(contactId, number);
        FillLine(kInternal, number);
    }
}

int CChatMsgInfoContactProfileItem::FillDirectNumbers(const std::vector<Text>& numbers, const Text& contactId) {
    if (!directContainer_) return 0;
    const Text caption = LoadResString(20331);
    int shown = 0;
    for (const Text& number : numbers) {
        auto* edit = dynamic_cast<DuiLib::CRichEditUI*>(directContainer_->GetItemAt(shown));
        if (!edit) {
            auto* made = new (std::nothrow) CRichEditWithCopyMenuUI();
            if (!made) break;
            if (!directContainer_->Add(made)) {
                delete made;
                break;
            }
            edit = made;
            edit->SetFont(2);
            edit->SetTextColor(0xFF232333);
            edit->SetWantReturn(false);
            edit->SetReadOnly(true);
            // As wide as its number.
            made->SetAttribute(L"autowidth", L"true");
            edit->SetFixedHeight(kDirectNumberHeight);
            edit->SetContextMenuUsed(true);
            edit->SetOutline(true);
            if (DuiLib::CAccProxy* acc = edit->GetAccProxyObject()) acc->SetAccRole(kRoleStaticText);
            WatchEdit(edit);
            directEdits_.push_back(edit);
        }
        const Text text = FormatPhoneNumber(number, contactId);
        edit->SetText(text.c_str());
        edit->SetVisible(true);
        SetAccPrefixName(edit, caption);
        SetAccDisplayName(edit, text);
        entries_.push_back(edit);
        ++shown;
    }
    for (int i = shown; i < directContainer_->GetCount(); ++i) directContainer_->GetItemAt(i)->SetVisible(false);
    return shown;
}

void CChatMsgInfoContactProfileItem::FitDirectNumbers(int count) {
    LineControls& line = lines_[kDirect];
    if (count <= 0 || !line.layout || !line.caption || !directContainer_) return;
    // At most three show; the container scrolls for more.
    directContainer_->SetFixedHeight(kDirectNumberHeight * std::min(count, 3));
    line.layout->SetFixedHeight(directContainer_->GetFixedHeight() + line.caption->GetFixedHeight());
}

void CChatMsgInfoContactProfileItem::FitFieldLine(Line line) {
    LineControls& controls = lines_[line];
    const RECT inset = controls.edit->GetInset(true);
    SIZE size = controls.edit->GetFitContentSize(Px(kMaxValueWidth));
    size.cy += inset.top + inset.bottom;
    if (size.cx + Px(15) < Px(kMaxValueWidth)) controls.edit->SetFixedWidth(size.cx + Px(15), false);
    controls.edit->SetFixedHeight(size.cy, false);
    const RECT padding = controls.edit->GetPadding(true);
    controls.layout->SetFixedHeight(controls.caption->GetFixedHeight(true) + padding.top + padding.bottom + size.cy,
                                    false);
}

void CChatMsgInfoContactProfileItem::FitHeight() {
    int height = 0;
    for (const LineControls& line : lines_)
        if (line.layout && line.layout->IsOwnVisible()) height += Height(line.layout);
    SetFixedHeight(height, false);
}

bool CChatMsgInfoContactProfileItem::IsOwnEdit(DuiLib::CControlUI* control) const {
    if (!control) return false;
    for (const LineControls& line : lines_)
        if (line.edit == control) return true;
    return std::find(directEdits_.begin(), directEdits_.end(), control) != directEdits_.end();
}

bool CChatMsgInfoContactProfileItem::OnEditNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || !IsOwnEdit(msg->pSender)) return true;
    auto* edit = static_cast<DuiLib::CRichEditUI*>(msg->pSender);
    if (msg->sType == DUI_MSGTYPE_MENU) {
        ShowCopyMenu(edit);
    } else if (msg->sType == DUI_MSGTYPE_SETFOCUS) {
        if (std::find(directEdits_.begin(), directEdits_.end(), edit) != directEdits_.end())
            ScrollDirectNumberIntoView(edit);
        if (accSink_) accSink_->OnItemFocusChanged(true);
    } else if (msg->sType == DUI_MSGTYPE_KILLFOCUS) {
        edit->SetSel(-1, 0);
    }
    return true;
}

void CChatMsgInfoContactProfileItem::ScrollDirectNumberIntoView(DuiLib::CControlUI* edit) {
    if (!directContainer_) return;
    const RECT item = edit->GetPos();
    const RECT box = directContainer_->GetPos();
    int step = 0;
    if (item.top < box.top)
        step = item.bottom > box.bottom ? item.bottom - box.bottom : item.top - box.top;
    else if (item.bottom > box.bottom)
        step = item.bottom - box.bottom;
    if (step == 0) return;
    SIZE position = directContainer_->GetScrollPos();
    position.cy += step;
    directContainer_->SetScrollPos(position);
}

bool CChatMsgInfoContactProfileItem::FindFocusedEntry() {
    for (int i = 0; i < GetEntryCount(); ++i) {
        if (entries_[static_cast<size_t>(i)] && entries_[static_cast<size_t>(i)]->IsFocused()) {
            focusedIndex_ = i;
            return true;
        }
    }
    return false;
}

void CChatMsgInfoContactProfileItem::MoveFocus(wchar_t key) {
    const int row = GetIndexInList();
    if (row < 0 || entries_.empty()) return;
    if (key == VK_UP) {
        if (focusedIndex_ == 0) {
            if (accSink_) accSink_->OnItemKeyDown(key, row);
            return;
        }
        --focusedIndex_;
    } else if (key == VK_DOWN) {
        if (focusedIndex_ >= GetEntryCount() - 1) {
            if (accSink_) accSink_->OnItemKeyDown(key, row);
            return;
        }
        ++focusedIndex_;
    } else {
        return;
    }
    if (DuiLib::CRichEditUI* entry = GetEntry(focusedIndex_)) entry->SetFocus();
}

void CChatMsgInfoContactProfileItem::FocusItem(bool movingDown) {
    if (entries_.empty()) return;
    const int index = movingDown ? 0 : GetEntryCount() - 1;
    DuiLib::CRichEditUI* entry = GetEntry(index);
    if (!entry) return;
    Select(true);
    focusedIndex_ = index;
    entry->SetFocus();
}

bool CChatMsgInfoContactProfileItem::IsFocusInside() const {
    for (DuiLib::CRichEditUI* entry : entries_)
        if (entry && entry->IsFocused()) return true;
    return false;
}

void CChatMsgInfoContactProfileItem::BuildCopyMenu() {
    DuiLib::CPaintManagerUI* manager = m_pManager;
    if (copyMenu_ || !manager || !::IsWindow(manager->GetPaintWindow())) return;
    copyMenu_.reset(new (std::nothrow) CSafeDrawMenu());
    if (!copyMenu_) return;
    copyMenu_->Init(manager->GetPaintWindow(), this, MenuSkinImage(L"Menu_bk_default.png", 1, 14, 14, 14, 14),
                    MenuSkinImage(), MenuSkinImage(L"MENU_ITEM_SELECTED.PNG", 1, 0, 4, 0, 4),
                    MenuSkinImage(L"Menu_seperatorbk_default.png", 1, 0, 0, 0, 0),
                    MenuSkinImage(L"MenuItemChecked.png", 1, 0, 0, 0, 0), 9, 13, 9, 13, true);
    copyMenu_->SetTextColors(0, 0xFFFFFF);
    copyMenu_->SetLeftMargin(24);
    copyMenu_->SetRightMargin(24);
    copyMenu_->AddItem(kCopyCommand, LoadResString(2610).c_str(), nullptr, -1, -1, false, 22, 0, nullptr, nullptr);
}

void CChatMsgInfoContactProfileItem::ShowCopyMenu(DuiLib::CRichEditUI* edit) {
    // Without the permission to copy there is nothing to offer.
    if (!IsMessageCopyAllowed()) return;
    BuildCopyMenu();
    DuiLib::CPaintManagerUI* manager = m_pManager;
    if (!copyMenu_ || !manager || copyMenu_->IsVisible()) return;
    long start = 0, end = 0;
    edit->GetSel(start, end);
    if (start == end) edit->SetSelAll();
    HWND window = manager->GetPaintWindow();
    POINT point = {0, 0};
    if (!GetControlMenuPoint(&point, edit)) return;
    menuEdit_ = edit;
    copyMenu_->sink = this;
    copyMenu_->CreateMenuWindow(window);
    copyMenu_->Show(window, point, false, true, 0, false, false, nullptr);
}

void CChatMsgInfoContactProfileItem::OnMenuCommand(int id) {
    if (id == kCopyCommand) CopySelection();
}

void CChatMsgInfoContactProfileItem::CopySelection() {
    if (!IsMessageCopyAllowed()) return;
    DuiLib::CRichEditUI* focused = nullptr;
    for (const LineControls& line : lines_)
        if (!focused && line.edit && line.edit->IsFocused()) focused = line.edit;
    for (DuiLib::CRichEditUI* edit : directEdits_)
        if (!focused && edit->IsFocused()) focused = edit;
    // The menu's window may have taken the focus: its value is the one.
    if (!focused && IsOwnEdit(menuEdit_)) focused = menuEdit_;
    if (!focused) return;
    const Text text = focused->GetSelText().GetData();
    HWND window = m_pManager ? m_pManager->GetPaintWindow() : nullptr;
    if (!text.IsEmpty() && ::OpenClipboard(window)) CopyTextToClipboard(text);
}

LRESULT CChatMsgInfoContactProfileItem::MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    (void)lParam;
    // A read-only rich edit copies by itself; the chat's permission decides.
    if (message == WM_KEYDOWN && (wParam == 'C' || wParam == VK_INSERT) && ::GetKeyState(VK_CONTROL) < 0 &&
        IsFocusInside() && !IsMessageCopyAllowed())
        handled = true;
    return 0;
}
