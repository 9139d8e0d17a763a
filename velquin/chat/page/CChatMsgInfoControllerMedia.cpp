// The shared images, shared files and starred messages of the info panel:
// fetching them page by page, their rows, and the events that keep them
// current.
#include <map>
#include <memory>
#include <new>
#include <utility>

#include "Cmm/CmmTime.h"
#include "chat/conversation/info/CChatMsgInfoMediaRows.h"
#include "chat/conversation/info/CChatMsgInfoPanel.h"
#include "chat/conversation/info/CChatMsgInfoRows.h"
#include "chat/page/CChatMsgInfoController.h"
#include "chat/page/CChatMsgInfoModel.h"
#include "chat/page/SharedFileEvent.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatFileHelpers.h"
#include "chat/services/ChatPayloads.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/services/ChatSessionRecords.h"
#include "chat/services/SharedFileAnswerNotice.h"
#include "chat/services/IPTUIChatManager.h"
#include "host/HostServices.h"
#include "host/IHVPTAppAPI.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "sinks/MessengerRecords.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

// Host file kinds the panel never lists.
const int kHiddenFileKind = 6;
// Thumbnails of the image wall, in pixels.
const int kThumbWidth = 120;
const int kThumbHeight = 80;

// The now of the file queries: whole seconds, in milliseconds.
int64_t QueryNowMs() { return Cmm::Time::Now().ToTimeT() * 1000; }

}  // namespace

// File tests.

bool CChatMsgInfoController::IsFileListed(const Text& fileId) {
    void* file = GetHostFileObjectById(fileId);
    FileShareTimes times(GetSessionId());
    int64_t shareTime = 0;
    const bool listed = IsFileObjectListed(file, times, shareTime);
    ReleaseHostFileObject(file);
    return listed;
}

bool CChatMsgInfoController::IsFileObjectListed(void* file, FileShareTimes& times, int64_t& shareTime) {
    IHVFileObjectProvider* files = GetHostAppAPISlot22();
    if (!file || !files) return false;
    Text name;
    if (files->GetFileObjectKind(file) == kHiddenFileKind || files->IsFileObjectWithdrawn(file) ||
        !files->GetFileObjectName(file, name) || name.IsEmpty() || GetFileOwnerName(file).IsEmpty())
        return false;
    shareTime = times.Of(file);
    return shareTime / 1000 != 0;
}

void CChatMsgInfoController::AddListedFile(const Text& fileId, const Text& sessionId, FileShareTimes& times) {
    // One look-up of the file serves the test and the key's time.
    void* file = GetHostFileObjectById(fileId);
    int64_t shareTime = 0;
    if (IsFileObjectListed(file, times, shareTime)) model->AddSharedFileAt(fileId, sessionId, shareTime);
    ReleaseHostFileObject(file);
}

bool CChatMsgInfoController::IsFileSharedInSession(const Text& fileId) {
    IHVFileObjectProvider* files = GetHostAppAPISlot22();
    CChatSessionService* service = GetChatSessionService();
    void* file = files && service ? GetHostFileObjectById(fileId) : nullptr;
    if (!file) return false;
    Text me;
    service->GetMyJid(me);
    const Text owner = files->GetFileObjectOwner(file);
    int64_t ownTime = 0;
    std::vector<std::pair<Text, int64_t>> shares;
    files->GetFileObjectTimes(file, ownTime, shares);
    ReleaseHostFileObject(file);
    for (const auto& share : shares) {
        // A share to the user's own id is the one-to-one chat with the owner.
        const Text id = share.first.CompareNoCase(me) == 0 ? owner : share.first;
        if (IsSession(id)) return true;
    }
    return false;
}

// Fetching.

INT_PTR CChatMsgInfoController::FetchSharedFiles(const Text& sessionId) {
    return FetchMediaPage(sessionId, false);
}

INT_PTR CChatMsgInfoController::FetchSharedImages(const Text& sessionId) { return FetchMediaPage(sessionId, true); }

