#pragma once

// Values of the deployment, set by the build (see velquin/mainframe's
// CMakeLists.txt): the three further providers' application ids and the
// government-cloud domain that single sign-on tells apart.
#ifndef VQ_PROVIDER_APP_ID_A
#error "the providers' application ids come from the build"
#endif

constexpr const wchar_t* kProviderAppIdA = VQ_PROVIDER_APP_ID_A;
constexpr const wchar_t* kProviderAppIdB = VQ_PROVIDER_APP_ID_B;
constexpr const wchar_t* kProviderAppIdC = VQ_PROVIDER_APP_ID_C;
constexpr const wchar_t* kGovCloudDomain = VQ_GOV_CLOUD_DOMAIN;
