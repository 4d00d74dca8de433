#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners. Add returns an id for Remove. A listener added while the signal fires
// runs from the next fire; one removed (or cleared) while it fires no longer runs, in this fire
// either, and the running one stays intact until the fire ends.
template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    int Add(Listener fn) {
        int id = ++lastId_;
        // Growing the list while it fires would move the listener that is running.
        (firing_ ? added_ : listeners_).push_back({id, std::move(fn)});
        return id;
    }
    // Room for n listeners, so a pooled owner's subscribers come and go without the heap.
    void Reserve(size_t n) {
        listeners_.reserve(n);
        added_.reserve(n);
    }
    void Remove(int id) {
        for (auto* list : {&listeners_, &added_})
            for (auto& l : *list)
                if (l.id == id) l.id = 0;
        if (firing_ == 0) Compact();
    }
    void Clear() {
        for (auto& l : listeners_) l.id = 0;
        added_.clear();
        if (firing_ == 0) listeners_.clear();
    }
    bool Empty() const {
        for (auto& l : listeners_)
            if (l.id) return false;
        for (auto& l : added_)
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
        for (auto& e : added_)
            if (e.id) listeners_.push_back(std::move(e));
        added_.clear();
    }
    std::vector<Entry> listeners_;
    std::vector<Entry> added_;  // added while firing; joins the list when the fire ends
    int lastId_ = 0;
    int firing_ = 0;
};

}  // namespace engine
