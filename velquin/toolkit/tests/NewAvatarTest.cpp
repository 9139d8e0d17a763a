// The rounded avatar: initials, badge names, the rendered picture, painting
// the tile with its badge, icon mode, clicks and the hover check.
#include <gtest/gtest.h>
#include <windows.h>

#include <gdiplus.h>

#include <string>
#include <vector>

#include "Cmm/CmmTestTimers.h"
#include "ToolkitTestSupport.h"
#include "controls/CNewAvatarUI.h"
#include "utils/PresenceIcon.h"

namespace {

using tktest::DuiHost;

DuiLib::CControlUI* Factory(const wchar_t* name) {
    return std::wstring(name) == L"NewAvatarUI" ? new CNewAvatarUI() : nullptr;
}

const wchar_t* const kOneAvatar =
    L"<Window size=\"100,100\"><VerticalLayout inset=\"20,20,0,0\"><NewAvatarUI name=\"face\" width=\"36\" "
    L"height=\"36\" enableclick=\"true\" font=\"1\"/><Control/></VerticalLayout></Window>";

struct Handler : INewAvatarNotifyHandler {
    bool OnAvatarNotify(DuiLib::TNotifyUI& msg) override {
        if (msg.sType == L"setfocus" || msg.sType == L"killfocus") return true;
        notes.push_back(msg.sType.GetData());
        if (msg.sType == L"click" && avatar) pushedOnClick = (avatar->m_uButtonState & UISTATE_PUSHED) != 0;
        return true;
    }
    void OnAvatarHoverEnd(CNewAvatarUI* a) override {
        ++hoverEnds;
        idAtHoverEnd = a->GetUserId().c_str();
        a->m_bHoverCardShown = false;
    }
    CNewAvatarUI* avatar = nullptr;
    std::vector<std::wstring> notes;
    bool pushedOnClick = false;
    int hoverEnds = 0;
    std::wstring idAtHoverEnd;
};

COLORREF PixelAt(HDC dc, int x, int y) {
    return ::GetPixel(dc, x, y);
}

bool Near(COLORREF c, BYTE r, BYTE g, BYTE b, int tolerance = 40) {
    return abs(GetRValue(c) - r) <= tolerance && abs(GetGValue(c) - g) <= tolerance &&
           abs(GetBValue(c) - b) <= tolerance;
}

}  // namespace

TEST(NewAvatar, BadgeNamesFollowStateSelectionAndTheme) {
    struct Case {
        int state;
        bool selected, dark;
        const wchar_t* name;
    } cases[] = {
        {0, false, false, L"PRESENCE_OFFLINE_MIDDLE_NORMAL_LIGHT.svg"},
        {9, true, false, L"PRESENCE_OFFLINE_MIDDLE_SELECTED_LIGHT.svg"},
        {10, false, true, L"PRESENCE_OFFLINE_MIDDLE_NORMAL_DARK.svg"},
        {1, false, false, L"PRESENCE_AWAY_MIDDLE_NORMAL_LIGHT.svg"},
        {2, true, true, L"PRESENCE_IN_MEETING_MIDDLE_SELECTED_DARK.svg"},
        {3, false, true, L"PRESENCE_3RDDND_MIDDLE_NORMAL.svg"},
        {3, true, false, L"PRESENCE_3RDDND_MIDDLE_SELECTED.svg"},
        {4, false, false, L"PRESENCE_ACTIVE_MIDDLE_NORMAL_LIGHT.svg"},
        {5, false, false, L"PRESENCE_DND_MIDDLE_NORMAL_LIGHT.svg"},
        {6, false, true, L"PRESENCE_MOBILE_MIDDLE_NORMAL_DARK.svg"},
        {7, false, false, L"PRESENCE_GROUP_E2E.svg"},
        {7, true, true, L"PRESENCE_GROUP_E2E_SELECTED.svg"},
        {8, true, false, L"PRESENCE_BLOCKED_MIDDLE_SELECTED.svg"},
        {11, false, false, L"PRESENCE_PBX_MIDDLE_NORMAL_LIGHT.svg"},
        {12, false, false, L"presence_in_meeting_middle_normal_dark.svg"},
        {12, true, false, L"presence_in_meeting_middle_selected_dark.svg"},
    };
    tktest::ResourceModuleScope resources;
    for (const Case& c : cases) {
        Cmm::CStringT<wchar_t> name;
        EXPECT_TRUE(GetPresenceIconName(c.state, c.selected, c.dark, name)) << c.state;
        EXPECT_EQ(name, c.name) << c.state;
        // Every badge named is in the resource module.
        EXPECT_NE(::FindResourceW(resources.Module(), std::wstring(name.c_str()).c_str(), L"QPIMGRES"), nullptr)
            << c.name;
    }
    // An unknown state leaves the name as it was.
    Cmm::CStringT<wchar_t> kept(L"kept");
    EXPECT_TRUE(GetPresenceIconName(13, false, false, kept));
    EXPECT_EQ(kept, L"kept");
    Cmm::CStringT<wchar_t> empty;
    EXPECT_FALSE(GetPresenceIconName(-1, false, false, empty));
}

