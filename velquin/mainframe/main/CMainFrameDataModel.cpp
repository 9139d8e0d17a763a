#include "mainframe/main/CMainFrameDataModel.h"

#include <cerrno>
#include <climits>
#include <cwchar>
#include <vector>

#include "CHighDpi.h"
#include "custom/CustomizationHooks.h"
#include "host/IHVPTAppAPI.h"
#include "mainframe/main/MainFramePages.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

const wchar_t kLandscapeKey[] = L"is_landscape_mode";
const wchar_t kPageKey[] = L"last_im_selected_page";
const wchar_t kWidePixelKey[] = L"main_frame_pixel_pos_wide";
const wchar_t kNarrowPixelKey[] = L"main_frame_pixel_pos_narrow";
const wchar_t kWideLogicalKey[] = L"main_frame_pos_wide";
const wchar_t kNarrowLogicalKey[] = L"main_frame_pos_narrow";
const wchar_t kRestrictedKey[] = L"ib_restricted_applied";


bool IsEmptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// One whole decimal number that fits an int, surrounding blanks allowed.
bool ParseWholeNumber(const std::wstring& piece, int& out) {
    const wchar_t* begin = piece.c_str();
    wchar_t* end = nullptr;
    errno = 0;
    const long long value = std::wcstoll(begin, &end, 10);
    if (end == begin || errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
    while (*end == L' ' || *end == L'\t') ++end;
    if (*end) return false;
    out = static_cast<int>(value);
    return true;
}

Text RectText(const RECT& r) {
    Text text;
    text.Format(L"%ld,%ld,%ld,%ld", r.left, r.top, r.right, r.bottom);
    return text;
}

// The rectangle of `pixelKey`, else the one of `logicalKey` scaled to device
// pixels by the DPI of the monitor that holds it.
void ReadRect(const Text& path, const wchar_t* pixelKey, const wchar_t* logicalKey, RECT& rect) {
    Text text;
    if (CPTUIDataModelBase::ReadValueAt(path, pixelKey, text) && CMainFrameDataModel::ParseRectText(text, rect)) return;
    RECT logical = {};
    if (!CPTUIDataModelBase::ReadValueAt(path, logicalKey, text) || !CMainFrameDataModel::ParseRectText(text, logical))
        return;
    const UINT factor = DuiLib::CHighDpi::CalculateScaleFactor(DuiLib::CHighDpi::GetDpiFromRect(logical));
    rect.left = DuiLib::CHighDpi::ToPixelByFactor(logical.left, factor);
    rect.top = DuiLib::CHighDpi::ToPixelByFactor(logical.top, factor);
    rect.right = DuiLib::CHighDpi::ToPixelByFactor(logical.right, factor);
    rect.bottom = DuiLib::CHighDpi::ToPixelByFactor(logical.bottom, factor);
}

}  // namespace

bool CMainFrameDataModel::ParseRectText(const Text& text, RECT& rect) {
    const std::wstring& s = text.str();
    std::vector<int> numbers;
    size_t start = 0;
    while (start <= s.size() && numbers.size() < 4) {
        size_t comma = s.find(L',', start);
        if (comma == std::wstring::npos) comma = s.size();
        Text piece(s.substr(start, comma - start));
        piece.Trim();
        if (!piece.IsEmpty()) {
            int number = 0;
            if (!ParseWholeNumber(piece.str(), number)) return false;
            numbers.push_back(number);
        }
        start = comma + 1;
    }
    if (numbers.size() < 4) return false;
    rect = RECT{numbers[0], numbers[1], numbers[2], numbers[3]};
    return true;
}

void CMainFrameDataModel::SetLayoutMode(int mode) {
    if (mode == layoutMode_) return;
    layoutMode_ = mode;
    CNotificationCenter::GetInstance().Send(NotifyCode::LayoutModeChanged, static_cast<UINT_PTR>(mode), 0);
}

void CMainFrameDataModel::SetCurrentPage(int page) {
    if (page == currentPage_) return;
    previousPage_ = currentPage_;
    currentPage_ = page;
    CNotificationCenter::GetInstance().Send(NotifyCode::MainPageChanged, static_cast<UINT_PTR>(page), 0);
}

bool CMainFrameDataModel::GetFrameRect(RECT& rect, int wide) {
    const RECT& stored = wide ? wideRect_ : narrowRect_;
    if (IsEmptyRect(stored)) return false;
    rect = stored;
    return true;
}

void CMainFrameDataModel::LoadSettings() { LoadSettingsFrom(GetClientConfigPath()); }

void CMainFrameDataModel::SaveSettings() { SaveSettingsTo(GetClientConfigPath()); }

void CMainFrameDataModel::LoadSettingsFrom(const Text& path) {
    if (path.IsEmpty()) return;
    int value = 0;
    if (IHVPTAppAPI* api = GetHostAppAPI()) {
        auto* options = dynamic_cast<IHostMainFrameOptions*>(api);
        if (options && options->IsCompactLayoutRequired()) {
            layoutMode_ = 0;
        } else if (ReadIntValueAt(path, kLandscapeKey, value)) {
            layoutMode_ = value != 0 ? 1 : 0;
        }
    }
    if (ReadIntValueAt(path, kPageKey, value)) {
        if (value >= 1 && value <= 5) currentPage_ = value;
    }
    ReadRect(path, kWidePixelKey, kWideLogicalKey, wideRect_);
    ReadRect(path, kNarrowPixelKey, kNarrowLogicalKey, narrowRect_);
    if (ReadIntValueAt(path, kRestrictedKey, value)) restrictedApplied_ = value != 0 ? 1 : 0;
}

void CMainFrameDataModel::SaveSettingsTo(const Text& path) {
    if (path.IsEmpty()) return;
    Text number;
    number.Format(L"%d", layoutMode_ != 0 ? 1 : 0);
    WriteValueAt(path, kLandscapeKey, number);
    number.Format(L"%d", currentPage_);
    WriteValueAt(path, kPageKey, number);
    if (!IsEmptyRect(wideRect_)) WriteValueAt(path, kWidePixelKey, RectText(wideRect_));
    if (!IsEmptyRect(narrowRect_)) WriteValueAt(path, kNarrowPixelKey, RectText(narrowRect_));
    number.Format(L"%d", restrictedApplied_ != 0 ? 1 : 0);
    WriteValueAt(path, kRestrictedKey, number);
}

void SetMainFrameCurrentPage(int page) {
    if (CMainFrameDataModel* model = GetDataModel2()) model->SetCurrentPage(page);
}

int GetMainFrameModelCurrentPage() {
    CMainFrameDataModel* model = GetDataModel2();
    return model ? model->GetCurrentPage() : 0;
}

int GetMainFrameLayoutMode() {
    CMainFrameDataModel* model = GetDataModel2();
    return model ? model->GetLayoutMode() : 0;
}

void SetMainFrameLayoutMode(int mode) {
    if (CMainFrameDataModel* model = GetDataModel2()) model->SetLayoutMode(mode);
}
