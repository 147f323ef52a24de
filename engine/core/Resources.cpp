/*
 * Backs the Load template with file reading, logging and a process-wide cache. Load asks Cached
 * first; on a miss it reads the file named by FileOf and calls Store even when reading or parsing
 * failed, so a bad file is not tried again until UnloadAll.
 */
#include "engine/core/Resources.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Debug.h"

namespace engine {
namespace {

struct AssetCache {
  std::string root;
  // The type is part of the key, so one path loaded as two types gives two records, and Load's
  // cast back from void stays valid.
  std::map<std::pair<std::string, std::type_index>, std::shared_ptr<void>> assets;
};

AssetCache& Cache() {
  static AssetCache cache;
  return cache;
}

}  // namespace

void Resources::SetRoot(std::string folder) { Cache().root = std::move(folder); }

std::string Resources::Root() {
  // Read on each call; a variable that is set but empty counts as unset.
  if (const char* env = std::getenv("KART_RESOURCES_DIR"); env && *env) return env;
  return Cache().root;
}

std::string Resources::FileOf(std::string_view path) {
  return Root() + "/" + std::string(path) + ".json";
}

// Records that callers still hold survive this, since their shared pointers keep them alive.
void Resources::UnloadAll() { Cache().assets.clear(); }

std::optional<std::string> Resources::ReadText(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::shared_ptr<void> Resources::Cached(std::string_view path, std::type_index type) {
  auto& assets = Cache().assets;
  auto it = assets.find({std::string(path), type});
  return it == assets.end() ? nullptr : it->second;
}

void Resources::Store(std::string_view path, std::type_index type, std::shared_ptr<void> asset) {
  Cache().assets[{std::string(path), type}] = std::move(asset);
}

void Resources::LogLoadError(const std::string& file, const std::string& why) {
  Debug::LogError("Resources: cannot load data asset '" + file + "': " + why +
                  "; using its defaults");
}

}  // namespace engine

namespace engine {

void Resources::LogNullNumbers(const std::string& file, const std::vector<std::string>& paths) {
  std::string list;
  for (const std::string& path : paths) list += (list.empty() ? "" : ", ") + path;
  Debug::LogWarning("Resources: data asset '" + file + "' holds null where a number belongs (" +
                    list + "); using those members' defaults");
}

}  // namespace engine
