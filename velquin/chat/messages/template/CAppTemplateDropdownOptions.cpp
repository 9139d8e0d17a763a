// The dropdown's loaded options (members, channels), its search mode and
// what it does with the notifications of its combo, edit and options.
#include <algorithm>
#include <vector>

#include "chat/messages/template/CAppTemplateDropdownItem.h"
#include "chat/services/ISessionService.h"
#include "host/IQumoMessenger.h"
#include "registry/PTUIAccessors.h"

using namespace ns_qumo_messager;

namespace {

using Text = Cmm::CStringT<wchar_t>;

struct ChannelEntry {
    Text name;
    Text id;
};

// The channels the messenger lists, in the chat list's order: name, then
// id, both ignoring case.
std::vector<ChannelEntry> ListChannels(ISessionService* sessions, IQumoMessenger* messenger) {
    std::vector<ChannelEntry> channels;
    const int count = messenger->GetSessionCount();
    for (int i = 0; i < count; ++i) {
        qSessionInfo info;
        if (!messenger->GetSessionAt(i, info) || !sessions->IsChannel(info.id)) continue;
        ChannelEntry entry{Text(), info.id};
        sessions->GetSessionDisplayName(entry.name, info.id, 0);
        channels.push_back(entry);
    }
    std::stable_sort(channels.begin(), channels.end(), [](const ChannelEntry& a, const ChannelEntry& b) {
        const int byName = a.name.CompareNoCase(b.name.c_str());
        return byName != 0 ? byName < 0 : a.id.CompareNoCase(b.id.c_str()) < 0;
    });
    return channels;
}

}  // namespace

void CAppTemplateDropdownItem::LoadMemberOptions() {
    ISessionService* sessions = GetChatSubManager2();
    if (!sessions || !m_combo) return;
    std::vector<Text> members;
    if (!sessions->CollectSessionMembers(m_sessionId, members, Text(), 0) || members.empty()) return;
    m_combo->RemoveAll();
    for (const Text& member : members) {
        Text name;
        if (sessions->GetDisplayName(name, member, 0) && !name.IsEmpty()) AddOption(name, member, true);
    }
}

void CAppTemplateDropdownItem::LoadChannelOptions() {
    ISessionService* sessions = GetChatSubManager2();
    IQumoMessenger* messenger = GetHostMessenger();
    if (!sessions || !messenger || !m_combo) return;
    const std::vector<ChannelEntry> channels = ListChannels(sessions, messenger);
    m_combo->RemoveAll();
    for (const ChannelEntry& channel : channels)
        if (!channel.name.IsEmpty() && !channel.id.IsEmpty()) AddOption(channel.name, channel.id, true);
}

void CAppTemplateDropdownItem::UpdateSearchMode() {
    ISessionService* sessions = GetChatSubManager2();
    DuiLib::CEditUI* edit = m_combo ? m_combo->GetEdit() : nullptr;
    if (!edit || !sessions) return;
    int available = 0;
    if (m_optionSource == kSelectSourceStatic) {
        for (int i = 0; i < m_combo->GetCount(); ++i) available += m_combo->GetItemAt(i)->IsEnabled() ? 1 : 0;
    } else if (m_optionSource == kSelectSourceMembers) {
        available = sessions->GetGroupMemberCount(m_sessionId);
    } else if (m_optionSource == kSelectSourceChannels) {
        if (IQumoMessenger* messenger = GetHostMessenger())
            for (const ChannelEntry& channel : ListChannels(sessions, messenger)) available += !channel.name.IsEmpty();
    }
    m_manyOptions = available > kSearchModeAbove;
    edit->SetReadOnly(!m_manyOptions);
    // A read-only edit leaves clicks to the combo, which opens its list.
    edit->SetMouseEnabled(m_manyOptions);
    m_combo->SetEditable(true);
    m_combo->SetTextPadding(m_combo->IsEditable() ? RECT{4, 1, 24, 0} : RECT{0, -1, 22, 2});
}

bool CAppTemplateDropdownItem::IsComboOrEdit(DuiLib::CControlUI* sender) const {
    return sender && m_combo && (sender == m_combo || sender == m_combo->GetEdit());
}

void CAppTemplateDropdownItem::ScrollEditToStart() {
    DuiLib::CEditUI* edit = m_combo ? m_combo->GetEdit() : nullptr;
    if (edit && !edit->GetText().IsEmpty()) edit->SetSel(0, 0);
}

bool CAppTemplateDropdownItem::OnControlNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg) return false;
    DuiLib::CControlUI* sender = msg->pSender;
    if (sender == m_combo && msg->sType == L"cmb_before_dropdown") {
        if (m_needsLoad) LoadOptions();
    } else if (sender == m_combo && msg->sType == L"cmb_dropdown_closed") {
        SubmitSelection();
    } else if (IsComboOrEdit(sender) && msg->sType == L"killfocus") {
        if (!m_pendingRequestId.IsEmpty()) return true;
        if (m_selectFailed) {
            SetSavingState(1);
            m_selectFailed = 0;
        }
        ShowSelectionOrPrompt();
        ScrollEditToStart();
    } else if (IsComboOrEdit(sender) && msg->sType == L"setfocus") {
        EnsureVisibleInListLater();
        if (m_pendingRequestId.IsEmpty() && m_needsLoad) LoadOptions();
    } else if (msg->sType == L"itemclick" && sender && m_combo && m_combo->GetItemIndex(sender) >= 0) {
        if (m_manyOptions) CloseDropList();
    } else if (sender == m_combo && msg->sType == L"itemselect") {
        ScrollEditToStart();
    }
    return true;
}
