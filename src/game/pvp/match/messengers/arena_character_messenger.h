#pragma once

#include <string>

#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "engine/base/rotation.h"

namespace quorrel {

class IArenaPlayer;
class PlayerScoreInfo;
namespace Game::Multiplayer {
class InGameSocketHandler;
struct CharacterServerStatus;
}  // namespace Game::Multiplayer

/// How one arena participant talks to its match: its heading, its shots and its respawn requests go out, and the
/// validated results come back here. This one speaks to a game server, and with no game socket every send does
/// nothing; `ArenaCharacterMessengerAnalyzed` plays the server's part on the device. Owned by its participant's record.
class ArenaCharacterMessenger : public engine::Tracked {
public:
    ~ArenaCharacterMessenger() override = default;

    /// With the shot's id, its target or none, headshot, hit and damage.
    using ShotValidatedDelegate = engine::Event<const std::string&, IArenaPlayer*, bool, bool, double>;
    ShotValidatedDelegate OnShotValidated;
    /// The participant's heading as received: rotation and aim.
    engine::Event<const engine::Quaternion&, float> OnCharacterStatusReceived;
    /// The participant's whole state as the game server gave it after a reconnection.
    engine::Event<const Game::Multiplayer::CharacterServerStatus&> OnResyncReceived;

    /// Sends through this game socket from now on; none sends nothing.
    void Init(Game::Multiplayer::InGameSocketHandler* inGameSocket);

    virtual void SendCharacterUpdate(const engine::Quaternion& rotation, float aim);
    /// The shot's id, empty when nothing was sent.
    virtual std::string SendShot(IArenaPlayer& shooter, IArenaPlayer* target, bool headShot, bool hasHit,
                                 double layerDamage);
    virtual void SendRespawn(bool boughtRespawn, const std::string& publicId);
    /// Tells the game server that this participant is back after a lost connection.
    void SendReconnected();

    /// A heading received for this participant.
    void OnStatusReceived(const engine::Quaternion& rotation, float aim);
    /// Applies the validated records, either of which may be none, and raises `OnShotValidated`.
    void OnShotMsgValidated(const std::string& shotId, IArenaPlayer& shooter, const PlayerScoreInfo* shooterScore,
                            IArenaPlayer* target, const PlayerScoreInfo* targetScore, bool headShot, bool hit,
                            double damage);
    void OnResyncMsgReceived(const Game::Multiplayer::CharacterServerStatus& status);

protected:
    static void Log(const std::string& message);
    static void LogShot(const std::string& label, const IArenaPlayer* target, double damage);

private:
    engine::Ref<Game::Multiplayer::InGameSocketHandler> _inGameSocket;
};

/// The messenger of a simulated match: nothing is sent. Headings come straight back, each shot is scored on the device
/// by the arena's rules, and a respawn is scheduled with the level's controller. Outside an arena level it validates
/// shots but places nobody.
class ArenaCharacterMessengerAnalyzed : public ArenaCharacterMessenger {
public:
    void SendCharacterUpdate(const engine::Quaternion& rotation, float aim) override;
    std::string SendShot(IArenaPlayer& shooter, IArenaPlayer* target, bool headShot, bool hasHit,
                         double damage) override;
    /// A bought respawn is the level's own business.
    void SendRespawn(bool hasBought, const std::string& publicId) override;

    /// The records the shot would leave, before its damage is applied. A target already dead gets nothing.
    struct Prediction {
        PlayerScoreInfo* shooter = nullptr;
        PlayerScoreInfo* target = nullptr;
    };
    static Prediction PredictScores(IArenaPlayer& shooter, IArenaPlayer* target, bool headShot, bool hasHit,
                                    double damage);
};

}  // namespace quorrel
