#pragma once
// Texture: a named image asset as the headless renderer keeps it (name and size; no pixels).
// Shared by materials through std::shared_ptr.

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

class Texture final : public Object {
 public:
  explicit Texture(std::string name, int width = 0, int height = 0)
      : name_(std::move(name)), width_(width), height_(height) {}

  const std::string& name() const override { return name_; }
  void set_name(std::string name) override { name_ = std::move(name); }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  std::string name_;
  int width_;
  int height_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