INT_PTR CChatMsgInfoController::FetchMediaPage(const Text& sessionId, bool images) {
    IHVFileObjectProvider* files = GetHostAppAPISlot22();
    if (!files || !model || sessionId.IsEmpty()) return 0;
    std::vector<HostSharedFileRecord> records;
    records.reserve(kMediaPageSize);
    int32_t more = 0;
    Text& requestId = images ? imagesRequestId : filesRequestId;
    const int answer = images ? files->QuerySessionImages(records, more, requestId, sessionId, QueryNowMs(), kMediaPageSize)
                              : files->QuerySessionFiles(records, more, requestId, sessionId, QueryNowMs(), kMediaPageSize);
    // Both flags say what this answer found, not what an earlier one did.
    (images ? model->imagesEmpty : model->filesEmpty) = records.empty() && !more;
    (images ? model->imagesPending : model->filesPending) = more != 0;
    // The section's keys become this page's: one look-up of each file
    // serves its test and its key's time.
    std::vector<SharedFileKey> page;
    page.reserve(records.size());
    FileShareTimes times(sessionId);
    for (const HostSharedFileRecord& record : records) {
        void* file = GetHostFileObjectById(record.fileId);
        int64_t shareTime = 0;
        if (images ? CChatMsgInfoModel::IsKeptAsImage(file) : IsFileObjectListed(file, times, shareTime))
            page.push_back(SharedFileKey{record.fileId, sessionId, images ? FileObjectShareTime(file, times) : shareTime});
        ReleaseHostFileObject(file);
    }
    if (images)
        model->ReplaceSharedImages(std::move(page));
    else
        model->ReplaceSharedFiles(std::move(page));
    if (!more) requestId = Text();
    return answer;
}

bool CChatMsgInfoController::FetchStarredMessages(const Text& sessionId) {
    if (sessionId.IsEmpty() || !model) return false;
    IHostMessenger* messenger = GetHostMessengerFromUI();
    IHostChatSession* session = messenger ? messenger->FindSession(sessionId) : nullptr;
    if (!session) return false;
    std::map<Text, std::vector<int64_t>> starred;
    // A list the messenger cannot read is no empty list: the section shows
    // nothing rather than "no starred messages".
    if (!messenger->GetStarredMessages(starred)) return false;
    model->starredEmpty = false;
    auto entry = starred.end();
    for (auto it = starred.begin(); it != starred.end(); ++it)
        if (it->first.CompareNoCase(sessionId) == 0) entry = it;
    if (entry == starred.end() || entry->second.empty()) {
        model->ClearStarred();
        model->starredEmpty = true;
        return true;
    }
    // The same list as the set was filled from, every message of it shown
    // from a kept record since: the set stays as it is.
    if (model->IsStarredListing(entry->second) && model->GetStarredShown()) return true;
    model->ClearStarred();
    std::vector<int64_t> missing;
    for (int64_t time : entry->second) {
        // A message filled before was held then: its kept record shows it.
        if (model->GetStarredRecord(time) || session->GetMessageByServerTime(time, 1))
            model->AddStarred(time);
        else
            missing.push_back(time);
    }
    model->DropUnstarredRecords();
    if (missing.empty()) model->SetStarredListing(entry->second);
    if (!missing.empty()) {
        std::map<Text, std::vector<int64_t>> request{{sessionId, missing}};
        messenger->FetchStarredMessages(request, starredRequestId);
    }
    return true;
}

// Rows.

