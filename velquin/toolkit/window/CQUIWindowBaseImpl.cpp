#include "window/CQUIWindowBaseImpl.h"

#include <map>
#include <tuple>

#include "custom/SkinOverrideRegistry.h"
#include "entry/ModuleResources.h"
#include "invoke/CMethodInvokeManager.h"
#include "strings/ResourceStrings.h"

namespace {
const UINT kWindowIconId = 124;
}

CQUIWindowBaseImpl::CQUIWindowBaseImpl()
    : scaleFactor_(DuiLib::CHighDpi::GetInitalScaleFactor()), dpi_(DuiLib::CHighDpi::GetInitalDpi()) {}

CQUIWindowBaseImpl::~CQUIWindowBaseImpl() {
    // A call queued for this window must not run on a dead object.
    DropMethodInvokes(this);
    DestroyWindowIcons();
    delete paintManager_;
    paintManager_ = nullptr;
}

UINT CQUIWindowBaseImpl::GetScaleFactor() {
    return paintManager_ ? paintManager_->GetScaleFactor() : scaleFactor_;
}

UINT CQUIWindowBaseImpl::GetDpi() {
    return paintManager_ ? paintManager_->GetDPI() : dpi_;
}

void CQUIWindowBaseImpl::SetScaleFactor(UINT factor) {
    // Callers pass on -1 when the window they follow has no factor yet (no
    // main frame); the window then keeps the framework's own.
    if (factor == 0 || factor == static_cast<UINT>(-1)) return;
    if (paintManager_) paintManager_->SetScaleFactor(factor);
    else scaleFactor_ = factor;
}

void CQUIWindowBaseImpl::SetDpi(UINT dpi) {
    if (paintManager_) paintManager_->SetDPI(dpi);
    else dpi_ = dpi;
}

bool CQUIWindowBaseImpl::GetRepositionFlag() {
    return paintManager_ ? paintManager_->GetRepositionFlag() : CWindowScalable::GetRepositionFlag();
}

void CQUIWindowBaseImpl::SetRepositionFlag(bool value) {
    if (paintManager_) paintManager_->SetRepositionFlag(value);
    else CWindowScalable::SetRepositionFlag(value);
}

void CQUIWindowBaseImpl::OnParentDpiChanged(UINT dpi) {
    if (paintManager_) paintManager_->OnParentDpiChanged(dpi);
    CHighDpiWnd::OnParentDpiChanged(dpi);
}

UINT CQUIWindowBaseImpl::AfterFirstPaintMessage() {
    static const UINT message = ::RegisterWindowMessageW(L"VelquinWindowAfterFirstPaint");
    return message;
}

LRESULT CQUIWindowBaseImpl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (ProcessWindowMessage(m_hWnd, message, wParam, lParam, result, 0)) return result;
    if (message == WM_CREATE) return OnCreateWindow();
    // A layered window pushes its pixels without a paint message: its
    // showing stands for the first paint.
    const bool layeredShown = message == WM_SHOWWINDOW && wParam &&
                              (::GetWindowLongW(m_hWnd, GWL_EXSTYLE) & WS_EX_LAYERED);
    if ((message == WM_PAINT || layeredShown) && !firstPaintSeen_) {
        firstPaintSeen_ = true;
        ::PostMessageW(m_hWnd, AfterFirstPaintMessage(), 0, 0);
    } else if (message == AfterFirstPaintMessage() && message != 0) {
        ShowWindowIcons();
        return 0;
    }
    if (paintManager_ && paintManager_->MessageHandler(message, wParam, lParam, result)) return result;
    return CWindowWnd::HandleMessage(message, wParam, lParam);
}

