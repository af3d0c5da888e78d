#pragma once

#include <functional>
#include <memory>

namespace quorrel {

/// Lets a socket's threads hand work to the main thread on behalf of a component that may be gone by the time it
/// runs. The owner holds one as a member; its destruction, on the main thread, drops whatever is still to come.
class MainThreadGuard {
public:
    MainThreadGuard() = default;
    MainThreadGuard(const MainThreadGuard&) = delete;
    MainThreadGuard& operator=(const MainThreadGuard&) = delete;
    ~MainThreadGuard() { *_alive = false; }

    /// A copy that a socket's thread may keep and use after the owner has gone.
    class Handle {
    public:
        /// From any thread: runs the action at the main thread's next dispatch, if the owner still lives then.
        void Dispatch(std::function<void()> action) const;

    private:
        friend class MainThreadGuard;
        std::shared_ptr<bool> _alive;
    };

    Handle GetHandle() const {
        Handle handle;
        handle._alive = _alive;
        return handle;
    }
    void Dispatch(std::function<void()> action) const { GetHandle().Dispatch(std::move(action)); }

private:
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace quorrel