int CChatMsgInfoController::BuildImageRows(int index) {
    if (!view || !model || !paintManager) return index;
    const SharedFileKeySet& images = model->GetSharedImages();
    if (!images.empty()) {
        // The wall set aside by the rebuild shows again when it holds the
        // images that would be shown, in their order.
        CChatMsgInfoSharedImageWall* kept = nullptr;
        std::swap(kept, setAsideWall);
        if (kept && kept->GetManager() == paintManager) {
            const int count = kept->GetImageCount();
            int shown = 0;
            bool same = true;
            for (const SharedFileKey& key : images) {
                if (shown >= kMediaRowLimit) break;
                // The key the wall shows next needs no look-up; another is
                // left out only when its file is no image.
                CChatMsgInfoSharedImageItem* item = shown < count ? kept->GetImageAt(shown) : nullptr;
                if (item && item->GetFileId().CompareNoCase(key.fileId) == 0 &&
                    item->sessionId.CompareNoCase(key.sessionId) == 0) {
                    ++shown;
                    continue;
                }
                void* file = GetHostFileObjectById(key.fileId);
                same = !IsImageFileObject(file);
                ReleaseHostFileObject(file);
                if (!same) break;
            }
            if (!same || shown != count) {
                kept->GetManager()->AddDelayedCleanup(kept);
                kept = nullptr;
            }
        } else if (kept) {
            kept->GetManager()->AddDelayedCleanup(kept);
            kept = nullptr;
        }
        CChatMsgInfoSharedImageWall* wall = kept ? kept : new (std::nothrow) CChatMsgInfoSharedImageWall(this, paintManager);
        if (InsertRow(wall, kInfoImages, kInfoRowImageWall, index)) {
            ++index;
            for (const SharedFileKey& key : images) {
                if (kept) break;
                if (wall->GetImageCount() >= kMediaRowLimit) break;
                void* file = GetHostFileObjectById(key.fileId);
                if (!IsImageFileObject(file)) {
                    ReleaseHostFileObject(file);
                    continue;
                }
                auto* image = new (std::nothrow) CChatMsgInfoSharedImageItem(paintManager, this, this);
                if (image) {
                    image->SetSharePanel(this);
                    image->SetSection(kInfoImages);
                    image->SetSessionId(key.sessionId);
                    image->SetFileId(key.fileId);
                    image->shareTime = key.shareTime;
                    image->SetThumbnailSize(kThumbWidth, kThumbHeight);
                    image->SetScrollParent(view->GetList());
                    image->SetFileMessage(file);
                    if (!wall->AddImageAt(image, wall->GetImageCount())) delete image;
                }
                ReleaseHostFileObject(file);
            }
        }
        if (images.size() <= static_cast<size_t>(kMediaRowLimit))
            index = AddOlderItemsTip(kInfoImages, index);
        else
            index = AddViewAllRow(kInfoImages, index);
    } else if (model->imagesEmpty) {
        index = AddEmptyRow(kInfoImages, 20322, index);
    } else if (model->imagesPending) {
        index = AddLoadingRow(kInfoImages, index);
    }
    return AddBottomLine(kInfoImages, index);
}

int CChatMsgInfoController::BuildFileRows(int index) {
    if (!view || !model || !paintManager) return index;
    const SharedFileKeySet& files = model->GetSharedFiles();
    if (!files.empty()) {
        int added = 0;
        for (const SharedFileKey& key : files) {
            if (added >= kMediaRowLimit) break;
            void* file = GetHostFileObjectById(key.fileId);
            if (!file) continue;
            CChatMsgInfoSharedFileItem* row = TakeSetAsideFileRow(key.fileId, key.sessionId);
            if (!row && (row = new (std::nothrow) CChatMsgInfoSharedFileItem(paintManager, this, this))) {
                row->SetSharePanel(this);
                row->SetSessionId(key.sessionId);
                row->SetFileId(key.fileId);
            }
            if (row) {
                row->shareTime = key.shareTime;
                if (InsertRow(row, kInfoFiles, kInfoRowFile, index)) {
                    row->SetFileMessage(file);
                    ++index;
                    ++added;
                }
            }
            ReleaseHostFileObject(file);
        }
        if (added > 0) {
            if (files.size() <= static_cast<size_t>(kMediaRowLimit))
                index = AddOlderItemsTip(kInfoFiles, index);
            else
                index = AddViewAllRow(kInfoFiles, index);
        } else {
            index = model->filesPending ? AddLoadingRow(kInfoFiles, index) : AddEmptyRow(kInfoFiles, 20323, index);
        }
    } else if (model->filesEmpty) {
        index = AddEmptyRow(kInfoFiles, 20323, index);
    } else if (model->filesPending) {
        index = AddLoadingRow(kInfoFiles, index);
    }
    return AddBottomLine(kInfoFiles, index);
}

int CChatMsgInfoController::AddOlderItemsTip(int kind, int index) {
    CChatDataManager* data = nullptr;
    if (IPTUIChatManager* chat = GetChatUIManager()) data = dynamic_cast<CChatDataManager*>(chat->GetDataManager());
    const SharedFileKeySet* keys = !model ? nullptr : kind == kInfoImages ? &model->GetSharedImages()
                                                                          : &model->GetSharedFiles();
    int64_t boundary = 0;
    if (!data || !keys || keys->empty() || !paintManager || !data->GetMessengerSlot215Value(boundary)) return index;
    // A boundary of 0 or less is none: nothing older is held back.
    if (boundary <= 0 || keys->Oldest()->shareTime <= boundary) return index;
    auto* tip = new (std::nothrow) CChatMsgInfoOutdatedTipsItem(paintManager, this);
    if (!InsertRow(tip, kind, kind == kInfoImages ? kInfoRowOlderImages : kInfoRowOlderFiles, index)) return index;
    tip->UpdateText();
    return index + 1;
}

