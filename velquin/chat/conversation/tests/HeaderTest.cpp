// The conversation header: the session name's centring, the separators and
// the dock button beside the selected item, the status label, the welcome
// of an empty conversation and the emoji prompt's height.
#include <gtest/gtest.h>

#include "ConversationWindowFixture.h"
#include "InfoPanelWindowFixture.h"
#include "HeaderControls.h"
#include "chat/conversation/panel/HeaderLayoutMath.h"
#include "chat/conversation/info/CChatMsgInfoPanel.h"
#include "chat/conversation/info/CChatMsgInfoRows.h"
#include "chat/conversation/panel/EmojiPromptClicks.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CEmojiHelper.h"
#include <richole.h>

#include <cstdio>
#include <string>
#include "list/CListUIEx.h"
#include "strings/ResourceStrings.h"

namespace {

const wchar_t kPeer[] = L"ben.ortiz@chat.kovrano.test";

struct CentreCase {
    int available, left, right, needed;
    SessionNameWidths expected;
};

TEST(HeaderLayoutMath, TheNameIsCentredWhereBothSidesHaveRoom) {
    const CentreCase cases[] = {
        // Short name, room on both sides: centred in the whole row.
        {400, 60, 100, 80, {80, 100, 60}},
        // Wider than the free space: all of it, no padding.
        {400, 60, 100, 300, {240, 0, 0}},
        // Exactly the free space still fits.
        {400, 60, 100, 240, {240, 0, 0}},
        // Centring would overlap the right-hand items: pushed right after the left ones.
        {400, 20, 250, 100, {100, 0, 30}},
        // Items wider than the row leave the name nothing.
        {100, 80, 80, 50, {0, 0, 0}},
    };
    for (const CentreCase& c : cases) {
        const SessionNameWidths got = CentreSessionName(c.available, c.left, c.right, c.needed);
        EXPECT_EQ(got.name, c.expected.name) << c.available << "/" << c.left << "/" << c.right << "/" << c.needed;
        EXPECT_EQ(got.leftPad, c.expected.leftPad) << c.needed;
        EXPECT_EQ(got.rightPad, c.expected.rightPad) << c.needed;
    }
}

TEST(HeaderLayoutMath, TheDockButtonFollowsTheSelectedItem) {
    struct Case {
        HeaderBarItem item;
        HeaderBarState state;  // name enabled, phone, meet option, info visible
        bool shown;
    };
    const Case cases[] = {
        {HeaderBarItem::Info, {true, true, true, true}, true},
        {HeaderBarItem::Dock, {true, true, true, true}, true},
        {HeaderBarItem::SessionName, {true, true, true, true}, true},
        {HeaderBarItem::Phone, {false, true, false, false}, true},
        {HeaderBarItem::Phone, {true, true, false, false}, false},
        {HeaderBarItem::MeetOption, {false, false, true, false}, true},
        {HeaderBarItem::MeetOption, {false, true, true, false}, false},
        {HeaderBarItem::Meet, {false, false, true, false}, false},
        {HeaderBarItem::Meet, {false, false, false, false}, true},
        {HeaderBarItem::Meet, {true, false, false, false}, false},
        {HeaderBarItem::Star, {true, true, true, false}, true},
        {HeaderBarItem::Star, {true, true, true, true}, false},
        {HeaderBarItem::Other, {false, false, false, false}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(DockShownForSelection(c.item, c.state), c.shown) << static_cast<int>(c.item);
}

class ConversationHeader : public convtest::ConversationWindowTest {
protected:
    CChatMsgPanel* OpenBound(const Text& id = Text()) {
        CChatMsgPanel* p = Open(id);
        if (p) convtest::BindHeaderControls(p);
        return p;
    }
};

TEST_F(ConversationHeader, TheStarSeparatorShowsOnlyWithAnotherItemOfItsGroup) {
    CChatMsgPanel* p = OpenBound();
    ASSERT_NE(p, nullptr);
    p->starCheckBox->SetVisible(true);
    p->membersButton->SetVisible(false);
    p->phoneButton->SetVisible(false);
    p->meetButton->SetVisible(false);
    p->meetOptionButton->SetVisible(true);
    p->UpdateHeaderSeparators();
    EXPECT_FALSE(p->starSeparator->IsVisible()) << "the star alone";
    EXPECT_FALSE(p->membersSeparator->IsVisible());
    EXPECT_FALSE(p->meetOptionSeparator->IsVisible()) << "no phone button";

    p->phoneButton->SetVisible(true);
    p->ShowMembersButton(true);
    EXPECT_TRUE(p->starSeparator->IsVisible());
    EXPECT_TRUE(p->membersSeparator->IsVisible());
    EXPECT_TRUE(p->meetOptionSeparator->IsVisible());
}

TEST_F(ConversationHeader, SelectingTheMeetButtonBesideItsOptionButtonHidesTheDockButton) {
    CChatMsgPanel* p = OpenBound();
    ASSERT_NE(p, nullptr);
    p->meetButton->SetVisible(true);
    p->meetOptionButton->SetVisible(true);
    p->dockButton->SetVisible(true);
    p->UpdateDockButtonForSelection(p->meetButton);
    EXPECT_FALSE(p->dockButton->IsVisible());
    p->UpdateDockButtonForSelection(p->infoButton);
    EXPECT_TRUE(p->dockButton->IsVisible());
    // The name sits in its own row beside the bar and still counts as one of its items.
    p->dockButton->SetVisible(false);
    p->UpdateDockButtonForSelection(p->sessionNameButton);
    EXPECT_TRUE(p->dockButton->IsVisible());
    // A control outside the options bar changes nothing.
    p->dockButton->SetVisible(false);
    p->UpdateDockButtonForSelection(p->sessionHeader);
    EXPECT_FALSE(p->dockButton->IsVisible());
}

TEST_F(ConversationHeader, AStatusWithoutTextIsExactlyAsWideAsItsIcon) {
    CChatMsgPanel* p = OpenBound();
    ASSERT_NE(p, nullptr);
    p->SetPersonalStatus(L"", 0xFF747487, L"", L"Away", SIZE{12, 12});
    EXPECT_EQ(p->personalStatusLabel->GetFixedWidth(), 12);
    p->SetPersonalStatus(L"", 0xFF747487, L"In a meeting", L"In a meeting", SIZE{12, 12});
    EXPECT_GT(p->personalStatusLabel->GetFixedWidth(), 12 + 20) << "the text adds its width and padding";
}

TEST_F(ConversationHeader, ALongNameTakesTheFreeSpaceAndNoPadding) {
    CChatMsgPanel* p = OpenBound();
    ASSERT_NE(p, nullptr);
    LayOut();
    p->sessionNameButton->SetText(std::wstring(400, L'W').c_str());
    p->LayoutSessionName();
    EXPECT_EQ(p->nameLeftPadding->GetFixedWidth(), 0);
    EXPECT_EQ(p->nameRightPadding->GetFixedWidth(), 0);
    const int nameWidth = p->sessionNameButton->GetFixedWidth();
    EXPECT_GT(nameWidth, 0);
    EXPECT_LT(nameWidth, p->sessionHeader->Unscale(p->sessionHeader->GetWidth()));

    // A short name gets its own width back, with padding on both sides.
    p->sessionNameButton->SetText(L"Ab");
    p->LayoutSessionName();
    EXPECT_LT(p->sessionNameButton->GetFixedWidth(), nameWidth);
    EXPECT_GT(p->nameLeftPadding->GetFixedWidth() + p->nameRightPadding->GetFixedWidth(), 0);
}

TEST_F(ConversationHeader, AnEmptyOneToOneConversationWelcomesWithTheShortenedName) {
    const std::wstring longName(61, L'n');
    for (auto& contact : env.App().EditData().contacts) {
        if (contact.jid == kPeer) contact.name = longName.c_str();
    }
    CChatMsgPanel* p = OpenBound(kPeer);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->GetMessageList(), nullptr);
    p->GetMessageList()->RemoveAll();
    p->ShowWelcomeText(true);
    ASSERT_TRUE(p->welcomeArea->IsVisible());
    const std::wstring text = p->welcomeText->GetText().GetData();
    EXPECT_NE(text.find(std::wstring(60, L'n') + L"..."), std::wstring::npos) << "cut to 60 and marked";
    EXPECT_EQ(text.find(std::wstring(61, L'n')), std::wstring::npos);
    EXPECT_NE(text.find(L"\"" + std::wstring(LoadResString(2969).c_str()) + L"\""), std::wstring::npos);
    EXPECT_EQ(p->welcomeButton->GetText(), LoadResString(2970).c_str());
    // The greeting, and only it, is bold.
    const std::wstring greeting = LoadResString(2969).c_str();
    const long at = static_cast<long>(text.find(greeting));
    ASSERT_GE(at, 0);
    const struct {
        long start, end;
        bool bold;
    } spans[] = {{at, at + static_cast<long>(greeting.size()), true}, {0, 1, false}};
    for (const auto& span : spans) {
        p->welcomeText->SetSel(span.start, span.end);
        CHARFORMAT2W format = {};
        format.cbSize = sizeof(format);
        p->welcomeText->GetSelectionCharFormat(format);
        EXPECT_EQ((format.dwMask & CFM_BOLD) && (format.dwEffects & CFE_BOLD), span.bold) << span.start;
    }

    p->ShowWelcomeText(false);
    EXPECT_FALSE(p->welcomeArea->IsVisible());
}

TEST_F(ConversationHeader, AConversationWithMessagesOrWithOneselfShowsNoWelcome) {
    CChatMsgPanel* p = OpenBound(kPeer);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->GetMessageList(), nullptr);
    p->GetMessageList()->RemoveAll();
    p->GetMessageList()->Add(new DuiLib::CControlUI());  // any row
    p->ShowWelcomeText(true);
    EXPECT_FALSE(p->welcomeArea->IsVisible());

    CChatMsgPanel* own = OpenBound(env.App().Messenger().GetMyJid().c_str());
    if (!own) GTEST_SKIP() << "no conversation with oneself to open";
    own->GetMessageList()->RemoveAll();
    own->ShowWelcomeText(true);
    EXPECT_FALSE(own->welcomeArea->IsVisible());
}

// The first prompt leaves out "do not remind me"; once dismissed, the next
// one offers it, and ticking it stops the prompts.
TEST_F(ConversationHeader, TheEmojiPromptOffersDoNotRemindAfterItWasOnceDismissed) {
    CChatMsgPanel* p = OpenBound();
    ASSERT_NE(p, nullptr);
    p->emojiDownloadIcon = p->FindSubControl(L"icon_emoji_download_tip");
    p->emojiDownloadButton = p->FindSubControl(L"btn_download_emoji_from_msgpanel");
    p->emojiNoRemindCheckBox = p->FindSubControl(L"chk_download_emoji_donot_remind_me");
    CChatDataManager* data = GetChatDataManager();
    CEmojiHelper* helper = GetEmojiHelper();
    ASSERT_TRUE(data && helper);
    ASSERT_FALSE(helper->IsEmojiSetLoaded() || helper->IsDownloading()) << "the package is to be offered";
    const int reminder = data->GetDownloadReminder(), flag = data->GetEmojiFlag();
    p->emojiDownloadText->SetFixedHeight(20);

    data->SetEmojiFlag(1);
    p->emojiDownloadArea->SetVisible(true);
    p->OfferEmojiDownload();
    EXPECT_FALSE(p->emojiNoRemindArea->IsOwnVisible());
    // The tip's text takes the height its content asks for (the panel asks
    // its edit for size requests), so the area is measured from that.
    EXPECT_EQ(p->emojiDownloadArea->GetFixedHeight(), p->emojiDownloadText->GetFixedHeight() + 56);

    DismissEmojiPrompt(*p);
    EXPECT_FALSE(p->emojiDownloadArea->IsVisible());
    EXPECT_EQ(data->GetDownloadReminder(), reminder) << "not ticked: the prompts go on";
    p->emojiDownloadArea->SetVisible(true);
    p->OfferEmojiDownload();
    EXPECT_TRUE(p->emojiNoRemindArea->IsOwnVisible());
    EXPECT_EQ(p->emojiDownloadArea->GetFixedHeight(), p->emojiDownloadText->GetFixedHeight() + 79);

    auto* remember = dynamic_cast<DuiLib::COptionUI*>(p->emojiNoRemindCheckBox);
    ASSERT_NE(remember, nullptr);
    remember->Selected(true);
    DismissEmojiPrompt(*p);
    EXPECT_EQ(data->GetDownloadReminder(), 0);
    data->SetDownloadReminder(reminder);
    data->SetEmojiFlag(flag);
}

TEST_F(ConversationHeader, TheEmojiPromptIsTallerThanItsTipByTheRowsItShows) {
    CChatMsgPanel* p = OpenBound();
    ASSERT_NE(p, nullptr);
    p->emojiDownloadText->SetFixedHeight(20);
    p->emojiNoRemindArea->SetVisible(true);
    p->LayoutEmojiDownloadPrompt();
    EXPECT_EQ(p->emojiDownloadArea->GetFixedHeight(), 99);
    p->emojiNoRemindArea->SetVisible(false);
    p->LayoutEmojiDownloadPrompt();
    EXPECT_EQ(p->emojiDownloadArea->GetFixedHeight(), 76);
}

}  // namespace

