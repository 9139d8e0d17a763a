# The screen tour's parts, sourced by scripts/tour.sh (which gives start_host,
# shot, click, keys and the other helpers). Each part is one function,
# tour_<part>; a part starts the host it needs. Points are screen pixels of
# the 1280x1024 virtual screen: the main window maximised fills it (its
# caption above y 18), the first-run window (600 x 400) stands centred.
# A new window or screen gets its steps here, in the part it belongs to.

SAMPLE="$VQ_ROOT/platform/host/data/sample.json"

# The main window, maximised, with a conversation open (or none for ""),
# the pointer off its controls (no tip of whatever stood under it shows).
main_window() {
    start_host --maximize "--open-chat=$1" --keys= || return 1
    aside
}

# Points of the maximised main window.
TAB_Y=28
TAB_HOME=52 TAB_CHATS=143 TAB_MEETINGS=232 TAB_CONTACTS=323
AVATAR_X=1250 AVATAR_Y=42
# The avatar menu's do-not-disturb and help rows (the menu under the avatar).
AVATAR_DND_Y=309 AVATAR_HELP_Y=350
SEARCH_X=1160 SEARCH_Y=45
CHAT_LIST_X=110
LIST_SEARCH_X=42 LIST_SEARCH_Y=92
# The conversation's header: the middle of its buttons' row, and where the
# conversation stands between the chat list and the window's right edge (or
# the info panel's left line while the panel is open). Its buttons are laid
# out from the right edge and move with the panel, the buttons shown and the
# scale, so the steps find them by what is drawn (ink_x), counting from the
# right with the pointer off the header (the dock button hidden): in a group
# with its panel open the members count, the meet options' arrow, the meet
# button, the star; with the panel closed the (i) button comes first.
HEADER_Y=91 CONVERSATION_LEFT=240 PANEL_LEFT=980 HEADER_GAP=9
# The same at 150 %.
HEADER_150_Y=142 CONVERSATION_150_LEFT=330 HEADER_150_GAP=13
COMPOSE_X=600 COMPOSE_Y=934
FILE_X=292 EMOJI_X=327 TOOLBAR_Y=999
LIST_X=600 LIST_Y=600
# The contacts page (the directory as the sample opens it): the header's
# tabs and add button, the rows of the first custom group ("Launch
# reviewers") and its options button, Ben Ortiz in the contacts section, the
# contacts section's header and, with it collapsed, the room systems'
# header and their first row.
CONTACTS_TABS_Y=94 CONTACTS_CHANNELS_X=172 CONTACTS_ADD_X=331
CONTACTS_X=120 CONTACTS_GROUP_Y=264 CONTACTS_GROUP_OPTIONS_X=330
CONTACTS_BEN_Y=629 CONTACTS_SECTION_Y=586 CONTACTS_ROOMS_Y=672 CONTACTS_HARBOUR_Y=715
# The channels tab: the starred channel (25 members) and, in its profile,
# the first member's row (a contact of the user's: members who are not get no buttons).
CONTACTS_CHANNEL_Y=175 CONTACTS_MEMBER_X=600 CONTACTS_MEMBER_Y=326
# Ben's conversation: the text of the message the user sent, the second
# from the top. The user's own conversation: its one message, a file card.
SENT_TEXT_X=373 SENT_TEXT_Y=254
FILE_CARD_X=420 FILE_CARD_Y=215
# The group's newest text from the poll bot, above the failed send.
BOT_TEXT_X=560 BOT_TEXT_Y=778
# The emoji-download prompt's Cancel, over the group's messages.
EMOJI_PROMPT_CANCEL_X=832 EMOJI_PROMPT_CANCEL_Y=171
# The info panel's section headers, top to bottom (each opened and closed
# again, so the next stays where it was).
INFO_X=1055
INFO_SECTIONS=(description:184 members:225 images:264 files:304 starred:344 notifications:385 options:424)
# The open description's "Edit" link and, while editing, its "Save" button.
DESCRIPTION_EDIT_X=1230 DESCRIPTION_EDIT_Y=233
DESCRIPTION_SAVE_X=1212 DESCRIPTION_SAVE_Y=303
# The info panel's first shared picture of the group, opened (emoji tip).
EMOJITIP_IMAGE_X=1063 EMOJITIP_IMAGE_Y=340 EMOJITIP_MORE_X=1105 EMOJITIP_MORE_Y=315
EMOJITIP_ADD_X=1187 EMOJITIP_ADD_Y=481

tour_first-run() {
    local data="$TOUR/first-run.json"
    sed 's/"type": 100/"type": 102/' "$SAMPLE" >"$data"
    # The host holds its answer to the sign-in back for a while, so the
    # window's "Connecting..." step can be seen.
    start_host "--data=$(winepath_of "$data")" --sign-in-delay=6000 || return 1
    shot first-run-start
    local box x y w h
    box=$(window_box "Kovrano Meetings") || { shot first-run-no-window; return 1; }
    read -r x y w h <<<"$box"
    # "Sign In" under "Join a Meeting".
    click $((x + 303)) $((y + 283))
    shot first-run-sign-in-page
    # The e-mail box (it holds the last address used): emptied, then the
    # user's address typed; then "Sign In".
    click $((x + 160)) $((y + 120))
    keys ctrl+a BackSpace
    shot first-run-email-cleared
    typed "ada.lind@kovrano.test"
    shot first-run-email-typed
    click $((x + 209)) $((y + 249))
    shot first-run-connecting
    sleep 7
    shot first-run-after-sign-in
    # Single sign-on: "Sign in with SSO", an e-mail of the sample's domain,
    # Continue (Enter); the host looks the domain up and signs in.
    start_host "--data=$(winepath_of "$data")" || return 1
    box=$(window_box "Kovrano Meetings") || { shot first-run-no-window; return 1; }
    read -r x y w h <<<"$box"
    click $((x + 303)) $((y + 283))
    click $((x + 471)) $((y + 160))
    shot first-run-sso-page
    keys ctrl+a
    typed "ada.lind@kovrano.test"
    keys Return
    shot first-run-sso-signing-in
    sleep 4
    shot first-run-after-sso-sign-in
}

tour_home() {
    main_window "" || return 1
    shot home
    hover $AVATAR_X $AVATAR_Y
    shot home-avatar-hover
}

tour_tabs() {
    main_window "" || return 1
    local tab note
    for tab in chats:$TAB_CHATS meetings:$TAB_MEETINGS contacts:$TAB_CONTACTS home:$TAB_HOME; do
        click "${tab#*:}" $TAB_Y
        case ${tab%%:*} in
            *) note="" ;;
        esac
        shot "tab-${tab%%:*}" "$note"
    done
}

