#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "TempFolder.h"
#include "TestPaths.h"
#include "bases/CPTUIControllerBase.h"
#include "bases/CPTUIDataModelBase.h"
#include "bases/CPTUIEventHandlerBase.h"
#include "bases/CPTUIViewBase.h"
#include "bases/CPTUIWinPopupBase.h"

namespace {

std::vector<int> g_destroyed;

class TestController : public CPTUIControllerBase {
public:
    TestController(CPTUIControllerBase* parent, int32_t id) : CPTUIControllerBase(parent, id) {}
    ~TestController() override { g_destroyed.push_back(GetId()); }
    CPTUIControllerBase* GetOrCreateChildController(int32_t id) override {
        if (CPTUIControllerBase* found = FindChild(id)) return found;
        if (id != 7) return nullptr;
        auto* child = new TestController(this, id);
        AddChild(child);
        return child;
    }
    void* CreateView(DuiLib::CPaintManagerUI*) override { return nullptr; }
    void* GetView() override { return nullptr; }
};

TEST(ControllerBase, ChildrenAreUniqueByIdAndOwned) {
    g_destroyed.clear();
    {
        TestController root(nullptr, 1);
        EXPECT_EQ(root.CreateControl(L"Anything"), nullptr);
        CPTUIControllerBase* child = root.GetOrCreateChildController(7);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(root.GetOrCreateChildController(7), child);
        EXPECT_EQ(root.GetOrCreateChildController(8), nullptr);
        TestController duplicate(&root, 7);
        EXPECT_EQ(root.AddChild(&duplicate), 0);  // the caller keeps a refused child
        EXPECT_EQ(root.AddChild(nullptr), 0);
        EXPECT_EQ(root.ChildCount(), 1u);
        auto* grandchild = new TestController(child, 70);
        EXPECT_EQ(child->AddChild(grandchild), 1);
        EXPECT_EQ(root.RemoveChild(99), 0);
        g_destroyed.clear();
        EXPECT_EQ(root.RemoveChild(7), 1);  // takes its subtree along
        EXPECT_EQ(g_destroyed, (std::vector<int>{7, 70}));
        EXPECT_EQ(root.FindChild(7), nullptr);
        root.AddChild(new TestController(&root, 2));
        root.AddChild(new TestController(&root, 3));
        g_destroyed.clear();
    }
    // The refused duplicate (a local) goes first; the root then deletes its
    // children in insertion order.
    EXPECT_EQ(g_destroyed, (std::vector<int>{7, 1, 2, 3}));
}

TEST(ControllerBase, ATakenChildLeavesAliveAndCanMoveUnderAnotherId) {
    g_destroyed.clear();
    TestController root(nullptr, 1);
    auto* child = new TestController(&root, 20);
    ASSERT_EQ(root.AddChild(child), 1);
    EXPECT_EQ(root.TakeChild(21), nullptr);
    EXPECT_EQ(root.TakeChild(20), child);
    EXPECT_EQ(root.ChildCount(), 0u);
    EXPECT_TRUE(g_destroyed.empty());
    child->SetId(13);
    ASSERT_EQ(root.AddChild(child), 1);
    EXPECT_EQ(root.FindChild(13), child);
    EXPECT_EQ(root.FindChild(20), nullptr);
}

class RecordingHandler : public CPTUIEventHandlerBase {
public:
    void OnViewEvent(int event, int32_t, INT_PTR, BOOL*) override { events.push_back(event); }
    std::vector<int> events;
};

TEST(ViewBase, NotifiesItsEventHandlerOnlyWhenBound) {
    CPTUIViewBase view(5);
    view.NotifyInit();  // no handler yet: nothing happens
    RecordingHandler handler;
    view.Bind(nullptr, &handler, nullptr);
    view.NotifyInit();
    view.NotifyDestroy();
    EXPECT_EQ(view.GetId(), 5);
    EXPECT_EQ(handler.events, (std::vector<int>{0, 1}));
    EXPECT_EQ(handler.HandleMessage(WM_SIZE, 0, 0, nullptr), 0);
}

// A window view: the window base (through CPTUIWinPopupBase) and the view part.
class TestWindowView : public CPTUIWinPopupBase, public CPTUIViewBase {
public:
    TestWindowView() : CPTUIViewBase(10832) {}
    UINT GetSkinResId() override { return 816; }
    LPCTSTR GetWindowClassName() const override { return L"TestWindowViewClass"; }
};

TEST(ViewBase, AWindowViewIsAWindowOfTheModuleAndAView) {
    TestWindowView view;
    CQUIWindowBaseImpl* window = &view;  // the window base, as the container holds windows
    EXPECT_EQ(window->GetPaintManager(), nullptr);
    RecordingHandler handler;
    view.Bind(nullptr, &handler, nullptr);
    view.NotifyInit();
    EXPECT_EQ(view.GetId(), 10832);
    EXPECT_EQ(handler.events, (std::vector<int>{0}));
}

class DataModelSettings : public ::testing::Test {
protected:
    Cmm::CStringT<wchar_t> path = (AbsoluteTempDir(L"cfg") + L"client.config").c_str();
};

TEST_F(DataModelSettings, EmptyTextRemovesTheKey) {
    EXPECT_TRUE(CPTUIDataModelBase::WriteValueAt(path, L"upcoming_meeting_header_image", L"C:\\a.png"));
    Cmm::CStringT<wchar_t> text;
    EXPECT_TRUE(CPTUIDataModelBase::ReadValueAt(path, L"upcoming_meeting_header_image", text));
    EXPECT_EQ(text, L"C:\\a.png");
    EXPECT_TRUE(CPTUIDataModelBase::WriteValueAt(path, L"upcoming_meeting_header_image", L""));
    EXPECT_FALSE(CPTUIDataModelBase::ReadValueAt(path, L"upcoming_meeting_header_image", text));
}

TEST_F(DataModelSettings, IntegersReadBackOnlyWhenTheyAreNumbers) {
    struct Case {
        const wchar_t* stored;
        bool ok;
        int value;
    } cases[] = {{L"0", true, 0}, {L"42", true, 42}, {L"-7", true, -7}, {L"00", false, 0}, {L"x", false, 0}};
    for (const Case& c : cases) {
        CPTUIDataModelBase::WriteValueAt(path, L"k", c.stored);
        int value = 99;
        EXPECT_EQ(CPTUIDataModelBase::ReadIntValueAt(path, L"k", value), c.ok) << c.stored;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.stored;
        }
    }
    int value = 0;
    EXPECT_FALSE(CPTUIDataModelBase::ReadIntValueAt(path, L"absent", value));
}