namespace {

// The info side panel is built with the conversation's info controller
// (child 10017); the layout here has no place for it, so the test puts the
// controller's view beside the panel's content.
class InfoPanel : public convtest::InfoPanelWindowTest {
protected:
    HostMessenger& M() { return env.App().Messenger(); }
    DuiLib::CControlUI* AddInfoPanel(CChatMsgPanel* p, int width) {
        convtest::BindHeaderControls(p);
        CPTUIControllerBase* controller = p->GetController();
        CPTUIControllerBase* child = controller ? controller->GetOrCreateChildController(10017) : nullptr;
        auto* view = child ? static_cast<DuiLib::CControlUI*>(child->CreateView(Pm())) : nullptr;
        if (!view) return nullptr;
        view->SetFixedWidth(width);
        view->SetVisible(false);
        if (view->GetParent() == nullptr) p->Add(view);
        return view;
    }
};

TEST_F(InfoPanel, TheInfoButtonShowsExactlyWhileThePanelIsHiddenAndTheMessengerIsTold) {
    CChatMsgPanel* p = Open(kPeer);
    ASSERT_NE(p, nullptr);
    DuiLib::CControlUI* info = AddInfoPanel(p, 200);
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(p->FindInfoPanelView(), info);
    p->infoButton->SetVisible(true);

    p->ToggleInfoPanel(true);  // the keyboard opens it whatever the width
    EXPECT_TRUE(info->IsVisible());
    EXPECT_FALSE(p->infoButton->IsVisible());
    EXPECT_EQ(env.Log().ArgsOf("Messenger.SetInfoPanelHidden"), std::wstring(kPeer) + L",0");
    EXPECT_EQ(p->infoPanelHidden, 0);

    env.Log().Clear();
    p->ToggleInfoPanel(false);
    EXPECT_FALSE(info->IsVisible());
    EXPECT_TRUE(p->infoButton->IsVisible());
    EXPECT_EQ(env.Log().ArgsOf("Messenger.SetInfoPanelHidden"), std::wstring(kPeer) + L",1");
    EXPECT_EQ(p->infoPanelHidden, 1);
}

TEST_F(InfoPanel, ItsContentIsLoadedTheFirstTimeItOpens) {
    CChatMsgPanel* p = Open(kPeer);
    ASSERT_NE(p, nullptr);
    auto* info = dynamic_cast<CChatMsgInfoPanel*>(AddInfoPanel(p, 200));
    ASSERT_NE(info, nullptr);
    CChatMsgController* controller = p->GetMsgController();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->infoPanelShown, 0);
    ASSERT_TRUE(info->GetSessionId().IsEmpty());

