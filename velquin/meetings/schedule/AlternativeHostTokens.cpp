#include "meetings/schedule/AlternativeHostTokens.h"

#include <string>

#include "controls/CBuddyOrGroupSelectHandler.h"
#include "controls/CBuddySelectBoxUI.h"
#include "host/IQumoMessenger.h"
#include "registry/PTUIAccessors.h"
#include "utils/UITextUtils.h"

using WideText = Cmm::CStringT<wchar_t>;

WideText AlternativeHostName(const WideText& address) {
    std::vector<WideText> ids;
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    if (messenger && messenger->ResolveBuddyIds(address, ids) > 0 && !ids.empty()) {
        bool known = false;
        const WideText name = CBuddyOrGroupSelectHandler::NameOf(ids.front(), false, known);
        if (known && !name.IsEmpty()) return name;
    }
    return address;
}

void ConvertTypedAlternativeHosts(CBuddySelectBoxUI* box, bool atEnd, DuiLib::IDialogBuilderCallback* callback,
                                  DuiLib::CPaintManagerUI* manager) {
    DuiLib::CRichEditUI* input = box ? box->GetInput() : nullptr;
    if (!input) return;
    std::wstring text = box->GetInputText().c_str();
    const size_t end = text.find_last_not_of(L"; \t\r\n");
    const bool separatorAtEnd = end != std::wstring::npos && end + 1 < text.size() &&
                                text.find(L';', end + 1) != std::wstring::npos;
    text = end == std::wstring::npos ? std::wstring() : text.substr(0, end + 1);
    std::vector<std::wstring> parts;
    for (size_t start = 0;;) {
        const size_t at = text.find(L';', start);
        parts.push_back(text.substr(start, at == std::wstring::npos ? std::wstring::npos : at - start));
        if (at == std::wstring::npos) break;
        start = at + 1;
    }
    std::wstring rest;
    bool changed = false;
    for (size_t i = 0; i < parts.size(); ++i) {
        WideText part = parts[i].c_str();
        part.Trim();
        const bool convertible = i + 1 < parts.size() || separatorAtEnd || atEnd;
        if (convertible && IsValidEmailAddress(part) &&
            box->AddLayoutElement(part, AlternativeHostName(part), callback, manager)) {
            changed = true;
            continue;
        }
        if (!rest.empty()) rest += L";";
        rest += parts[i];
    }
    if (changed) input->SetText(rest.c_str());
}

void AddAlternativeHostTokens(CBuddySelectBoxUI* box, const std::vector<WideText>& addresses,
                              DuiLib::IDialogBuilderCallback* callback, DuiLib::CPaintManagerUI* manager) {
    if (!box) return;
    for (const WideText& address : addresses)
        if (!address.IsEmpty()) box->AddLayoutElement(address, AlternativeHostName(address), callback, manager);
}

void CollectAlternativeHosts(CBuddySelectBoxUI* box, std::vector<AltHostRecord>& out) {
    out.clear();
    if (!box) return;
    std::vector<WideText> ids;
    box->GetSelectedIdList(ids);
    for (WideText id : ids) {
        id.Trim();
        if (!IsValidEmailAddress(id)) continue;
        AltHostRecord record;
        record.email = id;
        out.push_back(record);
    }
}
