#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "Cmm/CmmString.h"
#include "bases/CPTUIDataModelBase.h"
#include "chat/page/InfoMemberOrder.h"
#include "chat/page/SharedFileKey.h"
#include "chat/services/ChatMessageItem.h"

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

    // The order of the shown group's members, kept between rebuilds (a
    // channel's thousands of names are not read and sorted at every build).
    InfoMemberOrder& MemberOrder() { return memberOrder; }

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
    void RemoveStarred(int64_t serverTime) {
        starred.erase(serverTime);
        starredRecords.erase(serverTime);
    }
    const std::set<int64_t, std::greater<int64_t>>& GetStarred() const { return starred; }
    void ClearStarred() { starred.clear(); }

    // The starred messages as filled for the list, by server time. They are
    // kept between builds, shared with the list rows (which never change
    // them), and filled again only when their message was reported changed:
    // a conversation may hold hundreds of starred messages.
    using StarredRecord = std::shared_ptr<const ChatMessageItem>;
    StarredRecord GetStarredRecord(int64_t serverTime) const;
    void KeepStarredRecord(int64_t serverTime, StarredRecord record) { starredRecords[serverTime] = std::move(record); }
    // Drops the kept records `drop` picks (all without one), and those of
    // messages no longer starred.
    void DropStarredRecords(const std::function<bool(const ChatMessageItem&)>& drop = nullptr);
    void DropUnstarredRecords();

    void SetShareTimeLookup(ShareTimeLookup lookup) { shareTime = std::move(lookup); }

    bool filesEmpty = false;
    bool filesPending = false;
    bool imagesEmpty = false;
    bool imagesPending = false;
    bool starredEmpty = false;

private:
    std::vector<Text> memberIds;
    InfoMemberOrder memberOrder;
    SharedFileKeySet sharedFiles;
    SharedFileKeySet sharedImages;
    std::set<int64_t, std::greater<int64_t>> starred;
    std::map<int64_t, StarredRecord> starredRecords;
    ShareTimeLookup shareTime;
};

// The share time of a file in a conversation from the host's file object,
// or SharedFileKey::kUnknownTime without one.
int64_t LookupFileShareTime(const Cmm::CStringT<wchar_t>& fileId, const Cmm::CStringT<wchar_t>& sessionId);