# The contacts page: the directory, a contact's profile, a room system
# found in the company section, the channels tab with a channel's members,
# a custom group's options menu, the add menu and a row's context menu.
tour_contacts() {
    main_window "" || return 1
    click $TAB_CONTACTS $TAB_Y
    shot contacts-directory
    fresh_click $CONTACTS_X $CONTACTS_BEN_Y
    sleep 0.5
    shot contacts-profile-ben-ortiz
    # The row's context menu (right click) and the add menu.
    click $CONTACTS_X $CONTACTS_BEN_Y 3
    shot contacts-menu-row
    close_menu
    fresh_click $CONTACTS_ADD_X $CONTACTS_TABS_Y
    shot contacts-menu-add
    close_menu
    # A custom group's options button shows in place of its count while
    # the pointer is over the group.
    hover $CONTACTS_X $CONTACTS_GROUP_Y
    sleep 0.5
    click $CONTACTS_GROUP_OPTIONS_X $CONTACTS_GROUP_Y
    shot contacts-menu-custom-group
    close_menu
    # The contacts section collapsed brings the directory's sections into
    # view: the room systems opened, the Harbour Room's profile.
    fresh_click $CONTACTS_X $CONTACTS_SECTION_Y
    fresh_click $CONTACTS_X $CONTACTS_ROOMS_Y
    fresh_click $CONTACTS_X $CONTACTS_HARBOUR_Y
    sleep 0.5
    shot contacts-room-system
    # The channels tab, a channel's profile with its members, a member row
    # under the pointer with the shared buttons.
    fresh_click $CONTACTS_CHANNELS_X $CONTACTS_TABS_Y
    shot contacts-channels
    fresh_click $CONTACTS_X $CONTACTS_CHANNEL_Y
    sleep 0.5
    shot contacts-channel-members
    hover $CONTACTS_MEMBER_X $CONTACTS_MEMBER_Y
    sleep 0.3
    hover $((CONTACTS_MEMBER_X + 10)) $CONTACTS_MEMBER_Y
    sleep 0.5
    shot contacts-channel-member-buttons
}

# The four kinds of conversation, each opened by a click on its row of the
# chat list (the list as the sample orders it before any conversation was
# opened: rows 33 pixels apart; a clicked row keeps its place), and the
# ones the host opens as a chat link would.
tour_chat() {
    main_window "" || return 1
    click $TAB_CHATS $TAB_Y
    shot chat-list
    # The list's search box filters the rows as the user types.
    fresh_click $LIST_SEARCH_X $LIST_SEARCH_Y
    typed "dan"
    sleep 2.5
    shot chat-list-search-dan
    keys ctrl+a
    typed "zzz"
    sleep 2.5
    shot chat-list-search-zzz
    keys ctrl+a BackSpace Escape
    sleep 1
    local row
    # name:y of the row's middle
    for row in group-launch-team:601 one-to-one-ben-ortiz:634 robot-poll-bot:838 channel-design-guild:702 \
               one-to-one-dana-kim:396; do
        fresh_click $CHAT_LIST_X "${row#*:}"
        shot "${row%%:*}"
    done
    # The group again: the top of its messages, the older pages loaded as
    # the list reaches its top.
    fresh_click $CHAT_LIST_X 601
    local i
    for i in 1 2 3 4 5 6 7 8; do
        wheel $LIST_X $LIST_Y up 30
        sleep 1.5
    done
    shot group-scrolled-to-top
    # The emoji-download prompt above the list: Cancel puts it away.
    fresh_click $EMOJI_PROMPT_CANCEL_X $EMOJI_PROMPT_CANCEL_Y
    shot emoji-prompt-cancelled
    wheel $LIST_X $LIST_Y down 1
    shot group-one-wheel-notch-down
    # A click in a message's text (the poll bot's newest), then the list
    # scrolled up: no caret stays blinking at the old spot.
    main_window "group-launch@conference.kovrano.test" || return 1
    sleep 3
    click $BOT_TEXT_X $BOT_TEXT_Y
    shot message-text-clicked
    wheel $LIST_X $LIST_Y up 3
    sleep 1
    shot message-text-clicked-then-scrolled
    # The one-to-one conversation as a chat link opens it.
    main_window "ben.ortiz@chat.kovrano.test" || return 1
    shot one-to-one-opened-by-link
    # Typing: the first word bold, the legacy ":smile:" shortcut, Enter.
    click $COMPOSE_X $COMPOSE_Y
    typed "Ready for the review"
    keys Home ctrl+shift+Right
    shot compose-word-selected
    keys ctrl+b End
    typed " :smile: "
    shot compose-typed
    keys Return
    shot compose-sent
}

# Every menu and popup of a conversation: each opened, shot and closed.
tour_menus() {
    main_window "group-launch@conference.kovrano.test" || return 1
    # The list keeps its newest rows in view while its pictures come in.
    sleep 3
    shot menus-conversation
    # The compose box's File menu, its emoji button, the meet options.
    fresh_click $FILE_X $TOOLBAR_Y
    shot menu-compose-file
    close_menu
    click $EMOJI_X $TOOLBAR_Y
    shot popup-emoji-picker
    close_menu
    local x
    x=$(ink_x 2 $HEADER_Y $CONVERSATION_LEFT $PANEL_LEFT $HEADER_GAP) && click "$x" $HEADER_Y
    shot menu-meet-options
    close_menu
    # A row of the chat list (Ben Ortiz's), right-clicked; the avatar's
    # main menu.
    click $CHAT_LIST_X 634 3
    shot menu-chat-list-row
    close_menu
    click $AVATAR_X $AVATAR_Y
    shot menu-avatar
    # Its do-not-disturb and help rows, hovered: their sub-menus beside them.
    hover 1140 $AVATAR_DND_Y
    sleep 0.6
    shot menu-avatar-dnd
    hover 1140 $AVATAR_HELP_Y
    sleep 0.6
    shot menu-avatar-help
    close_menu
    # The compose box's own context menu.
    click $COMPOSE_X $COMPOSE_Y 3
    shot menu-compose-box
    close_menu
    # In Ben's conversation: the text of a message the user sent ("Yes,
    # 10:30 as planned."), right-clicked; the hover bar over a text message,
    # its "More actions" menu and its "Reply in thread" button's tip.
    main_window "ben.ortiz@chat.kovrano.test" || return 1
    click $SENT_TEXT_X $SENT_TEXT_Y 3
    shot menu-message-text
    close_menu
    hover 600 184
    shot message-hover-bar
    click 1260 167
    shot menu-hover-more-actions
    close_menu
    hover 600 184
    sleep 0.3
    hover 1236 167
    sleep 1
    shot hover-reply-in-thread
    close_menu
    # A file card: the user's own conversation holds one message, a file
    # ("quarterly-plan.xlsx"), at the top of its list.
    main_window "ada.lind@chat.kovrano.test" || return 1
    click $FILE_CARD_X $FILE_CARD_Y 3
    shot menu-file-card
    close_menu
}

