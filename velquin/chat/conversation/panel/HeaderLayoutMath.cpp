#include "chat/conversation/panel/HeaderLayoutMath.h"

SessionNameWidths CentreSessionName(int available, int left, int right, int needed) {
    SessionNameWidths out;
    const int free = available - left - right;
    if (free < needed) {
        out.name = free < 0 ? 0 : free;
        return out;
    }
    out.name = needed;
    const int centre = available / 2 - needed / 2;
    out.leftPad = centre - left;
    out.rightPad = centre - right;
    if (out.leftPad < 0 || out.rightPad < 0) {
        out.leftPad = 0;
        out.rightPad = free - needed;
    }
    return out;
}

bool DockShownForSelection(HeaderBarItem selected, const HeaderBarState& state) {
    switch (selected) {
        case HeaderBarItem::Info:
        case HeaderBarItem::Dock:
        case HeaderBarItem::SessionName:
            return true;
        case HeaderBarItem::Phone:
            return !state.nameEnabled;
        case HeaderBarItem::Meet:
            if (state.meetOptionVisible) return false;
            return !state.phoneVisible && !state.nameEnabled;
        case HeaderBarItem::MeetOption:
            return !state.phoneVisible && !state.nameEnabled;
        case HeaderBarItem::Star:
            return !state.infoVisible;
        case HeaderBarItem::Other:
            break;
    }
    return false;
}
