#pragma once

#include <cstdint>
#include <vector>

class CSafeDrawMenu;
class CChatMsgPanel;

// The conversation panels' shared upload menu and the commands of their
// menus.

// Empties `menu` and adds an item for each known cloud-storage kind in
// `kinds` (1-4, in the list's order; others are skipped) and the computer
// item last. The menu's height: 20 plus 30 for every item.
int FillUploadMenu(CSafeDrawMenu* menu, const std::vector<int32_t>& kinds);

// The cloud-storage kind of upload command `id` (80-83), else 0.
int CloudKindOfCommand(int id);

// Commands of other menus that reach the panel's sink and are not its own.
bool IsForeignMenuCommand(int id);

// The panel is going: its meeting state is no longer known.
void ForgetMeetingState(const CChatMsgPanel* panel);
