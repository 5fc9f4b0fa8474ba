#pragma once

#include "level/ObjectList.h"

#include <cstddef>

/// How a walk over an object list goes on after one object.
enum class WalkStep {
    Next,     ///< on to the next object
    EndWalk,  ///< this walk ends here; the objects after it wait for the next frame
    EndPass,  ///< the whole pass ends here
};

/// Walks `list` by position over the entries it held when the walk began, so that objects
/// appended meanwhile are first met by the next walk; skips null entries and those `active`
/// refuses, and hands each other object to `visit`. Removals made during the walk are deferred
/// to its end. Returns the step that ended it, or Next when it ran through.
template <class T, class Active, class Visit>
WalkStep walkObjects(ObjectList<T>& list, Active&& active, Visit&& visit) {
    WalkStep step = WalkStep::Next;
    list.forEach([&](T* object) {
        if (!active(*object)) return true;
        step = visit(object);
        return step == WalkStep::Next;
    });
    return step;
}
