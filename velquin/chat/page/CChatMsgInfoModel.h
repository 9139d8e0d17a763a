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

class FileShareTimes;

// What the info side panel keeps of a conversation between refreshes: the
// member ids last shown, the shared files and images known so far and the
// starred messages (their server times), with the flags the sections show
// their empty and loading rows by. Owned by the info controller. UI thread
// only.
class CChatMsgInfoModel : public CPTUIDataModelBase {
public:
    using Text = Cmm::CStringT<wchar_t>;

    CChatMsgInfoModel() = default;
    ~CChatMsgInfoModel() override = default;

    const std::vector<Text>& GetMemberIds() const { return memberIds; }
    void SetMemberIds(const std::vector<Text>& ids) { memberIds = ids; }

    // The order of the shown group's members, kept between rebuilds (a
    // channel's thousands of names are not read and sorted at every build).
    InfoMemberOrder& MemberOrder() { return memberOrder; }

    // Adds the file under its current share time; a file already known with
    // another time is re-placed. Empty ids are not kept.
    void AddSharedFile(const Text& fileId, const Text& sessionId);
    // The same with the share time already read from the host's file object.
    void AddSharedFileAt(const Text& fileId, const Text& sessionId, int64_t shareTime);
    bool RemoveSharedFile(const Text& fileId) { return sharedFiles.Remove(fileId); }
    const SharedFileKeySet& GetSharedFiles() const { return sharedFiles; }
    SharedFileKeySet& SharedFiles() { return sharedFiles; }
    // As AddSharedFile; a file the host keeps as kind 7 is not an image.
    void AddSharedImage(const Text& fileId, const Text& sessionId);
    // Whether a file is kept as an image: not one the host keeps as kind 7
    // (the host's file object, borrowed; null for a file it does not have).
    static bool IsKeptAsImage(void* fileObject);
    // The shared files (or images) become the keys of a page the host
    // answered, as if emptied and each key added. A section mostly reads
    // the same page again: a page of just the keys kept leaves them be.
    void ReplaceSharedFiles(std::vector<SharedFileKey> page) { ReplaceKeys(sharedFiles, std::move(page)); }
    void ReplaceSharedImages(std::vector<SharedFileKey> page) { ReplaceKeys(sharedImages, std::move(page)); }
    bool RemoveSharedImage(const Text& fileId) { return sharedImages.Remove(fileId); }
    const SharedFileKeySet& GetSharedImages() const { return sharedImages; }
    SharedFileKeySet& SharedImages() { return sharedImages; }

    void AddStarred(int64_t serverTime) {
        ForgetStarredListing();
        starred.insert(serverTime);
    }
    void RemoveStarred(int64_t serverTime) {
        ForgetStarredListing();
        starred.erase(serverTime);
        starredRecords.erase(serverTime);
    }
    const std::set<int64_t, std::greater<int64_t>>& GetStarred() const { return starred; }
    void ClearStarred() {
        ForgetStarredListing();
        starred.clear();
    }

    // The starred messages as filled for the list, by server time. They are
    // kept between builds, shared with the list rows (which never change
    // them), and filled again only when their message was reported changed:
    // a conversation may hold hundreds of starred messages.
    using StarredRecord = std::shared_ptr<const ChatMessageItem>;
    StarredRecord GetStarredRecord(int64_t serverTime) const;
    void KeepStarredRecord(int64_t serverTime, StarredRecord record);
    // Drops the kept records `drop` picks (all without one), and those of
    // messages no longer starred.
    void DropStarredRecords(const std::function<bool(const ChatMessageItem&)>& drop = nullptr);
    // Drops the kept records of the messages a person sent (the sender id
    // compared without case): a person renamed shows the new name.
    void DropStarredRecordsOf(const Text& senderId);
    void DropUnstarredRecords();

    // A conversation's starred list is read at every build of its section,
    // and mostly it is what it was. The set remembers the messenger's list
    // it was filled from (in the messenger's order) until it changes in any
    // other way; once a build has shown every one of those messages from a
    // kept record, the records in the order shown are kept as well. While
    // both hold, a read that lists the same times again changes nothing: the
    // set, the records and the list rows would all come out the same.
    void SetStarredListing(const std::vector<int64_t>& listed) { starredListing = listed; }
    // The set was filled from `listed` and has not changed since.
    bool IsStarredListing(const std::vector<int64_t>& listed) const {
        return !starredListing.empty() && starredListing == listed;
    }
    // A build showed every starred message from a kept record, newest
    // first: kept while the set and the records stay as they are.
    void KeepStarredShown(std::vector<StarredRecord> shown);
    // The records last shown, while they still show the set (else null).
    const std::vector<StarredRecord>* GetStarredShown() const {
        return starredShownKept && !starredListing.empty() ? &starredShown : nullptr;
    }

    bool filesEmpty = false;
    bool filesPending = false;
    bool imagesEmpty = false;
    bool imagesPending = false;
    bool starredEmpty = false;

private:
    std::vector<Text> memberIds;
    static void ReplaceKeys(SharedFileKeySet& keys, std::vector<SharedFileKey> page);

    InfoMemberOrder memberOrder;
    SharedFileKeySet sharedFiles;
    SharedFileKeySet sharedImages;
    void ForgetStarredListing() {
        starredListing.clear();
        ForgetStarredShown();
    }
    void ForgetStarredShown() {
        starredShownKept = false;
        starredShown.clear();
    }

    std::set<int64_t, std::greater<int64_t>> starred;
    // A kept record with its sender's id in lower case, which a rename of
    // the sender is matched against.
    struct KeptStarred {
        StarredRecord record;
        Text sender;
    };
    std::map<int64_t, KeptStarred> starredRecords;
    std::vector<int64_t> starredListing;
    std::vector<StarredRecord> starredShown;
    bool starredShownKept = false;
};

// The share time of a file from the host's file object, or
// SharedFileKey::kUnknownTime without one (a null object).
int64_t FileObjectShareTime(void* fileObject, FileShareTimes& times);
