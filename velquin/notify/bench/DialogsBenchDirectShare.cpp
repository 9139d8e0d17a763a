#include <string>

#include "DialogsBench.h"
#include "container/CHVWndContainer.h"
#include "notify/CDirectShareToolbarLayout.h"
#include "window/CQUIWindowBaseImpl.h"

namespace dialogsbench {
namespace {

// The window object the framework keeps with the window of `className`.
OpenedDialog OpenedOf(const wchar_t* className) {
    OpenedDialog opened;
    opened.window = ::FindWindowW(className, nullptr);
    auto* object = opened.window ? dynamic_cast<CQUIWindowBaseImpl*>(reinterpret_cast<DuiLib::CWindowWnd*>(
                                       ::GetWindowLongPtrW(opened.window, GWLP_USERDATA)))
                                 : nullptr;
    opened.pm = object ? object->GetPaintManager() : nullptr;
    return opened;
}

// The toolbar's own row control, for its layout built alone.
class ToolbarControls : public DuiLib::IDialogBuilderCallback {
public:
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override {
        if (className && std::wstring(className) == CDirectShareToolbarLayout::kClassName)
            return new CDirectShareToolbarLayout();
        return nullptr;
    }
};

}  // namespace

void BenchDirectShareDialogs() {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    MeasureDialog(
        "direct-share window", 403,
        [&] {
            container.ShowDirectShareWindow();
            return OpenedOf(L"qDirectShareWndClass");
        },
        [&] { container.CloseDirectShareWindow(); });
    MeasureDialog(
        "connecting window", 531,
        [&] {
            container.ShowConnectingWindow();
            return OpenedOf(L"qConnectingWndClass");
        },
        [&] { container.CloseConnectingWindow(); });
    ToolbarControls toolbarControls;
    MeasureDialog(
        "direct-share toolbar", 530,
        [&] {
            container.ShowDirectShareToolbar();
            return OpenedOf(L"qDirectShareToolbarClass");
        },
        [&] { container.CloseDirectShareToolbar(); }, &toolbarControls);
}

}  // namespace dialogsbench
