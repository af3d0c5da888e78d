#pragma once

#include <memory>
#include <string>

#include "engine/platform/java_object.h"

namespace quorrel {

/// Shows a short message of the system at the bottom of the screen: `App::Toast()`.
class IToastPresenter {
public:
    virtual ~IToastPresenter() = default;

    virtual void Show(const std::string& text) = 0;
};

/// It keeps only the last text, so two toasts within one frame both show the second.
class AndroidToastPresenter final : public IToastPresenter, public std::enable_shared_from_this<AndroidToastPresenter> {
public:
    AndroidToastPresenter();

    void Show(const std::string& text) override;

private:
    void ShowToast() const;

    engine::JavaObject _currentActivity;
    engine::JavaObject _context;
    std::string _text;
};

/// For a platform without toasts: it only logs.
class DefaultToastPresenter final : public IToastPresenter {
public:
    void Show(const std::string& text) override;
};

namespace ToastFactory {
std::shared_ptr<IToastPresenter> CreatePresenter();
}

namespace StorePresenter {

/// Opens the game's page in the platform's app store: `App::StorePresenter()`.
class IStorePresenter {
public:
    virtual ~IStorePresenter() = default;

    virtual void Present() = 0;
};

class AndroidStorePresenter final : public IStorePresenter {
public:
    void Present() override;
};

class IosStorePresenter final : public IStorePresenter {
public:
    void Present() override;
};

/// For a platform without a store.
class NullStorePresenter final : public IStorePresenter {
public:
    void Present() override {}
};

namespace StorePresenterFactory {
std::shared_ptr<IStorePresenter> CreateStorePresenter();
}

}  // namespace StorePresenter
}  // namespace quorrel
