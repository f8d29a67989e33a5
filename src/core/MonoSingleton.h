#pragma once

#include "platform/Component.h"
#include "platform/Statics.h"

namespace tuvelo {

/// Base of the components the game has exactly one of, reached through `Instance()`. When the
/// component is created (its Awake) it stores itself as the instance, replacing an earlier one
/// without destroying it, then runs `Initialize()`.
template <typename T>
class MonoSingleton : public Component {
public:
    /// The instance created last, or none before any was created.
    static T* Instance() { return _instance; }
    /// Whether the instance exists and has not been destroyed.
    static bool IsInitialized() { return _instance != nullptr; }

protected:
    /// The start-up hook of the deriving class.
    virtual void Initialize() {}
    /// Runs when the instance is destroyed, before it stops being the instance.
    virtual void Shutdown() {}

    void Awake() final {
        static_cast<void>(&_reset);  // make sure the reset is registered
        _instance = static_cast<T*>(this);
        Initialize();
    }
    void OnDestroy() final {
        Shutdown();
        if (_instance == this)
            _instance = nullptr;
    }

private:
    static inline T* _instance = nullptr;
    static inline StaticReset _reset{[] { _instance = nullptr; }};
};

}  // namespace tuvelo