# The group's info panel: each section opened (and closed again).
tour_info() {
    main_window "group-launch@conference.kovrano.test" || return 1
    shot info-panel
    local section
    for section in "${INFO_SECTIONS[@]}"; do
        click $INFO_X "${section#*:}"
        shot "info-${section%%:*}"
        click $INFO_X "${section#*:}"
    done
    # The wheel over the panel, the pointer left where it was: the
    # notifications opened, then the members above them, so the panel is
    # longer than the window and scrolls under the pointer.
    click $INFO_X 385
    click $INFO_X 225
    sleep 0.5
    wheel $INFO_X 500 down 3
    shot info-notifications-wheel
    # The description edited in place: Edit, a new text, Save.
    main_window "group-launch@conference.kovrano.test" || return 1
    click $INFO_X 184
    click $DESCRIPTION_EDIT_X $DESCRIPTION_EDIT_Y
    keys ctrl+a
    typed "Everything for the January launch"
    shot info-description-editing
    click $DESCRIPTION_SAVE_X $DESCRIPTION_SAVE_Y
    sleep 1
    shot info-description-saved
    # A one-to-one conversation's panel, opened with its (i) button.
    main_window "ben.ortiz@chat.kovrano.test" || return 1
    aside
    local x
    x=$(ink_x 1 $HEADER_Y $CONVERSATION_LEFT 1280 $HEADER_GAP) && click "$x" $HEADER_Y
    shot info-one-to-one
    click $INFO_X 196
    shot info-one-to-one-profile
}

# The main window at its first size, narrowed with the keyboard (the system
# menu's Size, the right edge moved left), and a new one at its first size
# maximised with a double click on its caption.
tour_window() {
    start_host --keys= || return 1
    shot window-first-size
    keys alt+space
    shot window-system-menu
    keys s Right
    local i
    for i in $(seq 1 60); do keys Left; done
    keys Return
    shot window-narrow
    start_host --keys= || return 1
    local box x y w h
    box=$(window_box "Kovrano Meetings") || { shot window-no-window; return 1; }
    read -r x y w h <<<"$box"
    dblclick $((x + w / 2)) $((y + 8))
    sleep 1
    shot window-maximised
}

# Points WINEPREFIX (exported) at a copy of the Wine prefix whose screen
# reports 144 dots per inch; the caller keeps the old value to put back.
use_scale_150_prefix() {
    vq_clone_prefix tour-150
    export WINEPREFIX
    WINEPREFIX="$(vq_desk_dir tour-150)/wineprefix"
    "$WINE64" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
}

# The main window at 150 % scale: the same client in a copy of the Wine
# prefix whose screen reports 144 dots per inch.
AVATAR_150_X=1237 AVATAR_150_Y=64 AVATAR_150_ROW_X=1060 AVATAR_150_DND_Y=470
tour_scale() {
    local saved="$WINEPREFIX"
    use_scale_150_prefix
    local ok=0
    main_window "group-launch@conference.kovrano.test" && ok=1
    [ $ok = 1 ] && shot scale-150-conversation
    # The members' section of the info panel, opened with the header's
    # members button (points at 150 %: the window is too narrow there for
    # the panel to open by itself).
    local x
    [ $ok = 1 ] && {
        aside
        x=$(ink_x 2 $HEADER_150_Y $CONVERSATION_150_LEFT 1280 $HEADER_150_GAP) && click "$x" $HEADER_150_Y
        shot scale-150-info-members
    }
    # The avatar's main menu at 150 %, its do-not-disturb row hovered.
    [ $ok = 1 ] && {
        close_menu
        hover $AVATAR_150_X $AVATAR_150_Y
        sleep 0.5
        click $AVATAR_150_X $AVATAR_150_Y
        shot scale-150-menu-avatar
        hover $AVATAR_150_ROW_X $AVATAR_150_DND_Y
        sleep 0.6
        shot scale-150-menu-avatar-dnd
        close_menu
    }
    stop_host
    WINEPREFIX="$saved"
    [ $ok = 1 ]
}

# Home's Schedule button (the maximised main window), and points of the
# schedule-meeting window from its top-left corner: the topic, the time-zone and
# duration combos, the dial-in countries' "Edit" link, "Advanced Options",
# the form's middle (for the wheel) and "Schedule".
HOME_SCHEDULE_X=346 HOME_SCHEDULE_Y=316
SCHEDULE_TOPIC_DX=294 SCHEDULE_TOPIC_DY=111
SCHEDULE_ZONE_DX=350 SCHEDULE_ZONE_DY=225
SCHEDULE_HOURS_DX=150 SCHEDULE_HOURS_DY=185
SCHEDULE_COUNTRIES_DX=169 SCHEDULE_COUNTRIES_DY=557
SCHEDULE_ADVANCED_DX=76 SCHEDULE_ADVANCED_DY=599
SCHEDULE_MIDDLE_DX=300 SCHEDULE_MIDDLE_DY=450
SCHEDULE_SAVE_DX=413 SCHEDULE_SAVE_DY=776

# The schedule-meeting window from Home: the new form, its combos' lists,
# the dial-in country picker, the advanced options, then a meeting saved to
# Outlook's stand-in (its calendar kept with the tour) and the appointment
# it shows.
tour_schedule() {
    export VQ_OUTLOOK_DIR
    VQ_OUTLOOK_DIR="$(winepath_of "$TOUR/outlook")"
    mkdir -p "$TOUR/outlook"
    main_window "" || return 1
    fresh_click $HOME_SCHEDULE_X $HOME_SCHEDULE_Y
    sleep 0.5
    local box x y w h
    box=$(window_box "Schedule Meeting") || { shot schedule-no-window; return 1; }
    read -r x y w h <<<"$box"
    shot schedule-window
    # The topic typed over the selected default.
    click $((x + SCHEDULE_TOPIC_DX)) $((y + SCHEDULE_TOPIC_DY))
    keys ctrl+a
    typed "Quarterly planning"
    shot schedule-topic-typed
    click $((x + SCHEDULE_HOURS_DX)) $((y + SCHEDULE_HOURS_DY))
    shot schedule-duration-list
    keys Escape
    click $((x + SCHEDULE_ZONE_DX)) $((y + SCHEDULE_ZONE_DY))
    shot schedule-time-zone-list
    keys Escape
    fresh_click $((x + SCHEDULE_COUNTRIES_DX)) $((y + SCHEDULE_COUNTRIES_DY))
    sleep 0.5
    shot schedule-dial-in-countries
    keys Escape
    sleep 0.3
    fresh_click $((x + SCHEDULE_ADVANCED_DX)) $((y + SCHEDULE_ADVANCED_DY))
    shot schedule-advanced-options
    wheel $((x + SCHEDULE_MIDDLE_DX)) $((y + SCHEDULE_MIDDLE_DY)) down 10
    shot schedule-advanced-options-scrolled
    # Schedule: the meeting goes to Outlook, whose appointment window
    # shows it.
    fresh_click $((x + SCHEDULE_SAVE_DX)) $((y + SCHEDULE_SAVE_DY))
    local i
    for i in $(seq 1 50); do
        window_box "Appointment" >/dev/null && break
        sleep 0.2
    done
    shot schedule-outlook-appointment
    unset VQ_OUTLOOK_DIR
}

