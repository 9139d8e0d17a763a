// Rows of the info side panel driven through the real panel the info
// controller builds, with real key and mouse messages to the main window:
// the group description read, edited and saved (accepted and refused), the
// picture wall as a keyboard grid among the panel's rows, a member row whose
// click rebuilds its section, and the one-to-one partner's phone numbers.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "CRichEditUI.h"
#include "Cmm/CmmConvert.h"
#include "Cmm/CmmTime.h"
#include "DescriptionRowInput.h"
#include "InfoPanelWindowFixture.h"
#include "chat/conversation/info/CChannelDescriptionUI.h"
#include "chat/conversation/info/CChatMsgInfoContactProfileItem.h"
#include "chat/conversation/info/ChatMsgInfoSinks.h"
#include "chat/page/CChatMsgInfoController.h"
#include "chat/services/tests/SampleIds.h"
#include "sinks/MessengerHostRecords.h"
#include "core/tests/RecordingManagers.h"
#include "host/HostServiceObjects.h"
#include "notification/CNotificationCenter.h"
#include "registry/CPTUIManager.h"
#include "strings/ResourceStrings.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

std::string PanelText(const Text& text) { return Cmm::W2UTF8(text.GetString()).c_str(); }

// The digits of `text` alone: the phone manager formats numbers its own way.
std::string NumberDigits(const Text& text) {
    std::string out;
    for (const wchar_t* p = text.c_str(); *p; ++p)
        if (*p >= L'0' && *p <= L'9') out += static_cast<char>(*p);
    return out;
}

class InfoThroughPanel : public convtest::InfoPanelWindowTest {
protected:
    int IndexOf(CChatMsgInfoItemBase* row) const {
        for (int i = 0; row && i < Info()->GetItemCount(); ++i)
            if (Info()->GetItemAt(i) == row) return i;
        return -1;
    }
    CChatMsgInfoController* InfoController() const {
        return Info() ? dynamic_cast<CChatMsgInfoController*>(Info()->GetController()) : nullptr;
    }
    int CountRows(int section, int kind) const {
        int count = 0;
        for (int i = 0; Info() && i < Info()->GetItemCount(); ++i)
            if (Info()->GetItemAt(i)->GetSection() == section && Info()->GetItemAt(i)->GetItemKind() == kind) ++count;
        return count;
    }
    // A left click at `at` (client coordinates of the main window).
    void ClickAt(POINT at) {
        const LPARAM where = MAKELPARAM(at.x, at.y);
        ::SendMessageW(Main(), WM_MOUSEMOVE, 0, where);
        ::SendMessageW(Main(), WM_LBUTTONDOWN, MK_LBUTTON, where);
        ::SendMessageW(Main(), WM_LBUTTONUP, 0, where);
        LayOut();
    }
};

// The description row of the sample group, as the panel shows it.
class InfoThroughPanelDescription : public InfoThroughPanel {
protected:
    void SetUp() override {
        InfoThroughPanel::SetUp();
        if (HasFatalFailure()) return;
        OpenWithInfoShown(sampleids::kLaunch);
        if (HasFatalFailure()) return;
        Expand(kInfoDescription);
    }
    CChannelDescriptionUI* Description() const {
        return Row<CChannelDescriptionUI>(kInfoDescription, kInfoRowDescription);
    }
    static std::string Shown(CChannelDescriptionUI* row) { return PanelText(Text(row->GetEdit()->GetText().GetData())); }
    std::string ReadMode(const Text& description) const { return PanelText(description + L" " + LoadResString(2608)); }
    // The edit link at the end of the text, clicked as the user does.
    void ClickEditLink(CChannelDescriptionUI* row) {
        LayOut();
        ClickAt(infotest::EditLinkPoint(row));
    }
    void SelectAllAndType(CChannelDescriptionUI* row, const wchar_t* text) {
        row->GetEdit()->SetFocus();
        row->GetEdit()->SetSelAll();
        TypeText(text);
        LayOut();
    }
    ns_qumo_messager::qGroupInfo* Group() {
        for (auto& group : env.App().EditData().groups)
            if (group.id == sampleids::kLaunch) return &group;
        return nullptr;
    }
    // The messenger's notice that the group's information changed.
    void GroupChanged() {
        infotest::SendGroupInfoChanged(sampleids::kLaunch, 1);
        LayOut();
    }
};

