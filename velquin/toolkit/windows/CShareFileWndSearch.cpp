// The share window's search: candidates for the typed text, the exclusion
// rules, the result rows, choosing a target and the presence of the rows.
#include <algorithm>

#include "chat/page/CBuddySelectBoxSingleElementUI.h"
#include "chat/services/ChatPayloads.h"
#include "chat/popups/CBuddySelectBoxSearchWndItem.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ISessionService.h"
#include "controls/CBuddyOrGroupSelectHandler.h"
#include "controls/CBuddySelectBoxElementUI.h"
#include "controls/DirectoryAnswer.h"
#include "controls/CBuddySelectBoxUI.h"
#include "host/IHostChat.h"
#include "host/IQumoMessenger.h"
#include "managers/CContactsUIManager.h"
#include "managers/IPTUISearchManager.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "windows/CShareFileWnd.h"

using WideText = Cmm::CStringT<wchar_t>;
using SingleElement = CBuddySelectBoxSingleElementUI<CBuddySelectBoxSearchWndItem>;

namespace {

constexpr wchar_t kCloseIcon[] =
    L"res='g_btn_close.svg' restype='QPIMGRES' halign='center' valign='center' highcontrast_coloradaptive='true'";
constexpr int kDirectorySearchMinLength = 3;

}  // namespace

WideText CShareFileWnd::TypedText() const {
    if (!box_) return WideText();
    WideText text = box_->GetInputText();
    text.Trim();
    return text;
}

bool CShareFileWnd::IsExcluded(const WideText& id) {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    ISessionService* service = GetChatSubManager2();
    if (!messenger || !service) return false;
    // Each object is looked up once; the tests on it are those of the session
    // service (a group is special by its own mark; a buddy the messenger does
    // not know is taken as restricted and of no account type).
    if (IHostGroup* group = messenger->GetGroup(id)) {
        if (group->IsSpecial()) return !service->CanManageGroup(id) && !service->AmIGroupOwner(id);
        return IsFileMode() && group->IsPending();
    }
    IHostBuddy* known = messenger->FindBuddy(id, 0, 0);
    IHostBuddy* buddy = known;
    if (!buddy)
        if (IHostBuddyDirectory* directory = messenger->GetBuddyDirectory()) buddy = directory->FindBuddy(id);
    if (!buddy) return true;
    const bool typeOne = known && known->GetAccountType() == 1;
    const bool restricted = !known || known->IsRestricted();
    if (messenger->IsChatBlocked(id) || buddy->IsRobot() || buddy->IsBlockExempt() || messenger->HideDetailFor(id) ||
        typeOne || !restricted || CContactsUIManager::IsRoomLikeBuddy(known))
        return true;
    if (!IsFileMode()) return false;
    const int policy = buddy->GetPolicyState(messenger->GetPolicyMode());
    return policy == 1 || policy == 2;
}

void CShareFileWnd::SearchTypedText() {
    BuildCandidates();
    ListResults(true);
}

void CShareFileWnd::BuildCandidates() {
    candidates_.clear();
    candidateSet_.clear();
    const WideText text = TypedText();
    IHostMessenger* messenger = GetHostMessengerFromUI();
    if (messenger && text.GetLength() >= kDirectorySearchMinLength) messenger->SearchDirectory(text);
    IPTUISearchManager* search = GetSearchUIManager();
    if (!search) return;
    std::vector<WideText> found;
    if (text.IsEmpty()) search->GetAllContacts(0, found);
    else search->SearchContacts(text, found, 0, 0);
    for (WideText& id : found) {
        if (IsExcluded(id) || !candidateSet_.insert(id).second) continue;
        candidates_.push_back(std::move(id));
    }
}

CBuddySelectBoxSearchWndItem* CShareFileWnd::NextRow() {
    CBuddySelectBoxSearchWndItem* row = ResultRow(rowsUsed_);
    if (!row) {
        row = new CBuddySelectBoxSearchWndItem(GetPaintManager(), this, this);
        if (!results_->Add(row)) {
            delete row;
            return nullptr;
        }
    }
    ++rowsUsed_;
    return row;
}

