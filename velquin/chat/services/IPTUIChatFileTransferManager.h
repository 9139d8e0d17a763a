#pragma once

// The chat UI manager's holder of the file and link-preview fetchers, as the
// other parts of the module see it.
class IPTUIChatFileTransferManager {
public:
    virtual ~IPTUIChatFileTransferManager() = default;
};