// Read mode, the edit link's click, a refused save (the typed text stays,
// with the error line) and cancel (the stored text is back), then an
// accepted save: the row reads again, and the group's new text once the
// messenger tells it changed (which reloads the panel).
TEST_F(InfoThroughPanelDescription, ReadEditRefusedCancelAcceptedAndReadAgain) {
    CChannelDescriptionUI* row = Description();
    ASSERT_NE(row, nullptr);
    ASSERT_NE(Group(), nullptr);
    const Text stored = row->GetDescription();
    ASSERT_FALSE(stored.IsEmpty()) << "the sample group has a description";
    EXPECT_EQ(Shown(row), ReadMode(stored));
    EXPECT_TRUE(row->GetEdit()->IsReadOnly());
    EXPECT_FALSE(row->GetSaveButton()->IsVisible());

    ClickEditLink(row);
    ASSERT_TRUE(row->IsEditing());
    EXPECT_EQ(Shown(row), PanelText(stored));
    EXPECT_FALSE(row->GetEdit()->IsReadOnly());
    EXPECT_TRUE(row->GetSaveButton()->IsVisible());

    env.App().Messenger().chat.groupInfoAnswer = 0;
    SelectAllAndType(row, L"Launch on the 12th");
    Click(row->GetSaveButton());
    EXPECT_EQ(PanelText(Text(env.Log().ArgsOf("Messenger.ApplyGroupInfo").c_str())),
              PanelText(Text(sampleids::kLaunch) + L",Launch on the 12th"));
    ASSERT_EQ(Description(), row);
    EXPECT_TRUE(row->IsEditing());
    EXPECT_TRUE(row->GetErrorBox()->IsVisible());
    EXPECT_EQ(Shown(row), "Launch on the 12th");

    Click(row->GetCancelButton());
    EXPECT_FALSE(row->IsEditing());
    EXPECT_FALSE(row->GetErrorBox()->IsVisible());
    EXPECT_EQ(Shown(row), ReadMode(stored));

    ClickEditLink(row);
    ASSERT_TRUE(row->IsEditing());
    env.App().Messenger().chat.groupInfoAnswer = 1;
    SelectAllAndType(row, L"Launch on the 14th");
    Click(row->GetSaveButton());
    EXPECT_FALSE(row->IsEditing());
    EXPECT_FALSE(row->GetErrorBox()->IsVisible());
    EXPECT_TRUE(row->GetEdit()->IsReadOnly());
    EXPECT_EQ(Shown(row), ReadMode(stored)) << "until the messenger tells the group changed";
    // The messenger's notice of the change reloads the whole panel, its
    // sections folded: opened again, the section reads the new text.
    Group()->description = L"Launch on the 14th";
    GroupChanged();
    Expand(kInfoDescription);
    row = Description();
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->IsEditing());
    EXPECT_EQ(PanelText(row->GetDescription()), "Launch on the 14th");
    EXPECT_EQ(Shown(row), ReadMode(L"Launch on the 14th"));
}

// A channel that shares exactly three pictures, the images section open.
class InfoThroughPanelPictures : public InfoThroughPanel {
protected:
    void SetUp() override {
        InfoThroughPanel::SetUp();
        if (HasFatalFailure()) return;
        HostFileObjectProvider& files = env.App().FileObjects();
        const int64_t now = Cmm::Time::Now().ToTimeT() * 1000;
        for (int i = 0; i < 3; ++i) {
            const Text id = (L"panel-pic-" + std::to_wstring(i)).c_str();
            files.AddFile(id, (L"C:\\users\\Public\\Pictures\\panel-pic-" + std::to_wstring(i) + L".png").c_str());
            files.SetFileDetails(id, 0, 1, (L"Panel picture " + std::to_wstring(i) + L".png").c_str());
            files.SetFileOwner(id, env.App().Messenger().GetMyJid(), now - (i + 1) * 60000);
            files.AddFileShare(id, sampleids::kGuild, now - (i + 1) * 60000);
        }
        OpenWithInfoShown(sampleids::kGuild);
        if (HasFatalFailure()) return;
        Expand(kInfoImages);
    }
    CChatMsgInfoSharedImageWall* Wall() const { return Row<CChatMsgInfoSharedImageWall>(kInfoImages, kInfoRowImageWall); }
    // From the section's header into the wall (Right), then right along it
    // to thumbnail `index`, with the keys.
    void FocusThumbnail(int index) {
        Header(kInfoImages)->FocusItem(true);
        Key(VK_RIGHT);
        for (int i = 0; i < index; ++i) Key(VK_RIGHT);
    }
};