# The search view from the main window's search box: "review" typed, Enter
# on the quick search's "search messages" row opens the messages tab; the
# second hit (the launch team's dial-in) hovered shows its command bar, whose
# view-context button unfolds the messages around it.
SEARCH_ROW_Y=212 SEARCH_ROW_X=600 SEARCH_CONTEXT_X=708 SEARCH_CONTEXT_Y=194
tour_search() {
    main_window "" || return 1
    fresh_click $SEARCH_X $SEARCH_Y
    typed review
    sleep 1.2
    keys Return
    sleep 2
    aside
    shot search-messages
    hover $SEARCH_ROW_X $SEARCH_ROW_Y
    sleep 0.5
    shot search-messages-row-hover
    click $SEARCH_CONTEXT_X $SEARCH_CONTEXT_Y
    sleep 1
    aside
    shot search-messages-context
}

# A Linux path as the Windows programs see it (drive Z: is the root).
winepath_of() { printf 'Z:%s' "${1//\//\\}"; }

# The invite dialog, opened by the running meeting (--in-meeting) on its
# Contacts tab: a search typed, a tile chosen, then each tab. The tab
# buttons stand centred in the dialog's first row; points are measured
# from the dialog's window box (the five tabs of the sample's meeting).
INVITE_TAB_DY=44
INVITE_CONTACTS_DX=153 INVITE_ROOMS_DX=268 INVITE_H323_DX=383 INVITE_EMAIL_DX=497 INVITE_PHONE_DX=612
INVITE_SEARCH_DX=300 INVITE_SEARCH_DY=88 INVITE_TILE_DX=116 INVITE_TILE_DY=138
INVITE_CALLOUT_DX=204 INVITE_CALLOUT_DY=88
tour_invite() {
    start_host --maximize --open-chat= --keys= --in-meeting || return 1
    aside
    local box x y
    box=$(window_box "Invite People") || { shot invite-no-window; return 1; }
    read -r x y _ _ <<<"$box"
    shot invite-contacts
    fresh_click $((x + INVITE_SEARCH_DX)) $((y + INVITE_SEARCH_DY))
    xdotool type --delay 80 "ha"
    sleep 0.5
    shot invite-contacts-search
    fresh_click $((x + INVITE_TILE_DX)) $((y + INVITE_TILE_DY))
    aside
    shot invite-contacts-chosen
    fresh_click $((x + INVITE_ROOMS_DX)) $((y + INVITE_TAB_DY))
    aside
    shot invite-rooms
    fresh_click $((x + INVITE_H323_DX)) $((y + INVITE_TAB_DY))
    aside
    shot invite-h323-call-in
    fresh_click $((x + INVITE_CALLOUT_DX)) $((y + INVITE_CALLOUT_DY))
    aside
    shot invite-h323-call-out
    fresh_click $((x + INVITE_EMAIL_DX)) $((y + INVITE_TAB_DY))
    aside
    shot invite-email
    fresh_click $((x + INVITE_PHONE_DX)) $((y + INVITE_TAB_DY))
    aside
    shot invite-phone
}

# The meetings page: the meetings list with its personal, host-filter and
# date rows and the first unfinished meeting selected in the detail pane,
# its invitation opened from the link, the add menu, then the recordings
# tab (a local and a cloud recording) with the first recording's pane.
MEETINGS_TABS_Y=94 MEETINGS_RECORDED_X=172 MEETINGS_MEETINGS_X=72 MEETINGS_ADD_X=331
MEETINGS_INVITATION_X=420 MEETINGS_INVITATION_Y=308
MEETINGS_HOST_FILTER_X=162 MEETINGS_HOST_FILTER_Y=229
tour_meetings() {
    main_window "" || return 1
    click $TAB_MEETINGS $TAB_Y
    sleep 1
    shot meetings-list
    fresh_click $MEETINGS_INVITATION_X $MEETINGS_INVITATION_Y
    sleep 1
    shot meetings-detail-invitation
    fresh_click $MEETINGS_ADD_X $MEETINGS_TABS_Y
    shot meetings-menu-add
    close_menu
    # "Show meetings of": the host filter, its current choice checked.
    fresh_click $MEETINGS_HOST_FILTER_X $MEETINGS_HOST_FILTER_Y
    sleep 1
    shot meetings-menu-host-filter
    close_menu
    fresh_click $MEETINGS_RECORDED_X $MEETINGS_TABS_Y
    # The recording list is answered a moment later.
    sleep 3
    shot meetings-recordings
    fresh_click $MEETINGS_MEETINGS_X $MEETINGS_TABS_Y
}

# The search view's files and contacts tabs and the From filter's
# drop-down: "review" typed into the main window's search box, Enter opens
# the view on the messages tab; its tabs and filters (points of the
# maximised window, the filter zone open).
SEARCH_TAB_Y=90 SEARCH_FILES_X=388 SEARCH_CONTACTS_X=460
SEARCH_FROM_X=950 SEARCH_FROM_Y=255
SEARCH_INPUT_X=620 SEARCH_INPUT_Y=45
tour_searchtabs() {
    main_window "" || return 1
    fresh_click $SEARCH_X $SEARCH_Y
    typed "review"
    sleep 1.5
    keys Return
    sleep 2
    fresh_click $SEARCH_FILES_X $SEARCH_TAB_Y
    sleep 1.5
    shot search-files-tab
    fresh_click $SEARCH_FROM_X $SEARCH_FROM_Y
    sleep 1
    shot search-from-filter-list
    # A click on the box again closes the list (the view stays).
    click $SEARCH_FROM_X $SEARCH_FROM_Y
    sleep 0.5
    fresh_click $SEARCH_CONTACTS_X $SEARCH_TAB_Y
    sleep 1.5
    # The view's own input: "ben" finds Ben Ortiz and the directory's Bens.
    fresh_click $SEARCH_INPUT_X $SEARCH_INPUT_Y
    keys ctrl+a
    typed "ben"
    sleep 2.5
    shot search-contacts-tab
    keys Escape
    sleep 0.5
}

