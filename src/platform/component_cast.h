#pragma once
// dynamic_cast<T*> of a component, remembered per concrete component type. The scene-wide
// look-ups (FindObjectOfType and the like) ask it of every component of every object they pass,
// and a cast to an interface searches the component's whole class hierarchy each time, comparing
// type names; yet whether a component is a T, and where its T part lies, depends on its concrete
// type alone. The engine's objects live on the main thread, and so does this memory of answers.
#include "platform/component.h"

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace fw::engine {

template <typename T>
class ComponentCast {
public:
    // The same pointer as dynamic_cast<T*>(component); component must not be null.
    static T* Of(Component* component) {
        const std::type_info* type = &typeid(*component);
        Entry* entry = Find(type);
        if (entry->type != type) return Remember(entry, type, component);
        if (entry->offset == kNotA) return nullptr;
        // The complete object's address, plus where its T part lies in it.
        auto* whole = static_cast<std::byte*>(dynamic_cast<void*>(component));
        return reinterpret_cast<T*>(whole + entry->offset);
    }

private:
    static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
    struct Entry {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = kNotA;
    };

    static std::vector<Entry>& Table() {
        static std::vector<Entry> table(32);
        return table;
    }
    static std::size_t Slot(const std::type_info* type, std::size_t size) {
        auto bits = reinterpret_cast<std::uintptr_t>(type);
        return static_cast<std::size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull) & (size - 1);
    }
    // The type's entry, or the empty one where it goes (open addressing, linear probing).
    static Entry* Find(const std::type_info* type) {
        std::vector<Entry>& table = Table();
        for (std::size_t i = Slot(type, table.size());; i = (i + 1) & (table.size() - 1)) {
            Entry& e = table[i];
            if (e.type == type || e.type == nullptr) return &e;
        }
    }
    static T* Remember(Entry* entry, const std::type_info* type, Component* component) {
        T* cast = dynamic_cast<T*>(component);
        entry->type = type;
        entry->offset =
            cast ? reinterpret_cast<const std::byte*>(cast) -
                       static_cast<const std::byte*>(dynamic_cast<const void*>(component))
                 : kNotA;
        ++count_;
        // At most half full, so a search always ends at an empty entry soon.
        if (2 * count_ > Table().size()) Grow();
        return cast;
    }
    static void Grow() {
        std::vector<Entry> old(Table().size() * 2);
        old.swap(Table());
        for (const Entry& e : old)
            if (e.type) *Find(e.type) = e;
    }

    static inline std::size_t count_ = 0;
};

}  // namespace fw::engine
