#include <string>

#include "DialogsBench.h"
#include "container/CHVWndContainer.h"
#include "notify/CDirectShareToolbarLayout.h"
#include "window/CQUIWindowBaseImpl.h"

namespace dialogsbench {
namespace {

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
            return FoundDialog(L"qDirectShareWndClass");
        },
        [&] { container.CloseDirectShareWindow(); });
    MeasureDialog(
        "connecting window", 531,
        [&] {
            container.ShowConnectingWindow();
            return FoundDialog(L"qConnectingWndClass");
        },
        [&] { container.CloseConnectingWindow(); });
    ToolbarControls toolbarControls;
    MeasureDialog(
        "direct-share toolbar", 530,
        [&] {
            container.ShowDirectShareToolbar();
            return FoundDialog(L"qDirectShareToolbarClass");
        },
        [&] { container.CloseDirectShareToolbar(); }, &toolbarControls);
}

}  // namespace dialogsbench
