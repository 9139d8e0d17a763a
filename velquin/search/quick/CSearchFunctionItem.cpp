#include "search/quick/CSearchFunctionItem.h"

#include <cwchar>

#include "search/quick/QuickSearchLook.h"
#include "utils/EllipsisTooltip.h"

namespace {

constexpr wchar_t kSearchLogo[] =
    L"res='g_search.svg' restype='QPIMGRES' halign='center' valign='center' highcontrast_coloradaptive='true'";
constexpr wchar_t kFileLogo[] = L"res='g_file.svg|:#FF747487' restype='QPIMGRES' halign='center' valign='center' "
                                L"highcontrast_coloradaptive='true'";
constexpr wchar_t kSearchLogoSelected[] = L"res='g_search.svg|:#FFFFFFFF' restype='QPIMGRES' halign='center' "
                                          L"valign='center' highcontrast_coloradaptive='true'";
constexpr wchar_t kFileLogoSelected[] = L"res='g_file.svg|:#FFFFFFFF' restype='QPIMGRES' halign='center' "
                                        L"valign='center' highcontrast_coloradaptive='true'";

}  // namespace

CSearchFunctionItem::CSearchFunctionItem(DuiLib::CPaintManagerUI* manager, CSearchItemUIEventHandler* handler,
                                         int layout)
    : CSearchListItemBase(handler) {
    SetFixedHeight(kHeight);
    BuildLayout(layout, manager, nullptr);
    Find(logo_, L"lb_logo");
    Find(info_, L"lb_info");
}

LPVOID CSearchFunctionItem::GetInterface(LPCTSTR name) {
    if (name && wcscmp(name, L"SearchListFunctionItem") == 0) return this;
    return CSearchListItemBase::GetInterface(name);
}

void CSearchFunctionItem::SetKind(int kind) {
    kind_ = kind;
    RefreshColors();
}

void CSearchFunctionItem::SetSearchText(const Text& text, const Text& label) {
    text_ = text;
    if (info_) info_->SetText(label.GetString());
}

CSearchFunctionItem::Text CSearchFunctionItem::GetLabelText() const {
    return info_ ? Text(info_->GetText().GetData()) : Text();
}

void CSearchFunctionItem::SetPos(RECT rc, bool needInvalidate) {
    CSearchListItemBase::SetPos(rc, needInvalidate);
    FitTooltip(false);
}

void CSearchFunctionItem::FitTooltip(bool clear) {
    if (!info_) return;
    const Text before(info_->GetToolTip().GetData());
    ApplyEllipsisTooltip(info_);
    // Function rows keep a tooltip once given; history rows follow the fit.
    if (!clear && info_->GetToolTip().IsEmpty() && !before.IsEmpty()) info_->SetToolTip(before.GetString());
}

void CSearchFunctionItem::RefreshColors() {
    const bool active = IsSelectedOrHot();
    if (info_) info_->SetTextColor(active ? quicksearch::kSelectedTextColor : quicksearch::kTextColor);
    if (!logo_) return;
    if (kind_ == 3) logo_->SetBkImage(L"");
    else if (kind_ == 1) logo_->SetBkImage(active ? kSearchLogoSelected : kSearchLogo);
    else logo_->SetBkImage(active ? kFileLogoSelected : kFileLogo);
}
