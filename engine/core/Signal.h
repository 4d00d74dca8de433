#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners. Add returns an id for Remove; listeners added or removed while the
// signal fires take effect from the next fire.
template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    int Add(Listener fn) {
        int id = ++lastId_;
        listeners_.push_back({id, std::move(fn)});
        return id;
    }
    void Remove(int id) {
        for (auto& l : listeners_)
            if (l.id == id) l.id = 0;
        if (firing_ == 0) Compact();
    }
    void Clear() {
        for (auto& l : listeners_) l.id = 0;
        if (firing_ == 0) listeners_.clear();
    }
    bool Empty() const {
        for (auto& l : listeners_)
            if (l.id) return false;
        return true;
    }
    void operator()(Args... args) {
        ++firing_;
        size_t n = listeners_.size();
        for (size_t i = 0; i < n; ++i)
            if (listeners_[i].id) listeners_[i].fn(args...);
        if (--firing_ == 0) Compact();
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    void Compact() {
        std::erase_if(listeners_, [](const Entry& e) { return e.id == 0; });
    }
    std::vector<Entry> listeners_;
    int lastId_ = 0;
    int firing_ = 0;
};

}  // namespace engine
