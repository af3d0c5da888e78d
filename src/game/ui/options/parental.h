#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace quorrel {

/// Decides how graphic the effects of hits on people are: `App::Parental()`.
class Parental : public engine::Component {
public:
    /// The templates of one level's effects.
    class Level {
    public:
        using Effect = engine::Ref<engine::SceneObject>;

        static void Describe(engine::Type<Level>& type);

        const Effect& DamageHit() const { return _normalHit; }
        const Effect& KillHit() const { return _normalHit; }
        const Effect& KillCamHit() const { return _killCamHit; }
        /// These two are none at a level that leaves no marks.
        const Effect& WallFX() const { return _wallFX; }
        const Effect& GroundFX() const { return _groundFX; }

    private:
        Effect _normalHit;
        Effect _killCamHit;
        Effect _wallFX;
        Effect _groundFX;
    };

    /// The remote configuration's section "Parental".
    struct Config {
        static void Describe(engine::Type<Config>& type);

        /// Read by nothing of the game's own.
        bool GetDefaul() const;

        int enabledLevel = 2;
        int disabledLevel = 0;
        bool defaultEnabled = true;
    };

    static void Describe(engine::Type<Parental>& type);

    static Config GetConfig();
    /// 0, the mildest, wherever blood must be hidden. It may lie outside the list.
    static int GetLevel();
    const Level& GetParentalLevel() const;
    static bool BloodOn() { return GetLevel() != 0; }
    /// Saves the game.
    static void SetBloodOn(bool on);

private:
    std::vector<Level> _levels;
};

}  // namespace quorrel
