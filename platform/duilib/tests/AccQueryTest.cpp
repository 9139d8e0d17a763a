// Screen readers ask a control's own handlers first: "query_acc_name" and
// "query_acc_status" go to the owner as notifications through its paint
// manager, and what they answer is the proxy's name and state.
#include <gtest/gtest.h>

#include <cwchar>

#include "UIlib.h"

using namespace DuiLib;

namespace {

// A handler that answers the queries as told (a null name and an unset
// state answer nothing).
struct Answerer {
    bool OnNotify(void* param) {
        auto* msg = static_cast<TNotifyUI*>(param);
        if (msg->sType == L"query_acc_name") {
            ++nameQueries;
            capacity = msg->wParam;
            if (name) wcsncpy(reinterpret_cast<wchar_t*>(msg->lParam), name, msg->wParam - 1);
        } else if (msg->sType == L"query_acc_status" && answer) {
            *reinterpret_cast<int*>(msg->wParam) = 1;
            *reinterpret_cast<DWORD*>(msg->lParam) = state;
        }
        return true;
    }
    const wchar_t* name = nullptr;
    bool answer = false;
    DWORD state = 0;
    int nameQueries = 0;
    WPARAM capacity = 0;
};

}  // namespace

TEST(AccQuery, TheOwnersHandlersAnswerForTheProxy)
{
    CAccProxy::EnableAccessibility(true);
    CPaintManagerUI pm;
    CButtonUI button;
    button.SetManager(&pm, nullptr, false);
    button.SetText(L"x");
    Answerer answerer;
    button.OnNotify += MakeDelegate(&answerer, &Answerer::OnNotify);
    CAccProxy* proxy = button.GetAccProxyObject();
    ASSERT_NE(proxy, nullptr);

    const DWORD own = proxy->GetControlStatus();
    EXPECT_EQ(proxy->GetAccFullName(), L"x") << "no answer: the text";
    EXPECT_EQ(answerer.nameQueries, 1);
    EXPECT_GT(answerer.capacity, 1u);

    answerer.name = L"Close Group info";
    answerer.answer = true;
    answerer.state = 0x400;
    EXPECT_EQ(proxy->GetAccFullName(), L"Close Group info");
    EXPECT_EQ(proxy->GetControlStatus(), 0x400u);
    proxy->SetAccPrefixName(L"Panel");
    EXPECT_EQ(proxy->GetAccFullName(), L"Panel Close Group info");

    // A name set on the proxy still wins; the handler is not asked then.
    proxy->SetAccDisplayName(L"fixed");
    EXPECT_EQ(proxy->GetAccFullName(), L"Panel fixed");
    EXPECT_EQ(answerer.nameQueries, 3);

    answerer.answer = false;
    EXPECT_EQ(proxy->GetControlStatus(), own);
    button.OnNotify -= MakeDelegate(&answerer, &Answerer::OnNotify);
    CAccProxy::EnableAccessibility(false);
}

// Without a paint manager nobody can be asked: the proxy's own answers.
TEST(AccQuery, AControlWithoutAManagerIsNotAsked)
{
    CAccProxy::EnableAccessibility(true);
    CButtonUI button;
    button.SetText(L"x");
    Answerer answerer;
    answerer.name = L"other";
    button.OnNotify += MakeDelegate(&answerer, &Answerer::OnNotify);
    EXPECT_EQ(button.GetAccProxyObject()->GetAccFullName(), L"x");
    EXPECT_EQ(answerer.nameQueries, 0);
    button.OnNotify -= MakeDelegate(&answerer, &Answerer::OnNotify);
    CAccProxy::EnableAccessibility(false);
}