void CShareFileWnd::ListResults(bool clearHighlight) {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    if (!messenger || !box_ || !results_ || !someRestrictedLabel_ || !someRestrictedLine_ || !ibRestrictedLabel_)
        return;
    const int previous = results_->GetCurSel();
    // Rows are reused in order; what is left over is hidden at the end.
    const int before = rowsUsed_;
    rowsUsed_ = 0;
    struct HideRest {
        CShareFileWnd* self;
        int before;
        ~HideRest() {
            for (int i = self->rowsUsed_; i < before; ++i)
                if (CBuddySelectBoxSearchWndItem* row = self->ResultRow(i)) row->SetVisible(false);
        }
    } hideRest{this, std::max(before, results_->GetCount())};
    if (candidates_.empty()) {
        someRestrictedLabel_->SetVisible(false);
        someRestrictedLine_->SetVisible(false);
        ibRestrictedLabel_->SetVisible(false);
        return;
    }
    std::set<WideText> chosen;
    box_->GetSelectedIds(chosen);
    if (chosen.empty()) results_->SetScrollPos(SIZE{0, 0});
    chosen.insert(extraSelected_.begin(), extraSelected_.end());
    const WideText text = TypedText();
    std::vector<WideText> ordered;
    messenger->AddLocalMatches(text, candidateSet_, ordered);
    bool restricted = false;
    int groupRows = 0, buddyRows = 0;
    for (const WideText& id : ordered) {
        if (chosen.count(id)) continue;
        CBuddySelectBoxSearchWndItem* row = NextRow();
        if (!row) break;
        row->SetKey(id);
        row->SetMode(kBuddySearchBuddyOrGroup);
        row->SetMarked(true);
        row->UpdateContent();
        row->SetVisible(true);
        if (messenger->GetGroup(id)) {
            ++groupRows;
        } else if (IHostBuddy* buddy = messenger->FindBuddy(id, 0, 0); buddy && buddy->GetMarkC()) {
            row->SetVisible(false);
            restricted = true;
        } else {
            ++buddyRows;
        }
        if (rowsUsed_ > kMaxRows) break;
    }
    const bool noteRestricted = restricted && !text.IsEmpty() && buddyRows == 0;
    someRestrictedLabel_->SetVisible(noteRestricted && groupRows > 0);
    someRestrictedLine_->SetVisible(noteRestricted && groupRows > 0);
    ibRestrictedLabel_->SetVisible(noteRestricted && groupRows == 0);
    if (clearHighlight) {
        results_->SelectItem(-1, false);
    } else {
        const int next = results_->FindSelectable(std::max(previous, 0), true);
        results_->SelectItem(next, false);
    }
}

void CShareFileWnd::AddDirectoryAnswer(const WideText& keyword) {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    if (!messenger || keyword.CompareNoCase(TypedText()) != 0) return;
    TakeDirectoryAnswer(messenger, [this](const WideText& jid) {
        if (candidateSet_.count(jid) || IsExcluded(jid)) return false;
        candidateSet_.insert(jid);
        candidates_.push_back(jid);
        return true;
    });
    if (IsEditFocused()) ListResults(false);
}

void CShareFileWnd::RequestVisiblePresence() {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    if (!messenger || !results_) return;
    // The rows whose place meets the list's inside are the visible ones.
    RECT inside = results_->GetPos();
    std::vector<WideText> visible;
    for (int i = 0; i < rowsUsed_; ++i) {
        CBuddySelectBoxSearchWndItem* row = ResultRow(i);
        RECT meet;
        if (!row || !row->IsVisible() || !::IntersectRect(&meet, &row->GetPos(), &inside)) continue;
        if (!messenger->GetGroup(row->GetKey())) visible.push_back(row->GetKey());
    }
    const bool changed = std::any_of(visible.begin(), visible.end(), [this](const WideText& id) {
        return std::find(requested_.begin(), requested_.end(), id) == requested_.end();
    });
    if (!changed) return;
    requested_ = visible;
    SendRecord<NotifyCode::SubscribePresence>(requested_, 1);
    messenger->SubscribePresence(requested_, 0);
}

// ---- choosing and removing targets -------------------------------------------------------

void CShareFileWnd::OnItemChosen(const WideText& id) {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    if (!messenger || !pm || !box_ || !box_->GetInput() || !results_) return;
    results_->SetFocus();
    bool known = true;
    const WideText name = CBuddyOrGroupSelectHandler::NameOf(id, true, known);
    if (!known) return;  // a group without a name is not offered as a target
    std::set<WideText> ids;
    box_->GetSelectedIds(ids);
    if (ids.count(id)) return;
    if (box_->IsMultiElements()) {
        if (!box_->AddLayoutElement(id, name, this, pm)) return;
    } else {
        auto* single = new SingleElement(pm, this);
        single->singleChoice = true;
        single->SetId(id);
        if (CBuddySelectBoxSearchWndItem* row = single->GetRow()) {
            row->SetKey(id);
            row->SetMode(kBuddySearchBuddyOrGroup);
            row->UpdateContent();
            row->SetIconImage(kCloseIcon);
            row->EnableExtraIcon();
            row->SetExtraIconSink(this);
        }
        if (!box_->Add(single)) {
            delete single;
            return;
        }
    }
    box_->SetText(L"");
}

void CShareFileWnd::RemoveTargetById(const WideText& id) {
    if (box_) box_->RemoveElementById(id);
}
