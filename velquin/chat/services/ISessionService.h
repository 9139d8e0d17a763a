#pragma once

// The chat session service as the module core calls it. It comes with the
// chat services; until then these do nothing.
class ISessionService {
public:
    virtual ~ISessionService() = default;
    virtual void SetRepliesOnThread(bool /*on*/) {}
    virtual void SetKeepUnreadOnTop(bool /*on*/) {}
    virtual void SetChannelUnreadBadge(bool /*on*/) {}
};