// Down from the first row's second thumbnail (no thumbnail under it)
// leaves the wall, past its bottom line, for the next section's header;
// Right on the last stays there; Left on the first goes to the section's
// header; Left elsewhere steps back one thumbnail.
TEST_F(InfoThroughPanelPictures, ArrowsWalkTheGridAndLeaveItForThePanelsRows) {
    CChatMsgInfoSharedImageWall* wall = Wall();
    ASSERT_NE(wall, nullptr);
    ASSERT_EQ(wall->GetImageCount(), 3);
    ASSERT_EQ(Info()->GetItemAt(IndexOf(wall) + 1)->GetItemKind(), kInfoRowBottomLine);
    CChatMsgInfoClassifiedTagItem* next = Header(kInfoFiles);
    ASSERT_NE(next, nullptr);
    ASSERT_EQ(IndexOf(next), IndexOf(wall) + 2);

    FocusThumbnail(0);
    ASSERT_TRUE(wall->IsImageFocused());
    ASSERT_EQ(wall->GetSelectedIndex(), 0);

    enum Lands { kStays, kImagesHeader, kNextHeader };
    const struct {
        int from;
        UINT key;
        Lands lands;
        int selected;  // when it stays in the wall
    } cases[] = {
        {1, VK_DOWN, kNextHeader, -1},
        {2, VK_RIGHT, kStays, 2},
        {0, VK_LEFT, kImagesHeader, -1},
        {2, VK_LEFT, kStays, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " on thumbnail " << c.from);
        FocusThumbnail(c.from);
        ASSERT_TRUE(wall->IsImageFocused());
        ASSERT_EQ(wall->GetSelectedIndex(), c.from);
        Key(c.key);
        EXPECT_EQ(wall->IsImageFocused(), c.lands == kStays);
        if (c.lands == kStays) {
            EXPECT_EQ(wall->GetSelectedIndex(), c.selected);
        }
        EXPECT_EQ(Header(kInfoImages)->IsItemFocused(), c.lands == kImagesHeader);
        EXPECT_EQ(next->IsItemFocused(), c.lands == kNextHeader);
    }
}

// The member rows' sink as a test wires it: the row's click is recorded and
// the members section rebuilt by the real controller right there, so the
// clicked row goes inside its own handler.
class RebuildingMemberSink : public IChatMsgInfoGroupMemberItemSink {
public:
    explicit RebuildingMemberSink(CChatMsgInfoController* info) : info_(info) {}
    void OnMemberItemClicked(const Text& id) override {
        clicked.push_back(PanelText(id));
        info_->RefreshSection(kInfoMembers);
    }
    void OnChatClicked(const Text&) override {}
    void OnMeetClicked(const Text&) override {}
    void OnPhoneClicked(const Text&) override {}
    void OnAddContactClicked(const Text&) override {}
    void OnMoreClicked(const Text&, POINT) override {}
    bool IsContextMenuShowing() override { return false; }

    std::vector<std::string> clicked;

private:
    CChatMsgInfoController* info_;
};

