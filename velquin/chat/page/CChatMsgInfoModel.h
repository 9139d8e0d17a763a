#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "Cmm/CmmString.h"
#include "bases/CPTUIDataModelBase.h"
#include "chat/page/SharedFileKey.h"

// What the info side panel keeps of a conversation between refreshes: the
// member ids last shown, the shared files and images known so far and the
// starred messages (their server times), with the flags the sections show
// their empty and loading rows by. Owned by the info controller. UI thread
// only.
class CChatMsgInfoModel : public CPTUIDataModelBase {
public:
    using Text = Cmm::CStringT<wchar_t>;
    // The share time of a file in a conversation, or
    // SharedFileKey::kUnknownTime when the host has no such file; the
    // default asks the host's file objects.
    using ShareTimeLookup = std::function<int64_t(const Text& fileId, const Text& sessionId)>;

    CChatMsgInfoModel();
    ~CChatMsgInfoModel() override = default;

    const std::vector<Text>& GetMemberIds() const { return memberIds; }
    void SetMemberIds(const std::vector<Text>& ids) { memberIds = ids; }

    // The ordered members of a group, kept between rebuilds: a channel's
    // thousands of names are read and sorted again only after the group or
    // one of its people changed (ForgetMemberOrder). Null when none is kept
    // for that group.
    const std::vector<Text>* GetMemberOrder(const Text& groupId) const {
        return orderKept && groupId == orderGroup ? &memberOrder : nullptr;
    }
    void KeepMemberOrder(const Text& groupId, std::vector<Text> ids) {
        orderGroup = groupId;
        memberOrder = std::move(ids);
        orderKept = true;
    }
    void ForgetMemberOrder() {
        orderKept = false;
        memberOrder.clear();
    }

    // Adds the file under its current share time; a file already known with
    // another time is re-placed. Empty ids are not kept.
    void AddSharedFile(const Text& fileId, const Text& sessionId);
    bool RemoveSharedFile(const Text& fileId) { return sharedFiles.Remove(fileId); }
    const SharedFileKeySet& GetSharedFiles() const { return sharedFiles; }
    SharedFileKeySet& SharedFiles() { return sharedFiles; }
    // As AddSharedFile; a file the host keeps as kind 7 is not an image.
    void AddSharedImage(const Text& fileId, const Text& sessionId);
    bool RemoveSharedImage(const Text& fileId) { return sharedImages.Remove(fileId); }
    const SharedFileKeySet& GetSharedImages() const { return sharedImages; }
    SharedFileKeySet& SharedImages() { return sharedImages; }

    void AddStarred(int64_t serverTime) { starred.insert(serverTime); }
    void RemoveStarred(int64_t serverTime) { starred.erase(serverTime); }
    const std::set<int64_t, std::greater<int64_t>>& GetStarred() const { return starred; }
    void ClearStarred() { starred.clear(); }

    void SetShareTimeLookup(ShareTimeLookup lookup) { shareTime = std::move(lookup); }

    bool filesEmpty = false;
    bool filesPending = false;
    bool imagesEmpty = false;
    bool imagesPending = false;
    bool starredEmpty = false;

private:
    std::vector<Text> memberIds;
    Text orderGroup;
    std::vector<Text> memberOrder;
    bool orderKept = false;
    SharedFileKeySet sharedFiles;
    SharedFileKeySet sharedImages;
    std::set<int64_t, std::greater<int64_t>> starred;
    ShareTimeLookup shareTime;
};

// The share time of a file in a conversation from the host's file object,
// or SharedFileKey::kUnknownTime without one.
int64_t LookupFileShareTime(const Cmm::CStringT<wchar_t>& fileId, const Cmm::CStringT<wchar_t>& sessionId);
