#pragma once
// Resources: templates by name ("AD/Interstitial") and data assets, JSON files under the
// resources folder parsed into typed records. A missing or malformed file is a logged error
// naming the file, and the record's defaults are used; a null where a number belongs is a logged
// warning and that member keeps its default. Each asset is loaded once and shared.

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Template.h"

namespace engine {

class Resources {
 public:
  static const Template* LoadTemplate(std::string_view path) { return Templates::Find(path); }

  // The shared record of the data asset at `path` (no extension).
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path);

  // Folder holding the data assets; $KART_RESOURCES_DIR overrides it.
  static void SetRoot(std::string folder);
  static std::string Root();
  static std::string FileOf(std::string_view path);
  // Drops every loaded data asset (the next Load reads its file again).
  static void UnloadAll();

 private:
  static std::optional<std::string> ReadText(const std::string& file);
  static std::shared_ptr<void> Cached(std::string_view path, std::type_index type);
  static void Store(std::string_view path, std::type_index type, std::shared_ptr<void> asset);
  static void LogLoadError(const std::string& file, const std::string& why);
  static void LogNullNumbers(const std::string& file, const std::vector<std::string>& paths);
};

template <class T>
std::shared_ptr<T> Resources::Load(std::string_view path) {
  if (auto cached = Cached(path, typeid(T))) return std::static_pointer_cast<T>(cached);
  auto asset = std::make_shared<T>();
  const std::string file = FileOf(path);
  if (auto text = ReadText(file)) {
    std::string error;
    JsonReadNotes notes;
    if (!FromJsonText(*text, *asset, &error, &notes)) {
      LogLoadError(file, error);
    } else if (!notes.nullNumbers.empty()) {
      LogNullNumbers(file, notes.nullNumbers);
    }
  } else {
    LogLoadError(file, "file not found");
  }
  Store(path, typeid(T), asset);
  return asset;
}

}  // namespace engine
