#pragma once

// The signed-in user's host account type (`GetAccountType` of the user's own
// contact) and the host's account option 40, which together decide what the
// meet actions offer. Each value is 0 when its source is missing; true only
// when the host's messenger, the user's own contact and the application API
// all answered.
bool ReadMeetAccount(int& accountType, int& accountOption);

// True when the signed-in user's host account is of type 2 and the host
// reports account option 40 as 16: such accounts may not start meetings from
// a conversation whose meet button follows the account rule. False without
// the host's messenger, the user's own contact or the application API.
bool IsAccountTypeTwoWithOption16();
