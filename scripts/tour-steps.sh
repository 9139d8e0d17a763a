# The screen tour's parts, sourced by scripts/tour.sh (which gives start_host,
# shot, click, keys and the other helpers). Each part is one function,
# tour_<part>; a part starts the host it needs. Points are screen pixels of
# the 1280x1024 virtual screen: the main window maximised fills it (its
# caption above y 18), the first-run window (600 x 400) stands centred.
# A new window or screen gets its steps here, in the part it belongs to.

SAMPLE="$VQ_ROOT/platform/host/data/sample.json"

# The main window, maximised, with a conversation open (or none for "").
main_window() {
    start_host --maximize "--open-chat=$1" --keys=
}

# Points of the maximised main window.
TAB_Y=28
TAB_HOME=52 TAB_CHATS=143 TAB_MEETINGS=232 TAB_CONTACTS=323
AVATAR_X=1250 AVATAR_Y=42
SEARCH_X=1160 SEARCH_Y=45
CHAT_LIST_X=110
# The conversation: its header's meet option, star and name, the compose
# box, its file and emoji buttons, the message list.
MEET_OPTION_X=797 HEADER_Y=94 STAR_X=728 NAME_X=480
COMPOSE_X=600 COMPOSE_Y=934
FILE_X=292 EMOJI_X=327 TOOLBAR_Y=999
LIST_X=600 LIST_Y=600
# The info panel's section headers, top to bottom (each opened and closed
# again, so the next stays where it was).
INFO_X=1055
INFO_SECTIONS=(description:184 members:225 images:264 files:304 starred:344 notifications:385 options:424)

tour_first-run() {
    local data="$TOUR/first-run.json"
    sed 's/"type": 100/"type": 102/' "$SAMPLE" >"$data"
    start_host "--data=$(winepath_of "$data")" || return 1
    shot first-run-start
    local box x y w h
    box=$(window_box "Kovrano Meetings") || { shot first-run-no-window; return 1; }
    read -r x y w h <<<"$box"
    # "Sign In" under "Join a Meeting".
    click $((x + 303)) $((y + 283))
    shot first-run-sign-in-page
    # The e-mail box: everything replaced by the user's address; then "Sign In".
    click $((x + 160)) $((y + 120))
    keys ctrl+a
    typed "ada.lind@kovrano.test"
    shot first-run-email-typed
    click $((x + 209)) $((y + 249))
    shot first-run-signing-in
    sleep 4
    shot first-run-after-sign-in
}

tour_home() {
    main_window "" || return 1
    shot home
    hover $AVATAR_X $AVATAR_Y
    shot home-avatar-hover
}

tour_tabs() {
    main_window "" || return 1
    local tab
    for tab in chats:$TAB_CHATS meetings:$TAB_MEETINGS contacts:$TAB_CONTACTS home:$TAB_HOME; do
        click "${tab#*:}" $TAB_Y
        shot "tab-${tab%%:*}"
    done
}

# The four kinds of conversation, each opened by a click on its row of the
# chat list (the list as the sample orders it: rows 33 pixels apart), and
# the ones the host opens as a chat link would.
tour_chat() {
    main_window "" || return 1
    click $TAB_CHATS $TAB_Y
    shot chat-list
    local row
    # name:y of the row's middle
    for row in group-launch-team:601 one-to-one-ben-ortiz:634 robot-poll-bot:838 channel-design-guild:702 \
               one-to-one-dana-kim:396; do
        click $CHAT_LIST_X "${row#*:}"
        shot "${row%%:*}"
    done
    # The group again: the top of its messages, older ones loading.
    click $CHAT_LIST_X 601
    wheel $LIST_X $LIST_Y up 40
    shot group-scrolled-to-top
    wheel $LIST_X $LIST_Y down 1
    shot group-one-wheel-notch-down
    # The one-to-one conversation as a chat link opens it.
    main_window "ben.ortiz@chat.kovrano.test" || return 1
    shot one-to-one-opened-by-link
    # Typing: the first word bold, the legacy ":smile:" shortcut, Enter.
    click $COMPOSE_X $COMPOSE_Y
    typed "Ready for the review"
    keys Home ctrl+shift+Right ctrl+b End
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
    # The hover bar over a message, and its "More actions".
    hover 632 760
    shot message-hover-bar
    click 952 725
    shot menu-hover-more-actions
    dismiss
    hover 928 725
    shot hover-reply-in-thread
    dismiss
    # The compose box's File menu, its emoji button, the meet options.
    click $FILE_X $TOOLBAR_Y
    shot menu-compose-file
    dismiss
    click $EMOJI_X $TOOLBAR_Y
    shot popup-emoji-picker
    dismiss
    click $MEET_OPTION_X $HEADER_Y
    shot menu-meet-options
    dismiss
    # A row of the chat list, right-clicked; the avatar's main menu.
    click $CHAT_LIST_X 601 3
    shot menu-chat-list-row
    dismiss
    click $AVATAR_X $AVATAR_Y
    shot menu-avatar
    dismiss
    # The compose box's own context menu.
    click $COMPOSE_X $COMPOSE_Y 3
    shot menu-compose-box
    dismiss
    # A message's text and a file card, right-clicked (last: a right-click
    # selects its row and scrolls the list to it).
    click 420 858 3
    shot menu-message-text
    dismiss
    click 397 434 3
    shot menu-file-card
    dismiss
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
    # The wheel over the panel, the pointer left where it was.
    click $INFO_X 385
    wheel $INFO_X 500 down 3
    shot info-notifications-wheel
    # A one-to-one conversation's panel.
    main_window "ben.ortiz@chat.kovrano.test" || return 1
    shot info-one-to-one
    click $INFO_X 184
    shot info-one-to-one-profile
}

# The main window at its first size, narrowed with the keyboard (the system
# menu's Size, the right edge moved left) and maximised again.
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
    keys alt+space
    sleep 0.5
    keys x
    shot window-maximised
}

# A Linux path as the Windows programs see it (drive Z: is the root).
winepath_of() { printf 'Z:%s' "${1//\//\\}"; }