    p->ToggleInfoPanel(true);
    ASSERT_TRUE(info->IsVisible());
    EXPECT_EQ(controller->infoPanelShown, 1);
    EXPECT_EQ(info->GetSessionId(), kPeer) << "filled for this conversation";
    EXPECT_GT(info->GetItemCount(), 0);
}

// The members button opens the panel at its members, and closes a panel
// already showing them.
TEST_F(InfoPanel, TheMembersButtonOpensTheMembersOrClosesThePanelShowingThem) {
    CChatMsgPanel* p = Open();
    ASSERT_NE(p, nullptr);
    auto* info = dynamic_cast<CChatMsgInfoPanel*>(AddInfoPanel(p, 200));
    ASSERT_NE(info, nullptr);
    p->ToggleMembersSection();
    ASSERT_TRUE(info->IsVisible());
    EXPECT_FALSE(p->infoButton->IsVisible());
    int index = -1;
    CChatMsgInfoClassifiedTagItem* members = info->FindClassifiedTagItem(4, index);
    ASSERT_NE(members, nullptr) << "loaded when it opened";
    EXPECT_FALSE(members->IsCollapsed());
    EXPECT_GT(info->GetSectionEntryCount(members), 0) << "its rows are built";

    p->ToggleMembersSection();
    EXPECT_FALSE(info->IsVisible());
    EXPECT_TRUE(p->infoButton->IsVisible());

    // Shown with the members folded: they open and the panel stays.
    p->ToggleInfoPanel(true);
    info->ToggleSectionAt(index, false);
    ASSERT_TRUE(members->IsCollapsed());
    p->ToggleMembersSection();
    EXPECT_TRUE(info->IsVisible());
    EXPECT_FALSE(members->IsCollapsed());
}