# The notification surfaces: the ringing call window centred and a
# message's toast at the bottom right, with the client's icon in Wine's tray
# window (the host brings that window forward once both show); the tray
# icon's menu; the three notification settings windows as the host's
# command 18 opens them; the add-contact-by-e-mail window from the contacts
# page's add menu.
tour_notify() {
    start_host --maximize --open-chat= --keys= --incoming-call \
        --incoming-message=chen.wei@chat.kovrano.test || return 1
    aside
    shot notify-call-and-toast
    local box x y w h
    if box=$(window_box "Wine System Tray"); then
        read -r x y w h <<<"$box"
        click $((x + 10)) $((y + h - 12)) 3
        shot notify-tray-menu
        close_menu
    else
        shot notify-tray-menu "Wine showed no tray window"
    fi
    local which
    for which in 2:groups 3:contacts 4:keywords; do
        start_host --maximize --open-chat= --keys= "--host-command=18:${which%%:*}" || return 1
        aside
        shot "notify-settings-${which#*:}"
    done
    main_window "" || return 1
    click $TAB_CONTACTS $TAB_Y
    sleep 1
    fresh_click $CONTACTS_ADD_X $CONTACTS_TABS_Y
    keys Down Return
    sleep 1
    aside
    shot notify-add-contact-by-email
}

# The context menus of a conversation, a contact and a meeting: Ben Ortiz's
# row in the chat list right-clicked, Ben's row in the contacts directory
# right-clicked, and the "more" button of the home page's upcoming meeting.
CTX_HOME_MORE_X=954 CTX_HOME_MORE_Y=264
tour_contextmenus() {
    main_window "" || return 1
    click $TAB_CHATS $TAB_Y
    sleep 1
    click $CHAT_LIST_X 634 3
    sleep 1
    shot context-menu-conversation
    close_menu
    click $TAB_CONTACTS $TAB_Y
    sleep 1
    click $CONTACTS_X $CONTACTS_BEN_Y 3
    sleep 1
    shot context-menu-contact
    close_menu
    click $TAB_HOME $TAB_Y
    sleep 1
    hover $CTX_HOME_MORE_X $CTX_HOME_MORE_Y
    sleep 0.5
    click $CTX_HOME_MORE_X $CTX_HOME_MORE_Y
    sleep 1
    shot context-menu-meeting
    close_menu
}

# The home page's drop-down menus: new meeting (with the personal meeting
# ID's sub-menu, opened by resting on its row) and share.
HOME_NEW_MEETING_DROP_X=388 HOME_NEW_MEETING_DROP_Y=216
HOME_SHARE_DROP_X=540 HOME_SHARE_DROP_Y=386
HOME_PMI_ROW_Y=349
tour_homemenus() {
    main_window "" || return 1
    click $TAB_HOME $TAB_Y
    fresh_click $HOME_NEW_MEETING_DROP_X $HOME_NEW_MEETING_DROP_Y
    shot menu-home-new-meeting
    hover $HOME_NEW_MEETING_DROP_X $HOME_PMI_ROW_Y
    sleep 0.6
    shot menu-home-new-meeting-pmi
    close_menu
    fresh_click $HOME_SHARE_DROP_X $HOME_SHARE_DROP_Y
    shot menu-home-share
    close_menu
}

# The narrow layout (Alt+L) shows the next meetings in a bar over Home; with
# two starting together (the sample with a partner's meeting added beside
# "Design review") its right button, "view more", opens the bar menu,
# and a row's "more" button the meeting menu.
tour_upcomingbar() {
    local data="$TOUR/upcoming-bar.json"
    python3 - "$SAMPLE" "$data" <<'PY' || return 1
import json, sys
data = json.load(open(sys.argv[1]))
data["meetings"].append({"id": 90, "number": 85559871234, "topic": "Partner sync", "startOffsetMinutes": 20,
                         "duration": 30, "host": "Sam Ortega", "hostId": "u-1001",
                         "joinUrl": "https://kovrano.test/join/85559871234"})
json.dump(data, open(sys.argv[2], "w"), indent=2)
PY
    start_host --maximize "--data=$(winepath_of "$data")" --open-chat= --keys= || return 1
    aside
    click $TAB_HOME $TAB_Y
    keys alt+l
    sleep 1
    local box x y w h
    box=$(window_box "Kovrano Meetings") || { shot upcoming-bar-no-window; return 1; }
    read -r x y w h <<<"$box"
    shot home-narrow-upcoming-bar
    click $((x + w - 51)) $((y + 89))
    sleep 1
    shot menu-upcoming-bar
    # The first row's "more" button (the bar menu stands 77 pixels past
    # the button it opened from).
    click $((x + w + 25)) $((y + 182))
    sleep 1
    shot menu-upcoming-bar-meeting
    close_menu
    keys alt+l
}

# The update window as the host's update flag opens it (the new-version
# prompt with its remind option) and the about box chosen with the keys from
# the avatar menu's help row, at 100 % and at 150 %.
ABOUT_KEYS='--keys={Click:1252,24}{Wait:800}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Wait:300}{Right}{Wait:800}{Enter}{Wait:1200}'
tour_updateabout() {
    # The host knows a newer version and its release notes.
    local data="$TOUR/update.json"
    sed -e 's/"availableVersion": ""/"availableVersion": "6.4.2"/' \
        -e 's/"updateText": ""/"updateText": "Meetings: a gallery view of up to 49 videos. Chat: threads keep their place when new messages come in. Fixed: the tray icon after the shell restarts."/' \
        "$SAMPLE" >"$data"
    start_host --maximize "--data=$(winepath_of "$data")" --open-chat= --keys= --host-command=25:1 || return 1
    aside
    shot update-window-ready
    start_host --maximize --open-chat= --keys= --host-command=25:0 || return 1
    aside
    shot update-window-ready-no-notes
    start_host --maximize --open-chat= "$ABOUT_KEYS" || return 1
    aside
    shot about-box
    local saved="$WINEPREFIX"
    use_scale_150_prefix
    local ok=0
    start_host --maximize "--data=$(winepath_of "$data")" --open-chat= --keys= --host-command=25:1 && ok=1
    [ $ok = 1 ] && { aside; shot scale-150-update-window-ready; }
    stop_host
    WINEPREFIX="$saved"
    [ $ok = 1 ]
}

