#pragma once

#include <cstdint>

// The host's sign-in codes, which the host and the module both name: the
// sign-in types (IHostSignIn's current type, StartSignInOfType, the host's
// login state) and the results the host answers a sign-in with. The numbers
// are the host's and never change.

// The kind of sign-in the host runs or resumes.
namespace SignInType {

constexpr int32_t Facebook = 0;
constexpr int32_t Google = 2;
constexpr int32_t Phone = 11;
constexpr int32_t FirstProvider = 21;   // the further providers, in order
constexpr int32_t SecondProvider = 22;
constexpr int32_t ThirdProvider = 23;
constexpr int32_t OtherInput = 98;      // signs in on the input page, as Email does
constexpr int32_t Email = 100;
constexpr int32_t SingleSignOn = 101;
constexpr int32_t None = 102;           // nothing to resume

}  // namespace SignInType

// What the host answers a sign-in, a sign-in start or a verification code
// request with; 0 is success.
namespace SignInResult {

constexpr int32_t Success = 0;
constexpr int32_t UpdateRequired = 407;
constexpr int32_t WrongCredentials = 1001;   // "Incorrect e-mail or password."
constexpr int32_t WrongCredentialsB = 1002;
constexpr int32_t AccountLocked = 1019;
constexpr int32_t AccountNeedsAttention = 1041;  // the user signs in on the web first
constexpr int32_t ProviderRefused = 1042;
constexpr int32_t ContinueSingleSignOn = 2011;
constexpr int32_t SignInAgain = 2012;
constexpr int32_t AccountDisabled = 2025;
constexpr int32_t AccountDisabledB = 2026;
constexpr int32_t TooManyAttempts = 2029;
constexpr int32_t CodeNotSent = 3083;
constexpr int32_t WrongCode = 3084;
constexpr int32_t CodeExpired = 3085;
constexpr int32_t InvalidMobileNumber = 3086;
constexpr int32_t TooManyCodes = 3088;
constexpr int32_t DomainNotAllowed = 6001;   // only the e-mail domains the host lists may sign in
constexpr int32_t CannotSignInHere = 6002;
constexpr int32_t CannotSignInHereB = 6003;
constexpr int32_t SingleSignOnOnly = 6005;   // the organisation signs in with single sign-on

}  // namespace SignInResult