TEST(NewAvatar, AdaLindPaintsHerInitialsWithTheBadgeOfHerState) {
    tktest::ResourceModuleScope resources;
    DuiHost host(kOneAvatar, &Factory, 100, 100);
    auto* avatar = static_cast<CNewAvatarUI*>(host.Find(L"face"));
    ASSERT_NE(avatar, nullptr);
    avatar->SetDisplayName(L"  Ada Lind ");
    EXPECT_EQ(avatar->GetDisplayName(), L"Ada Lind");
    EXPECT_EQ(avatar->GetInitials(), L"AL");
    avatar->SetBkColor(0xFF8040C0);
    avatar->SetPresence(4, false, true, false);
    EXPECT_EQ(avatar->GetPresenceImage(),
              L"res='PRESENCE_ACTIVE_MIDDLE_NORMAL_LIGHT.svg' restype='QPIMGRES' dest='26,0,36,10'");
    EXPECT_TRUE(avatar->IsRoundBadge());
    EXPECT_EQ(avatar->GetRingColor(), 0xFFFFFFFFu);
    host.Layout();
    const RECT pos = avatar->GetPos();
    int white = 0;
    host.PaintOffscreen(100, 100, [&](HDC dc) {
        // The tile in its colour, the initials in white on it.
        EXPECT_TRUE(Near(PixelAt(dc, pos.left + 10, pos.bottom - 8), 0x80, 0x40, 0xC0));
        for (int y = pos.top + 8; y < pos.bottom - 8; ++y)
            for (int x = pos.left + 8; x < pos.right - 8; ++x) white += Near(PixelAt(dc, x, y), 255, 255, 255, 30);
        // The green badge in the top-right corner, on its white ring.
        EXPECT_TRUE(Near(PixelAt(dc, pos.right - 5, pos.top + 5), 0x12, 0xB7, 0x6A)) << std::hex
            << PixelAt(dc, pos.right - 5, pos.top + 5);
        EXPECT_TRUE(Near(PixelAt(dc, pos.right - 11, pos.top + 5), 255, 255, 255, 20));
    });
    EXPECT_GT(white, 10);  // the letters

    // Selected and dark badges change the ring; an unknown state clears it.
    avatar->SetPresence(5, true, true, true);
    EXPECT_EQ(avatar->GetRingColor(), 0xFF0E71EBu);
    avatar->SetPresence(5, false, true, true);
    EXPECT_EQ(avatar->GetRingColor(), 0xFF45455Du);
    avatar->SetPresence(3, false, true, false);
    EXPECT_FALSE(avatar->IsRoundBadge());  // the wide third-party badge
    avatar->SetPresence(13, false, true, false);
    EXPECT_TRUE(avatar->GetPresenceImage().IsEmpty());
    // A name of spaces gives no initials.
    avatar->SetDisplayName(L"   ");
    EXPECT_TRUE(avatar->GetInitials().IsEmpty());
}

