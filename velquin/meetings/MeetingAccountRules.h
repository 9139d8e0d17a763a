#pragma once

// True when the signed-in user's host account is of type 2 and the host
// reports account option 40 as 16: such accounts may not start meetings from
// a conversation whose meet button follows the account rule. False without
// the host's messenger, the user's own contact or the application API.
bool IsAccountTypeTwoWithOption16();
