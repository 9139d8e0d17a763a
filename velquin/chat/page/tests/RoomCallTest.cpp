// Call on a room system's page, with the SIP-call plug-in loaded: a real
// click dials the number the phone manager knows for the room, and a room
// without a number is not called.
#include <gtest/gtest.h>
#include <windows.h>

#include "Cmm/CmmConvert.h"
#include "PhonePageFixture.h"
#include "chat/page/CChatQumoRoomController.h"
#include "chat/page/CChatQumoRoomPanel.h"

namespace {

const wchar_t kWithNumber[] = L"board-room@rooms.kovrano.test";
const wchar_t kWithout[] = L"atrium-room@rooms.kovrano.test";

class RoomCall : public pagetest::PhonePage {
protected:
    void AddContacts(std::vector<ns_qumo_messager::qBuddyInfo>& contacts) override {
        for (const wchar_t* id : {kWithNumber, kWithout}) {
            ns_qumo_messager::qBuddyInfo room = Contact(id, id == kWithNumber ? L"+1 555 0180" : L"");
            room.marks[0] = 1;  // the room test
            contacts.push_back(room);
        }
        env.SipcallPlugin().answers["CallNumber"] = 1;
    }
};

TEST_F(RoomCall, CallDialsTheRoomsNumberAndNothingWithoutOne) {
    struct Case {
        const wchar_t* id;
        int calls;
        const wchar_t* number;
    };
    for (const Case& c : {Case{kWithNumber, 1, L"+1 555 0180"}, Case{kWithout, 0, L""}}) {
        SCOPED_TRACE(Cmm::W2UTF8(c.id).c_str());
        CChatQumoRoomPanel* panel = OpenPage<CChatQumoRoomController>(c.id);
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->GetCallButton(), nullptr);
        ClearLog();
        drivenwnd::Click(Hwnd(), panel->GetCallButton());
        EXPECT_EQ(env.Log().Count("Plugin.CallNumber"), c.calls);
        if (c.calls) EXPECT_EQ(env.Log().ArgsOf("Plugin.CallNumber"), c.number);
    }
}

}  // namespace
