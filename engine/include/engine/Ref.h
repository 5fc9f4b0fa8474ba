#pragma once

#include <cassert>
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace engine {

/// Intrusive reference count. A new object holds one reference; create() factories hand it to the
/// autorelease pool, so it is gone after the frame unless someone retained it.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() {
        assert(m_referenceCount > 0);
        ++m_referenceCount;
    }
    /// Deletes the object when the last reference goes.
    void release() {
        assert(m_referenceCount > 0);
        if (--m_referenceCount == 0) delete this;
    }
    /// Hands one reference to the current autorelease pool, released when the pool drains.
    Ref* autorelease();
    [[nodiscard]] unsigned getReferenceCount() const { return m_referenceCount; }

protected:
    Ref() = default;

private:
    unsigned m_referenceCount = 1;
};

/// Collects autoreleased objects and releases each once per drain; the director drains it after
/// every frame. Engine thread only.
class AutoreleasePool {
public:
    static AutoreleasePool& current();

    void add(Ref* object);
    void drain();
    [[nodiscard]] std::size_t size() const { return m_objects.size(); }
    [[nodiscard]] bool contains(const Ref* object) const;

private:
    std::vector<Ref*> m_objects;
};

/// Allocates T without throwing, runs T::init(args...), autoreleases. Null when either fails.
template <class T, class... Args>
[[nodiscard]] T* createAutoreleased(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (object == nullptr) return nullptr;
    if (!object->init(std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

/// Owning holder: retains what it holds, releases on reset and destruction.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    explicit RefPtr(T* object) : m_object(object) {
        if (m_object) m_object->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.m_object) {}
    RefPtr(RefPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }
    ~RefPtr() { reset(); }

    void reset(T* object = nullptr) {
        if (object) object->retain();
        T* old = std::exchange(m_object, object);
        if (old) old->release();
    }
    [[nodiscard]] T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    T* m_object = nullptr;
};

}  // namespace engine