int CChatMsgInfoController::BuildStarredRows(int index) {
    CChatSessionService* service = GetChatSessionService();
    IHostMessenger* messenger = GetHostMessengerFromUI();
    IHostChatSession* session = messenger ? messenger->FindSession(GetSessionId()) : nullptr;
    if (!view || !model || !service || !session) return index;
    const auto& starred = model->GetStarred();
    if (!starred.empty() || !model->starredEmpty) {
        // The rows set aside by the rebuild show again (same manager only).
        CChatMsgInfoStarredMessagesList* list = nullptr;
        if (setAsideStarred && setAsideStarred->GetManager() == paintManager) std::swap(list, setAsideStarred);
        if (!list) list = new (std::nothrow) CChatMsgInfoStarredMessagesList(paintManager, this);
        if (InsertRow(list, kInfoStarred, kInfoRowStarred, index)) {
            ++index;
            list->Reserve(starred.size());
            if (const std::vector<CChatMsgInfoModel::StarredRecord>* shown = model->GetStarredShown()) {
                list->ShowRecords(*shown);
            } else {
                // Every message asks for the user's id and its session: asked once.
                CChatSessionService::EventAnswers answers(*service);
                std::vector<CChatMsgInfoModel::StarredRecord> records;
                records.reserve(starred.size());
                for (int64_t time : starred) {
                    CChatMsgInfoModel::StarredRecord record = StarredRecordOf(*service, *session, time);
                    if (record) records.push_back(std::move(record));
                }
                list->ShowRecords(records);
                if (records.size() == starred.size()) model->KeepStarredShown(std::move(records));
            }
        }
        if (!starredRequestId.IsEmpty())
            index = AddLoadingRow(kInfoStarred, index);
        else if (starred.empty())
            index = AddEmptyRow(kInfoStarred, 20324, index);
    } else {
        index = AddEmptyRow(kInfoStarred, 20324, index);
    }
    return AddBottomLine(kInfoStarred, index);
}

CChatMsgInfoModel::StarredRecord CChatMsgInfoController::StarredRecordOf(CChatSessionService& service,
                                                                          IHostChatSession& session, int64_t time) {
    if (CChatMsgInfoModel::StarredRecord kept = model->GetStarredRecord(time)) return kept;
    IHostMessage* message = session.GetMessageByServerTime(time, 0);
    if (!message) return nullptr;
    auto filled = std::make_shared<ChatMessageItem>();
    FillChatMessageItem(&service, *filled, message);
    model->KeepStarredRecord(time, filled);
    return filled;
}

namespace {

// The message record of a starred-list event that carries one.
const ChatMessageItem* MessageItemOf(NotifyCode code, UINT_PTR data, INT_PTR value) {
    switch (code) {
    case NotifyCode::ThreadCommentChanged: return ReadRecord<NotifyCode::ThreadCommentChanged>(data, value);
    case NotifyCode::MessageUpdated: return ReadRecord<NotifyCode::MessageUpdated>(data, value);
    case NotifyCode::MessageEditedItem: return ReadRecord<NotifyCode::MessageEditedItem>(data, value);
    case NotifyCode::TransferRecord: return ReadRecord<NotifyCode::TransferRecord>(data, value);
    case NotifyCode::TransferProgress: return ReadData<NotifyCode::TransferProgress>(data);
    case NotifyCode::TransferResult: return ReadRecord<NotifyCode::TransferResult>(data, value);
    case NotifyCode::MessageContentRefreshed: return ReadRecord<NotifyCode::MessageContentRefreshed>(data, value);
    case NotifyCode::MessageContentAvailable: return ReadRecord<NotifyCode::MessageContentAvailable>(data, value);
    default: return nullptr;
    }
}

}  // namespace