TEST_F(InfoPanel, OnlyAWideEnoughWindowOpensItAndNarrowingHidesIt) {
    CChatMsgPanel* p = Open(kPeer);
    ASSERT_NE(p, nullptr);
    DuiLib::CControlUI* info = AddInfoPanel(p, 200);
    ASSERT_NE(info, nullptr);
    SetClientWidth(1400);
    const bool wide = p->CanShowInfoPanel();
    SetClientWidth(300);
    EXPECT_FALSE(p->CanShowInfoPanel());
    EXPECT_TRUE(wide) << "1,400 pixels leave room beside the chat list";

    // A click (not the keyboard) does not open it while there is no room.
    p->ToggleInfoPanel(false);
    EXPECT_FALSE(info->IsVisible());

    // Shown in a wide window, then the window narrows: the layout hides it
    // and brings the button back.
    SetClientWidth(1400);
    p->ToggleInfoPanel(false);
    ASSERT_TRUE(info->IsVisible());
    EXPECT_FALSE(p->infoButton->IsVisible());
    SetClientWidth(560);
    ASSERT_FALSE(p->CanShowInfoPanel());
    EXPECT_FALSE(info->IsVisible());
    EXPECT_TRUE(p->infoButton->IsVisible());
}

TEST_F(InfoPanel, ADockedOutConversationKeepsItsInfoPanelOnResize) {
    CChatMsgPanel* p = Open(kPeer);
    ASSERT_NE(p, nullptr);
    DuiLib::CControlUI* info = AddInfoPanel(p, 200);
    ASSERT_NE(info, nullptr);
    p->ToggleInfoPanel(true);
    ASSERT_TRUE(info->IsVisible());
    CChatUIManager* chat = GetChatUIManagerImpl();
    ASSERT_TRUE(chat->DockOutSession(kPeer));
    ASSERT_TRUE(chat->IsDockedOut(kPeer));
    p->SetPos(RECT{0, 0, 200, 400}, false);
    EXPECT_TRUE(info->IsVisible());
    chat->DockInSession(kPeer);
}

}  // namespace

