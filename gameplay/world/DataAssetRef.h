#pragma once
// A reference from one data asset to another by the other's resource path, as authored data
// holds it: a JSON string, or "" / null for none. Reading the reference loads the named asset
// through Resources (shared with every other reader of that path), so a missing or malformed
// file is the resource loader's logged error naming the file, and the asset's defaults are used.
// Code that builds assets itself (tools, tests) hands the asset over directly.

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Json.h"
#include "engine/core/Resources.h"

namespace Gameplay::Level {

template <class T>
class DataAssetRef {
 public:
  DataAssetRef() = default;
  // The asset at `path`, loaded now.
  explicit DataAssetRef(std::string path) : path_(std::move(path)) {
    if (!path_.empty()) asset_ = engine::Resources::Load<T>(path_);
  }
  // An asset built by code, with no path of its own.
  DataAssetRef(std::shared_ptr<T> asset) : asset_(std::move(asset)) {}  // NOLINT: like a pointer

  const std::string& path() const { return path_; }
  const std::shared_ptr<T>& shared() const { return asset_; }
  T* get() const { return asset_.get(); }
  T* operator->() const { return asset_.get(); }
  T& operator*() const { return *asset_; }
  explicit operator bool() const { return asset_ != nullptr; }

  friend void to_json(engine::Json& json, const DataAssetRef& reference) {
    if (reference.path_.empty()) {
      json = nullptr;
    } else {
      json = reference.path_;
    }
  }
  friend void from_json(const engine::Json& json, DataAssetRef& reference) {
    reference = json.is_null() ? DataAssetRef() : DataAssetRef(json.get<std::string>());
  }

 private:
  std::string path_;
  std::shared_ptr<T> asset_;
};

}  // namespace Gameplay::Level