void CChatMsgInfoController::OnStarredMessageChanged(NotifyCode code, UINT_PTR data, INT_PTR value) {
    if (!model) return;
    if (code == NotifyCode::MessageRemoved) {
        // Removed: the session's and the message's ids.
        const Text* sessionId = ReadData<NotifyCode::MessageRemoved>(data);
        const Text* messageId = ReadValue<NotifyCode::MessageRemoved>(value);
        if (sessionId && messageId && IsSession(*sessionId))
            model->DropStarredRecords([&](const ChatMessageItem& kept) { return kept.messageId.CompareNoCase(*messageId) == 0; });
        return;
    }
    if (code == NotifyCode::SenderChanged) {
        // A person changed: the messages they sent show their new name.
        if (const Text* senderId = ReadRecord<NotifyCode::SenderChanged>(data, value)) model->DropStarredRecordsOf(*senderId);
        return;
    }
    // Updated, edited, refilled or readable again, or a reply that changes
    // its thread's first message: the record it carries names them.
    const ChatMessageItem* item = MessageItemOf(code, data, value);
    if (!item || !IsSession(item->sessionId)) return;
    model->DropStarredRecords([&](const ChatMessageItem& kept) {
        return kept.messageId.CompareNoCase(item->messageId) == 0 ||
               (!item->threadId.IsEmpty() && kept.messageId.CompareNoCase(item->threadId) == 0);
    });
}

CChatMsgInfoStarredMessagesList* CChatMsgInfoController::FindStarredList() {
    int index = -1;
    if (!view || !view->FindClassifiedTagItem(kInfoStarred, index)) return nullptr;
    return dynamic_cast<CChatMsgInfoStarredMessagesList*>(view->GetItemAt(index + 1));
}

void CChatMsgInfoController::SetStarredListAside() {
    int index = -1;
    if (setAsideStarred || !view || !view->FindClassifiedTagItem(kInfoStarred, index)) return;
    auto* list = dynamic_cast<CChatMsgInfoStarredMessagesList*>(view->GetItemAt(index + 1));
    if (!list || !list->GetManager() || view->TakeItemAt(index + 1) != list) return;
    list->KeepRowsForRejoin();
    setAsideStarred = list;
}

void CChatMsgInfoController::SetMediaRowsAside() {
    if (!view || setAsideWall || !setAsideFiles.empty()) return;
    for (int i = view->GetItemCount() - 1; i >= 0; --i) {
        CChatMsgInfoItemBase* row = view->GetItemAt(i);
        if (!row || !row->GetManager()) continue;
        if (row->GetSection() == kInfoFiles && row->GetItemKind() == kInfoRowFile) {
            auto* file = dynamic_cast<CChatMsgInfoSharedFileItem*>(row);
            if (!file) continue;
            const Text key = SharedFileKeySet::IndexKey(file->GetFileId(), file->sessionId);
            if (setAsideFiles.count(key) || view->TakeItemAt(i) != row) continue;
            setAsideFiles[key] = file;
        } else if (row->GetSection() == kInfoImages && row->GetItemKind() == kInfoRowImageWall && !setAsideWall) {
            auto* wall = dynamic_cast<CChatMsgInfoSharedImageWall*>(row);
            if (wall && view->TakeItemAt(i) == row) setAsideWall = wall;
        }
    }
}

CChatMsgInfoSharedFileItem* CChatMsgInfoController::TakeSetAsideFileRow(const Text& fileId, const Text& sessionId) {
    auto kept = setAsideFiles.find(SharedFileKeySet::IndexKey(fileId, sessionId));
    if (kept == setAsideFiles.end()) return nullptr;
    CChatMsgInfoSharedFileItem* row = kept->second;
    setAsideFiles.erase(kept);
    if (row->GetManager() == paintManager) return row;
    row->GetManager()->AddDelayedCleanup(row);
    return nullptr;
}

void CChatMsgInfoController::DropSetAsideMediaRows() {
    // Deleted as removed rows are, on the window's next message turn.
    for (auto& kept : setAsideFiles) kept.second->GetManager()->AddDelayedCleanup(kept.second);
    setAsideFiles.clear();
    CChatMsgInfoSharedImageWall* wall = nullptr;
    std::swap(wall, setAsideWall);
    if (wall) wall->GetManager()->AddDelayedCleanup(wall);
}

void CChatMsgInfoController::DropSetAsideStarredList() {
    CChatMsgInfoStarredMessagesList* list = nullptr;
    std::swap(list, setAsideStarred);
    // Deleted as a removed row is, on the window's next message turn.
    if (list) list->GetManager()->AddDelayedCleanup(list);
}

// Events.

