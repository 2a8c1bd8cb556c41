// The one kind of cache the session keeps: values made once and shared as
// shared_ptr<const Value>, at most `bound` of them, the least recently used
// dropped first. A value dropped lives on for whoever still holds it, so a
// caller never points into the cache itself. Not for use by two threads at
// once: the session's caches are asked on R's thread, before a loop.
// No R or ICU headers.
#ifndef TAVIX_PREPARED_BOUNDED_CACHE_H
#define TAVIX_PREPARED_BOUNDED_CACHE_H

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace tavix {

template <typename Key, typename Value, typename Hash = std::hash<Key>>
class bounded_cache {
 public:
  using held = std::shared_ptr<const Value>;

  explicit bounded_cache(std::size_t bound) : own_bound_(bound), bound_(bound) {}
  bounded_cache(const bounded_cache&) = delete;
  bounded_cache& operator=(const bounded_cache&) = delete;

  // The value kept for `key`, now the most recently used, or nullptr.
  held find(const Key& key) {
    // A session mostly asks again for what it asked last: told without
    // hashing the key.
    if (!order_.empty() && order_.front().first == key) return order_.front().second;
    const auto found = index_.find(key);
    if (found == index_.end()) return nullptr;
    if (found->second != order_.begin()) order_.splice(order_.begin(), order_, found->second);
    return order_.front().second;
  }

  // Keeps `value` for `key` as the most recently used, dropping the least
  // recently used one when the cache is full.
  held keep(const Key& key, held value) {
    const auto found = index_.find(key);
    if (found != index_.end()) {
      found->second->second = value;
      order_.splice(order_.begin(), order_, found->second);
      return value;
    }
    if (order_.size() >= bound_) drop_oldest();
    order_.emplace_front(key, value);
    index_.emplace(key, order_.begin());
    return value;
  }

  // The value kept for `key`, or the one `make()` returns (a Value, or a
  // shared_ptr of one for values that are not moved), kept. What make()
  // throws leaves the cache as it was.
  template <typename Make>
  held get(const Key& key, Make&& make) {
    if (held found = find(key)) return found;
    if constexpr (std::is_convertible_v<decltype(make()), held>) {
      return keep(key, make());
    } else {
      return keep(key, std::make_shared<const Value>(make()));
    }
  }

  std::size_t size() const { return order_.size(); }
  std::size_t bound() const { return bound_; }
  void clear() {
    index_.clear();
    order_.clear();
  }
  // Holds at most `bound` values from now on (at least one; 0 for the
  // cache's own bound), dropping the least recently used beyond it: the
  // tests make every cache drop values in the middle of a call.
  void rebound(std::size_t bound) {
    bound_ = bound == 0 ? own_bound_ : bound;
    while (order_.size() > bound_) drop_oldest();
  }

 private:
  void drop_oldest() {
    index_.erase(order_.back().first);
    order_.pop_back();
  }

  std::size_t own_bound_;
  std::size_t bound_;
  // Most recently used first.
  std::list<std::pair<Key, held>> order_;
  std::unordered_map<Key, typename std::list<std::pair<Key, held>>::iterator, Hash> index_;
};

}  // namespace tavix

#endif
