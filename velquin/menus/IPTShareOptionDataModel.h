#pragma once

// The share-computer-sound option of the share menu and the direct share.
class IPTShareOptionDataModel {
public:
    virtual ~IPTShareOptionDataModel() = default;
    // The host's option (1 without host); `locked` tells whether an account
    // policy fixes it.
    virtual int GetShareSound(bool& locked) = 0;
    // Hands the state to the host; when it took it, reads the option back
    // and sends 292 (data: state, value: 1 when not locked).
    virtual void SetShareSound(int state) = 0;
};
