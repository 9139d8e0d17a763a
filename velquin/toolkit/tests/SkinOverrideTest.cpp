#include <gtest/gtest.h>
#include <windows.h>

#include "UIlib.h"
#include "custom/SkinOverrideRegistry.h"
#include "entry/ModuleEntry.h"
#include "window/CQUIWindowBaseImpl.h"

namespace {

struct Layout {
    DuiLib::CPaintManagerUI manager;
    DuiLib::CControlUI* root = nullptr;
    Layout() {
        DuiLib::CDialogBuilder builder;
        root = builder.Create(
            L"<Window><VerticalLayout><Label name=\"title\" text=\"old\"/><Label name=\"other\" text=\"o\"/>"
            L"</VerticalLayout></Window>",
            nullptr, nullptr, &manager);
        manager.InitControls(root);
    }
    ~Layout() { delete root; }
    DuiLib::CDuiString TextOf(LPCTSTR name) {
        DuiLib::CControlUI* control = manager.FindSubControlByName(root, name);
        return control ? control->GetText() : DuiLib::CDuiString(L"<missing>");
    }
};

TEST(SkinOverrides, LaterElementWinsAndNameIsNeverApplied) {
    Layout layout;
    ASSERT_NE(layout.root, nullptr);
    ApplySkinOverrideMarkup(layout.root,
                            L"<Skin><Control name=\"title\" text=\"first\"/><Control name=\"title\" text=\"second\"/>"
                            L"<Control Name=\"other\" text=\"ignored\"/><Control/><Control name=\"nobody\" text=\"x\"/>"
                            L"</Skin>",
                            &layout.manager);
    EXPECT_EQ(std::wstring(layout.TextOf(L"title")), L"second");
    EXPECT_EQ(std::wstring(layout.TextOf(L"other")), L"o");  // "Name" is not "name"
}

TEST(SkinOverrides, EmptyRegistryOrNullArgumentsDoNothing) {
    Layout layout;
    SkinOverrideRegistry::Clear();
    PsoInitModuleEx(layout.root, 5, &layout.manager);
    PsoInitModuleEx(nullptr, 5, &layout.manager);
    PsoInitModuleEx(layout.root, 5, nullptr);
    EXPECT_EQ(std::wstring(layout.TextOf(L"title")), L"old");
}

class PlainWindow : public CQUIWindowBaseImpl {
public:
    UINT GetSkinResId() override { return 0; }

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPPlainTestWndClass"; }
};

TEST(SkinOverrides, BuilderCallbackSetsHandledEvenWithoutEntries) {
    PlainWindow window;
    bool handled = false;
    window.OnCreateControlDone(nullptr, L"7", handled);
    EXPECT_TRUE(handled);
}

}  // namespace
