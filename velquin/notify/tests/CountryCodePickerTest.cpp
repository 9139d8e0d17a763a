// The calling-country picker, opened as the invite dialog opens it (its own
// message loop under an owner) and driven from inside that loop with real
// clicks, keys and window messages: the rows, the preselection, the height
// rule, each way of closing, a quit arriving meanwhile, and bad input.
#include <gtest/gtest.h>
#include <windows.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "Cmm/CmmConvert.h"
#include "DrivenWindows.h"
#include "notify/CSelectCountryCodeWnd.h"
#include "strings/ResourceStrings.h"

namespace countrypickertest {

using namespace drivenwnd;
using W = Cmm::CStringT<wchar_t>;

std::string N(const W& text) { return Cmm::W2UTF8(text).c_str(); }
std::string N(const DuiLib::CDuiString& text) { return N(W(text.GetData())); }
std::string N(const wchar_t* text) { return N(W(text)); }
std::string S(int id) { return N(LoadResString(id)); }

CountryCodeInfo Country(const wchar_t* key, const wchar_t* name, const wchar_t* code, const wchar_t* extra = L"",
                        int type = 0) {
    CountryCodeInfo c;
    c.code = key;
    c.name = name;
    c.callingCode = code;
    c.fourth = extra;
    c.number = type;
    return c;
}

// Runs steps from inside a message loop: each queued step runs when the
// loop dispatches the message posted for it.
class Steps {
public:
    Steps() {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &Steps::Proc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"CountryPickerTestSteps";
        ::RegisterClassW(&wc);
        window_ = ::CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, wc.hInstance,
                                    nullptr);
        ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~Steps() { ::DestroyWindow(window_); }
    // Queues `step`; it runs at the next dispatch of the loop.
    void Then(std::function<void()> step) {
        steps_.push_back(std::move(step));
        ::PostMessageW(window_, WM_APP, 0, 0);
    }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<Steps*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message == WM_APP && self && !self->steps_.empty()) {
            std::function<void()> step = std::move(self->steps_.front());
            self->steps_.pop_front();
            step();
            return 0;
        }
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    HWND window_ = nullptr;
    std::deque<std::function<void()>> steps_;
};

class CountryCodePicker : public ModuleWindows {
protected:
    void SetUp() override {
        ModuleWindows::SetUp();
        picker.SetCountryList({Country(L"US", L"United States", L"+1"), Country(L"GB", L"United Kingdom", L"+44"),
                               Country(L"DE", L"Germany", L"+49"), Country(L"FR", L"France", L"+33"),
                               Country(L"JP", L"Japan", L"+81"), Country(L"us", L"US Virgin Islands", L"+1 340"),
                               Country(L"EXT", L"Extension", L"+0", L"", 999), Country(L"XX", L"Nowhere", L"")});
        picker.SetCurrent(L"Us", L"United States", L"+1", L"");
        picker.SetSize(300, 400);
    }
    void TearDown() override {
        picker.DestroyWindow();
        Pump();
        ModuleWindows::TearDown();
    }
    CountryCodeInfo Show(HWND reference) { return picker.ShowModal(frame.GetHWND(), 200, 150, reference); }
    CountryCodeInfo Show() { return Show(frame.GetHWND()); }
    CCountryCodeItem* Row(int index) {
        return picker.List() ? dynamic_cast<CCountryCodeItem*>(picker.List()->GetItemAt(index)) : nullptr;
    }
    RECT PickerRect() {
        RECT r = {};
        ::GetWindowRect(picker.GetHWND(), &r);
        return r;
    }
    void LayOutPicker() { LayOut(picker.GetHWND(), picker.GetPaintManager()); }

    CSelectCountryCodeWnd picker;
    Steps steps;
};

