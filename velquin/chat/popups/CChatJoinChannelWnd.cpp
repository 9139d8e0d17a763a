#include "chat/popups/CChatJoinChannelWnd.h"

#include <new>

#include "chat/popups/CChatJoinChannelPublicItem.h"

CChatJoinChannelPublicItem* CChatJoinChannelWnd::MakePublicChannelRow(DuiLib::CPaintManagerUI* manager,
                                                                      IChatJoinChannelRowOwner* owner,
                                                                      const PublicChannelRowData& channel) {
    if (!manager) return nullptr;
    auto* row = new (std::nothrow) CChatJoinChannelPublicItem(manager, owner);
    if (!row) return nullptr;
    row->SetFixedHeight(CChatJoinChannelPublicItem::kHeight);
    row->SetFixedWidth(CChatJoinChannelPublicItem::kWidth);
    row->SetAttribute(L"padding", L"0, 2, 4, 0");
    row->channelId = channel.channelId;
    row->displayName = channel.name;
    row->channelName = channel.name;
    row->ownerName = channel.ownerName;
    row->memberCount = channel.memberCount;
    row->isMember = channel.isMember ? 1 : 0;
    return row;
}