TEST_F(DataModelSettings, WithoutAHostNothingIsReadOrWritten) {
    EXPECT_TRUE(CPTUIDataModelBase::GetClientConfigPath().IsEmpty());
    EXPECT_FALSE(CPTUIDataModelBase::WriteValue(L"is_landscape_mode", L"1"));
    EXPECT_FALSE(CPTUIDataModelBase::WriteIntValue(L"is_landscape_mode", 1));
    Cmm::CStringT<wchar_t> text;
    int number = 0;
    EXPECT_FALSE(CPTUIDataModelBase::ReadValue(L"is_landscape_mode", text));
    EXPECT_FALSE(CPTUIDataModelBase::ReadIntValue(L"is_landscape_mode", number));
}

TEST(DataModelLists, FormatAndParse) {
    EXPECT_EQ(CPTUIDataModelBase::FormatIntList({1, -2, 3}), L"1,-2,3");
    EXPECT_TRUE(CPTUIDataModelBase::FormatIntList({}).IsEmpty());
    std::vector<int> values{9};
    EXPECT_TRUE(CPTUIDataModelBase::ParseIntList(L" 1, 2,,3 ", values));
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(CPTUIDataModelBase::ParseIntList(L"", values));
    EXPECT_TRUE(values.empty());
}

}  // namespace