# The direct share: the window the host's share command opens, a sharing
# key typed, its help bubble, the key shared (the room answers: the
# connecting window, then the toolbar at the top of the screen), the
# toolbar's option menu, and the window again at 150 %. Points of the
# window from its top-left corner, of the toolbar from its right end.
SHARE_HELP_DX=360 SHARE_HELP_DY=74 SHARE_BUTTON_DX=328 SHARE_BUTTON_DY=188
SHARE_OPTION_FROM_RIGHT=118 SHARE_BAR_Y=14
tour_directshare() {
    start_host --maximize --open-chat= --keys= --host-command=72 || return 1
    aside
    sleep 0.5
    shot direct-share-window
    local box x y w h
    box=$(window_box "Share Screen") || { shot direct-share-no-window; return 1; }
    read -r x y w h <<<"$box"
    # The client area stands under the caption Wine draws.
    y=$((y + h - 220))
    typed "ab-c 12d"
    shot direct-share-key-typed
    click $((x + SHARE_HELP_DX)) $((y + SHARE_HELP_DY))
    shot direct-share-help
    click $((x + SHARE_BUTTON_DX)) $((y + SHARE_BUTTON_DY))
    sleep 0.2
    shot direct-share-connecting
    sleep 1.5
    aside
    shot direct-share-toolbar
    if box=$(window_box "Share Screen"); then
        read -r x y w h <<<"$box"
        click $((x + w - SHARE_OPTION_FROM_RIGHT)) $((y + SHARE_BAR_Y))
        sleep 0.6
        shot direct-share-toolbar-menu
        keys Escape
    else
        shot direct-share-toolbar-menu "the toolbar did not show"
    fi
    stop_host
    local saved="$WINEPREFIX" ok=0
    use_scale_150_prefix
    start_host --maximize --open-chat= --keys= --host-command=72 && ok=1
    [ $ok = 1 ] && { aside; sleep 0.5; typed "123-456-78"; shot scale-150-direct-share-window; }
    stop_host
    WINEPREFIX="$saved"
    [ $ok = 1 ]
}

# The report-problem window from the avatar menu's help sub-menu (its third
# row, chosen with the keys), then a feature chosen with the keys so that
# the kind, the calendar and the time picker show; the forced-update notice
# the host raises; both again at 150 %.
FEEDBACK_REPORT_KEYS='{Click:1252,24}{Wait:800}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Wait:300}{Right}{Wait:800}{Down}{Down}{Enter}{Wait:1500}'
tour_feedback_windows() {
    local suffix=$1 keys=$2
    start_host --maximize --open-chat= "--keys=$keys" || return 1
    sleep 5
    shot "report-problem$suffix"
    start_host --maximize --open-chat= --keys= --force-update=6.1.0 || return 1
    sleep 1
    shot "forced-update$suffix"
    start_host --maximize --open-chat= --keys= --force-update= || return 1
    sleep 1
    shot "forced-update-no-version$suffix"
}
tour_feedback() {
    tour_feedback_windows "" "$FEEDBACK_REPORT_KEYS" || return 1
    local saved="$WINEPREFIX"
    use_scale_150_prefix
    local ok=0
    # The avatar in the logical points of the client at 150 %.
    tour_feedback_windows "-150" "{Click:825,25}${FEEDBACK_REPORT_KEYS#\{Click:1252,24\}}" && ok=1
    stop_host
    WINEPREFIX="$saved"
    [ $ok = 1 ]
}

# The meeting prompts: the breakout card (the meeting's event 52, joining)
# and the waiting-for-promotion window (event 24) over the main window, the
# group meeting confirmation from a group's meet button; the card and the
# promotion window again at 150 %.
tour_meetingprompts() {
    start_host --maximize --open-chat= --keys= --host-command=52:1 || return 1
    aside
    sleep 1
    shot meeting-breakout-card
    start_host --maximize --open-chat= --keys= --host-command=24:1 || return 1
    aside
    shot meeting-waiting-for-promotion
    main_window "group-launch@conference.kovrano.test" || return 1
    sleep 3
    local x
    x=$(ink_x 3 $HEADER_Y $CONVERSATION_LEFT $PANEL_LEFT $HEADER_GAP) && fresh_click "$x" $HEADER_Y
    sleep 1
    aside
    shot meeting-group-confirmation
    local saved="$WINEPREFIX"
    use_scale_150_prefix
    local which
    for which in 52:breakout-card 24:waiting-for-promotion; do
        start_host --maximize --open-chat= --keys= "--host-command=${which%%:*}:1" && {
            aside
            sleep 1
            shot "meeting-150-${which#*:}"
        }
    done
    stop_host
    WINEPREFIX="$saved"
    export WINEPREFIX
}

# The blocked-contacts window (the settings' host command; Kai Berg is
# blocked in the sample), its row ticked; the proxy sign-in the host asks
# for, a user name typed; the invite dialog's calling-country picker.
BLOCKED_ROW_DX=120 BLOCKED_ROW_DY=150
PICKER_PHONE_TAB_DX=539 PICKER_PHONE_TAB_DY=42 INVITE_COUNTRY_DX=67 INVITE_COUNTRY_DY=210
tour_contactdialogs() {
    start_host --maximize --open-chat= --keys= --host-command=18:1 || return 1
    aside
    local box x y w h
    box=$(window_box "Blocked Users") || { shot blocked-users-no-window; return 1; }
    read -r x y w h <<<"$box"
    shot notify-blocked-users
    click $((x + BLOCKED_ROW_DX)) $((y + BLOCKED_ROW_DY))
    aside
    shot notify-blocked-users-ticked
    start_host --maximize --open-chat= --keys= --proxy-request=proxy.kovrano.test:8080 || return 1
    aside
    box=$(window_box "Proxy Settings") || { shot proxy-no-window; return 1; }
    typed "kai.berg"
    shot notify-proxy-sign-in
    start_host --maximize --open-chat= --keys= --in-meeting || return 1
    aside
    box=$(window_box "Invite People") || { shot invite-no-window; return 1; }
    read -r x y _ _ <<<"$box"
    fresh_click $((x + PICKER_PHONE_TAB_DX)) $((y + PICKER_PHONE_TAB_DY))
    aside
    shot invite-phone-tab
    fresh_click $((x + INVITE_COUNTRY_DX)) $((y + INVITE_COUNTRY_DY))
    sleep 0.5
    shot invite-phone-country-picker
    keys Escape
}

