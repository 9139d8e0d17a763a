// The user's own contact groups in the directory: their options-menu
// commands, the name check of the create and rename dialogs, their events
// and the removal of former contacts from them. Until these land the
// directory lists the groups and leaves them as they are.
#include "contacts/CContactsDirectoryController.h"

void CContactsDirectoryController::OnCustomGroupCommand(int, const Text&) {}

bool CContactsDirectoryController::IsNameTaken(const Text& name) { return name.IsEmpty(); }

void CContactsDirectoryController::OnCustomGroupEvent(const SessionMembersRecord&) {}

void CContactsDirectoryController::ShowCustomGroupResultTip(const SessionMembersRecord&) {}

void CContactsDirectoryController::RemoveFromCustomGroups(TextList) {}
