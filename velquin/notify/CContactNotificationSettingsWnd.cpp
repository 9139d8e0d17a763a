#include "notify/CContactNotificationSettingsWnd.h"

#include <algorithm>
#include <set>
#include <string>

#include "CGifAnimUI.h"
#include "CRichEditUI.h"
#include "chat/services/CChatSessionService.h"
#include "contacts/CContactsItemBase.h"
#include "controls/DirectoryAnswer.h"
#include "host/HostServices.h"
#include "host/IQumoMessenger.h"
#include "notification/CNotificationCenter.h"
#include "notification/NotifyPayload.h"
#include "notification/SinkPayloads.h"
#include "notify/CNotificationSettingsHelper.h"
#include "notify/NotificationSettingsRules.h"
#include "services/MainUIServices.h"
#include "sinks/MessengerRecords.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"

using WideText = Cmm::CStringT<wchar_t>;
using TextList = std::vector<WideText>;

namespace {

constexpr NotifyCode kSubscribed[] = {NotifyCode::SignedOut,      NotifyCode::DirectoryResults,
                                      NotifyCode::SessionsChanged, NotifyCode::BuddyListForId,
                                      NotifyCode::SessionRemoved,  NotifyCode::BuddyDetailsChanged};
constexpr int kContactTipsWidth = 610;
constexpr int kLocalSearchLimit = 500;
constexpr size_t kMaxLocalCandidates = 501;

WideText DisplayName(const WideText& id) {
    CChatSessionService* service = GetChatSessionService();
    return service ? service->GetContactName(id) : WideText();
}

WideText SortName(IHostMessenger& messenger, const WideText& id) {
    IHostBuddy* buddy = messenger.FindBuddy(id, 1, 1);
    return buddy ? buddy->GetDisplayName() : WideText();
}

// The stored ids as the host keeps them (empty when it cannot say).
TextList StoredExceptionIds() {
    IHostChatSettings* settings = GetHostAppAPISlot26FromUI();
    TextList ids;
    if (!settings || !settings->GetContactExceptions(ids)) ids.clear();
    return ids;
}

// Of those, the ids the messenger knows, in the host's order.
TextList StoredContacts(const TextList& ids) {
    TextList out;
    for (const WideText& id : ids)
        if (!id.IsEmpty() && FindSessionByJid(id)) out.push_back(id);
    return out;
}

bool Remove(TextList& list, const WideText& id) {
    auto it = std::find(list.begin(), list.end(), id);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

}  // namespace

// ---- a row -------------------------------------------------------------------------------

CContactNotificationSettingsItem::CContactNotificationSettingsItem(DuiLib::CPaintManagerUI* manager) {
    static DuiLib::CDialogBuilder layout;
    BuildRowLayout(layout, kLayout, nullptr, manager, this);
    FindRowControl(this, contactPart_, L"win_contact_info");
    FindRowControl(this, check_, L"chk_contact");
    FindRowControl(this, name_, L"lb_contact_name");
    FindRowControl(this, external_, L"lb_external_sign");
    FindRowControl(this, separatorPart_, L"win_contact_separator");
    FindRowControl(this, infoPart_, L"win_contact_list_info");
    FindRowControl(this, info_, L"lb_list_result");
    if (external_) external_->SetText(LoadResString(20199).c_str());
    if (check_) check_->OnNotify += DuiLib::MakeDelegate(this, &CContactNotificationSettingsItem::OnCheckNotify);
}

void CContactNotificationSettingsItem::Update(int mode) {
    if (!contactPart_ || !separatorPart_ || !infoPart_ || !info_) return;
    mode_ = mode;
    ShowControl(contactPart_, mode == kContactRow);
    ShowControl(separatorPart_, mode == kSeparatorRow);
    ShowControl(infoPart_, mode == kNothingToList || mode == kNothingMatches);
    if (mode == kContactRow || mode == kSeparatorRow) SetFixedHeight(kSettingsRowHeight);
    if (mode == kNothingToList || mode == kNothingMatches) {
        info_->SetText(LoadResString(mode == kNothingToList ? 10843 : 10844).c_str());
        // The row is as high as the layout makes its information part.
        if (infoPart_->GetFixedHeight() > 0) SetFixedHeight(infoPart_->GetFixedHeight());
        return;
    }
    if (mode != kContactRow) return;
    CChatSessionService* service = GetChatSessionService();
    if (!name_ || !check_ || !service) return;
    FillContact(service->GetContactName(id_), service->IsExternalBuddy(id_) != 0);
}

void CContactNotificationSettingsItem::UpdateContact(const WideText& name, bool external) {
    if (!contactPart_ || !separatorPart_ || !infoPart_ || !info_) return;
    mode_ = kContactRow;
    ShowControl(contactPart_, true);
    ShowControl(separatorPart_, false);
    ShowControl(infoPart_, false);
    SetFixedHeight(kSettingsRowHeight);
    if (name_ && check_) FillContact(name, external);
}

void CContactNotificationSettingsItem::FillContact(const WideText& name, bool external) {
    name_->SetText(name.c_str());
    bool checked = false;
    if (sink_) {
        checked = sink_->IsStoredException(id_);
    } else if (CChatSessionService* service = GetChatSessionService()) {
        checked = service->IsContactException(id_);
    }
    bool pending = false;
    if (sink_ && sink_->QueryPendingCheck(id_, pending)) checked = pending;
    check_->SetCheck(checked, false);
    ShowControl(external_, external);
}

bool CContactNotificationSettingsItem::OnCheckNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (msg->sType == L"selectchanged" && sink_ && check_) sink_->OnCheckChanged(id_, check_->GetCheck());
    return true;
}

