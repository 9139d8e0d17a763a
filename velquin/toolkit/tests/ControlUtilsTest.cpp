// Control utilities: badge icons, action-button images, rich-edit
// highlighting, anchor points, accessibility names and directory-contact texts.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <memory>

#include "ToolkitTestSupport.h"
#include "controls/AccessibilityNames.h"
#include "controls/BadgeIcons.h"
#include "controls/ButtonImages.h"
#include "controls/CSmsWarningWndItem.h"
#include "controls/ControlUtils.h"
#include "controls/DirectoryContactTexts.h"
#include "controls/RichEditStyles.h"
#include "host/HostServices.h"
#include "strings/ResourceStrings.h"

namespace {

SIZE IconSize(HICON icon) {
    ICONINFO info = {};
    if (!icon || !::GetIconInfo(icon, &info)) return {0, 0};
    BITMAP bitmap = {};
    ::GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
    if (info.hbmColor) ::DeleteObject(info.hbmColor);
    if (info.hbmMask) ::DeleteObject(info.hbmMask);
    return {bitmap.bmWidth, bitmap.bmHeight};
}

TEST(ControlUtils, BadgeIconsAre16PixelsUpTo100PercentAnd32Above) {
    DuiLib::CScalable scale;
    struct Case {
        UINT factor;
        int size;
    } cases[] = {{100, 16}, {101, 32}, {200, 32}};
    for (const Case& c : cases) {
        scale.SetScaleFactor(c.factor);
        HICON number = CreateNumberBadgeIcon(&scale, 0, nullptr, L"7");
        HICON dot = CreateDotBadgeIcon(&scale);
        EXPECT_EQ(IconSize(number).cx, c.size) << c.factor;
        EXPECT_EQ(IconSize(dot).cy, c.size) << c.factor;
        ::DestroyIcon(number);
        ::DestroyIcon(dot);
    }
    EXPECT_EQ(CreateNumberBadgeIcon(&scale, 0, nullptr, nullptr), nullptr);
}

TEST(ControlUtils, ContactActionButtonsTakeTheirKindsImages) {
    const std::wstring format = GetDefaultImageAttributeFormat().c_str();
    auto image = [&](const wchar_t* name) {
        Cmm::CStringT<wchar_t> out;
        FormatImageAttribute(L"", out, name);
        return std::wstring(out.c_str());
    };
    EXPECT_EQ(image(L"X.SVG"),
              L"res='X.SVG' restype='QPIMGRES' halign='center' valign='center' highcontrast_coloradaptive='true'");
    EXPECT_EQ(image(L""), L"");
    struct Case {
        int kind;
        bool selected, video;
        const wchar_t* fore;
        const wchar_t* hotBack;
        const wchar_t* disabled;
    } cases[] = {
        {0, true, false, L"ICON_CHAT_LIGHT.SVG", L"ICON_SELECT_HOVER_BK.SVG", L"ICON_CHAT_DISABLED.SVG"},
        {1, false, false, L"ICON_CHAT_BLACK.SVG", L"ICON_UNSELECT_HOVER_BK.SVG", L"ICON_CHAT_DISABLED.SVG"},
        {2, false, true, L"ICON_MEET_BLACK.SVG", L"ICON_UNSELECT_HOVER_BK.SVG", L"ICON_MEET_DISABLED.SVG"},
        {2, true, false, L"ICON_MEET_WITHOUT_VIDEO_LIGHT.SVG", L"ICON_SELECT_HOVER_BK.SVG", L"ICON_MEET_DISABLED.SVG"},
        {3, true, false, L"ICON_PHONE_LIGHT.SVG", L"ICON_SELECT_HOVER_BK.SVG", L"ICON_PHONE_DISABLED.SVG"},
        {4, false, false, L"ICON_MORE_BLACK.SVG", L"ICON_UNSELECT_HOVER_BK.SVG", nullptr},
        {5, true, false, L"icon_add_contact.svg|:#FFC0DCFF", L"ICON_SELECT_HOVER_BK.SVG", nullptr},
    };
    for (const Case& c : cases) {
        DuiLib::CButtonUI button;
        SetContactActionButtonImages(c.selected, &button, c.kind, c.video);
        EXPECT_EQ(std::wstring(button.GetForeImage()), image(c.fore)) << c.kind;
        EXPECT_EQ(std::wstring(button.GetHotImage()), image(c.hotBack)) << c.kind;
        EXPECT_EQ(std::wstring(button.GetNormalImage()), L"") << c.kind;
        const std::wstring disabled = button.GetDisabledForeImage();
        if (c.disabled) {
            EXPECT_NE(disabled.find(c.disabled), std::wstring::npos) << c.kind;
            EXPECT_EQ(disabled.find(L"coloradaptive"), std::wstring::npos) << c.kind;
        } else {
            EXPECT_TRUE(disabled.empty()) << c.kind;
        }
    }
    DuiLib::CButtonUI untouched;
    SetContactActionButtonImages(true, &untouched, 6, true);
    SetContactActionButtonImages(true, &untouched, -1, true);
    SetContactActionButtonImages(true, nullptr, 0, true);
    EXPECT_EQ(std::wstring(untouched.GetForeImage()), L"");
}

TEST(ControlUtils, HighlightedRangesAreClippedToTheText) {
    auto* edit = new DuiLib::CRichEditUI();
    tktest::DuiHost host(edit, 300, 100);
    edit->SetText(L"0123456789");
    HighlightRichEditRanges({{2, 4}, {8, 50}, {20, 30}, {-1, 3}, {6, 5}}, edit);
    auto background = [&](int at) {
        CHARFORMAT2W format = {};
        format.cbSize = sizeof(format);
        edit->SetSel(at, at + 1);
        edit->GetSelectionCharFormat(format);
        return (format.dwEffects & CFE_AUTOBACKCOLOR) ? 0u : format.crBackColor;
    };
    const COLORREF band = RGB(194, 219, 250);
    EXPECT_EQ(background(2), band);
    EXPECT_EQ(background(3), band);
    EXPECT_EQ(background(4), 0u);
    EXPECT_EQ(background(9), band);  // the end beyond the text stops at the text's end
    EXPECT_EQ(background(0), 0u);    // the range starting before the text paints nothing
    EXPECT_EQ(background(5), 0u);
    EnableRichEditLinks(edit);
    EXPECT_TRUE(edit->GetEventMask() & ENM_LINK);
}

TEST(ControlUtils, AnchorPointIsTheBottomCentreWhenTheCursorIsElsewhere) {
    auto* root = new DuiLib::CVerticalLayoutUI();
    auto* button = new DuiLib::CButtonUI();
    button->SetFixedHeight(40);
    root->Add(button);
    root->Add(new DuiLib::CControlUI());
    tktest::DuiHost host(root, 200, 200);
    ::SetCursorPos(600, 600);
    POINT at = {0, 0};
    ASSERT_EQ(GetControlAnchorPoint(&at, button, false), 1);
    RECT window;
    ::GetWindowRect(host.GetHWND(), &window);
    EXPECT_EQ(at.x, window.left + 100);
    EXPECT_EQ(at.y, window.top + 40);
    DuiLib::CButtonUI loose;
    EXPECT_EQ(GetControlAnchorPoint(&at, &loose, true), 0);
}

TEST(ControlUtils, AccessibilityNamesNeedAProxy) {
    DuiLib::CAccProxy::EnableAccessibility(false);
    DuiLib::CButtonUI without;
    SetAccDisplayName(&without, L"ignored");  // no proxy: nothing
    EXPECT_EQ(without.GetAccProxyObject(), nullptr);
    DuiLib::CAccProxy::EnableAccessibility(true);
    DuiLib::CButtonUI with;
    SetAccDisplayName(&with, L"Call");
    SetAccPrefixName(&with, L"Ben");
    SetAccSuffixName(&with, L"button");
    EXPECT_EQ(std::wstring(with.GetAccProxyObject()->GetAccFullName()), L"Ben Call button");
    SetAccDisplayName(nullptr, L"x");
    DuiLib::CAccProxy::EnableAccessibility(false);
}

// A directory contact with its data in the open.
class FakeContact : public IHVDirectoryContact {
public:
    int GetKind() override { return kind; }
    Cmm::CStringT<wchar_t> GetFirstName() override { return first; }
    Cmm::CStringT<wchar_t> GetLastName() override { return last; }
    Cmm::CStringT<wchar_t> GetEmail() override { return email; }
    const std::map<int, Cmm::CStringT<wchar_t>>& GetPhones() override { return phones; }
    const std::map<Cmm::CStringT<wchar_t>, Cmm::CStringT<wchar_t>>& GetAddresses() override { return addresses; }
    int kind = 1;
    Cmm::CStringT<wchar_t> first, last, email;
    std::map<int, Cmm::CStringT<wchar_t>> phones;
    std::map<Cmm::CStringT<wchar_t>, Cmm::CStringT<wchar_t>> addresses;
};

TEST(ControlUtils, DirectoryContactNamesLabelsAndEntries) {
    tktest::ResourceModuleScope resources;
    FakeContact only;
    only.last = L"Maas";
    EXPECT_EQ(GetDirectoryContactDisplayName(&only, false), L"Maas");  // no leading blank
    FakeContact both;
    both.first = L"Cleo";
    both.last = L"Maas";
    EXPECT_EQ(GetDirectoryContactDisplayName(&both, true), L"Cleo Maas");
    FakeContact nameless;
    nameless.email = L"x@kovrano.test";
    EXPECT_EQ(GetDirectoryContactDisplayName(&nameless, false), L"");
    EXPECT_EQ(GetDirectoryContactDisplayName(&nameless, true), L"x@kovrano.test");
    nameless.addresses[L"Office"] = L"Building 2";
    EXPECT_EQ(GetDirectoryContactDisplayName(&nameless, true), L"Building 2");
    nameless.phones[3] = L"";
    nameless.phones[7] = L"+1 555";
    EXPECT_EQ(GetFirstContactAddress(&nameless), L"+1 555");
    EXPECT_EQ(GetDirectoryContactDisplayName(nullptr, true), L"");

    struct Case {
        int type;
        int stringId;
    } labels[] = {{1, 70358}, {4, 70375}, {12, 70357}, {16, 70356}, {0, 0}, {17, 0}};
    for (const Case& c : labels) {
        Cmm::CStringT<wchar_t> label;
        GetPhoneTypeLabel(label, c.type);
        const Cmm::CStringT<wchar_t> expected = (c.stringId ? LoadResString(c.stringId) : Cmm::CStringT<wchar_t>()) + L": ";
        EXPECT_EQ(label, expected) << c.type;
    }
    std::vector<std::pair<Cmm::CStringT<wchar_t>, Cmm::CStringT<wchar_t>>> entries;
    FillContactEntries(&nameless, entries);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].first, LoadResString(70378) + L": ");
    EXPECT_EQ(entries[2].first, L"Office:");  // further addresses: no blank after the colon
    EXPECT_TRUE(IsContactNameLess(&nameless, &both));  // "+1 555" < "cleo maas"
    EXPECT_FALSE(IsContactNameLess(&both, &both));
}

TEST(ControlUtils, SmsWarningRowTextsComeFromItsNamedControls) {
    CSmsWarningWndItem row;
    EXPECT_TRUE(row.GetOptionText().IsEmpty());
    auto* option = new DuiLib::COptionUI();
    option->SetName(CSmsWarningWndItem::kOptionName);
    option->SetText(L"+1 555 0100");
    auto* second = new DuiLib::CLabelUI();
    second->SetName(CSmsWarningWndItem::kSecondTextName);
    second->SetText(L"Mobile");
    row.Add(option);
    row.Add(second);
    EXPECT_EQ(row.GetOptionText(), L"+1 555 0100");
    EXPECT_EQ(row.GetSecondText(), L"Mobile");
}

}  // namespace