LRESULT CQUIWindowBaseImpl::OnCreateWindow() {
    firstPaintSeen_ = iconsShown_ = false;
    LoadWindowIcons();
    delete paintManager_;
    paintManager_ = new DuiLib::CPaintManagerUI();
    paintManager_->Init(m_hWnd);
    if (DuiLib::CHighDpi::IsPerMonitorDpiAwareness()) paintManager_->ReLayout(paintManager_->GetDPI(), dpi_);
    paintManager_->SetDPI(dpi_);
    paintManager_->SetScaleFactor(scaleFactor_);
    DuiLib::CDialogBuilder builder;
    DuiLib::CControlUI* root = builder.Create(static_cast<UINT_PTR>(GetSkinResId()), L"xml", this, paintManager_);
    ApplyUIFonts();
    paintManager_->AttachDialog(root);
    paintManager_->AddNotifier(this);
    InitControls();
    return 0;
}

void CQUIWindowBaseImpl::OnFinalMessage(HWND) {
    delete paintManager_;
    paintManager_ = nullptr;
}

void CQUIWindowBaseImpl::Notify(DuiLib::TNotifyUI& msg) {
    if (msg.sType == L"dialogidok") {
        OnDialogOK();
        return;
    }
    if (msg.sType == L"dialogidcancel") {
        OnDialogCancel();
        return;
    }
    OnNotify(msg);
    if (msg.sType == L"link") {
        PostMessage(WM_PTUI_CONTROL_LINK, reinterpret_cast<WPARAM>(msg.pSender), static_cast<LPARAM>(msg.wParam));
    } else if (msg.sType == L"click") {
        PostMessage(WM_PTUI_CONTROL_CLICK, reinterpret_cast<WPARAM>(msg.pSender), 0);
    } else if (msg.sType == L"dpi_changed" || msg.sType == L"parent_dpi_changed") {
        LoadWindowIcons();
    }
}

DuiLib::CControlUI* CQUIWindowBaseImpl::CreateControl(LPCTSTR) {
    return nullptr;
}

void CQUIWindowBaseImpl::OnCreateControlDone(DuiLib::CControlUI* control, LPCTSTR key, bool& handled) {
    handled = true;
    if (!control || !paintManager_) return;
    const uint32_t layoutKey = key ? static_cast<uint32_t>(wcstoul(key, nullptr, 10)) : 0;
    ApplySkinOverrides(control, layoutKey, paintManager_);
}

namespace {

// The window icons, loaded once per resource module, size and DPI and kept
// for the process's life: every window shows the same two, and loading them
// for each window was a good part of opening a small one.
HICON SharedWindowIcon(HINSTANCE resources, UINT iconId, bool big, UINT dpi) {
    struct Key {
        HINSTANCE module;
        UINT id;
        bool big;
        UINT dpi;
        bool operator<(const Key& o) const {
            return std::tie(module, id, big, dpi) < std::tie(o.module, o.id, o.big, o.dpi);
        }
    };
    static std::map<Key, HICON> icons;
    const Key key{resources, iconId, big, dpi};
    const auto found = icons.find(key);
    if (found != icons.end()) return found->second;
    HICON icon = DuiLib::CHighDpi::LoadIconHighDpi(resources, iconId, big, dpi);
    if (icon) icons.emplace(key, icon);
    return icon;
}

}  // namespace

void CQUIWindowBaseImpl::LoadWindowIcons() {
    if (!::IsWindow(m_hWnd)) return;
    HINSTANCE resources = GetResourceModule();
    smallIcon_ = bigIconOnly_ ? nullptr : SharedWindowIcon(resources, kWindowIconId, false, GetDpi());
    bigIcon_ = SharedWindowIcon(resources, kWindowIconId, true, GetDpi());
    if (iconsShown_) ShowWindowIcons();
}

void CQUIWindowBaseImpl::ShowWindowIcons() {
    if (!::IsWindow(m_hWnd)) return;
    iconsShown_ = true;
    if (smallIcon_) ::SendMessageW(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
    if (bigIcon_) ::SendMessageW(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_));
}

void CQUIWindowBaseImpl::DestroyWindowIcons() {
    // The icons are shared (SharedWindowIcon): the window only forgets them.
    smallIcon_ = bigIcon_ = nullptr;
}

void CQUIWindowBaseImpl::ApplyUIFonts() {
    ::ApplyUIFonts(paintManager_);
}