void CContactNotificationSettingsItem::Toggle() {
    if (check_ && mode_ == kContactRow) check_->SetCheck(!check_->GetCheck(), true);
}

void CContactNotificationSettingsItem::ApplyBackground(bool hot) {
    SetBkColor(hot || IsSelected() ? kSettingsRowHotColor : kSettingsRowColor);
}

void CContactNotificationSettingsItem::DoEvent(DuiLib::TEventUI& event) {
    if (event.Type == DuiLib::UIEVENT_BUTTONUP && IsEnabled() && ::PtInRect(&GetPos(), event.ptMouse)) {
        // A click on the box itself toggles it already.
        const bool onBox = check_ && check_->IsVisible() && ::PtInRect(&check_->GetPos(), event.ptMouse);
        CListContainerElementUI::DoEvent(event);
        if (!onBox) Toggle();
        return;
    }
    if (event.Type == DuiLib::UIEVENT_MOUSEENTER && IsEnabled()) ApplyBackground(true);
    if (event.Type == DuiLib::UIEVENT_MOUSELEAVE && IsEnabled()) ApplyBackground(false);
    CListContainerElementUI::DoEvent(event);
}

bool CContactNotificationSettingsItem::Activate() {
    Toggle();
    return CListContainerElementUI::Activate();
}

bool CContactNotificationSettingsItem::Select(bool select, bool triggerEvent) {
    const bool result = CListContainerElementUI::Select(select, triggerEvent);
    ApplyBackground(false);
    return result;
}

// ---- the window -------------------------------------------------------------------------

CContactNotificationSettingsWnd::CContactNotificationSettingsWnd() {
    for (NotifyCode code : kSubscribed) CNotificationCenter::GetInstance().Subscribe(code, this);
}

CContactNotificationSettingsWnd::~CContactNotificationSettingsWnd() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    StopSearchTimer();
}

LRESULT CContactNotificationSettingsWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT && searchingGifWanted_) {
        searchingGifWanted_ = false;
        auto* gif = searchingGif_ ? static_cast<DuiLib::CGifAnimUI*>(searchingGif_->GetInterface(L"GifAnim")) : nullptr;
        if (gif && searching_ && searchingPanel_ && searchingPanel_->IsVisible()) gif->PlayGif();
    }
    if (message == WM_DESTROY) {
        StopSearchTimer();
        const LRESULT result = CNotificationSettingsWndBase::HandleMessage(message, wParam, lParam);
        ClearControls();
        return result;
    }
    return CNotificationSettingsWndBase::HandleMessage(message, wParam, lParam);
}