TEST_F(CountryCodePicker, PreselectsTheLastKeyMatchAndFitsItsHeightToTheRows) {
    // The picker made at a scale, opened with the main window's DPI (100%)
    // or with none.
    struct Case {
        UINT scale;
        bool adoptFrame;
        int pixelsPerRow;
    } cases[] = {{100, true, 24}, {150, false, 36}, {150, true, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scale) + (c.adoptFrame ? " with the frame's DPI" : ""));
        Scale(c.scale);
        CSelectCountryCodeWnd made;
        made.SetCountryList(picker.countries);
        made.SetCurrent(L"Us", L"United States", L"+1", L"");
        made.SetSize(300, 400);
        RECT shown = {};
        int selected = -2;
        std::string firstRow;
        steps.Then([&] {
            ::GetWindowRect(made.GetHWND(), &shown);
            selected = made.List()->GetCurSel();
            LayOut(made.GetHWND(), made.GetPaintManager());
            auto* row = dynamic_cast<CCountryCodeItem*>(made.List()->GetItemAt(0));
            firstRow = N(row->NameLabel()->GetText());
            EXPECT_EQ(row->GetPos().bottom - row->GetPos().top, c.pixelsPerRow);
            ::PostMessageW(made.GetHWND(), WM_KEYDOWN, VK_ESCAPE, 1);
        });
        const CountryCodeInfo chosen = made.ShowModal(frame.GetHWND(), 200, 150, c.adoptFrame ? frame.GetHWND() : nullptr);
        EXPECT_TRUE(chosen.code.IsEmpty());
        EXPECT_EQ(made.PreselectedIndex(), 5);
        EXPECT_EQ(selected, 5);
        EXPECT_EQ(firstRow, "United States");
        EXPECT_EQ(shown.left, 200);
        EXPECT_EQ(shown.top, 150);
        EXPECT_EQ(shown.right - shown.left, 300);
        EXPECT_EQ(shown.bottom - shown.top, MulDiv(8 * 24 + 2, c.pixelsPerRow, 24));
        Pump();
        EXPECT_FALSE(made.IsWindow());
    }
}

// Moved to a screen of another DPI: the window base takes the new scale
// and the suggested place; the picker does nothing more with it.
TEST_F(CountryCodePicker, ADpiChangeRescalesRowsAndTakesTheSuggestedPlace) {
    RECT moved = {};
    int rowHeight = 0;
    UINT scale = 0;
    steps.Then([&] {
        RECT suggested = {240, 180, 240 + 450, 180 + 600};
        ::SendMessageW(picker.GetHWND(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
        ::GetWindowRect(picker.GetHWND(), &moved);
        scale = picker.GetPaintManager()->GetScaleFactor();
        LayOutPicker();
        rowHeight = Row(0)->GetPos().bottom - Row(0)->GetPos().top;
        ::PostMessageW(picker.GetHWND(), WM_KEYDOWN, VK_ESCAPE, 1);
    });
    EXPECT_TRUE(Show().code.IsEmpty());
    EXPECT_EQ(scale, 150u);
    EXPECT_EQ(rowHeight, 36);
    EXPECT_EQ(moved.left, 240);
    EXPECT_EQ(moved.top, 180);
    EXPECT_EQ(moved.right - moved.left, 450);
}

TEST_F(CountryCodePicker, AClickOnARowReturnsThatRecord) {
    steps.Then([&] {
        LayOutPicker();
        Click(picker.GetHWND(), Row(2));
    });
    const CountryCodeInfo chosen = Show();
    EXPECT_EQ(N(chosen.code), "DE");
    EXPECT_EQ(N(chosen.name), "Germany");
    EXPECT_EQ(N(chosen.callingCode), "+49");
    EXPECT_EQ(chosen.number, 0);
    EXPECT_FALSE(picker.IsWindow());

    // Opened again: the window and rows are made again, the result emptied.
    steps.Then([&] {
        EXPECT_EQ(picker.List()->GetCount(), 8);
        LayOutPicker();
        Click(picker.GetHWND(), Row(6));
    });
    const CountryCodeInfo extension = Show();
    EXPECT_EQ(N(extension.code), "EXT");
    EXPECT_EQ(extension.number, 999);
}

TEST_F(CountryCodePicker, EachWayOfClosingWithoutAChoiceReturnsAnEmptyRecord) {
    const char* ways[] = {"escape", "click outside", "cancel mode", "focus lost", "no selection"};
    for (const char* way : ways) {
        SCOPED_TRACE(way);
        const std::string how = way;
        steps.Then([&] {
            const HWND p = picker.GetHWND();
            if (how == "escape") ::PostMessageW(p, WM_KEYDOWN, VK_ESCAPE, 1);
            else if (how == "click outside") ::PostMessageW(frame.GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, 0);
            else if (how == "cancel mode") ::PostMessageW(p, WM_CANCELMODE, 0, 0);
            else if (how == "focus lost") ::SendMessageW(p, WM_KILLFOCUS, 0, 0);
            else {
                picker.List()->SelectItem(-1, false, false);
                picker.GetPaintManager()->SendNotify(picker.List(), DUI_MSGTYPE_ITEMACTIVATE);
            }
        });
        const CountryCodeInfo chosen = Show();
        Pump();
        EXPECT_TRUE(chosen.code.IsEmpty());
        EXPECT_TRUE(chosen.name.IsEmpty());
        EXPECT_FALSE(picker.IsWindow());
    }
}

TEST_F(CountryCodePicker, EnterClosesWithTheSelectedRowTheListActivatesFirst) {
    steps.Then([&] { ::PostMessageW(picker.GetHWND(), WM_KEYDOWN, VK_RETURN, 1); });
    const CountryCodeInfo chosen = Show();
    EXPECT_EQ(N(chosen.name), "US Virgin Islands");
    EXPECT_EQ(N(chosen.callingCode), "+1 340");
    Pump();
    EXPECT_FALSE(picker.IsWindow());
}

TEST_F(CountryCodePicker, RowsShowNameCodeAndFlag) {
    std::vector<std::string> lines;
    picker.SetCountryList({Country(L"US", L"United States", L"+1"), Country(L" G B ", L"United Kingdom", L"+44", L"London"),
                           Country(L"EXT", L"Extension", L"+0", L"", 999), Country(L"XX", L"Nowhere", L""),
                           Country(L"qumo_country_code_clear_history", L"", L"", L"Clear history")});
    steps.Then([&] {
        LayOutPicker();
        for (int i = 0; i < 5; ++i) {
            CCountryCodeItem* row = Row(i);
            const std::string flag = N(row->Flag()->GetBkImage());
            const size_t at = flag.find("res='");
            lines.push_back(N(row->NameLabel()->GetText()) + "|" +
                            (row->CodeLabel()->IsVisible() ? N(row->CodeLabel()->GetText()) : "-") + "|" +
                            (at == std::string::npos ? "" : flag.substr(at + 5, flag.find('\'', at + 5) - at - 5)) +
                            "|" + N(row->GetAccDisplayName()));
        }
        EXPECT_EQ(Row(4)->CodeLabel()->GetTextColor(), 0xFF2D8CFFu);
        ::PostMessageW(picker.GetHWND(), WM_KEYDOWN, VK_ESCAPE, 1);
    });
    Show();
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "United States|+1|us.png|United States+1",
                         "United Kingdom (+44)|London|gb.png|United Kingdom (+44)London",
                         "Extension|(" + S(221) + ")|internal.png|Extension(" + S(221) + ")",
                         "Nowhere|-|xx.png|Nowhere",
                         "|Clear history||Clear history",
                     }));
}

