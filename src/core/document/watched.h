#pragma once

#include <functional>
#include <type_traits>
#include <utility>

namespace rastrel {

// A value that calls its listener after every assignment, so whoever shows the value is
// told of each change wherever it is made. Reads look like reads of the value itself.
template <class T>
class Watched {
public:
    Watched() = default;
    Watched(T initial) : value(std::move(initial)) {}
    // A copy takes the value only; the listener stays with the original.
    Watched(const Watched& other) : value(other.value) {}
    Watched& operator=(const Watched& other) { return *this = other.value; }

    // Called after every assignment, whether or not the value differs.
    void setListener(std::function<void()> call) { listener = std::move(call); }

    Watched& operator=(T newValue)
    {
        value = std::move(newValue);
        if (listener)
            listener();
        return *this;
    }
    void reset() { *this = T{}; }

    const T& get() const { return value; }
    operator const T&() const { return value; }
    decltype(auto) operator*() const { return *value; }
    const T* operator->() const { return &value; }
    explicit operator bool() const
        requires(!std::is_same_v<T, bool>)
    {
        return static_cast<bool>(value);
    }

    friend bool operator==(const Watched& watched, const T& other) { return watched.value == other; }
    template <class U>
    friend bool operator==(const Watched& watched, const U& other)
    {
        return watched.value == other;
    }

private:
    T value{};
    std::function<void()> listener;
};

}  // namespace rastrel
