#pragma once

namespace quorrel {

namespace Game::Clans {
class ClansInteractor;
}

/// A menus component that is handed the application's clan state each time the menus load.
class IClansInteractorDependent {
public:
    virtual ~IClansInteractorDependent() = default;

    virtual void SetClansInteractor(Game::Clans::ClansInteractor* interactor) = 0;
};

}  // namespace quorrel
