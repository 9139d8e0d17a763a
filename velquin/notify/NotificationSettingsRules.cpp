#include "notify/NotificationSettingsRules.h"

#include <algorithm>
#include <cwctype>

#include "CRichEditUI.h"
#include "container/ContainerWindowOps.h"
#include "managers/CContactsUIManager.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "window/CQUIWindowBaseImpl.h"

using WideText = Cmm::CStringT<wchar_t>;

IHostBuddy* FindSettingsBuddy(IHostMessenger& messenger, const WideText& id, bool* fromContacts) {
    if (fromContacts) *fromContacts = false;
    if (!FindSessionByJid(id)) return nullptr;
    if (IHostBuddy* buddy = messenger.FindBuddy(id, 0, 0)) {
        if (fromContacts) *fromContacts = true;
        return buddy;
    }
    IHostBuddyDirectory* directory = messenger.GetBuddyDirectory();
    return directory ? directory->FindBuddy(id) : nullptr;
}

namespace {

IHostBuddy* CountedBuddy(IHostMessenger& messenger, const WideText& id, bool* fromContacts = nullptr) {
    IHostBuddy* buddy = FindSettingsBuddy(messenger, id, fromContacts);
    if (!buddy || buddy->IsExcludedKind() || messenger.IsContactBlocked(id) || messenger.IsPolicyBlocked(id)) return nullptr;
    return buddy;
}

}  // namespace

bool IsCountedContactException(IHostMessenger& messenger, const WideText& id) {
    return CountedBuddy(messenger, id) != nullptr;
}

IHostBuddy* ListableBuddy(IHostMessenger& messenger, const WideText& id, bool* fromContacts) {
    IHostBuddy* buddy = CountedBuddy(messenger, id, fromContacts);
    return buddy && !CContactsUIManager::IsRoomLikeBuddy(buddy) && buddy->IsRestricted() != 0 ? buddy : nullptr;
}

bool IsListableContact(IHostMessenger& messenger, const WideText& id) { return ListableBuddy(messenger, id) != nullptr; }

std::vector<size_t> NameOrder(const std::vector<WideText>& names) {
    struct Keyed {
        size_t index;
        std::wstring key;
        bool named;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(names.size());
    for (size_t i = 0; i < names.size(); ++i) keyed.push_back(Keyed{i, LowerText(names[i]), !names[i].IsEmpty()});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.named != b.named) return a.named;
        return a.key < b.key;
    });
    std::vector<size_t> order;
    order.reserve(keyed.size());
    for (const Keyed& k : keyed) order.push_back(k.index);
    return order;
}

void SortIdsByName(std::vector<WideText>& ids, WideText (*nameOf)(IHostMessenger&, const WideText&),
                   IHostMessenger& messenger) {
    std::vector<WideText> names;
    names.reserve(ids.size());
    for (const WideText& id : ids) names.push_back(nameOf(messenger, id));
    std::vector<WideText> sorted;
    sorted.reserve(ids.size());
    for (size_t i : NameOrder(names)) sorted.push_back(ids[i]);
    ids.swap(sorted);
}

void ShowSettingsWindowCentered(CQUIWindowBaseImpl& window, DuiLib::CControlUI* focus) {
    if (!window.GetHWND() || !::IsWindow(window.GetHWND())) return;
    const HWND settings = ::FindWindowW(L"QPSettingWndClass", LoadResString(6012).c_str());
    containerwnd::CentreShowFront(window, settings, true, SW_SHOW);
    if (focus) focus->SetFocus();
}

void ApplySearchBoxLook(DuiLib::CControlUI* box, bool focused) {
    if (!box) return;
    box->SetBkImage(focused ? L"res='inputbox_focus.png' restype='QPIMGRES' corner='3,3,3,3'"
                            : L"res='inputbox_normal.png' restype='QPIMGRES' corner='3,3,3,3'");
}

void FitLabelHeight(CQUIWindowBaseImpl& window, DuiLib::CLabelUI* label, int width) {
    if (!label) return;
    const int needed = window.GetLabelTextHeight(label, width);
    if (needed > 0) label->SetFixedHeight(std::min(needed, 9999));
}

void PrepareSearchBox(DuiLib::CControlUI* box, const WideText& prefix, const WideText& prompt) {
    auto* edit = dynamic_cast<DuiLib::CRichEditUI*>(box);
    if (!edit) return;
    edit->SetEventMask(edit->GetEventMask() | ENM_CHANGE);
    edit->SetPromptText(prompt.c_str());
    if (DuiLib::CAccProxy* proxy = edit->GetAccProxyObject()) proxy->SetAccPrefixName((prefix + L": ").c_str());
}

void SetTexts(DuiLib::CPaintManagerUI* pm, std::initializer_list<std::pair<const wchar_t*, int>> texts) {
    for (const auto& t : texts)
        if (DuiLib::CControlUI* control = pm ? pm->FindControl(t.first) : nullptr)
            control->SetText(LoadResString(t.second).c_str());
}

void ShowControl(DuiLib::CControlUI* control, bool shown) {
    if (control && control->IsVisible() != shown) control->SetVisible(shown);
}

std::wstring LowerText(const WideText& text) {
    std::wstring lower(text.c_str());
    for (wchar_t& c : lower) c = static_cast<wchar_t>(::towlower(c));
    return lower;
}