// Avatars of one colour draw one tile between them: a third of another
// colour, or one of them changing colour, leaves the others' tiles as they
// were.
TEST(NewAvatar, TilesOfOneColourAreSharedAndAChangedColourTouchesNoOther) {
    tktest::ResourceModuleScope resources;
    const wchar_t* const kThree =
        L"<Window size=\"150,60\"><HorizontalLayout inset=\"4,4,0,0\">"
        L"<NewAvatarUI name=\"a\" width=\"36\" height=\"36\" padding=\"0,0,10,0\"/>"
        L"<NewAvatarUI name=\"b\" width=\"36\" height=\"36\" padding=\"0,0,10,0\"/>"
        L"<NewAvatarUI name=\"c\" width=\"36\" height=\"36\"/><Control/></HorizontalLayout></Window>";
    DuiHost host(kThree, &Factory, 150, 60);
    CNewAvatarUI* avatars[3] = {};
    const DWORD colours[3] = {0xFF8040C0, 0xFF8040C0, 0xFF20A040};
    for (int i = 0; i < 3; ++i) {
        avatars[i] = static_cast<CNewAvatarUI*>(host.Find(std::wstring(1, static_cast<wchar_t>(L'a' + i)).c_str()));
        ASSERT_NE(avatars[i], nullptr);
        avatars[i]->SetBkColor(colours[i]);
    }
    host.Layout();
    auto expectTiles = [&](const DWORD (&expected)[3], const char* when) {
        host.PaintOffscreen(150, 60, [&](HDC dc) {
            for (int i = 0; i < 3; ++i) {
                const RECT pos = avatars[i]->GetPos();
                const DWORD c = expected[i];  // ARGB
                EXPECT_TRUE(Near(PixelAt(dc, pos.left + 6, pos.bottom - 8), static_cast<BYTE>(c >> 16),
                                 static_cast<BYTE>(c >> 8), static_cast<BYTE>(c)))
                    << when << ", avatar " << i << ": " << std::hex << PixelAt(dc, pos.left + 6, pos.bottom - 8);
            }
        });
    };
    expectTiles(colours, "first paint");
    avatars[1]->SetBkColor(0xFF20A040);
    const DWORD changed[3] = {0xFF8040C0, 0xFF20A040, 0xFF20A040};
    expectTiles(changed, "one changed");
}

TEST(NewAvatar, APictureIsRenderedOnceWithRoundCornersAndAgainOnlyWhenResized) {
    tktest::ResourceModuleScope resources;
    DuiHost host(kOneAvatar, &Factory, 100, 100);
    auto* avatar = static_cast<CNewAvatarUI*>(host.Find(L"face"));
    host.Layout();
    avatar->SetImagePath(L"avatar_default.png", true);
    ASSERT_NE(avatar->GetPicture(), nullptr);
    ASSERT_NE(avatar->GetRenderedBitmap(), nullptr);
    // Inset by 2 on every side: 32 x 32, the picture's own size.
    EXPECT_EQ(avatar->GetRenderedBitmap()->GetWidth(), 32u);
    Gdiplus::Color corner, middle;
    avatar->GetRenderedBitmap()->GetPixel(0, 0, &corner);
    avatar->GetRenderedBitmap()->GetPixel(16, 16, &middle);
    EXPECT_EQ(corner.GetA(), 0);
    EXPECT_EQ(middle.GetA(), 255);
    const int renders = avatar->GetRenderCount();
    host.PaintOffscreen(100, 100);
    host.PaintOffscreen(100, 100);
    EXPECT_EQ(avatar->GetRenderCount(), renders);  // painted from the bitmap
    // A scale change passed down the tree renders it again at the next paint.
    host.pm.GetRoot()->ReLayout();
    host.PaintOffscreen(100, 100);
    EXPECT_EQ(avatar->GetRenderCount(), renders + 1);
    host.PaintOffscreen(100, 100);
    EXPECT_EQ(avatar->GetRenderCount(), renders + 1);
    RECT moved = avatar->GetPos();
    ::OffsetRect(&moved, 3, 0);
    avatar->SetPos(moved);
    EXPECT_EQ(avatar->GetRenderCount(), renders + 1);
    moved.right += 10;
    avatar->SetPos(moved);
    EXPECT_EQ(avatar->GetRenderCount(), renders + 2);
    EXPECT_EQ(avatar->GetRenderedBitmap()->GetWidth(), 42u);
    // Full bounds: the whole control.
    avatar->m_bFullBounds = true;
    EXPECT_EQ(avatar->GetAvatarRect().right - avatar->GetAvatarRect().left, 46);

    // A file that does not load: no path, no picture, the tile instead.
    avatar->SetImagePath(L"C:\\nowhere\\photo.png");
    EXPECT_TRUE(avatar->GetImagePath().IsEmpty());
    EXPECT_EQ(avatar->GetRenderedBitmap(), nullptr);
    // Icons drop the picture and set their overlay and colour.
    avatar->SetImagePath(L"avatar_default.png", true);
    avatar->SetGroupIcon(true, false, false);
    EXPECT_EQ(avatar->GetPicture(), nullptr);
    EXPECT_EQ(avatar->GetAvatarBkColor(), 0xFFF7F7FAu);
    EXPECT_EQ(avatar->GetOverlayImage(), L"res='ICON_GROUP_BIG.svg' restype='QPIMGRES' halign='center' "
                                         L"valign='center' highcontrast_coloradaptive='true'");
    avatar->SetSystemNotificationIcon();
    EXPECT_EQ(avatar->GetAvatarBkColor(), 0xFF0E71EBu);
    host.PaintOffscreen(100, 100);
    EXPECT_FALSE(avatar->GetOverlayImage().IsEmpty());  // it could be drawn
    avatar->SetText(L"res='NO_SUCH_IMAGE.svg' restype='QPIMGRES'");
    host.PaintOffscreen(100, 100);
    EXPECT_TRUE(avatar->GetOverlayImage().IsEmpty());  // not tried again
}

