#include "navigation/TabNavigation.h"

// No tab stops are tracked yet: the focus never moves.
bool NavigateTab(const MSG*, bool) {
    return false;
}