# The emoji picker's custom emoji tab (the user's twelve stickers, one
# still arriving) and its GIF tab (the trending GIFs, then a search typed),
# in Ben's conversation, at 100 % and 150 %. The picker opens above the
# emoji button; its tabs are found from the picker's own rectangle: the GIF
# and custom tabs stand 76 and 110 logical pixels from its left edge, 33
# below its top (the bubble's border, the tab bar's inset, half a tab).
PICKER_GIF_TAB_DX=76 PICKER_CUSTOM_TAB_DX=110 PICKER_TABS_DY=33
# The GIF tab's search box, from the same corner.
PICKER_GIF_SEARCH_DX=157 PICKER_GIF_SEARCH_DY=73
# The compose toolbar's emoji button at 150 %: the toolbar keeps to the
# window's bottom, the button to the conversation's left edge.
EMOJI_150_X=461 TOOLBAR_150_Y=987
# The picker's box ("X Y W H"): it has no title, so the newest visible
# window between MINW and MAXW wide and at least MINH high.
picker_box() {
    local id geometry w h
    for id in $(xdotool search --onlyvisible --name '' 2>/dev/null | tac); do
        geometry=$(xdotool getwindowgeometry --shell "$id" |
            awk -F= '/^X=/{x=$2}/^Y=/{y=$2}/^WIDTH=/{w=$2}/^HEIGHT=/{h=$2}END{print x, y, w, h}')
        read -r _ _ w h <<<"$geometry"
        if [ "$w" -ge "$1" ] && [ "$w" -le "$2" ] && [ "$h" -ge "$3" ]; then
            echo "$geometry"
            return 0
        fi
    done
    return 1
}
tour_stickers() {
    local scale
    for scale in 100 150; do
        local saved="$WINEPREFIX" k=1 emoji_x=$EMOJI_X toolbar_y=$TOOLBAR_Y box x y
        [ $scale = 150 ] && { use_scale_150_prefix; k=1.5; emoji_x=$EMOJI_150_X; toolbar_y=$TOOLBAR_150_Y; }
        at() { printf '%.0f' "$(echo "$1 * $k" | bc)"; }
        main_window "ben.ortiz@chat.kovrano.test" || { WINEPREFIX="$saved"; export WINEPREFIX; return 1; }
        sleep 2
        click $emoji_x $toolbar_y
        sleep 1
        box=$(picker_box "$(at 280)" "$(at 360)" "$(at 380)") || {
            shot "popup-emoji-$scale-no-picker"
            WINEPREFIX="$saved"
            export WINEPREFIX
            return 1
        }
        read -r x y _ _ <<<"$box"
        shot "popup-emoji-$scale-open"
        click $((x + $(at $PICKER_CUSTOM_TAB_DX))) $((y + $(at $PICKER_TABS_DY)))
        sleep 1
        shot "popup-emoji-$scale-custom"
        sleep 3
        shot "popup-emoji-$scale-custom-arrived"
        click $((x + $(at $PICKER_GIF_TAB_DX))) $((y + $(at $PICKER_TABS_DY)))
        sleep 2
        shot "popup-emoji-$scale-gif-trending"
        click $((x + $(at $PICKER_GIF_SEARCH_DX))) $((y + $(at $PICKER_GIF_SEARCH_DY)))
        typed "wave"
        sleep 2
        shot "popup-emoji-$scale-gif-search"
        keys Escape
        stop_host
        WINEPREFIX="$saved"
        export WINEPREFIX
    done
}

# The channel members window: a custom group's "members" command (the
# options menu's first row) opens it for choosing contacts; a contact
# chosen, the typed filter; then the same at 150 % (the points scaled).
tour_channelmembers() {
    local scale
    for scale in 100 150; do
        local saved="$WINEPREFIX" k=1
        [ $scale = 150 ] && { use_scale_150_prefix; k=1.5; }
        main_window "" || { WINEPREFIX="$saved"; export WINEPREFIX; return 1; }
        at() { printf '%.0f' "$(echo "$1 * $k" | bc)"; }
        click "$(at $TAB_CONTACTS)" "$(at $TAB_Y)"
        sleep 0.5
        hover "$(at $CONTACTS_X)" "$(at $CONTACTS_GROUP_Y)"
        sleep 0.5
        click "$(at $CONTACTS_GROUP_OPTIONS_X)" "$(at $CONTACTS_GROUP_Y)"
        sleep 0.5
        keys Down Return
        sleep 1.5
        shot "channel-members-$scale-choose"
        keys Down Return
        sleep 0.5
        shot "channel-members-$scale-chosen"
        typed "da"
        sleep 1
        shot "channel-members-$scale-filtered"
        keys Escape
        stop_host
        WINEPREFIX="$saved"
        export WINEPREFIX
    done
}

# The mention list above the compose box's caret in the sample's group:
# "@" lists "all" and the members (six rows, the rest scroll), "@da"
# narrows it to Dana Kim, Enter inserts her, "#" lists channels (wider);
# then "@" again at 150 %.
tour_mention() {
    start_host --maximize "--open-chat=group-launch@conference.kovrano.test" "--keys=@{Wait:1000}" || return 1
    shot mention-list "the mention list above the caret: all, then the members"
    typed "da"
    shot mention-list-da "narrowed to Dana Kim"
    keys Return
    shot mention-picked "Dana Kim inserted as a mention"
    typed " #"
    shot mention-channels "the channel list, 250 wide"
    keys Escape
    stop_host
    local saved="$WINEPREFIX"
    use_scale_150_prefix
    local ok=0
    start_host --maximize "--open-chat=group-launch@conference.kovrano.test" "--keys=@{Wait:1000}" && ok=1
    [ $ok = 1 ] && shot mention-list-150 "the mention list at 150 %"
    stop_host
    WINEPREFIX="$saved"
    export WINEPREFIX
    [ $ok = 1 ]
}

