#pragma once
// Ids of the shipped sample's user, contacts and groups, as the chat tests
// name them.

namespace sampleids {

const wchar_t kBen[] = L"ben.ortiz@chat.kovrano.test";
const wchar_t kChen[] = L"chen.wei@chat.kovrano.test";
const wchar_t kDana[] = L"dana.kim@chat.kovrano.test";
const wchar_t kEmil[] = L"emil.novak@chat.kovrano.test";
const wchar_t kAda[] = L"ada.lind@chat.kovrano.test";  // the signed-in user
const wchar_t kRoom[] = L"room-42@chat.kovrano.test";
const wchar_t kBot[] = L"pollbot@bots.kovrano.test";
const wchar_t kFrida[] = L"frida.berg@chat.kovrano.test";
const wchar_t kLaunch[] = L"group-launch@conference.kovrano.test";
const wchar_t kGuild[] = L"channel-design@conference.kovrano.test";

}  // namespace sampleids
