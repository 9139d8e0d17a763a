// The conversation's layout in the main window: every control the panel
// looks up by name is built, and the message list stands between the header
// and the compose area.
#include <gtest/gtest.h>

#include "ConversationWindowFixture.h"
#include "list/CListUIEx.h"

namespace {

class ConversationLayout : public convtest::ConversationWindowTest {};

TEST_F(ConversationLayout, EveryNamedControlOfThePanelIsBuilt) {
    CChatMsgPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    // The new-chat composer's controls leave with the composer once a
    // conversation is attached.
    const wchar_t* const names[] = {
        L"chat_msg_panel_whole", L"layout_session_group_header", L"chat_options_bar", L"layout_session_group_name",
        L"btn_session_group_name", L"lb_personal_status", L"chat_msg_panel_external_icon", L"chkbox_star",
        L"ctrl_separator_line_star", L"btn_session_group_members", L"ctrl_separator_line_members",
        L"btn_dock_in_out", L"btn_session_group_info", L"ctrl_separator_line_meet_option", L"win_emoji_download",
        L"icon_emoji_download_tip", L"lb_emoji_download_tip", L"btn_cancel_download_emoji_from_msgpanel",
        L"btn_download_emoji_from_msgpanel", L"win_chk_download_emoji_donot_remind_me",
        L"chk_download_emoji_donot_remind_me", L"win_chatNotification", L"chatNotification_text",
        L"chat_msg_panel_encryption_icon", L"lb_inputstate", L"lb_inputstate2", L"chat_msg_panel_whole_input",
        L"chat_msg_panel_action_bar", L"btn_phone", L"btn_meet", L"btn_meet_option", L"btn_screen_shot",
        L"btn_screen_shot_option", L"btn_upload", L"btn_code_snippet", L"btn_sendemoji",
        L"chat_msg_panel_input_area", L"chat_msg_panel_input", L"fake_edit_input", L"fake_edit_input_link_text",
        L"btn_unread_msg_up", L"btn_unread_msg_down", L"btn_jump_to_recent_msgs", L"chat_msg_panel_whole_my_note",
        L"chat_msg_panel_context", L"pic_my_personal_space", L"lb_my_personal_space", L"lb_collect_personal_msg",
        L"ctrl_name_left_padding", L"ctrl_name_right_padding", L"one_chat_new_screen", L"lb_one_chat_new_screen",
        L"btn_one_chat_new_screen", L"lb_indicate_start_chat", L"vertical_start_chat", L"pic_indicate_start_chat",
        L"limited_broadcast_area", L"lb_limited_broadcast", L"btn_jump_to_latest", L"btn_jump_to_first_unread",
        L"btn_mark_as_unread", L"chat_msg_panel_msg_list",
    };
    for (const wchar_t* name : names) {
        EXPECT_NE(panel->FindSubControl(name), nullptr) << std::string(name, name + wcslen(name));
    }
    // The controls of their own kinds: the panel reads them as such.
    EXPECT_NE(dynamic_cast<DuiLib::CRichEditUI*>(panel->FindSubControl(L"chat_msg_panel_input")), nullptr);
    EXPECT_NE(dynamic_cast<DuiLib::CRichEditUI*>(panel->FindSubControl(L"lb_emoji_download_tip")), nullptr);
    EXPECT_NE(dynamic_cast<DuiLib::CRichEditUI*>(panel->FindSubControl(L"lb_one_chat_new_screen")), nullptr);
    EXPECT_NE(dynamic_cast<CListUIEx*>(panel->FindSubControl(L"chat_msg_panel_msg_list")), nullptr);
    EXPECT_TRUE(panel->FindSubControl(L"vertical_start_chat")->IsFloat());
}

TEST_F(ConversationLayout, TheMessageListStandsBetweenTheHeaderAndTheComposeArea) {
    CChatMsgPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->IsVisible());
    CListUIEx* list = panel->GetMessageList();
    ASSERT_NE(list, nullptr);
    DuiLib::CControlUI* header = panel->FindSubControl(L"layout_session_group_header");
    DuiLib::CControlUI* input = panel->FindSubControl(L"chat_msg_panel_whole_input");
    ASSERT_NE(header, nullptr);
    ASSERT_NE(input, nullptr);
    const RECT h = header->GetPos(), l = list->GetPos(), i = input->GetPos();
    EXPECT_LE(h.bottom, l.top);
    EXPECT_LE(l.bottom, i.top);
    EXPECT_GT(l.bottom - l.top, 100) << "the list keeps most of the panel";
    EXPECT_GT(i.bottom - i.top, 0);
}

}  // namespace
