#pragma once
// The switches of the debug panel that the bicycle catalogue and the bicycle popup obey. They are
// off in a normal game; a tester turns them on to see every bicycle or to force the offer.
namespace fw {

struct DebugPanel {
    // Every bicycle counts as unlocked; the bicycle popup stops offering bicycles.
    static inline bool IsUnlockAllBicycles = false;
    // The bicycle popup shows the special offer whatever its limiters say.
    static inline bool IsShowSpecialOffer = false;
};

}  // namespace fw
