/*
 * Delivers calls by name to component member functions. A MessageArg carries the sender's value in
 * a variant, and a MessageTable finds the entry for a name and hands back a thunk. The thunk uses
 * detail::Convert to fit the value to the receiver's parameter, then calls the member function.
 * Texts, objects and other values are held by view or pointer, so they must outlive the call.
 */
#pragma once
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

namespace engine {

class Object;
class Component;

// The one argument a message by name may carry: nothing, a number, a flag, a text, an engine
// object, or a reference to any other value (matched by exact type).
struct MessageArg {
    struct AnyRef {
        const std::type_info* type = nullptr;
        void* ptr = nullptr;
    };
    std::variant<std::monostate, int, float, bool, std::string_view, Object*, AnyRef> value;

    MessageArg() = default;
    MessageArg(int v) : value(v) {}
    MessageArg(float v) : value(v) {}
    // Lets a plain literal such as 1.5 through; it is stored as float, so precision beyond that is
    // lost.
    MessageArg(double v) : value(static_cast<float>(v)) {}
    MessageArg(bool v) : value(v) {}
    // Without this overload a string literal would become a bool, since pointer to bool is a
    // standard conversion and beats a user-defined one.
    MessageArg(const char* v) : value(std::string_view(v)) {}
    MessageArg(std::string_view v) : value(v) {}
    MessageArg(const std::string& v) : value(std::string_view(v)) {}
    MessageArg(Object* v) : value(v) {}
    // Takes lvalues of class type only; engine objects go by pointer and text-like types by
    // string_view. Const is stripped here because typeid ignores it as well.
    template <class T>
        requires(std::is_class_v<T> && !std::is_base_of_v<Object, T> &&
                 !std::is_convertible_v<const T&, std::string_view>)
    MessageArg(T& v) : value(AnyRef{&typeid(T), const_cast<std::remove_const_t<T>*>(&v)}) {}

    bool Empty() const { return std::holds_alternative<std::monostate>(value); }
};

namespace detail {
// Converts a message argument to a receiver's parameter type; false when it does not fit.
template <class P>
bool Convert(const MessageArg& a, std::remove_cvref_t<P>*& out, std::remove_cvref_t<P>& store) {
    using T = std::remove_cvref_t<P>;
    // On success out points at the value to pass, either store or the sender's own. An int accepts
    // a bool as 0 or 1 but refuses a float, so no fraction is dropped silently.
    if constexpr (std::is_same_v<T, int>) {
        if (auto* v = std::get_if<int>(&a.value)) {
            store = *v;
            out = &store;
            return true;
        }
        if (auto* v = std::get_if<bool>(&a.value)) {
            store = *v ? 1 : 0;
            out = &store;
            return true;
        }
        return false;
    } else if constexpr (std::is_same_v<T, float>) {
        if (auto* v = std::get_if<float>(&a.value)) {
            store = *v;
            out = &store;
            return true;
        }
        // Whole numbers widen, so a sender's 3 reaches a float receiver as 3.0; a bool is refused.
        if (auto* v = std::get_if<int>(&a.value)) {
            store = float(*v);
            out = &store;
            return true;
        }
        return false;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (auto* v = std::get_if<bool>(&a.value)) {
            store = *v;
            out = &store;
            return true;
        }
        if (auto* v = std::get_if<int>(&a.value)) {
            store = *v != 0;
            out = &store;
            return true;
        }
        return false;
    } else if constexpr (std::is_same_v<T, std::string_view>) {
        if (auto* v = std::get_if<std::string_view>(&a.value)) {
            store = *v;
            out = &store;
            return true;
        }
        return false;
    } else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<Object, std::remove_pointer_t<T>>) {
        if (auto* v = std::get_if<Object*>(&a.value)) {
            store = dynamic_cast<T>(*v);
            out = &store;
            // A null object fits every object parameter and arrives as null, whereas a non-null
            // object of another class is refused.
            return *v == nullptr || store != nullptr;
        }
        return false;
    } else {
        if (auto* v = std::get_if<MessageArg::AnyRef>(&a.value)) {
            // A derived class does not match its base here, because the pointer is cast back
            // without adjustment.
            if (*v->type == typeid(T)) {
                // Points at the sender's value, not a copy, so a receiver taking a non-const
                // reference can write a result back.
                out = static_cast<T*>(v->ptr);
                return true;
            }
        }
        return false;
    }
}
}  // namespace detail

// One receiver table per component type: message name -> member function. The table serves
// SendMessage, BroadcastMessage, Invoke and animation events alike.
class MessageTable {
public:
    using Thunk = std::function<bool(Component&, const MessageArg&)>;
    struct Entry {
        std::string name;
        Thunk call;
    };

    template <class C>
    struct Receiver {
        std::string name;
        Thunk call;
        // A receiver without parameters accepts any argument and ignores it.
        Receiver(std::string n, void (C::*f)()) : name(std::move(n)) {
            // The cast to C is unchecked, so a table may only be used with components that really
            // are of class C.
            call = [f](Component& c, const MessageArg&) {
                (static_cast<C&>(c).*f)();
                return true;
            };
        }
        template <class P>
        Receiver(std::string n, void (C::*f)(P)) : name(std::move(n)) {
            call = [f](Component& c, const MessageArg& a) {
                using T = std::remove_cvref_t<P>;
                // Needs a default-constructible T, even when Convert leaves store untouched and
                // points p elsewhere.
                T store{};
                T* p = nullptr;
                // A mismatched argument returns false without running the member function.
                if (!detail::Convert<P>(a, p, store)) return false;
                (static_cast<C&>(c).*f)(*p);
                return true;
            };
        }
    };

    template <class C>
    static MessageTable Of(std::initializer_list<Receiver<C>> receivers, const MessageTable* base = nullptr) {
        MessageTable t;
        // Only the pointer is kept, so the base table must outlive this one.
        t.base_ = base;
        for (auto& r : receivers) t.entries_.push_back({r.name, r.call});
        // Find does a binary search and needs this order. Names should be unique within a table,
        // as the sort leaves the order of equal names unspecified.
        std::sort(t.entries_.begin(), t.entries_.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
        return t;
    }

    const Entry* Find(std::string_view name) const {
        auto it = std::lower_bound(entries_.begin(), entries_.end(), name,
                                   [](const Entry& e, std::string_view n) { return e.name < n; });
        // lower_bound gives the first name not less than the one sought, which may be a different
        // name, hence the equality test.
        if (it != entries_.end() && it->name == name) return &*it;
        // The base is asked only after a miss here, so a derived entry hides a base entry of the
        // same name, even if its parameter later refuses the argument.
        return base_ ? base_->Find(name) : nullptr;
    }

private:
    std::vector<Entry> entries_;
    const MessageTable* base_ = nullptr;
};

}  // namespace engine