namespace {

class EmojiText : public convtest::ConversationWindowTest {
protected:
    // The code text of the first legacy emoji, or empty.
    std::wstring LegacyEmoji() {
        CEmojiHelper* helper = GetEmojiHelper();
        if (!helper || helper->GetLegacySet().empty()) return std::wstring();
        Cmm::CStringT<wchar_t> code;
        if (!helper->GetEmojiCodeText(0, helper->GetLegacySet().front()->GetId(), code)) return std::wstring();
        return code.c_str();
    }
    // The edit's text with each embedded picture as '*' and each
    // placeholder as '?'.
    static std::wstring Shown(DuiLib::CRichEditUI* edit) {
        std::wstring out = edit->GetText().GetData();
        if (IRichEditOle* ole = edit->GetRichEditOle()) {
            for (LONG i = 0; i < ole->GetObjectCount(); ++i) {
                REOBJECT object = {};
                object.cbStruct = sizeof(object);
                if (ole->GetObject(i, &object, REO_GETOBJ_NO_INTERFACES) == S_OK && object.cp >= 0 &&
                    static_cast<size_t>(object.cp) < out.size())
                    out[object.cp] = L'*';
            }
        }
        for (wchar_t& c : out) {
            if (c == 0x2BF0) c = L'?';
        }
        return out;
    }
    static SIZE FirstObjectSize(DuiLib::CRichEditUI* edit) {
        SIZE size = {0, 0};
        IRichEditOle* ole = edit->GetRichEditOle();
        if (!ole || ole->GetObjectCount() < 1) return size;
        REOBJECT object = {};
        object.cbStruct = sizeof(object);
        if (ole->GetObject(0, &object, REO_GETOBJ_NO_INTERFACES) == S_OK) size = object.sizel;
        return size;
    }
};

TEST_F(EmojiText, EmojiBecomePicturesInTheirPlaces) {
    CChatMsgPanel* p = Open();
    ASSERT_NE(p, nullptr);
    convtest::BindHeaderControls(p);
    const std::wstring emoji = LegacyEmoji();
    if (emoji.empty()) GTEST_SKIP() << "no legacy emoji set";
    p->SetRichTextWithEmoji(p->welcomeText, (L"Hi " + emoji + L" there " + emoji).c_str());
    EXPECT_EQ(Shown(p->welcomeText), L"Hi * there *");
    const SIZE inline20 = FirstObjectSize(p->welcomeText);

    p->SetRichTextWithEmoji(p->welcomeText, emoji.c_str());
    EXPECT_EQ(Shown(p->welcomeText), L"*");
    const SIZE alone = FirstObjectSize(p->welcomeText);
    EXPECT_GE(alone.cy, inline20.cy) << "an emoji alone is drawn larger (up to its picture's own size)";
}

}  // namespace

