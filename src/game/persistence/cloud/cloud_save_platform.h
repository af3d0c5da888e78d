#pragma once

#include <string>

#include "engine/base/event.h"
#include "game/persistence/cloud/cloud_save_metadata.h"

namespace quorrel {

class CloudSaveRest;

/// The link between a cloud profile and the player's account on a platform. A subclass names its stored settings.
class CloudSavePlatformBase : public engine::Tracked {
public:
    engine::Event<const CloudSaveProfileMetadata&> OnMetadataSent;

    /// Reads the stored account id, and whether that profile is linked.
    void Setup(std::string profileId);

    const std::string& GetId() const { return _thisId; }
    /// True if it replaces another account's id.
    bool SetId(std::string id);
    /// Stores the id.
    void Persist() const;

    bool IsConnected() const { return _isConnected; }
    void SetIsConnected(bool connected);
    bool hasEverLogged() const;
    void SetHasEverLogged(bool logged) const;

    std::string platformProfileRoute() const;

    /// Links the profile to the account, unless there is no account or it is linked already.
    virtual void SendMetadata(std::string profileId, const CloudSaveRest& rest, const engine::Json& parameters);
    virtual bool CheckHasEverConnected() const = 0;
    virtual std::string PlatformName() const = 0;

private:
    virtual std::string GetKeyIsConnected() const = 0;
    virtual std::string GetKeyHasEverLogged() const = 0;
    virtual std::string GetCloudSaveIdKey() const = 0;

    std::string ConnectedKey() const { return GetKeyIsConnected() + "_" + _profileId; }

    std::string _thisId;
    std::string _profileId;
    bool _isConnected = false;
};

/// The account of the phone's game service.
class CloudSaveSocialPlatform final : public CloudSavePlatformBase {
public:
    bool CheckHasEverConnected() const override { return hasEverLogged(); }
    std::string PlatformName() const override { return "socialplatform"; }

private:
    std::string GetKeyIsConnected() const override { return "CloudSave_IsConnected_GlgPlay"; }
    std::string GetKeyHasEverLogged() const override { return "CloudSave_HasEverLogged_GlgPlay"; }
    std::string GetCloudSaveIdKey() const override { return "CloudSaveID_GooglePlay"; }
};

}  // namespace quorrel
