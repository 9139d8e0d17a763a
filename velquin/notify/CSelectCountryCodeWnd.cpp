#include "notify/CSelectCountryCodeWnd.h"

#include <algorithm>

#include "contacts/CContactsItemBase.h"
#include "strings/ResourceStrings.h"

namespace {

using Text = CSelectCountryCodeWnd::Text;

constexpr DWORD kClearHistoryColor = 0xFF2D8CFF;
constexpr int kInternalCallType = 999;

// The flag picture of a key: trimmed, without blanks, lower case.
Text FlagAttribute(const Text& key) {
    Text name = key;
    name.Trim();
    name.Replace(L" ", L"");
    name.MakeLower();
    Text attribute;
    attribute.Format(L" res='%s.png' restype='QPIMGRES' halign='left' valign='center' inset='8,0,8,0' ",
                     name.GetString());
    return attribute;
}

}  // namespace

// ---- a row -------------------------------------------------------------------------------

constexpr wchar_t CCountryCodeItem::kClearHistoryKey[];

CCountryCodeItem::CCountryCodeItem(DuiLib::CPaintManagerUI* manager) {
    static DuiLib::CDialogBuilder layout;
    BuildRowLayout(layout, kLayout, nullptr, manager, this);
    SetFixedHeight(kRowHeight);
    FindRowControl(this, flag_, L"win_countryflag");
    FindRowControl(this, name_, L"lb_countryname");
    FindRowControl(this, code_, L"lb_countrycode");
}

void CCountryCodeItem::Fill(const CountryCodeInfo& record) {
    if (!flag_ || !name_ || !code_) return;
    if (record.code == kClearHistoryKey) {
        code_->SetTextColor(kClearHistoryColor);
        code_->SetText(record.fourth.GetString());
        code_->SetVisible(true);
        return;
    }
    if (!record.fourth.IsEmpty()) {
        name_->SetText((record.name + L" (" + record.callingCode + L")").GetString());
        code_->SetText(record.fourth.GetString());
        code_->SetVisible(true);
    } else {
        name_->SetText(record.name.GetString());
        if (record.callingCode.IsEmpty()) {
            code_->SetVisible(false);
        } else {
            code_->SetText(record.number == kInternalCallType ? (L"(" + LoadResString(221) + L")").GetString()
                                                              : record.callingCode.GetString());
            code_->SetVisible(true);
        }
    }
    flag_->SetBkImage(FlagAttribute(record.number == kInternalCallType ? Text(L"internal") : record.code).GetString());
}

DuiLib::CDuiString CCountryCodeItem::GetAccDisplayName() {
    if (!name_ || !code_) return DuiLib::CDuiString();
    DuiLib::CDuiString name = name_->GetText();
    name += code_->GetText();
    return name;
}

LPVOID CCountryCodeItem::GetInterface(LPCTSTR name) {
    if (name && wcscmp(name, L"AccListItemContainer") == 0) return static_cast<DuiLib::IAccListItemContainerImpl*>(this);
    return CListContainerElementUI::GetInterface(name);
}

void CCountryCodeItem::DoEvent(DuiLib::TEventUI& event) {
    if ((event.Type == DuiLib::UIEVENT_BUTTONDOWN || event.Type == DuiLib::UIEVENT_RBUTTONDOWN) && IsEnabled() &&
        GetManager()) {
        Select();
        GetManager()->SendNotify(this, DUI_MSGTYPE_ITEMCLICK);
        return;
    }
    CListContainerElementUI::DoEvent(event);
}

// ---- the picker --------------------------------------------------------------------------

void CSelectCountryCodeWnd::SetCurrent(const Text& key, const Text& name, const Text& code, const Text& extraText) {
    current.code = key;
    current.name = name;
    current.callingCode = code;
    current.fourth = extraText;
}