void CContactNotificationSettingsWnd::ClearControls() {
    tips_ = listTitle_ = nullptr;
    searchBox_ = nullptr;
    list_ = nullptr;
    searchingPanel_ = searchingGif_ = saveButton_ = confirmReset_ = nullptr;
    rowsUsed_ = 0;
}

void CContactNotificationSettingsWnd::InitControls() {
    toAdd_.clear();
    toRemove_.clear();
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    tips_ = NamedControl<DuiLib::CLabelUI>(pm, L"lb_setting_tips");
    searchBox_ = NamedControl<DuiLib::CRichEditUI>(pm, L"edit_contact_search");
    listTitle_ = NamedControl<DuiLib::CLabelUI>(pm, L"lb_title_contacts");
    searchingPanel_ = NamedControl<DuiLib::CControlUI>(pm, L"panel_web_searching");
    searchingGif_ = NamedControl<DuiLib::CControlUI>(pm, L"gif_web_searching");
    list_ = NamedControl<DuiLib::CListUI>(pm, L"list_contacts");
    saveButton_ = NamedControl<DuiLib::CControlUI>(pm, L"btn_save");
    confirmReset_ = NamedControl<DuiLib::CControlUI>(pm, L"btn_confirm_reset");
    if (tips_) {
        tips_->SetText(LoadResString(10834).c_str());
        tips_->SetTabStop(true);
        FitLabelHeight(*this, tips_, kContactTipsWidth);
    }
    PrepareSearchBox(searchBox_, LoadResString(10833), LoadResString(10835));
    ApplySearchBoxLook(searchBox_, false);
    if (listTitle_) listTitle_->SetText(LoadResString(10836).c_str());
    if (list_)
        if (DuiLib::CAccProxy* proxy = list_->GetAccProxyObject()) proxy->SetAccDisplayName(LoadResString(61153).c_str());
    SetTexts(pm, {{L"btn_reset", 10819}, {L"btn_save", 6075}, {L"btn_cancel", 6017}, {L"lb_reset_title", 10819},
                  {L"lb_reset_tips", 10845}, {L"btn_confirm_reset", 10826}, {L"btn_cancel_reset", 6017}});
    if (saveButton_) saveButton_->SetEnabled(false);
}

void CContactNotificationSettingsWnd::ShowCentered() { ShowSettingsWindowCentered(*this, searchBox_); }

WideText CContactNotificationSettingsWnd::BoxText() const {
    WideText text = searchBox_ ? WideText(searchBox_->GetText().GetData()) : WideText();
    text.Trim();
    return text;
}

CContactNotificationSettingsItem* CContactNotificationSettingsWnd::Row(int index) const {
    return ListRow<CContactNotificationSettingsItem>(list_, index);
}

int CContactNotificationSettingsWnd::FillRows(int index, const TextList& ids) {
    int filled = 0;
    for (const WideText& id : ids) {
        if (filled >= kMaxRowsPerList) break;
        auto* row = ListRowAt<CContactNotificationSettingsItem>(list_, index);
        if (!row) break;
        if (id.IsEmpty()) continue;
        row->SetSink(this);
        row->SetId(id);
        row->Update(CContactNotificationSettingsItem::kContactRow);
        row->SetEnabled(true);
        row->SetVisible(true);
        ++index;
        ++filled;
    }
    return index;
}

int CContactNotificationSettingsWnd::FillListedRows(int index, const std::vector<const ListedContact*>& contacts) {
    int filled = 0;
    for (const ListedContact* contact : contacts) {
        if (filled >= kMaxRowsPerList) break;
        auto* row = ListRowAt<CContactNotificationSettingsItem>(list_, index);
        if (!row) break;
        if (contact->id.IsEmpty()) continue;
        row->SetSink(this);
        row->SetId(contact->id);
        row->UpdateContact(contact->rowName, contact->external);
        row->SetEnabled(true);
        row->SetVisible(true);
        ++index;
        ++filled;
    }
    return index;
}