TEST(NewAvatar, IconModeShowsNoPictureUnlessForcedAndCentresTheBadge) {
    tktest::ResourceModuleScope resources;
    DuiHost host(kOneAvatar, &Factory, 100, 100);
    auto* avatar = static_cast<CNewAvatarUI*>(host.Find(L"face"));
    avatar->m_nDisplayMode = 1;
    avatar->SetImagePath(L"avatar_default.png", true, false);
    EXPECT_FALSE(avatar->IsPictureMode());
    EXPECT_EQ(avatar->GetPicture(), nullptr);
    avatar->SetPresence(1, false, false, false);
    EXPECT_EQ(avatar->GetPresenceImage(),
              L"res='PRESENCE_AWAY_MIDDLE_NORMAL_LIGHT.svg' restype='QPIMGRES' halign='center' valign='center'");
    avatar->SetImagePath(L"avatar_default.png", true, true);
    EXPECT_TRUE(avatar->IsPictureMode());
    EXPECT_NE(avatar->GetPicture(), nullptr);
    avatar->Reset();
    EXPECT_EQ(avatar->m_nDisplayMode, 0);
    EXPECT_TRUE(avatar->GetPresenceImage().IsEmpty());
    EXPECT_NE(avatar->GetPicture(), nullptr);  // kept for the next row
}

TEST(NewAvatar, ClicksKeysAndHoverReachTheHandler) {
    Cmm::ManualTimerService timers;
    Cmm::ScopedTimerService scope(&timers);
    DuiHost host(kOneAvatar, &Factory, 100, 100);
    auto* avatar = static_cast<CNewAvatarUI*>(host.Find(L"face"));
    Handler handler;
    handler.avatar = avatar;
    avatar->m_pNotifyHandler = &handler;
    host.Layout();
    const POINT inside = DuiHost::Centre(avatar->GetPos());
    host.Click(inside);
    EXPECT_EQ(handler.notes, (std::vector<std::wstring>{L"mouseenter", L"click"}));
    EXPECT_TRUE(handler.pushedOnClick);  // a mouse click, not a key
    EXPECT_EQ(avatar->m_uButtonState & (UISTATE_PUSHED | UISTATE_CAPTURED), 0u);
    host.pm.SetFocus(avatar, false);
    host.Key(VK_RETURN);
    EXPECT_EQ(handler.notes.back(), L"click");
    EXPECT_FALSE(handler.pushedOnClick);

    // A new id while the card is up ends the hover before the id changes.
    avatar->SetUserId(L"ada@chat.test");
    avatar->m_bHoverCardShown = true;
    avatar->SetUserId(L"ben@chat.test");
    EXPECT_EQ(handler.hoverEnds, 1);
    EXPECT_EQ(handler.idAtHoverEnd, L"ada@chat.test");
    // The hover check ends the card once the cursor is elsewhere.
    ::SetCursorPos(600, 600);
    avatar->m_bHoverCardShown = true;
    avatar->StartHoverCheck();
    ASSERT_TRUE(avatar->IsHoverChecking());
    ASSERT_EQ(timers.RunningCount(), 1u);
    timers.Fire(timers.RunningIds()[0]);
    EXPECT_EQ(handler.hoverEnds, 2);
    EXPECT_FALSE(avatar->IsHoverChecking());
}
