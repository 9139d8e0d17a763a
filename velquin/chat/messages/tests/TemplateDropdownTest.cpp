// The select element of app-template cards: which options the combo gets,
// when it is searchable, and how a choice goes to the app, shows saving and
// ends with the back end's answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/messages/template/CAppTemplateDropdownItem.h"
#include "chat/messages/tests/TemplateActionsFixture.h"
#include "CComboWnd.h"
#include "richedit/CMarkdownUIRichEdit.h"
#include "strings/ResourceStrings.h"

namespace chattest {
namespace {

using ns_qumo_messager::IMessageTemplateSelect;
using ns_qumo_messager::TemplateSelectOptions;

// A static select with options "o1".."oN" (values "v1".."vN"), the value
// `selected` (empty: none) selected.
std::string StaticSelect(int count, const std::string& selected = "", const std::string& extra = "") {
    std::string json = "[{\"type\":2,\"elementId\":\"e-sel\",\"title\":\"Pick one\",\"source\":2" + extra +
                       ",\"groups\":[{\"name\":\"g\",\"options\":[";
    for (int i = 1; i <= count; ++i) {
        if (i > 1) json += ",";
        json += "{\"text\":\"o" + std::to_string(i) + "\",\"value\":\"v" + std::to_string(i) + "\"}";
    }
    json += "]}]";
    if (!selected.empty()) json += ",\"selected\":[{\"text\":\"o" + selected.substr(1) + "\",\"value\":\"" + selected + "\"}]";
    return json + "}]";
}

class TemplateDropdown : public TemplateActionsFixture {
protected:
    CAppTemplateDropdownItem* Select(const std::string& json) {
        auto* item = Make<CAppTemplateDropdownItem>(kTemplateElementSelect);
        item->SetSelectElement(First<IMessageTemplateSelect>(json));
        host->Layout();
        return item;
    }
    static std::vector<std::wstring> Options(CAppTemplateDropdownItem* item) {
        std::vector<std::wstring> texts;
        for (int i = 0; i < item->GetCombo()->GetCount(); ++i)
            texts.push_back(item->GetCombo()->GetItemAt(i)->GetText().GetData());
        return texts;
    }
    // The user picks option `index` and the drop list closes.
    void Choose(CAppTemplateDropdownItem* item, int index) {
        item->GetCombo()->SelectItem(index, false, true);
        item->SubmitSelection();
    }
};

TEST_F(TemplateDropdown, MoreThanFiveOptionsMakeTheComboSearchable) {
    struct Case {
        std::string json;
        size_t options;
        bool search;
    };
    const Case cases[] = {
        {StaticSelect(5), 5, false},
        {StaticSelect(6), 6, true},
        // Options without a text or a value are not offered, nor counted.
        {"[{\"type\":2,\"groups\":[{\"options\":[{\"text\":\"a\",\"value\":\"1\"},{\"text\":\"\",\"value\":\"2\"},"
         "{\"text\":\"c\",\"value\":\"\"}]},{\"options\":[{\"text\":\"d\",\"value\":\"4\"}]}]}]",
         2, false},
        // A huge list is listed whole and searchable.
        {StaticSelect(10000), 10000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        CAppTemplateDropdownItem* item = Select(c.json);
        EXPECT_EQ(c.options, static_cast<size_t>(item->GetCombo()->GetCount()));
        EXPECT_EQ(c.search, item->IsSearchMode());
        ASSERT_NE(nullptr, item->GetCombo()->GetEdit());
        EXPECT_EQ(!c.search, item->GetCombo()->GetEdit()->IsReadOnly());
        EXPECT_EQ(c.search, item->GetCombo()->GetEdit()->IsMouseEnabled());
        contents->Remove(item);
    }
}

// The combo's right end shows the drop-down arrow: grey strokes drawn in
// the box's last 22 pixels (over a white page), clear of the text area.
TEST_F(TemplateDropdown, TheComboDrawsItsDropDownArrow) {
    CAppTemplateDropdownItem* item = Select(StaticSelect(3, "v1"));
    host->Layout();
    const RECT box = item->GetCombo()->GetPos();
    ASSERT_GT(box.right - box.left, 40);
    int arrow = 0;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(host->pm.GetPaintDC(), 500, 400);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    RECT all = {0, 0, 500, 400};
    ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    host->pm.PaintTo(dc, all);
    for (int y = box.top + 2; y < box.bottom - 2; ++y)
        for (int x = box.right - 22; x < box.right - 2; ++x) {
            const COLORREF c = ::GetPixel(dc, x, y);
            const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
            arrow += r > 60 && r < 200 && g > 60 && g < 200 && b > 60 && b < 210 && b - r < 40;
        }
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    EXPECT_GT(arrow, 8);
}

TEST_F(TemplateDropdown, TheBackEndsSelectionOrThePromptIsShown) {
    CAppTemplateDropdownItem* item = Select(StaticSelect(3, "v2"));
    EXPECT_EQ(1, item->GetCombo()->GetCurSel());
    EXPECT_EQ(Text(L"o2"), item->GetComboText());
    EXPECT_EQ(Text(L"e-sel"), item->m_elementId);
    EXPECT_EQ(Text(L"Pick one"), item->m_titleText);
    EXPECT_TRUE(item->GetTitleEdit()->IsVisible());
    Text readable;
    item->GetReadableText(readable);
    EXPECT_EQ(Text(L"Pick one o2 \r\n"), readable);
    // A selected value no option has: the prompt.
    item = Select(StaticSelect(3, "v9"));
    EXPECT_EQ(-1, item->GetCombo()->GetCurSel());
    EXPECT_TRUE(item->GetComboText().IsEmpty());
    EXPECT_EQ(LoadResString(20423), Text(item->GetCombo()->GetEdit()->GetPromptText().GetData()));
    // Without a title the title is hidden.
    item = Select("[{\"type\":2,\"groups\":[]}]");
    EXPECT_FALSE(item->GetTitleEdit()->IsVisible());
    EXPECT_TRUE(item->m_titleText.IsEmpty());
}

// The title takes the style's colour only when it is a colour (else the
// default grey stays); a very long title shows its start and an ellipsis,
// and is read out whole.
TEST_F(TemplateDropdown, TheTitleTakesOnlyAColourAndShowsTheStartOfALongOne) {
    const COLORREF grey = RGB(0x74, 0x74, 0x87);
    struct Case {
        const char* color;
        COLORREF shown;
    } cases[] = {
        {"#0E71EB", RGB(0x0E, 0x71, 0xEB)}, {"red", RGB(0xFF, 0, 0)}, {"#GGG", grey}, {"", grey}, {"#123}{a", grey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color);
        CAppTemplateDropdownItem* item =
            Select(StaticSelect(3, "", std::string(",\"titleStyle\":{\"color\":\"") + c.color + "\"}"));
        CMarkdownUIRichEdit* title = item->GetTitleEdit();
        title->SetSel(0, 1);
        CHARFORMAT2W format = {};
        format.cbSize = sizeof(format);
        title->GetSelectionCharFormat(format);
        EXPECT_EQ(c.shown, format.crTextColor);
    }

    const std::string longTitle(100000, 'x');
    CAppTemplateDropdownItem* item =
        Select("[{\"type\":2,\"elementId\":\"e-sel\",\"title\":\"" + longTitle + "\",\"groups\":[]}]");
    EXPECT_EQ(std::wstring(item->GetTitleEdit()->GetText().GetData()), std::wstring(2000, L'x') + L"\x2026");
    Text readable;
    item->GetReadableText(readable);
    EXPECT_EQ(std::wstring(readable.c_str()), std::wstring(100000, L'x') + L" \r\n");
}

TEST_F(TemplateDropdown, FailingGettersAndANullElementGiveAnEmptySelect) {
    CAppTemplateDropdownItem* item = Select(StaticSelect(3, "v1", ",\"fail\":[\"GetOptions\",\"GetTitle\"]"));
    EXPECT_EQ(0, item->GetCombo()->GetCount());
    EXPECT_FALSE(item->GetTitleEdit()->IsVisible());
    item = Select(StaticSelect(3, "v1", ",\"fail\":[\"GetSelectedOptions\"]"));
    EXPECT_EQ(3, item->GetCombo()->GetCount());
    EXPECT_EQ(-1, item->GetCombo()->GetCurSel());
    item->SetSelectElement(nullptr);
    EXPECT_EQ(3, item->GetCombo()->GetCount());
    // An unknown source reads as static but shows no selection.
    item = Select(StaticSelect(3, "v1", ",\"source\":7"));
    EXPECT_EQ(3, item->GetCombo()->GetCount());
    EXPECT_TRUE(item->GetComboText().IsEmpty());
}

TEST_F(TemplateDropdown, AChoiceIsSubmittedSavedAndAnsweredOnlyByItsOwnRequest) {
    CAppTemplateDropdownItem* item = Select(StaticSelect(3, "v1"));
    // The option already held sends nothing.
    Choose(item, 0);
    EXPECT_TRUE(T().SelectRequests().empty());
    Choose(item, 2);
    ASSERT_EQ(1u, T().SelectRequests().size());
    const ns_qumo_messager::TemplateSelectRequest sent = T().SelectRequests().back();
    EXPECT_EQ(Text(kBen), sent.sessionId);
    EXPECT_EQ(Text(kTemplateMessage), sent.messageId);
    EXPECT_EQ(Text(L"e-sel"), sent.elementId);
    ASSERT_EQ(1u, sent.options.size());
    EXPECT_EQ(Text(L"o3"), sent.options[0].text);
    EXPECT_EQ(Text(L"v3"), sent.options[0].value);
    EXPECT_EQ(sent.requestId, item->PendingRequestId());
    EXPECT_TRUE(item->GetSavingIcon()->IsVisible());
    // Another request's answer changes nothing.
    item->OnSelectResult({{L"o2", L"v2"}}, L"select-999", 1);
    EXPECT_TRUE(item->GetSavingIcon()->IsVisible());
    // Its own (in another letter case) ends the saving.
    Text upper = sent.requestId;
    upper.MakeUpper();
    item->OnSelectResult({{L"o3", L"v3"}}, upper, 1);
    EXPECT_FALSE(item->GetSavingIcon()->IsVisible());
    EXPECT_TRUE(item->PendingRequestId().IsEmpty());
    ASSERT_EQ(1u, item->SelectedOptions().size());
    EXPECT_EQ(Text(L"v3"), item->SelectedOptions()[0].value);
    // A repeated answer finds nothing pending.
    item->OnSelectResult({}, upper, 0);
    EXPECT_EQ(1u, item->SelectedOptions().size());
}

TEST_F(TemplateDropdown, ARefusedOrFailedChoicePutsBackTheBackEndsSelection) {
    CAppTemplateDropdownItem* item = Select(StaticSelect(3, "v1"));
    T().acceptSelect = 0;
    Choose(item, 1);
    EXPECT_FALSE(item->GetSavingIcon()->IsVisible());
    EXPECT_EQ(Text(L"o1"), item->GetComboText());
    EXPECT_TRUE(item->PendingRequestId().IsEmpty());
    T().acceptSelect = 1;
    Choose(item, 2);
    const Text requestId = item->PendingRequestId();
    ASSERT_FALSE(requestId.IsEmpty());
    EXPECT_EQ(Text(L"o3"), item->GetComboText());
    item->OnSelectResult({}, requestId, 0);
    EXPECT_FALSE(item->GetSavingIcon()->IsVisible());
    EXPECT_EQ(Text(L"o1"), item->GetComboText());
    EXPECT_EQ(0, item->GetCombo()->GetCurSel());
    // Without the service a choice goes nowhere and nothing is pending.
    env.App().SetServiceAvailable(HostService::CommonAppService, false);
    Choose(item, 1);
    EXPECT_TRUE(item->PendingRequestId().IsEmpty());
    EXPECT_FALSE(item->GetSavingIcon()->IsVisible());
}

TEST_F(TemplateDropdown, MembersShowTheSelectionUntilTheFirstOpeningLoadsThemOnce) {
    CAppTemplateDropdownItem* item = Make<CAppTemplateDropdownItem>(kTemplateElementSelect);
    item->m_sessionId = kLaunch;
    item->SetSelectElement(First<IMessageTemplateSelect>(
        "[{\"type\":2,\"source\":0,\"selected\":[{\"text\":\"Dana\",\"value\":\"dana\"}]}]"));
    host->Layout();
    EXPECT_EQ(std::vector<std::wstring>{L"Dana"}, Options(item));
    EXPECT_EQ(0, item->GetCombo()->GetCurSel());
    host->pm.SendNotify(item->GetCombo(), L"cmb_before_dropdown");
    const std::vector<std::wstring> members = Options(item);
    std::vector<Text> ids;
    ASSERT_TRUE(S().CollectSessionMembers(kLaunch, ids, Text(), 0));
    EXPECT_EQ(ids.size(), members.size());
    for (int i = 0; i < item->GetCombo()->GetCount(); ++i)
        EXPECT_EQ(ids[i], Text(item->GetCombo()->GetItemAt(i)->GetUserData().GetData()));
    // A second opening does not load again.
    item->GetCombo()->RemoveAt(0);
    host->pm.SendNotify(item->GetCombo(), L"cmb_before_dropdown");
    EXPECT_EQ(members.size() - 1, Options(item).size());
}

TEST_F(TemplateDropdown, ChannelsAreListedByName) {
    CAppTemplateDropdownItem* item = Select("[{\"type\":2,\"source\":1}]");
    EXPECT_EQ(1, item->GetCombo()->GetCount());  // the one disabled placeholder
    EXPECT_FALSE(item->GetCombo()->GetItemAt(0)->IsEnabled());
    host->pm.SendNotify(item->GetCombo(), L"cmb_before_dropdown");
    ASSERT_EQ(1, item->GetCombo()->GetCount());
    EXPECT_EQ(Text(kGuild), Text(item->GetCombo()->GetItemAt(0)->GetUserData().GetData()));
    EXPECT_TRUE(item->GetCombo()->GetItemAt(0)->IsEnabled());
}

// Also when the element is filled before it joins the list's window, as
// the sub-body fills it.
TEST_F(TemplateDropdown, AnOptionWiderThanTheComboShowsItsTextAsTooltip) {
    const std::string wide(80, 'M');
    const std::string json = "[{\"type\":2,\"groups\":[{\"options\":[{\"text\":\"" + wide +
                             "\",\"value\":\"w\"},{\"text\":\"ok\",\"value\":\"k\"}]}]}]";
    for (bool inWindow : {true, false}) {
        SCOPED_TRACE(inWindow);
        auto* item = Make<CAppTemplateDropdownItem>(kTemplateElementSelect, inWindow);
        item->SetSelectElement(First<IMessageTemplateSelect>(json));
        if (!inWindow) contents->Add(item);
        EXPECT_EQ(std::wstring(wide.begin(), wide.end()), item->GetCombo()->GetItemAt(0)->GetToolTip().GetData());
        EXPECT_TRUE(item->GetCombo()->GetItemAt(1)->GetToolTip().IsEmpty());
    }
}

// Real input: a click on the text of a combo with few options opens the
// drop list, the keys pick an option and close it; the choice is submitted
// and saving shows until the answer.
TEST_F(TemplateDropdown, AChoiceMadeInTheDropListIsSubmittedShowsSavingThenTheAnswer) {
    CAppTemplateDropdownItem* item = Select(StaticSelect(3, "v1"));
    const RECT combo = item->GetCombo()->GetPos();
    host->Click(POINT{combo.left + 20, (combo.top + combo.bottom) / 2});
    ASSERT_TRUE(item->GetCombo()->IsDropped());
    HWND drop = item->GetCombo()->GetDropWindow()->GetHWND();
    ::SendMessageW(drop, WM_KEYDOWN, VK_DOWN, 1);
    ::SendMessageW(drop, WM_KEYDOWN, VK_RETURN, 1);
    vqtest::Pump();
    EXPECT_FALSE(item->GetCombo()->IsDropped());
    ASSERT_EQ(1u, T().SelectRequests().size());
    const ns_qumo_messager::TemplateSelectRequest sent = T().SelectRequests().back();
    EXPECT_EQ(Text(L"v2"), sent.options.at(0).value);
    EXPECT_TRUE(item->GetSavingIcon()->IsVisible());
    // Focus leaving while saving keeps the choice shown.
    host->pm.SendNotify(item->GetCombo(), L"killfocus");
    EXPECT_EQ(Text(L"o2"), item->GetComboText());
    // The app takes the choice; the message item hands its answer on.
    item->OnSelectResult(sent.options, sent.requestId, 1);
    EXPECT_FALSE(item->GetSavingIcon()->IsVisible());
    EXPECT_EQ(Text(L"o2"), item->GetComboText());
    EXPECT_EQ(Text(L"v2"), item->SelectedOptions().at(0).value);
}

}  // namespace
}  // namespace chattest