int CContactNotificationSettingsWnd::Rebuild(const WideText& text) {
    CChatSessionService* service = GetChatSessionService();
    IHostMessenger* messenger = GetHostMessengerFromUI();
    if (!IsWindow() || !list_ || !service || !messenger || !messenger->GetMyself()) return 0;
    // Each candidate's buddy is looked up once: the listable test, the sort
    // and the row take what it gives.
    // They stay where the window keeps them: no notice comes during a rebuild.
    std::vector<const ListedContact*> candidates;
    candidates.reserve(kMaxLocalCandidates);
    auto consider = [&](const WideText& id) {
        const ListedContact* candidate = Candidate(*messenger, id);
        if (candidate) candidates.push_back(candidate);
        return candidate != nullptr;
    };
    if (text.IsEmpty()) {
        TextList all;
        if (!service->ListAllContactIds(all)) return 0;
        for (const WideText& id : all) consider(id);
    } else {
        TextList matches;
        if (messenger->SearchLocal(text, WideText(), kLocalSearchLimit, matches) < 0) return 0;
        for (const WideText& id : matches) {
            if (candidates.size() >= kMaxLocalCandidates) break;
            consider(id);
        }
        WideText me;
        service->GetMyJid(me);
        std::set<WideText> known;
        if (!directoryResults_.empty())
            for (const ListedContact* candidate : candidates) known.insert(candidate->id);
        for (const WideText& id : directoryResults_) {
            if (id.IsEmpty() || id.CompareNoCase(me) == 0 || known.count(id)) continue;
            if (consider(id)) known.insert(id);
        }
    }
    // The stored ids, the contacts among them and their names in lower case
    // are kept from one rebuild to the next while the host's list is the
    // same and no session or buddy changed (the notices below drop them).
    TextList storedIds = StoredExceptionIds();
    if (!storedValid_ || storedIds != storedIds_) {
        storedIds_ = std::move(storedIds);
        storedExceptions_ = std::set<WideText>(storedIds_.begin(), storedIds_.end());
        storedContacts_.clear();
        storedContactIds_.clear();
        for (const WideText& id : StoredContacts(storedIds_)) {
            storedContacts_.emplace_back(id, LowerText(DisplayName(id)));
            storedContactIds_.insert(id);
        }
        storedValid_ = true;
    }
    TextList configured;
    const std::wstring lowerText = LowerText(text);
    for (const auto& stored : storedContacts_) {
        if (text.IsEmpty() || stored.second.find(lowerText) != std::wstring::npos) configured.push_back(stored.first);
    }
    std::vector<const ListedContact*> others;
    for (const ListedContact* candidate : candidates)
        if (!storedContactIds_.count(candidate->id)) others.push_back(candidate);

    // The list is drawn again as a whole: its rows, filled one by one, then
    // ask the window for nothing more.
    list_->Invalidate();
    int index = 0;
    if (configured.empty() && others.empty()) {
        ShowControl(listTitle_, searching_);
        if (!searching_) {
            list_->RemoveAll();
            if (auto* row = ListRowAt<CContactNotificationSettingsItem>(list_, 0)) {
                row->SetSink(nullptr);
                row->SetId(WideText());
                row->Update(text.IsEmpty() ? CContactNotificationSettingsItem::kNothingToList
                                           : CContactNotificationSettingsItem::kNothingMatches);
                row->SetVisible(true);
                row->SetEnabled(false);
                index = 1;
            }
        }
    } else {
        ShowControl(listTitle_, true);
        SortIdsByName(configured, &SortName, *messenger);
        index = FillRows(0, configured);
        if (!configured.empty() && !others.empty()) {
            if (auto* row = ListRowAt<CContactNotificationSettingsItem>(list_, index)) {
                row->SetId(WideText());
                row->Update(CContactNotificationSettingsItem::kSeparatorRow);
                row->SetVisible(true);
                row->SetEnabled(false);
                ++index;
            }
        }
        std::vector<WideText> names;
        names.reserve(others.size());
        for (const ListedContact* other : others) names.push_back(other->sortName);
        std::vector<const ListedContact*> sorted;
        sorted.reserve(others.size());
        for (size_t i : NameOrder(names)) sorted.push_back(others[i]);
        index = FillListedRows(index, sorted);
    }
    HideRowsFrom(list_, index);
    rowsUsed_ = index;
    return index;
}

