#include "meetings/schedule/TrackingFieldRow.h"

#include <string>

#include "strings/ResourceStrings.h"

namespace {

constexpr int kOptionalHintString = 2904;
constexpr int kMaxValueLength = 50;
constexpr DWORD kNameColor = 0xFF333333, kHintColor = 0xFF9B9B9B;

const wchar_t kComboAttributes[] =
    L"padding=\"24,0,0,0\" font=\"1\" itemfont=\"1\" width=\"340\" height=\"24\" align=\"left\" valign=\"center\" "
    L"textpadding=\"4,0,25,0\" "
    L"normalimage=\"res='g_combox.svg|x0.75' restype='QPIMGRES' corner='8,8,40,8'\" "
    L"hotimage=\"res='g_combox.svg?hot.24' restype='QPIMGRES' corner='8,8,40,8'\" "
    L"focusedimage=\"res='g_combox.svg?focus.24' restype='QPIMGRES' corner='8,8,40,8'\" "
    L"disabledimage=\"res='g_combox.svg?disable.24' restype='QPIMGRES' corner='8,8,40,8'\" "
    L"dropboxsize=\"0,250\" itemtextpadding=\"10,2,13,2\" editable=\"true\" visible=\"true\" "
    L"itemtextcolor=\"FF232333\" itemhottextcolor=\"FFFFFFFF\" itemselectedtextolor=\"FFFFFFFF\" "
    L"itemselectedbkcolor=\"FF0E71EB\" itemhotbkcolor=\"FF0E71EB\"";

DuiLib::CLabelUI* MakeLabel(const std::wstring& text, DWORD color, RECT padding) {
    auto* label = new DuiLib::CLabelUI;
    label->SetText(text.c_str());
    label->SetAttribute(L"align", L"left,singleline");
    label->SetAttribute(L"valign", L"center");
    label->SetFont(1);
    label->SetTextColor(color);
    label->SetPadding(padding);
    label->SetAutoCalcWidth(true);
    return label;
}

std::wstring Trim(const std::wstring& s) {
    const size_t first = s.find_first_not_of(L" \t\r\n");
    return first == std::wstring::npos ? std::wstring() : s.substr(first, s.find_last_not_of(L" \t\r\n") - first + 1);
}

}  // namespace

void BuildTrackingFieldRow(TrackingFieldRow& row, DuiLib::CContainerUI* parent, const TrackingFieldRecord& record) {
    if (!parent) return;
    row.parent = parent;
    row.rowLayout = new DuiLib::CVerticalLayoutUI;
    row.rowLayout->SetFixedHeight(48);
    row.rowLayout->SetAttribute(L"valign", L"center");
    parent->Add(row.rowLayout);

    if (!row.nameLabel) {
        row.nameLabel = MakeLabel(std::wstring(record.name.c_str()) + L":", kNameColor, RECT{0, 0, 0, 0});
        row.nameLabel->SetTextPadding(RECT{24, 0, 4, 0});
    }
    row.rowLayout->Add(row.nameLabel);

    row.valueLine = new DuiLib::CHorizontalLayoutUI;
    row.valueLine->SetFixedHeight(24);
    row.rowLayout->Add(row.valueLine);

    row.combo = new DuiLib::CComboUI;
    row.combo->ApplyAttributeList(kComboAttributes);
    row.combo->SetAttribute(L"dropbox", L"bordercolor=\"#FFF7F7FA\"");
    row.valueLine->Add(row.combo);
    row.combo->SetText(record.value.c_str());
    if (DuiLib::CEditUI* edit = row.combo->GetEdit()) {
        edit->SetMaxChar(kMaxValueLength);
        edit->ApplyAttributeList(L"multiline=\"false\" autohscroll=\"true\" wanttab=\"false\" rich=\"false\" inset=\"4,5,0,0\"");
    }
    const std::wstring suggestions = record.suggestions.c_str();
    for (size_t start = 0; !suggestions.empty() && start <= suggestions.size();) {
        size_t end = suggestions.find(L"^^^", start);
        if (end == std::wstring::npos) end = suggestions.size();
        auto* item = new DuiLib::CListLabelElementUI;
        item->SetText(suggestions.substr(start, end - start).c_str());
        row.combo->Add(item);
        start = end + 3;
    }

    if (!record.required) {
        row.hintLabel = MakeLabel(LoadResString(kOptionalHintString).GetString(), kHintColor, RECT{8, 0, 0, 0});
        row.valueLine->Add(row.hintLabel);
    }
    row.record = record;
    row.spacer = new DuiLib::CHorizontalLayoutUI;
    row.spacer->ApplyAttributeList(L"height=\"65\" visible=\"false\"");
    row.rowLayout->Add(row.spacer);
}

void RemoveTrackingFieldRow(TrackingFieldRow& row) {
    if (!row.parent || !row.rowLayout) return;
    if (row.hintLabel && row.valueLine) row.valueLine->Remove(row.hintLabel);
    row.rowLayout->Remove(row.nameLabel);
    if (row.combo) {
        row.combo->RemoveAll();
        if (row.valueLine) row.valueLine->Remove(row.combo);
    }
    if (row.spacer) row.rowLayout->Remove(row.spacer);
    row.parent->Remove(row.rowLayout);
    row.parent = nullptr;
    row.rowLayout = nullptr;
    row.valueLine = nullptr;
    row.combo = nullptr;
    row.nameLabel = nullptr;
    row.hintLabel = nullptr;
    row.spacer = nullptr;
}

void ReadTrackingFieldRow(const TrackingFieldRow& row, TrackingFieldRecord& out) {
    out = row.record;
    if (row.combo) out.value = row.combo->GetText().GetData();
}

bool IsTrackingFieldRowValid(const TrackingFieldRow& row) {
    if (!row.record.required || !row.combo) return true;
    return !Trim(row.combo->GetText().GetData()).empty() || row.combo->GetCurSel() >= 0;
}

void ShowTrackingFieldRow(TrackingFieldRow& row, bool visible) {
    if (row.rowLayout) row.rowLayout->SetVisible(visible);
    if (row.combo) row.combo->SetVisible(visible);
}

bool IsTrackingFieldRowShown(const TrackingFieldRow& row) { return row.combo && row.combo->IsVisible(); }
