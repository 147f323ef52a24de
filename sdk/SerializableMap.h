#pragma once
// A dictionary that authored data can hold: stored as two parallel lists ("keys", "values") and
// rebuilt into a map when loaded. Lookup of a missing key and adding an existing key throw.
// Entries keep their insertion order. Named maps are aliases of it: its own JSON functions then
// match exactly, ahead of the JSON library's generic container conversion.

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"

namespace Brix {

template <class K, class V>
class SerializableMap {
 public:
  using Entry = std::pair<K, V>;

  bool ContainsKey(const K& key) const { return Find(key) != entries_.end(); }

  V& operator[](const K& key) {
    auto it = Find(key);
    if (it == entries_.end()) throw engine::KeyNotFoundException(engine::ToString(key));
    return it->second;
  }
  const V& operator[](const K& key) const {
    auto it = Find(key);
    if (it == entries_.end()) throw engine::KeyNotFoundException(engine::ToString(key));
    return it->second;
  }

  bool TryGetValue(const K& key, V& value) const {
    auto it = Find(key);
    if (it == entries_.end()) return false;
    value = it->second;
    return true;
  }

  void Add(K key, V value) {
    if (ContainsKey(key)) ThrowDuplicateKey(key);
    entries_.emplace_back(std::move(key), std::move(value));
  }

  // Sets or adds.
  void Set(const K& key, V value) {
    auto it = Find(key);
    if (it == entries_.end()) {
      entries_.emplace_back(key, std::move(value));
    } else {
      it->second = std::move(value);
    }
  }

  bool Remove(const K& key) {
    auto it = Find(key);
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
  }

  size_t Count() const { return entries_.size(); }
  void Clear() { entries_.clear(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }

  friend void to_json(engine::Json& json, const SerializableMap& map) {
    engine::Json keys = engine::Json::array();
    engine::Json values = engine::Json::array();
    for (const auto& [key, value] : map.entries_) {
      keys.push_back(key);
      values.push_back(value);
    }
    json = engine::Json::object();
    json["keys"] = std::move(keys);
    json["values"] = std::move(values);
  }

  friend void from_json(const engine::Json& json, SerializableMap& map) {
    const auto keys = json.at("keys").template get<std::vector<K>>();
    const auto values = json.at("values").template get<std::vector<V>>();
    if (keys.size() != values.size()) {
      throw std::runtime_error("map has " + std::to_string(keys.size()) + " keys but " +
                               std::to_string(values.size()) + " values");
    }
    SerializableMap rebuilt;
    rebuilt.entries_.reserve(keys.size());
    if constexpr (requires(const K& key) { std::hash<K>{}(key); }) {
      // Repeated keys found through one hash set, so a large map loads in time linear in its size.
      std::unordered_set<K> seen;
      seen.reserve(keys.size());
      for (size_t i = 0; i < keys.size(); ++i) {
        if (!seen.insert(keys[i]).second) ThrowDuplicateKey(keys[i]);
        rebuilt.entries_.emplace_back(keys[i], values[i]);
      }
    } else {
      for (size_t i = 0; i < keys.size(); ++i) rebuilt.Add(keys[i], values[i]);
    }
    map = std::move(rebuilt);
  }

 private:
  [[noreturn]] static void ThrowDuplicateKey(const K& key) {
    throw engine::ArgumentException("An item with the same key has already been added. Key: " +
                                    engine::ToString(key));
  }

  auto Find(const K& key) const {
    return std::find_if(entries_.begin(), entries_.end(),
                        [&](const Entry& e) { return e.first == key; });
  }
  auto Find(const K& key) {
    return std::find_if(entries_.begin(), entries_.end(),
                        [&](const Entry& e) { return e.first == key; });
  }

  std::vector<Entry> entries_;
};

}  // namespace Brix