const CContactNotificationSettingsWnd::ListedContact* CContactNotificationSettingsWnd::Candidate(IHostMessenger& messenger,
                                                                                                const WideText& id) {
    const std::wstring& key = id.str();
    auto known = knownCandidates_.find(key);
    if (known == knownCandidates_.end()) {
        ListedContact contact{WideText(), WideText(), WideText(), false};
        bool fromContacts = false;
        if (IHostBuddy* buddy = ListableBuddy(messenger, id, &fromContacts)) {
            const WideText name = buddy->GetDisplayName();
            // The sort asks the contact list; a directory's buddy may be unknown there.
            contact = ListedContact{id, fromContacts ? name : SortName(messenger, id), NameForDisplay(name),
                                    buddy->IsExternal() != 0};
        }
        known = knownCandidates_.emplace(key, std::move(contact)).first;
    }
    return known->second.id.IsEmpty() ? nullptr : &known->second;
}

void CContactNotificationSettingsWnd::DropKnownContacts() {
    storedValid_ = false;
    knownCandidates_.clear();
}

// ---- ticks, save and reset --------------------------------------------------------------

void CContactNotificationSettingsWnd::OnCheckChanged(const WideText& id, bool checked) {
    if (id.IsEmpty()) return;
    if (checked) {
        if (!Remove(toRemove_, id)) toAdd_.push_back(id);
    } else {
        if (!Remove(toAdd_, id)) toRemove_.push_back(id);
    }
    UpdateSaveButton();
}

bool CContactNotificationSettingsWnd::QueryPendingCheck(const WideText& id, bool& checked) {
    if (toAdd_.empty() && toRemove_.empty()) return false;
    if (std::find(toAdd_.begin(), toAdd_.end(), id) != toAdd_.end()) {
        checked = true;
        return true;
    }
    if (std::find(toRemove_.begin(), toRemove_.end(), id) != toRemove_.end()) {
        checked = false;
        return true;
    }
    return false;
}

bool CContactNotificationSettingsWnd::IsStoredException(const WideText& id) {
    return storedExceptions_.count(id) != 0;
}

void CContactNotificationSettingsWnd::UpdateSaveButton() {
    if (saveButton_) saveButton_->SetEnabled(!toAdd_.empty() || !toRemove_.empty());
}

// A refused request keeps the window open with the ticks not saved, as the
// group and keyword windows do: closing would lose the user's edits.
void CContactNotificationSettingsWnd::Save() {
    CChatSessionService* service = GetChatSessionService();
    if (!service) return;
    ExceptionChangeRecord change;
    change.toAdd = toAdd_;
    change.toRemove = toRemove_;
    if (!service->UpdateContactExceptions(change)) return;
    toAdd_.clear();
    toRemove_.clear();
    ReportNotificationSettingsSummary();
    UpdateSaveButton();
    PostMessage(WM_CLOSE);
}

void CContactNotificationSettingsWnd::ConfirmReset() {
    if (!GetHostAppAPISlot26FromUI()) return;
    const TextList storedIds = StoredExceptionIds();
    storedExceptions_ = std::set<WideText>(storedIds.begin(), storedIds.end());
    const TextList stored = StoredContacts(storedIds);
    if (!stored.empty()) {
        CChatSessionService* service = GetChatSessionService();
        ExceptionChangeRecord change;
        change.toRemove = stored;
        if (!service || !service->UpdateContactExceptions(change)) return;
    }
    toAdd_.clear();
    toRemove_.clear();
    Rebuild(BoxText());
    ReportNotificationSettingsSummary();
    UpdateSaveButton();
    ShowResetPanel(false);
}

// ---- search -----------------------------------------------------------------------------

void CContactNotificationSettingsWnd::StopSearchTimer() {
    if (searchTimer_) Cmm::KillThreadTimer(searchTimer_);
    searchTimer_ = 0;
}

