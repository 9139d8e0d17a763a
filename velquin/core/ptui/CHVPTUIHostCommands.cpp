// Host commands: the host's OnHostCommand arrives here. The command types
// and their actions come with the host-command dispatcher; until then every
// command only ends with customization hook 1, point 21, as each will.
#include "custom/CustomizationHooks.h"
#include "ptui/CHVPTUI.h"

void CHVPTUI::OnHostCommand(int32_t type, UINT_PTR value) { DispatchHostCommand(type, value); }

int CHVPTUI::DispatchHostCommand(int32_t type, UINT_PTR value) {
    return RunHook(1, 21, type, value);
}