namespace {

class HeaderTexts : public convtest::ConversationWindowTest {};

TEST_F(HeaderTexts, TheStarSaysWhatAClickWillDoForGroupsAndContacts) {
    CChatSessionService* service = GetChatSessionService();
    ASSERT_NE(service, nullptr);
    const struct {
        const wchar_t* id;  // empty: the sample's group
        bool starred;
        int text;
    } cases[] = {{L"", true, 15278}, {kPeer, true, 15280}, {L"", false, 15281}, {kPeer, false, 15283}};
    for (const auto& c : cases) {
        CChatMsgPanel* p = Open(c.id);
        ASSERT_NE(p, nullptr);
        convtest::BindHeaderControls(p);
        if (service->IsSessionOptionEnabled(p->GetSessionId()) != c.starred) p->ToggleStar();
        ASSERT_EQ(service->IsSessionOptionEnabled(p->GetSessionId()), c.starred) << c.text;
        p->UpdateStarTooltip();
        EXPECT_EQ(p->starCheckBox->GetToolTip(), LoadResString(c.text).c_str()) << c.text;
    }
}

TEST_F(HeaderTexts, TheNameHasATooltipOnlyWhenItDoesNotFit) {
    CChatMsgPanel* p = Open(kPeer);
    ASSERT_NE(p, nullptr);
    convtest::BindHeaderControls(p);
    p->sessionNameButton->SetAttribute(L"autocalcwidth", L"false");
    // The panel gives the name the header's room (its size handler lays it
    // out again), so only a name wider than the header falls short.
    std::wstring wide;
    for (int i = 0; i < 12; ++i) wide += L"Ben Ortiz of the design review ";
    const std::pair<std::wstring, bool> names[] = {{wide, true}, {L"Ben Ortiz", false}};
    for (const auto& c : names) {
        p->sessionNameButton->SetText(c.first.c_str());
        p->LayoutSessionName();
        LayOut();
        p->FitSessionNameTooltip();
        EXPECT_EQ(std::wstring(p->sessionNameButton->GetToolTip().GetData()), c.second ? c.first : L"")
            << c.first.size() << " characters";
    }
}

TEST_F(HeaderTexts, DockingOutAndBackSwapsTheButtonsPictureAndTooltip) {
    CChatMsgPanel* p = Open(kPeer);
    ASSERT_NE(p, nullptr);
    convtest::BindHeaderControls(p);
    CChatUIManager* chat = GetChatUIManagerImpl();
    ASSERT_FALSE(chat->IsDockedOut(kPeer));
    p->ToggleDock();
    ASSERT_TRUE(chat->IsDockedOut(kPeer));
    const std::wstring out = p->dockButton->GetForeImage();
    EXPECT_NE(out.find(L"chat_dock_in.svg"), std::wstring::npos) << "docked out: the picture docks back in";
    EXPECT_EQ(p->dockButton->GetToolTip(), LoadResString(2887).c_str());
    p->ToggleDock();
    EXPECT_FALSE(chat->IsDockedOut(kPeer));
    EXPECT_NE(std::wstring(p->dockButton->GetForeImage()).find(L"chat_dock_out.svg"), std::wstring::npos);
    EXPECT_EQ(p->dockButton->GetToolTip(), LoadResString(2886).c_str());
}

}  // namespace

namespace {

class HeaderStatus : public convtest::ConversationWindowTest {};

TEST_F(HeaderStatus, APresenceComesWithItsIconTextAndColour) {
    CChatMsgPanel* p = Open(kPeer);
    ASSERT_NE(p, nullptr);
    DWORD colour = 0;
    Cmm::CStringT<wchar_t> text, tooltip, image;
    SIZE size = {0, 0};
    p->GetPresenceDisplay(3, colour, text, tooltip, image, size);  // available
    EXPECT_FALSE(text.IsEmpty());
    EXPECT_FALSE(tooltip.IsEmpty());
    EXPECT_NE(std::wstring(image.c_str()).find(L"restype='QPIMGRES' halign='left' valign='center'"), std::wstring::npos)
        << std::wstring(image.c_str()).size();
}

TEST_F(HeaderStatus, AGroupHasNoPhoneButton) {
    CChatMsgPanel* p = Open();
    ASSERT_NE(p, nullptr);
    convtest::BindHeaderControls(p);
    p->peerPhoneNumber = L"+1 555 0100";
    p->UpdatePhoneButton();
    // ShowPhoneButton shows the button exactly when a number was found.
    EXPECT_TRUE(p->peerPhoneNumber.IsEmpty());
}

}  // namespace

