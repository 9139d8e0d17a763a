#pragma once
// The header's and toolbar's controls bound by their layout names, where the
// panel has not bound them itself.
#include "chat/conversation/panel/CChatMsgPanel.h"

namespace convtest {

inline void BindHeaderControls(CChatMsgPanel* p) {
    struct Field {
        DuiLib::CControlUI* CChatMsgPanel::*member;
        const wchar_t* name;
    };
    static const Field fields[] = {
        {&CChatMsgPanel::sessionHeader, L"layout_session_group_header"},
        {&CChatMsgPanel::optionsBar, L"chat_options_bar"},
        {&CChatMsgPanel::sessionNameButton, L"btn_session_group_name"},
        {&CChatMsgPanel::personalStatusLabel, L"lb_personal_status"},
        {&CChatMsgPanel::starCheckBox, L"chkbox_star"},
        {&CChatMsgPanel::starSeparator, L"ctrl_separator_line_star"},
        {&CChatMsgPanel::membersButton, L"btn_session_group_members"},
        {&CChatMsgPanel::membersSeparator, L"ctrl_separator_line_members"},
        {&CChatMsgPanel::phoneButton, L"btn_phone"},
        {&CChatMsgPanel::meetButton, L"btn_meet"},
        {&CChatMsgPanel::meetOptionButton, L"btn_meet_option"},
        {&CChatMsgPanel::meetOptionSeparator, L"ctrl_separator_line_meet_option"},
        {&CChatMsgPanel::dockButton, L"btn_dock_in_out"},
        {&CChatMsgPanel::infoButton, L"btn_session_group_info"},
        {&CChatMsgPanel::nameLeftPadding, L"ctrl_name_left_padding"},
        {&CChatMsgPanel::nameRightPadding, L"ctrl_name_right_padding"},
        {&CChatMsgPanel::welcomeArea, L"one_chat_new_screen"},
        {&CChatMsgPanel::welcomeButton, L"btn_one_chat_new_screen"},
        {&CChatMsgPanel::emojiDownloadArea, L"win_emoji_download"},
        {&CChatMsgPanel::emojiNoRemindArea, L"win_chk_download_emoji_donot_remind_me"},
        {&CChatMsgPanel::uploadButton, L"btn_upload"},
        {&CChatMsgPanel::screenshotOptionButton, L"btn_screen_shot_option"},
    };
    for (const Field& f : fields) {
        if (!(p->*f.member)) p->*f.member = p->FindSubControl(f.name);
    }
    auto edit = [p](DuiLib::CRichEditUI*& field, const wchar_t* name) {
        if (!field) field = dynamic_cast<DuiLib::CRichEditUI*>(p->FindSubControl(name));
    };
    edit(p->welcomeText, L"lb_one_chat_new_screen");
    edit(p->emojiDownloadText, L"lb_emoji_download_tip");
    edit(p->composeBox, L"chat_msg_panel_input");
}

}  // namespace convtest
