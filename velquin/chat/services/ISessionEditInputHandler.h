#pragma once

#include <cstdint>
#include <map>
#include <set>

// The compose box's input handler. Its delegate remembers what was copied
// from a compose box (the ids of copied embedded objects) so that a paste can
// ask for it.
class ISessionEditInputHandler {
public:
    class CopyPasteDelegate {
    public:
        virtual ~CopyPasteDelegate() = default;
        // Remembers every non-zero key of `objects`.
        virtual void RememberCopiedIds(const std::map<int32_t, int32_t>& objects) = 0;
        virtual void ClearCopiedIds() = 0;
        // Replaces `out` by the remembered ids; true when there are any.
        virtual bool TakeCopiedIds(std::set<int32_t>& out) = 0;
    };
    virtual ~ISessionEditInputHandler() = default;
};
