#pragma once

// The chat callback manager as the chat UI manager hands it out.
class IPTUIChatCallbackManager {
public:
    virtual ~IPTUIChatCallbackManager() = default;
};