namespace {

class HeaderPictures : public convtest::ConversationWindowTest {
protected:
    // The main window painted on white; the pixels of `area` that are not
    // (nearly) white.
    int InkIn(const RECT& area) {
        return PixelsIn(area, [](COLORREF c) { return GetRValue(c) < 200 || GetGValue(c) < 200 || GetBValue(c) < 200; });
    }
    // The pixels of `area` darker than `level` in every channel.
    int DarkIn(const RECT& area, int level) {
        return PixelsIn(area, [level](COLORREF c) { return GetRValue(c) < level && GetGValue(c) < level && GetBValue(c) < level; });
    }
    template <class Counted>
    int PixelsIn(const RECT& area, Counted counted) {
        RECT all;
        ::GetClientRect(Main(), &all);
        HDC screen = ::GetDC(Main());
        HDC dc = ::CreateCompatibleDC(screen);
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, all.right, all.bottom);
        ::ReleaseDC(Main(), screen);
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        Pm()->PaintTo(dc, all);
        int ink = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) {
                const COLORREF c = ::GetPixel(dc, x, y);
                ink += counted(c) ? 1 : 0;
            }
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
        return ink;
    }
};

// The header's and the compose toolbar's buttons are pictures: no stand-in
// letters ("M", "v", "D", "i", ":)"), and each picture is loaded and painted
// inside its button. The file button keeps its label beside its picture.
TEST_F(HeaderPictures, HeaderAndToolbarButtonsPaintPicturesNotLetters) {
    CChatMsgPanel* p = Open();
    ASSERT_NE(p, nullptr);
    convtest::BindHeaderControls(p);
    const struct {
        DuiLib::CControlUI* button;
        const char* name;
    } icons[] = {{p->starCheckBox, "star"},       {p->meetButton, "meet"},     {p->meetOptionButton, "meet option"},
                 {p->dockButton, "dock"},         {p->infoButton, "info"},     {p->emojiButton, "emoji"},
                 {p->screenshotOptionButton, "screenshot option"}};
    for (const auto& icon : icons) {
        ASSERT_NE(icon.button, nullptr) << icon.name;
        icon.button->SetVisible(true);
    }
    ASSERT_NE(p->uploadButton, nullptr);
    p->uploadButton->SetVisible(true);
    LayOut();
    for (const auto& icon : icons) {
        EXPECT_TRUE(icon.button->GetText().IsEmpty()) << icon.name << " shows a letter";
        EXPECT_GE(InkIn(icon.button->GetPos()), 12) << icon.name << ": no picture painted";
    }
    // "File": its label starts after the picture, which is painted left of it.
    auto* upload = dynamic_cast<DuiLib::CButtonUI*>(p->uploadButton);
    ASSERT_NE(upload, nullptr);
    EXPECT_FALSE(upload->GetText().IsEmpty());
    const RECT at = upload->GetPos();
    EXPECT_GE(upload->GetTextPadding().left, 22);
    EXPECT_GE(InkIn(RECT{at.left, at.top, at.left + 22, at.bottom}), 12) << "no picture left of the label";
}

// Where the title, its row and the header were laid out, and the widths the
// title's fit chose: a cut title says which of them was off.
std::string HeaderGeometry(CChatMsgPanel* p, DuiLib::CLabelUI* name, int text) {
    RECT client = {};
    ::GetClientRect(name->GetManager()->GetPaintWindow(), &client);
    const RECT box = name->GetPos(), row = name->GetParent()->GetPos(), header = p->sessionHeader->GetPos();
    char out[320];
    snprintf(out, sizeof out,
             " (client %ld, header %ld..%ld, row %ld..%ld, title %ld..%ld, text %d: \"%ls\", fixed title %d,"
             " left pad %d, right pad %d, scale %u)",
             client.right, header.left, header.right, row.left, row.right, box.left, box.right, text,
             name->GetText().GetData(), name->GetFixedWidth(), p->nameLeftPadding->GetFixedWidth(),
             p->nameRightPadding->GetFixedWidth(), name->GetManager()->GetScaleFactor());
    return out;
}