void CChatMsgInfoController::OnFileQueryAnswer(UINT_PTR data, INT_PTR value) {
    const HostSharedFileAnswer* answer = SharedFileAnswerOf(data, value);
    if (!answer || !model || !IsSession(answer->sessionId) || answer->requestId.IsEmpty()) return;
    const int status = static_cast<int>(data);
    if (answer->requestId == filesRequestId) {
        filesRequestId = Text();
        if (status != 0) return;
        model->filesPending = false;
        if (answer->count <= 0) model->filesEmpty = true;
        FileShareTimes times(answer->sessionId);
        for (const Text& id : answer->fileIds) AddListedFile(id, answer->sessionId, times);
        RefreshSection(kInfoFiles);
    } else if (answer->requestId == imagesRequestId) {
        imagesRequestId = Text();
        if (status != 0) return;
        model->imagesPending = false;
        if (answer->count <= 0) model->imagesEmpty = true;
        for (const Text& id : answer->fileIds) model->AddSharedImage(id, answer->sessionId);
        RefreshSection(kInfoImages);
    }
}

void CChatMsgInfoController::AddFileToSections(const Text& fileId, bool refill) {
    if (!view || !model) return;
    void* file = GetHostFileObjectById(fileId);
    if (CChatMsgInfoSharedFileItem* row = view->FindSharedFileItem(fileId, Text())) {
        if (refill && file) row->SetFileMessage(file);
    } else if (IsFileListed(fileId)) {
        if (IsSectionExpanded(kInfoFiles)) model->AddSharedFile(fileId, GetSessionId());
        RefreshSection(kInfoFiles);
    }
    if (IsImageFileById(fileId)) {
        if (CChatMsgInfoSharedImageItem* image = view->FindSharedImageItem(fileId, Text())) {
            if (refill && file) image->SetFileMessage(file);
        } else {
            if (IsSectionExpanded(kInfoImages)) model->AddSharedImage(fileId, GetSessionId());
            RefreshSection(kInfoImages);
        }
    }
    ReleaseHostFileObject(file);
}

void CChatMsgInfoController::RemoveFileFromSections(const Text& fileId) {
    if (!model) return;
    if (IsSectionExpanded(kInfoFiles)) model->RemoveSharedFile(fileId);
    RefreshSection(kInfoFiles);
    if (IsSectionExpanded(kInfoImages)) model->RemoveSharedImage(fileId);
    RefreshSection(kInfoImages);
}

void CChatMsgInfoController::OnFileEvent(UINT_PTR data, INT_PTR value) {
    const auto* record = ReadRecord<NotifyCode::FileShared>(data, value);
    if (!record || !view) return;
    const SharedFileEvent event = SharedFileEventOf(*record);
    auto refill = [&](const Text& secondId) {
        void* file = GetHostFileObjectById(event.fileId);
        if (CChatMsgInfoSharedFileItem* row = view->FindSharedFileItem(event.fileId, secondId))
            if (file) row->SetFileMessage(file);
        if (CChatMsgInfoSharedImageItem* image = view->FindSharedImageItem(event.fileId, secondId))
            if (file) image->SetFileMessage(file);
        ReleaseHostFileObject(file);
    };
    switch (event.kind) {
    case FileEventKind::TransferProgress:
    case FileEventKind::TransferDone:
        if (CChatMsgInfoSharedFileItem* row = view->FindSharedFileItem(event.fileId, event.secondId))
            row->UpdateTransferProgress(record, static_cast<int>(data));
        if (CChatMsgInfoSharedImageItem* image = view->FindSharedImageItem(event.fileId, event.secondId))
            image->UpdateTransferProgress(static_cast<int>(data), record);
        break;
    case FileEventKind::FileAdded:
    case FileEventKind::FileRestored:
        if (IsFileSharedInSession(event.fileId)) AddFileToSections(event.fileId, false);
        break;
    case FileEventKind::FileDeleted:
    case FileEventKind::RemovedByUser: RemoveFileFromSections(event.fileId); break;
    case FileEventKind::SharedToSession:
        if (IsSession(event.sessionId)) AddFileToSections(event.fileId, true);
        break;
    case FileEventKind::RemovedFromSessions:
        for (const Text& id : *event.sessions)
            if (IsSession(id)) return RemoveFileFromSections(event.fileId);
        break;
    case FileEventKind::FileReplaced: refill(event.secondId); break;
    case FileEventKind::FilesRelisted: refill(Text()); break;
    default: break;
    }
}

