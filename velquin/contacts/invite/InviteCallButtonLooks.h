#pragma once

// The two looks of the invite dialog's call buttons (phone and room
// call-out), applied as attribute lists: normal, and danger while a call runs.
inline constexpr wchar_t kInviteCallNormalLook[] =
    L"bkcolor=\"#FF0E71EB\" hotbkcolor=\"#FF2681F2\" pushedbkcolor=\"#FF0C63CE\" disabledbkcolor=\"#FFF2F2F7\"";
inline constexpr wchar_t kInviteCallDangerLook[] =
    L"bkcolor=\"#FFE02828\" hotbkcolor=\"#FFE44343\" pushedbkcolor=\"#FFCC1D1D\" disabledbkcolor=\"#FFF2F2F7\"";