// Every conversation's title is drawn in the header's title colour, also
// where the user cannot rename it (a one-to-one conversation, a channel
// someone else owns): not the pale grey of a disabled button.
TEST_F(HeaderPictures, EveryConversationsTitleIsDrawnInTheTitleColour) {
    const struct {
        const wchar_t* id;  // empty: the sample's group
        const char* name;
    } cases[] = {{L"", "group"}, {kPeer, "one-to-one"}, {L"channel-design@conference.kovrano.test", "channel"}};
    for (const auto& c : cases) {
        CChatMsgPanel* p = Open(c.id);
        ASSERT_NE(p, nullptr) << c.name;
        convtest::BindHeaderControls(p);
        LayOut();
        ASSERT_FALSE(p->sessionNameButton->GetText().IsEmpty()) << c.name;
        // The title colour is #232333: its letters' cores are that dark.
        EXPECT_GE(DarkIn(p->sessionNameButton->GetPos(), 0x50), 10) << c.name << ": title drawn pale";
    }
}

// The title's box holds its whole text at 100 % and at 150 % while the
// header has room for it (a short name beside the open info panel).
TEST_F(HeaderPictures, TheTitleHoldsItsWholeTextAtEveryScale) {
    RECT window;
    ::GetWindowRect(Main(), &window);
    for (const UINT scale : {100u, 150u}) {
        Pm()->SetScaleFactor(scale);
        // The conversation about as narrow as beside the info panel on a
        // maximised window at 150 %.
        ::SetWindowPos(Main(), nullptr, 0, 0, window.right - window.left - 32, window.bottom - window.top,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        CChatMsgPanel* p = Open();
        ASSERT_NE(p, nullptr);
        convtest::BindHeaderControls(p);
        LayOut();  // the new size and the title's re-fit, as a paint would lay them out
        auto* name = static_cast<DuiLib::CLabelUI*>(p->sessionNameButton->GetInterface(L"Label"));
        ASSERT_NE(name, nullptr);
        const SIZE text = DuiLib::CRenderEngine::NewGetTextSize(Pm()->GetPaintDC(), Pm(), name->GetText(), name->GetFont(),
                                                                name->GetTextStyle(), 10000);
        const RECT padding = name->GetTextPadding(), box = name->GetPos();
        const int room = box.right - box.left - name->Scale(padding.left + padding.right);
        ASSERT_LT(text.cx * 2, p->sessionHeader->GetWidth()) << scale << " %: the header has room for the name";
        EXPECT_GE(room, text.cx) << scale << " %: the title is cut" << HeaderGeometry(p, name, text.cx);
        // Its row shows it whole: the text does not run under the buttons.
        const RECT row = name->GetParent()->GetPos();
        EXPECT_LE(box.left + name->Scale(padding.left) + text.cx, row.right)
            << scale << " %: the title is cut" << HeaderGeometry(p, name, text.cx);
        EXPECT_GE(DarkIn(box, 0x50), 10) << scale << " %: no title drawn";
    }
    Pm()->SetScaleFactor(100);
}

// The emoji prompt's icon is a picture drawn in lines (the header's grey
// among the prompt's own background), not a block of one colour.
TEST_F(HeaderPictures, TheEmojiPromptsIconIsDrawnInLines) {
    CChatMsgPanel* p = Open();
    ASSERT_NE(p, nullptr);
    convtest::BindHeaderControls(p);
    DuiLib::CControlUI* icon = p->FindSubControl(L"icon_emoji_download_tip");
    ASSERT_NE(icon, nullptr);
    p->emojiDownloadArea->SetVisible(true);
    LayOut();
    const RECT at = icon->GetPos();
    ASSERT_GT(at.right - at.left, 0);
    const int area = (at.right - at.left) * (at.bottom - at.top);
    const int lines = PixelsIn(at, [](COLORREF c) { return GetRValue(c) < 0xA0 && GetGValue(c) < 0xA0 && GetBValue(c) > 0x70; });
    const int background = PixelsIn(at, [](COLORREF c) { return GetRValue(c) > 0xF0 && GetGValue(c) > 0xF0 && GetBValue(c) > 0xF0; });
    EXPECT_GE(lines, area / 20) << "no picture's lines";
    EXPECT_GE(background, area / 3) << "a filled block";
}

}  // namespace
