#pragma once

#include "Cmm/CmmString.h"

// The fixed session id of the contact-request list.
inline Cmm::CStringT<wchar_t> GetContactRequestSessionId() { return L"ContactRequestSessionID"; }

// The chat page's special views, named as sessions.
constexpr const wchar_t kNewChatSessionId[] = L"special_session_new_chat";
constexpr const wchar_t kStarredSessionId[] = L"special_session_starred_msgs";
constexpr const wchar_t kAllFilesSessionId[] = L"special_session_all_files";
constexpr const wchar_t kSystemNotificationSessionId[] = L"special_session_system_notification";
