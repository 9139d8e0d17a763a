#!/usr/bin/env python3
"""The figures of the benchmarks' output that have a goal, against it.

usage: bench-goals.py OUTPUT...

Each OUTPUT is a file holding what one benchmark printed. Every figure
found (see GOALS) gets a line: the figure, its value, its goal, the ratio
of the value to the goal (for goals of "at least", of the goal to the
value: at most 1.00 is within the goal) and MET or MISSED. A figure that
has a goal and was not printed is not listed. Exits 1 when any is MISSED.

A benchmark that sets a new goal adds its figure to GOALS: its pattern
over the whole output (a dot stays within its line; @ is one number), and for
each number caught the figure's name, its unit, and the goal as
("<=", limit) or (">=", limit).
"""
import re
import sys

NUMBER = r"([-\d.]+)"

# (pattern, [(figure, unit, (op, limit)), ...]) in the order of the groups.
GOALS = [
    # DuiLib.
    (r"list: remove all, delete, per row at 10,000 against 1,000: @x",
     [("duilib: removing rows, per row at 10,000 against 1,000", "x", ("<=", 1.5))]),
    # Toolkit.
    (r"CNewAvatarUI\s+@ ms\s+\(@x the bare draw",
     [("toolkit: 1,000 avatars repainted", "ms", None), ("toolkit: avatars against the bare draw", "x", ("<=", 1.5))]),
    (r"a 40-row page of initials with badges: paint\s+CNewAvatarUI\s+@ ms",
     [("toolkit: 40-row avatar page paint", "ms", ("<", 16))]),
    (r"timer 1000 to rows laid out\s*@ ms\s+\(@x",
     [("toolkit: share window search to rows", "ms", ("<", 30)), ("toolkit: share window against FindTargets", "x", ("<=", 1.5))]),
    (r"timer 999 to the popup request\s+@ ms\s+\(@x",
     [("toolkit: typeahead to the popup request", "ms", ("<", 30)), ("toolkit: typeahead against SearchLocal", "x", ("<=", 1.5))]),
    (r"(\S+)\s+frames/image/s.*?@% of the lower",
     [("toolkit: chat image frames, % of the lower rate ({0})", "%", (">=", 90))]),
    (r"UI thread busy\s+@% of wall time",
     [("toolkit: chat images, UI thread busy", "%", ("<", 15))]),
    # Main frame.
    (r"RefreshUnreadCounts\s+@ ms[\s\S]*?\n\s+ratio\s+@",
     [("mainframe: RefreshUnreadCounts", "ms", ("<", 10)), ("mainframe: RefreshUnreadCounts against the bare loop", "x", ("<=", 1.5))]),
    (r"click Chats / Home\s+@ ms[\s\S]*?\n\s+ratio\s+@",
     [("mainframe: tab click to painted", "ms", ("<", 16)), ("mainframe: tab click against the bare switch", "x", ("<=", 1.5))]),
    (r"host command 7 to first paint\s+@ ms[\s\S]*?\n\s+ratio\s+@",
     [("mainframe: sign-in to first paint", "ms", ("<", 150)), ("mainframe: sign-in against DuiLib alone", "x", ("<=", 2.0))]),
    # Contacts.
    (r"sorted reload\s+@ ms[\s\S]*?\n\s+ratio\s+@",
     [("contacts: company group sorted reload, 50,000", "ms", ("<", 100)), ("contacts: sorted reload against a bare sort", "x", ("<=", 2.0))]),
    (r"274 to the directory painted\s+@ ms[\s\S]*?\n\s+ratio\s+@",
     [("contacts: page shown to the directory painted", "ms", ("<", 150)), ("contacts: directory against the bare list", "x", ("<=", 2.0))]),
    (r"row click to the profile painted\s+@ ms",
     [("contacts: row click to the profile painted", "ms", ("<", 30))]),
    (r"keystroke to the first tiles painted\s+@ ms",
     [("invite: contact search keystroke to the first 40 tiles painted, 10,000", "ms", ("<", 30))]),
    # Search.
    (r"answer to the first 30 rows painted\s+@ ms",
     [("search: 9,999 local hits, answer to the first 30 rows painted", "ms", ("<", 60))]),
    (r"scroll batch of 100 rows painted\s+@ ms",
     [("search: scroll batch of 100 message rows", "ms", ("<", 60))]),
    (r"heap of \d+ rows @ MB, the same rows without rich edits @ MB: @x",
     [("search: heap of 9,999 message rows", "MB", None), (None, None, None),
      ("search: message rows against rows without rich edits", "x", ("<=", 1.25))]),
    (r"wheel step p95 @ ms, childless rows p95 @ ms: @x",
     [("search: wheel step p95 over 9,999 message rows", "ms", ("<", 8)), (None, None, None),
      ("search: wheel step against childless rows", "x", ("<=", 3.0))]),
    (r"local answer to the popup's rows painted\s+@ ms",
     [("search: quick search local answer to rows painted", "ms", ("<", 16))]),
    (r"directory answer of \d+ ids merged\s+@ ms",
     [("search: quick search directory answer merged", "ms", ("<", 16))]),
    (r"local answer against the bare rows\s+@",
     [("search: quick search local answer against bare rows", "x", ("<=", 2.0))]),
    (r"directory answer against the bare rows\s+@",
     [("search: quick search directory answer against bare rows", "x", ("<=", 2.0))]),
    # Notification settings.
    (r"text \"(\w+)\".*\n.*\n.*\n\s+keystroke to rows laid out\s+@ ms\s+\(@x",
     [("nsettings: contact settings keystroke to rows, \"{0}\"", "ms", ("<", 30)),
      ("nsettings: contact settings against search plus bare rows, \"{0}\"", "x", ("<=", 2.0))]),
    # Toasts.
    (r"event to stack laid out, median\s+@ ms[\s\S]*?\n\s+ratio\s+@",
     [("notify: message event to the toast stack laid out", "ms", ("<", 16)),
      ("notify: toast against a bare layout-212 window", "x", ("<=", 1.5))]),
    (r"event to a toast shown, median\s+@ ms\s+\(@x the bare window",
     [("notify: message event to a toast shown", "ms", ("<", 16)),
      ("notify: toast shown against a bare layout-212 window", "x", ("<=", 1.5))]),
    # Meetings.
    (r"schedule click to first paint\s+@ ms[\s\S]*?\n\s+ratio\s+@",
     [("meetings: Home's schedule click to the window painted", "ms", ("<", 150)),
      ("meetings: schedule window against DuiLib alone", "x", ("<=", 2.0))]),
    (r"topic key\s+@ ms[\s\S]*?\n\s+ratio\s+@",
     [("meetings: topic key", "ms", ("<", 2)), ("meetings: topic key against a bare edit", "x", ("<=", 1.5))]),
    (r"notification 28 to the list painted\s+@ ms[\s\S]*?\n\s+ratio\s+@",
     [("meetings: notification 28 to the meetings list painted", "ms", ("<", 250)),
      ("meetings: meetings list against a bare CListUI", "x", ("<=", 2.0))]),
    # Chat services.
    (r"host raise to the last session update\s+@ ms\s+\(@ events/s[\s\S]*?\n\s+ratio\s+@",
     [("chat: burst, host raise to the last update", "ms", None), ("chat: burst events per second", "/s", (">=", 20000)),
      ("chat: burst against the bare fill", "x", ("<=", 3.0))]),
    (r"GetTotalUnreadCount\s+@ ms[\s\S]*?\n\s+ratio\s+@",
     [("chat: GetTotalUnreadCount", "ms", ("<", 5)), ("chat: unread total against the bare loop", "x", ("<=", 1.5))]),
    (r"zip wrapper[\s\S]*?\n\s+ratio\s+@",
     [("chat: zip extraction against bare minizip", "x", ("<=", 1.2))]),
    (r"compose: median per key with the handler @ ms, without @ ms, ratio @",
     [("chat: compose key with the handler", "ms", ("<=", 2)), (None, None, None), ("chat: compose key against without", "x", ("<=", 1.5))]),
    (r"queued to swapped in\s+@ ms[\s\S]*?\n\s+ratio\s+@",
     [("chat: emoji package queued to swapped in", "ms", ("<=", 300)), ("chat: emoji package against bare jsoncpp", "x", ("<=", 2.0))]),
    (r"LoadCompactIndex\s+@ ms[\s\S]*?\n\s+ratio\s+@",
     [("chat: emoji compact index", "ms", ("<=", 30)), ("chat: emoji compact index against bare jsoncpp", "x", ("<=", 2.0))]),
    (r"parse: with (.*?) \([\s\S]*?throughput\s+@ MB/s",
     [("chat: parse throughput ({0})", "MB/s", (">=", 20))]),
    (r"search: .*?: median @ ms",
     [("chat: list search keystroke to results", "ms", ("<=", 30))]),
    (r"list: reload and first paint .*?: median @ ms; .*?ratio @x",
     [("chat: list reload and first paint", "ms", ("<=", 1500)), ("chat: list reload against the bare list", "x", ("<=", 3.0))]),
    (r"list: a new message re-sorting its row .*?: median @ ms",
     [("chat: list re-sort for a new message", "ms", ("<=", 10))]),
    (r"profile card, (.*?): show timer to painted, median of \d+: @ ms",
     [("chat: profile card ({0}) shown and painted", "ms", ("<=", 50))]),
    (r"info: the info panel's rebuild .*?median @ ms; a group of 20 in the same run: @ ms; ratio @",
     [("chat: info panel rebuild, 5,000-member channel", "ms", ("<=", 30)), (None, None, None),
      ("chat: info panel rebuild against a group of 20", "x", ("<=", 2.0))]),
    (r"info: the same after a member was renamed .*?channel median @ ms, group of 20 @ ms, ratio @",
     [("chat: info panel after a rename, channel", "ms", ("<=", 30)), (None, None, None),
      ("chat: info panel after a rename against a group of 20", "x", ("<=", 2.0))]),
    (r"info: the same after a member joined .*?channel median @ ms, group of 20 @ ms, ratio @",
     [("chat: info panel after a join, channel", "ms", ("<=", 30)), (None, None, None),
      ("chat: info panel after a join against a group of 20", "x", ("<=", 2.0))]),
    (r"files: all files holding .*?together @ ms",
     [("chat: all files, share-time change and a page of 40 at 20,000", "ms", ("<=", 20))]),
    (r"messages:\s+(\d+) rows: opening .*?@ ms \(@x, goal",
     [(None, None, None), ("chat: messages opening against new rich edits ({0} rows)", "x", ("<=", 1.0))]),
    (r"messages: older page at 10,000 rows against at 100: @x",
     [("chat: messages older page at 10,000 against at 100", "x", ("<=", 1.5))]),
    (r"messages: wheel step over \d+ rows: p95 @ ms; childless rows p95 @ ms; @x",
     [("chat: messages wheel step p95", "ms", ("<", 8)), (None, None, None),
      ("chat: messages wheel step against childless rows", "x", ("<=", 3.0))]),
    (r"messages: memory of \d+ rows, heap bytes in use: @ MB; .*?@ MB; @x",
     [("chat: messages heap", "MB", ("<", 400)), (None, None, None), ("chat: messages heap against no rich edits", "x", ("<=", 1.25))]),
    (r"messages: Ctrl\+A .*?both @ ms",
     [("chat: messages Ctrl+A and Ctrl+C", "ms", ("<", 250))]),
    (r"filerows: 100 rows @ ms; 1000 @ ms; 10000 @ ms; ratio 10000/100 @",
     [(None, None, None), (None, None, None), ("chat: file rows at 10,000", "ms", ("<", 1)),
      ("chat: file rows at 10,000 against 100", "x", ("<=", 1.5))]),
    (r"pictures: memory ratio median @ .*?ratio median @",
     [("chat: picture rows memory against without", "x", ("<=", 1.25)), ("chat: picture page against GDI+ alone", "x", ("<=", 1.3))]),
    (r"rain: layer frame @ ms against AlphaBlend of the same drops @ ms: @x",
     [(None, None, None), (None, None, None), ("chat: rain layer frame against AlphaBlend", "x", ("<=", 1.3))]),
    (r"rain: the \d+x\d+ list's frame while raining @ ms",
     [("chat: list frame while raining", "ms", ("<", 16))]),
    (r"robots: page of \d+ cards to first paint median .*?ratio median @",
     [("chat: robot cards page against bare controls", "x", ("<=", 1.0))]),
    (r"robots: \d+ rows held .*?ratio @ \(goal",
     [("chat: robot rows memory against without rich edits", "x", ("<=", 1.25))]),
    (r"templatepage: page of \d+ messages .*?ratio median @ \(goal <= 1;.*?ratio median @ \(goal <= 1.25\)",
     [("chat: template page against bare controls", "x", ("<=", 1.0)), ("chat: template rows memory against without", "x", ("<=", 1.25))]),
    (r"a window message posted to the main window\s+@ us\s+@ us\s+@x",
     [(None, None, None), (None, None, None), ("chat: 10,000 open, a window message", "x", ("<=", 2.0))]),
    (r"a key pressed in the main window\s+@ us\s+@ us\s+@x",
     [(None, None, None), (None, None, None), ("chat: 10,000 open, a key", "x", ("<=", 2.0))]),
    (r"a posted notification\s+@ us\s+@ us\s+@x",
     [(None, None, None), (None, None, None), ("chat: 10,000 open, a posted notification", "x", ("<=", 2.0))]),
    (r"a handler of 10 codes subscribing and leaving\s+@ us\s+@ us\s+@x",
     [(None, None, None), (None, None, None), ("chat: 10,000 open, a handler coming and going", "x", ("<=", 2.0))]),
    (r"one more conversation opened and shown\s+@ ms\s+@ ms\s+@x",
     [(None, None, None), (None, None, None), ("chat: 10,000 open, one more opened", "x", ("<=", 2.0))]),
    # Conversation view.
    (r"typing: panel median @ ms .*?ratio @",
     [(None, None, None), ("conversation: typing into the panel against a bare edit", "x", ("<=", 2.0))]),
    (r"send: own work median @ ms .*?ratio @",
     [("conversation: send of a long message, own work", "ms", ("<", 30)),
      ("conversation: send against InsertMessageItem alone", "x", ("<=", 2.0))]),
    (r"infopanel: .*?click to first paint: median @ ms[\s\S]*?ratio @",
     [("conversation: group info panel, click to first paint", "ms", ("<", 250)),
      ("conversation: group info panel against bare rows", "x", ("<=", 3.0))]),
    (r"memberrows: .*?ratio @ over",
     [("conversation: member rows against bare rows", "x", ("<=", 3.0))]),
    # Chat popups: the channel members window.
    (r"memberswindow: .*?first \d+ rows loaded, laid out and painted: median @ ms[\s\S]*?ratio @",
     [("popups: members window, 5,000 members to 200 rows painted", "ms", ("<", 30)),
      ("popups: members window against 200 bare rows of layout 398", "x", ("<=", 1.0))]),
    # Capture host.
    (r"capture: .*?@% of the bare rate",
     [("dravosk: full frame, % of the bare rate", "%", (">=", 90))]),
    # Installer.
    (r"extraction / 7z x -mmt1:\s+@",
     [("installer: extraction against 7z", "x", ("<=", 1.25))]),
    (r"whole install / extraction alone:\s+@",
     [("installer: whole install against extraction", "x", ("<=", 1.5))]),
    (r"reinstall / extraction alone:\s+@",
     [("installer: reinstall against extraction", "x", ("<=", 2.0))]),
    # Context menus.
    (r"ShowChatListMenu to the pushed bitmap at 100%\s+@ ms[\s\S]*?\n\s+ratio at 100%\s+@",
     [("menuctx: conversation menu, 28 numbers and 20 custom groups, at 100%", "ms", ("<", 16)),
      ("menuctx: conversation menu against a bare CSafeDrawMenu, at 100%", "x", ("<=", 2.0))]),
    (r"ShowChatListMenu to the pushed bitmap at 200%\s+@ ms[\s\S]*?\n\s+ratio at 200%\s+@",
     [("menuctx: conversation menu, 28 numbers and 20 custom groups, at 200%", "ms", ("<", 16)),
      ("menuctx: conversation menu against a bare CSafeDrawMenu, at 200%", "x", ("<=", 2.0))]),
    # Menus.
    (r"main menu: avatar click to the menu painted\s+@ ms",
     [("menus: avatar click to the main menu painted", "ms", ("<", 50))]),
    (r"main menu: avatar click against layout 348 alone\s+@x",
     [("menus: main menu against layout 348 alone", "x", ("<=", 1.5))]),
    (r"main menu: row hover to the sub-menu painted, less the 200 ms\s+@ ms",
     [("menus: row hover to the sub-menu shown, less the 200 ms", "ms", ("<", 16))]),
    # Standalone dialogs: each opened through its container operation.
    (r"dialogs: ([^\n]+?) opened to first paint\s+@ ms",
     [("dialogs: {0} opened to first paint", "ms", ("<", 50))]),
    (r"dialogs: ([^\n]+?) against its layout alone\s+@x",
     [("dialogs: {0} against its layout alone", "x", ("<=", 1.5))]),
    (r"dialogs: breakout card shown to its first pushed bitmap\s+@ ms",
     [("dialogs: breakout card to its first pushed bitmap", "ms", ("<", 50))]),
    (r"dialogs: blocked contacts, \d+ rows: LoadList and first paint\s+@ ms",
     [("dialogs: 5,000 blocked contacts, LoadList and first paint", "ms", ("<", 150))]),
    (r"dialogs: blocked contacts list against bare rows\s+@x",
     [("dialogs: 5,000 blocked contacts against bare rows of layout 556", "x", ("<=", 1.5))]),
    (r"mention list refill of 5,000 candidates per keystroke, placed and painted\s+@ ms",
     [("popups: mention list refill per keystroke, 5,000 candidates", "ms", ("<", 8))]),
    # Emoji picker.
    (r"first open to first paint\s+@ ms", [("picker: first open to first paint, 3,500 emoji", "ms", ("<", 150))]),
    (r"first open against bare cells\s+@x", [("picker: first open against bare cells of layout 533", "x", ("<=", 1.5))]),
    (r"later open to paint\s+@ ms", [("picker: later open to paint", "ms", ("<", 16))]),
    (r"search keystroke to paint\s+@ ms", [("picker: search keystroke to paint", "ms", ("<", 16))]),
]


def verdicts(text):
    for pattern, figures in GOALS:
        regex = re.compile(pattern.replace("@", NUMBER))
        for match in regex.finditer(text):
            groups = list(match.groups())
            # A figure named with {0} takes the first group as its variant.
            label = groups.pop(0) if any(name and "{0}" in name for name, _, _ in figures) else ""
            for (name, unit, goal), value in zip(figures, groups):
                if not name or not goal:
                    continue
                try:
                    number = float(value)
                except ValueError:
                    continue
                op, limit = goal
                if op in ("<=", "<"):
                    ratio = number / limit
                    met = number < limit if op == "<" else number <= limit
                else:
                    ratio = limit / number if number > 0 else float("inf")
                    met = number >= limit
                yield name.format(label), number, unit, op, limit, ratio, met


def main(paths):
    missed = False
    for path in paths:
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read().replace("\r", "")
        for name, number, unit, op, limit, ratio, met in verdicts(text):
            missed |= not met
            goal = f"{op} {limit:g} {unit}"
            print(f"{name:<62} {number:>10.2f} {unit:<4} goal {goal:<14} ratio {ratio:5.2f}  {'MET' if met else 'MISSED'}")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