# The channel windows from the contacts page's add menu (the two rows above
# its last, the host's link, reached with the keys): create, a name typed and public chosen; join, the
# sample's three public channels listed (the user is in Product news), then
# a search with no channel. The same at 150 %.
CHANNEL_150_TAB_CONTACTS=485 CHANNEL_150_TAB_Y=42 CHANNEL_150_ADD_X=497 CHANNEL_150_TABS_Y=141
channel_window_shots() {  # channel_window_shots PREFIX TAB_X TAB_Y ADD_X ADD_Y
    main_window "" || return 1
    click "$2" "$3"
    sleep 0.5
    fresh_click "$4" "$5"
    sleep 0.5
    keys Up Up Up Return
    sleep 1
    aside
    typed "Design reviews"
    shot "$1-create"
    keys Escape
    sleep 0.5
    fresh_click "$4" "$5"
    sleep 0.5
    keys Up Up Return
    sleep 1.5
    aside
    shot "$1-join"
    typed "zzz"
    sleep 1
    shot "$1-join-none"
    keys Escape
}
# The edit-channel window and the leave confirmation from the info panel's
# "More options" of the Launch team (a plain group chat the user owns).
CHANNEL_MORE_OPTIONS_X=1060 CHANNEL_MORE_OPTIONS_Y=436 CHANNEL_OPTION_X=1045
CHANNEL_SETTINGS_Y=471 CHANNEL_LEAVE_Y=567
tour_channelwindows() {
    channel_window_shots channel-windows $TAB_CONTACTS $TAB_Y $CONTACTS_ADD_X $CONTACTS_TABS_Y
    main_window "group-launch@conference.kovrano.test" && {
        sleep 2
        fresh_click $CHANNEL_MORE_OPTIONS_X $CHANNEL_MORE_OPTIONS_Y
        sleep 1
        fresh_click $CHANNEL_OPTION_X $CHANNEL_SETTINGS_Y
        sleep 1
        aside
        shot channel-windows-edit-group
        keys Escape
        sleep 0.5
        fresh_click $CHANNEL_OPTION_X $CHANNEL_LEAVE_Y
        sleep 1
        aside
        shot channel-windows-leave-owner
        keys Escape
    }
    local saved="$WINEPREFIX"
    use_scale_150_prefix
    channel_window_shots channel-windows-150 $CHANNEL_150_TAB_CONTACTS $CHANNEL_150_TAB_Y $CHANNEL_150_ADD_X \
        $CHANNEL_150_TABS_Y
    stop_host
    WINEPREFIX="$saved"
    export WINEPREFIX
}

# Reactions: the group's newest text carries the sample's thirteen claps
# and a thousand party poppers (a copy of the sample). Resting on the claps
# shows who reacted (twelve names and "View 1 more"), which opens the full
# list, a tab per reaction.
REACTION_MESSAGE=n-12
REACTION_CLAP_X=378 REACTION_CLAP_Y=878 REACTION_MORE_DY=30
reaction_data() {
    python3 - "$SAMPLE" "$1" "$REACTION_MESSAGE" <<'PY'
import json, sys
data = json.load(open(sys.argv[1], encoding="utf-8"))
messages = {m["id"]: m for s in data["sessions"] for m in s.get("messages", [])}
clap = messages["n-8"]["reactions"]
party = messages["n-7"]["reactions"]
messages[sys.argv[3]]["reactions"] = clap + party
json.dump(data, open(sys.argv[2], "w", encoding="utf-8"), ensure_ascii=False, indent=2)
PY
}
reaction_shots() {  # reaction_shots SUFFIX CLAP_X CLAP_Y MORE_DY
    # The first rest asks the messenger, whose list comes a little later.
    hover "$2" "$3"
    sleep 1
    aside
    hover "$2" "$3"
    sleep 1.2
    shot "reactions-tooltip$1"
    # "View 1 more", the tooltip's last line, just above the chip.
    click "$2" $(($3 - $4))
    sleep 1
    shot "reactions-full-list$1"
    close_menu
}
# The reaction bar: the pointer on the row brings out its add button, half
# a second's rest on the button opens the bar above it; leaving closes it a
# second later.
REACTION_ADD_X=417
REACTION_150_CLAP_X=533 REACTION_150_ADD_X=602 REACTION_150_CLAP_Y=807 REACTION_150_MORE_DY=45
reaction_bar_shot() {  # reaction_bar_shot SUFFIX CHIP_X ADD_X Y
    hover "$2" "$4"
    sleep 0.4
    hover "$3" "$4"
    sleep 1
    shot "reactions-bar$1" "the reaction bar, opened by resting on the add button"
    aside
    sleep 1.5
}
tour_reactions() {
    local data="$TOUR/reactions.json"
    reaction_data "$data"
    start_host --maximize "--data=$(winepath_of "$data")" --open-chat=group-launch@conference.kovrano.test --keys= ||
        return 1
    aside
    sleep 2
    shot reactions-message
    reaction_bar_shot "" $REACTION_CLAP_X $REACTION_ADD_X $REACTION_CLAP_Y
    reaction_shots "" $REACTION_CLAP_X $REACTION_CLAP_Y $REACTION_MORE_DY
    # The same at 150 %.
    stop_host
    local saved="$WINEPREFIX" ok=0
    use_scale_150_prefix
    start_host --maximize "--data=$(winepath_of "$data")" --open-chat=group-launch@conference.kovrano.test --keys= && ok=1
    if [ $ok = 1 ]; then
        aside
        sleep 2
        shot reactions-message-150 "the reactions at 150 %"
        reaction_bar_shot -150 $REACTION_150_CLAP_X $REACTION_150_ADD_X $REACTION_150_CLAP_Y
        reaction_shots -150 $REACTION_150_CLAP_X $REACTION_150_CLAP_Y $REACTION_150_MORE_DY
    fi
    stop_host
    WINEPREFIX="$saved"
    export WINEPREFIX
    [ $ok = 1 ]
}

# The emoji picker of the group's compose box: the Unicode emoji (or the
# emoji set's download while the set is missing, then the set once it came),
# a search typed into it, the skin tones, the GIF and custom-emoji tabs.
tour_emojipicker() {
    main_window "group-launch@conference.kovrano.test" || return 1
    sleep 2
    click $EMOJI_X $TOOLBAR_Y
    sleep 1
    shot emoji-picker
    typed "smile"
    sleep 0.5
    shot emoji-picker-search
    keys ctrl+a BackSpace
    sleep 0.3
    keys Down Right Right
    sleep 0.5
    shot emoji-picker-keyboard
}

# The emoji tip: a shared picture of the group's info panel added to the
# custom emoji from its menu; the tip stands over the compose box's emoji
# button.
tour_emojitip() {
    main_window "group-launch@conference.kovrano.test" || return 1
    click $INFO_X 264
    sleep 1
    shot emojitip-images
    # The picture's "..." button, shown while the pointer rests on it.
    hover $EMOJITIP_IMAGE_X $EMOJITIP_IMAGE_Y
    sleep 1
    click $EMOJITIP_MORE_X $EMOJITIP_MORE_Y
    sleep 0.8
    shot emojitip-menu
    click $EMOJITIP_ADD_X $EMOJITIP_ADD_Y
    sleep 0.6
    shot emojitip "the tip over the emoji button"
    aside
}