void CContactNotificationSettingsWnd::OnSearchTextChanged() {
    const WideText text = BoxText();
    if (text == searchText_) return;
    searchText_ = text;
    directoryResults_.clear();
    if (text.GetLength() < 3) {
        searching_ = false;
        StopSearchTimer();
    } else {
        StopSearchTimer();
        searchTimer_ = Cmm::SetThreadTimer(kSearchPauseMs, this);
        searching_ = true;
    }
    Rebuild(searchText_);
    ShowSearchingState();
}

void CContactNotificationSettingsWnd::ShowSearchingState() {
    auto* gif = searchingGif_ ? static_cast<DuiLib::CGifAnimUI*>(searchingGif_->GetInterface(L"GifAnim")) : nullptr;
    if (searching_) {
        if (searchingPanel_ && !searchingPanel_->IsVisible()) {
            searchingPanel_->SetVisible(true);
            searchingGifWanted_ = gif != nullptr;
        }
    } else {
        searchingGifWanted_ = false;
        if (gif) gif->StopGif();
        ShowControl(searchingPanel_, false);
    }
}

void CContactNotificationSettingsWnd::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (!timerId || timerId != searchTimer_) return;
    StopSearchTimer();
    IHostMessenger* messenger = GetHostMessengerFromUI();
    if (messenger && searchText_.GetLength() > 2) messenger->SearchDirectory(searchText_);
}

void CContactNotificationSettingsWnd::TakeDirectoryResults(const WideText& key) {
    // An answer for a text the box no longer holds is an older search's.
    const WideText text = BoxText();
    if (key.CompareNoCase(text) != 0) return;
    for (const WideText& id : TakeDirectoryAnswer(GetHostMessengerFromUI(), [](const WideText&) { return true; }))
        directoryResults_.push_back(id);
    // The directory's buddies are new to the host: what it said of them may differ now.
    knownCandidates_.clear();
    searching_ = false;
    ShowSearchingState();
    Rebuild(text);
}

// ---- notifications ----------------------------------------------------------------------

void CContactNotificationSettingsWnd::OnNotify(DuiLib::TNotifyUI& msg) {
    if (!msg.pSender) return;
    if (msg.sType == L"setfocus" || msg.sType == L"killfocus") {
        DuiLib::CPaintManagerUI* pm = GetPaintManager();
        ApplySearchBoxLook(searchBox_, pm && searchBox_ && pm->GetFocus() == searchBox_);
    } else if (msg.sType == L"textchanged" && msg.pSender == searchBox_) {
        OnSearchTextChanged();
    } else if (msg.sType == L"click") {
        if (msg.pSender == saveButton_) Save();
        else if (msg.pSender == confirmReset_) ConfirmReset();
        else HandleCommonClick(msg.pSender);
    }
}

void CContactNotificationSettingsWnd::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    if (!IsWindow()) return;
    switch (code) {
    case NotifyCode::SignedOut: PostMessage(WM_CLOSE); break;
    case NotifyCode::BuddyDetailsChanged:
        DropKnownContacts();
        if (const auto* record = ReadRecord<NotifyCode::BuddyDetailsChanged>(data, value)) {
            for (int i = 0; i < rowsUsed_; ++i) {
                CContactNotificationSettingsItem* row = Row(i);
                if (!row || !row->IsVisible() || !row->IsEnabled() || row->GetId().CompareNoCase(record->first) != 0)
                    continue;
                row->Update(CContactNotificationSettingsItem::kContactRow);
                break;
            }
        }
        break;
    case NotifyCode::DirectoryResults:
        if (data == 0)
            if (const auto* record = ReadRecord<NotifyCode::DirectoryResults>(data, value))
                TakeDirectoryResults(record->third);
        break;
    case NotifyCode::SessionRemoved:
    case NotifyCode::BuddyListForId:
    case NotifyCode::SessionsChanged:
        DropKnownContacts();
        if (searchBox_) Rebuild(BoxText());
        break;
    default: break;
    }
}