void CChatMsgInfoController::OnShareItemState(NotifyCode code, UINT_PTR data, INT_PTR value) {
    static_assert(std::is_same<notifypayload::DataOf<NotifyCode::ShareItemLookup>,
                               notifypayload::DataOf<NotifyCode::ShareItemShared>>::value &&
                      std::is_same<notifypayload::ValueOf<NotifyCode::ShareItemLookup>,
                                   notifypayload::ValueOf<NotifyCode::ShareItemShared>>::value,
                  "both share states carry one pair of texts");
    const Text* fileId = ReadData<NotifyCode::ShareItemShared>(data);
    const Text* text = ReadValue<NotifyCode::ShareItemShared>(value);
    if (!view || !fileId || !text) return;
    const int state = code == NotifyCode::ShareItemLookup ? 2 : 3;
    if (CChatMsgInfoSharedFileItem* row = view->FindSharedFileItem(*fileId, Text())) row->SetShareItemState(*text, state);
    if (CChatMsgInfoSharedImageItem* image = view->FindSharedImageItem(*fileId, Text()))
        image->SetShareItemState(*text, state);
}

void CChatMsgInfoController::OnStarredChanged(const SessionTimeMarkRecord* change) {
    // A message's star changed: the record says which (none: many changed).
    if (!change) {
        ReopenSection(kInfoStarred, true);
        UpdateSectionAccName(kInfoStarred);
        return;
    }
    if (!model || !IsSession(change->sessionId) || !IsSectionExpanded(kInfoStarred)) return;
    CChatMsgInfoStarredMessagesList* list = FindStarredList();
    if (change->marked) {
        if (!list && model->GetStarred().empty()) {
            model->AddStarred(change->timeMs);
            model->starredEmpty = false;
            return RefreshSection(kInfoStarred);
        }
        CChatSessionService* service = GetChatSessionService();
        IHostMessenger* messenger = GetHostMessengerFromUI();
        IHostChatSession* session = messenger ? messenger->FindSession(GetSessionId()) : nullptr;
        if (!service || !session) return;
        CChatMsgInfoModel::StarredRecord record = StarredRecordOf(*service, *session, change->timeMs);
        if (!record) return;
        model->AddStarred(change->timeMs);
        if (!list) return;
        list->AddMessage(record);
        list->Relayout();
        return;
    }
    if (!list) return;
    model->RemoveStarred(change->timeMs);
    if (!model->GetStarred().empty()) {
        list->RemoveMessageOfTime(change->timeMs);
        list->Relayout();
        return;
    }
    model->starredEmpty = true;
    RefreshSection(kInfoStarred);
}

void CChatMsgInfoController::OnStarredFetched(UINT_PTR data, INT_PTR value) {
    const Text* requestId = ReadData<NotifyCode::StarredMessagesFetched>(data);
    if (!requestId || starredRequestId.IsEmpty() || *requestId != starredRequestId) return;
    starredRequestId = Text();
    const auto* result = ReadValue<NotifyCode::StarredMessagesFetched>(value);
    const std::vector<Text>* ids = nullptr;
    if (result)
        for (const auto& entry : *result)
            if (IsSession(entry.first)) ids = &entry.second;
    if (!ids || ids->empty()) return RefreshSection(kInfoStarred);
    IHostMessenger* messenger = GetHostMessengerFromUI();
    IHostChatSession* session = messenger ? messenger->FindSession(GetSessionId()) : nullptr;
    if (!session || !model) return;
    for (const Text& id : *ids)
        if (IHostMessage* message = session->GetMessageById(id)) model->AddStarred(message->GetServerTimeMs());
    RefreshSection(kInfoStarred);
}

void CChatMsgInfoController::OnMediaExpired(UINT_PTR data, INT_PTR value) {
    const Text* sessionId = ReadData<NotifyCode::HistoryTrimmed>(data);
    const auto* time = ReadValue<NotifyCode::HistoryTrimmed>(value);
    if (!sessionId || !time || !model || !view || !IsSession(*sessionId)) return;
    // From the first shown key at or before the time, that key and every
    // older one go.
    auto expire = [&](SharedFileKeySet& keys, bool images, int kind) {
        for (auto it = keys.begin(); it != keys.end(); ++it) {
            CChatMsgInfoSharedMediaItem* shown = nullptr;
            if (images)
                shown = view->FindSharedImageItem(it->fileId, Text());
            else
                shown = view->FindSharedFileItem(it->fileId, Text());
            if (!shown || shown->GetShareTime() > *time) continue;
            keys.RemoveFrom(it);
            break;
        }
        RefreshSection(kind);
    };
    expire(model->SharedImages(), true, kInfoImages);
    expire(model->SharedFiles(), false, kInfoFiles);
}
