#pragma once

/// The live instance of a screen, popup or interface layer, one per class: it observes and never
/// owns. Set when the object goes live, cleared by `setSharedHelperToNULL()` and by the object's
/// destructor while it still points there; callers ask each time and check for null. Engine
/// thread only, like the screens themselves.
template <class T>
class LivePointer final {
public:
    LivePointer() = delete;

    [[nodiscard]] static T* get() { return s_live; }
    static void set(T* live) { s_live = live; }
    static void clear() { s_live = nullptr; }
    /// Clears the pointer only when it still points at `self`: a newer instance stays live.
    static void clearIfMine(const T* self) {
        if (s_live == self) s_live = nullptr;
    }
    [[nodiscard]] static bool is(const T* self) { return self != nullptr && s_live == self; }
    /// The pointer itself, for a class whose fixed static field names it (`gameGUI::newgameGUI`).
    [[nodiscard]] static constexpr T*& slot() { return s_live; }

private:
    static inline T* s_live = nullptr;
};