CountryCodeInfo CSelectCountryCodeWnd::ShowModal(HWND parent, int x, int y, HWND dpiReference) {
    if (!IsWindow()) {
        Create(parent, LoadResString(8015).GetString(), WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, WS_EX_TOOLWINDOW,
               0, 0, 0, 0);
    }
    result = CountryCodeInfo();
    if (!IsWindow()) return result;
    auto* reference = static_cast<DuiLib::IScalable*>(DuiLib::CWindowWnd::FromHandle(dpiReference));
    if (reference) AdoptDpiFrom(reference);
    PopulateList();
    ::SetWindowPos(GetHWND(), nullptr, x, y, width, height, SWP_NOZORDER | SWP_SHOWWINDOW);
    int quitCode = 0;
    if (!RunLoop(quitCode)) {
        if (IsWindow()) PostMessage(WM_CLOSE);
        // The caller's own loop must end too, with the code it was given.
        ::PostQuitMessage(quitCode);
    }
    return result;
}

bool CSelectCountryCodeWnd::ClosesPicker(const MSG& msg) const {
    switch (msg.message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: return msg.hwnd != GetHWND();
    case WM_CANCELMODE: return true;
    case WM_KEYDOWN: return msg.wParam == VK_ESCAPE || msg.wParam == VK_RETURN;
    default: return false;
    }
}

bool CSelectCountryCodeWnd::RunLoop(int& quitCode) {
    const HWND picker = GetHWND();
    bool closing = false;
    while (::IsWindow(picker) && !closing) {
        MSG msg = {};
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            quitCode = static_cast<int>(msg.wParam);
            return false;
        }
        if (got < 0) break;
        if (ClosesPicker(msg)) {
            ::PostMessageW(picker, WM_CLOSE, 0, 0);
            closing = true;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return true;
}

void CSelectCountryCodeWnd::PopulateList() {
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    if (!IsWindow() || !list_ || !pm) return;
    preselected_ = -1;
    list_->RemoveAll();
    for (size_t i = 0; i < countries.size(); ++i) {
        auto* row = new CCountryCodeItem(pm);
        if (!list_->Add(row)) {
            delete row;
            continue;
        }
        row->Fill(countries[i]);
        if (!current.code.IsEmpty() && countries[i].code.CompareNoCase(current.code.GetString()) == 0)
            preselected_ = static_cast<int>(i);
    }
    const int rows = static_cast<int>(countries.size());
    const int fit = DuiLib::CHighDpi::ToPixelByFactor(rows * CCountryCodeItem::kRowHeight + 2, GetScaleFactor());
    height = std::min(height, fit);
    if (list_->GetCount() > 0 && preselected_ >= 0 && preselected_ < list_->GetCount())
        list_->SelectItem(preselected_, false, false);
    SetTimer(kEnsureVisibleTimer, 10);
}

void CSelectCountryCodeWnd::OnEnsureVisibleTimer() {
    KillTimer(kEnsureVisibleTimer);
    if (list_ && preselected_ >= 0 && preselected_ < list_->GetCount()) list_->EnsureVisibleEx(preselected_);
}

void CSelectCountryCodeWnd::InitControls() {
    list_ = dynamic_cast<DuiLib::CListUI*>(GetPaintManager()->FindControl(L"countrylist"));
    MakeLayered();
}

void CSelectCountryCodeWnd::OnNotify(DuiLib::TNotifyUI& msg) {
    if (!GetPaintManager()) return;
    if (msg.sType != DUI_MSGTYPE_ITEMCLICK && msg.sType != DUI_MSGTYPE_ITEMACTIVATE) return;
    const int chosen = list_ ? list_->GetCurSel() : -1;
    if (chosen >= 0 && chosen < static_cast<int>(countries.size())) result = countries[static_cast<size_t>(chosen)];
    PostMessage(WM_CLOSE);
}

LRESULT CSelectCountryCodeWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DPICHANGED: {
        // The window base takes the new DPI and size; nothing more here.
        LRESULT ignored = 0;
        DuiLib::CHighDpiWnd::ProcessWindowMessage(m_hWnd, message, wParam, lParam, ignored, 0);
        return 0;
    }
    case WM_DESTROY: {
        KillTimer(kEnsureVisibleTimer);
        list_ = nullptr;
        break;
    }
    case WM_SETFOCUS:
        if (list_) list_->SetFocus();
        break;
    case WM_KILLFOCUS: PostMessage(WM_CLOSE); break;
    case WM_TIMER:
        if (wParam == kEnsureVisibleTimer) {
            OnEnsureVisibleTimer();
            return 0;
        }
        break;
    default: break;
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}