TEST_F(CountryCodePicker, AQuitDuringTheLoopClosesThePickerAndIsPostedAgain) {
    steps.Then([] { ::PostQuitMessage(42); });
    const CountryCodeInfo chosen = Show();
    EXPECT_TRUE(chosen.code.IsEmpty());
    MSG msg = {};
    bool quit = false;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            quit = true;
            EXPECT_EQ(msg.wParam, 42u);
            break;
        }
        ::DispatchMessageW(&msg);
    }
    EXPECT_TRUE(quit);
    Pump();
    EXPECT_FALSE(picker.IsWindow());
}

TEST_F(CountryCodePicker, BadInputHasADefinedResult) {
    // No countries: two pixels of border, nothing preselected.
    picker.SetCountryList({});
    RECT shown = {};
    steps.Then([&] {
        shown = PickerRect();
        ::PostMessageW(picker.GetHWND(), WM_KEYDOWN, VK_ESCAPE, 1);
    });
    EXPECT_TRUE(Show().code.IsEmpty());
    EXPECT_EQ(shown.bottom - shown.top, 2);
    EXPECT_EQ(picker.PreselectedIndex(), -1);
    Pump();

    // A thousand: the caller's height, the preselected row scrolled into view.
    std::vector<CountryCodeInfo> many;
    for (int i = 0; i < 1000; ++i) {
        const std::wstring key = L"K" + std::to_wstring(i);
        many.push_back(Country(key.c_str(), (L"Country " + std::to_wstring(i)).c_str(), L"+9"));
    }
    picker.SetCountryList(many);
    picker.SetCurrent(L"k990", L"", L"", L"");
    picker.SetSize(300, 400);
    bool visible = false;
    steps.Then([&] {
        shown = PickerRect();
        LayOutPicker();
        ::SendMessageW(picker.GetHWND(), WM_TIMER, CSelectCountryCodeWnd::kEnsureVisibleTimer, 0);
        LayOutPicker();
        const RECT list = picker.List()->GetPos();
        const RECT row = Row(990)->GetPos();
        visible = row.top >= list.top && row.bottom <= list.bottom;
        ::PostMessageW(picker.GetHWND(), WM_KEYDOWN, VK_ESCAPE, 1);
    });
    Show();
    EXPECT_EQ(shown.bottom - shown.top, 400);
    EXPECT_EQ(picker.PreselectedIndex(), 990);
    EXPECT_TRUE(visible);
    Pump();

    // An empty current key matches no row, not even one with an empty key.
    picker.SetCountryList({Country(L"", L"Blank", L"+0")});
    picker.SetCurrent(L"", L"", L"", L"");
    steps.Then([&] { ::PostMessageW(picker.GetHWND(), WM_KEYDOWN, VK_ESCAPE, 1); });
    Show();
    EXPECT_EQ(picker.PreselectedIndex(), -1);
}

}  // namespace countrypickertest