// A member row's click rebuilds the members section in its own handler:
// nothing breaks, the section has its rows again with the focus on its
// header, and the rows answer the pointer.
TEST_F(InfoThroughPanel, AMemberClickThatRebuildsTheSectionLeavesItsRows) {
    OpenWithInfoShown(sampleids::kLaunch);
    Expand(kInfoMembers);
    CChatMsgInfoController* info = InfoController();
    ASSERT_NE(info, nullptr);
    const int members = CountRows(kInfoMembers, kInfoRowMember);
    ASSERT_GT(members, 1);
    auto* member = Row<CChatMsgInfoGroupMemberItem>(kInfoMembers, kInfoRowMember, 1);
    ASSERT_NE(member, nullptr);
    const std::string id = PanelText(member->GetMemberId());
    RebuildingMemberSink sink(info);
    member->SetSinks(&sink, info);
    Click(member->FindPart(L"layout_item_info"));
    LayOut();
    ASSERT_EQ(sink.clicked, std::vector<std::string>{id});
    EXPECT_EQ(CountRows(kInfoMembers, kInfoRowMember), members);
    ASSERT_FALSE(Header(kInfoMembers)->IsCollapsed());
    EXPECT_TRUE(Header(kInfoMembers)->IsItemFocused()) << "the rebuild gives the section's header the focus";
    auto* rebuilt = Row<CChatMsgInfoGroupMemberItem>(kInfoMembers, kInfoRowMember, 1);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(PanelText(rebuilt->GetMemberId()), id);
    Hover(rebuilt);
    EXPECT_NE(rebuilt->GetPaintState(), CChatMsgInfoGroupMemberItem::kPaintNormal);
}

// The SIP-call plug-in working with extension and direct numbers (as the
// real plug-in says when its controller is ready); the phone manager stays
// the real one.
class DirectNumberSip : public RecordingSip {
public:
    using RecordingSip::RecordingSip;
    int PassThrough5() override { return 1; }   // extension and direct numbers
    int PassThrough9() override { return 1; }   // calls allowed
    int PassThrough15() override { return 1; }  // direct-number mode
};

// The sample's one-to-one partner: his profile row in the real panel shows
// his mobile, his profile phone and both his direct numbers.
TEST_F(InfoThroughPanel, ThePartnersProfileShowsHisPhoneLinesAndDirectNumbers) {
    DirectNumberSip sip(&env.Log());
    ptui_plugin_manager* realPlugins = g_ptuiManager->ReplacePluginManager(&sip);
    // The phone manager reads the user's own record too: the user among
    // the people the messenger knows.
    ns_qumo_messager::qBuddyInfo me;
    me.jid = env.App().Messenger().GetMyJid();
    env.App().EditData().people.push_back(me);

    OpenWithInfoShown(sampleids::kBen);
    Expand(kInfoProfile);
    auto* profile = Row<CChatMsgInfoContactProfileItem>(kInfoProfile, kInfoRowProfile);
    std::string mobile, profilePhone;
    std::vector<std::string> direct;
    bool mobileShown = false, profileShown = false, directShown = false;
    if (profile) {
        auto text = [&](const wchar_t* name) {
            auto* edit = dynamic_cast<DuiLib::CRichEditUI*>(profile->FindPart(name));
            return edit ? NumberDigits(Text(edit->GetText().GetData())) : std::string();
        };
        auto shown = [&](const wchar_t* name) {
            DuiLib::CControlUI* layout = profile->FindPart(name);
            return layout && layout->IsVisible();
        };
        mobile = text(L"edit_mobile_phone_number");
        profilePhone = text(L"edit_profile_phone_number");
        mobileShown = shown(L"layout_mobile_phone_number");
        profileShown = shown(L"layout_profile_phone_number");
        directShown = shown(L"layout_direct_number");
        auto* numbers = dynamic_cast<DuiLib::CContainerUI*>(profile->FindPart(L"direct_number_container"));
        for (int i = 0; numbers && i < numbers->GetCount(); ++i) {
            auto* edit = dynamic_cast<DuiLib::CRichEditUI*>(numbers->GetItemAt(i));
            if (edit && edit->IsVisible()) direct.push_back(NumberDigits(Text(edit->GetText().GetData())));
        }
    }
    g_ptuiManager->ReplacePluginManager(realPlugins);
    ASSERT_NE(profile, nullptr);
    // The numbers may come back with a country code in front.
    auto endsWith = [](const std::string& text, const std::string& tail) {
        return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    };
    EXPECT_TRUE(mobileShown);
    EXPECT_TRUE(endsWith(mobile, "5550100")) << mobile;
    EXPECT_TRUE(profileShown);
    EXPECT_TRUE(endsWith(profilePhone, "5550177")) << profilePhone;
    EXPECT_TRUE(directShown);
    ASSERT_EQ(direct.size(), 2u);
    EXPECT_TRUE(endsWith(direct[0], "5550181")) << direct[0];
    EXPECT_TRUE(endsWith(direct[1], "5550182")) << direct[1];
}

}  // namespace
