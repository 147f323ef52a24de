/*
 * Keeps a renderer's material slots and, beside each, a flag saying whether the slot already holds
 * this renderer's own instance. Shared setters clear the flags, own-material setters set them, and
 * the non-const getters copy unflagged materials through Instantiate. Both vectors must stay the
 * same length.
 */
#include "engine/render/Renderer.h"

#include <utility>

namespace engine {

MaterialPtr Renderer::sharedMaterial() const {
  return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::set_sharedMaterial(MaterialPtr material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
    owned_.push_back(false);
  } else {
    materials_.front() = std::move(material);
    owned_.front() = false;
  }
}

void Renderer::set_sharedMaterials(std::vector<MaterialPtr> materials) {
  materials_ = std::move(materials);
  owned_.assign(materials_.size(), false);
}

MaterialPtr Renderer::material() {
  if (materials_.empty()) return nullptr;
  Instantiate(0);
  return materials_.front();
}

void Renderer::set_material(MaterialPtr material) {
  set_sharedMaterial(std::move(material));
  // The call above leaves at least one slot, so front() is valid, and marks it shared; this makes
  // it owned, so material() returns it uncopied.
  owned_.front() = true;
}

std::vector<MaterialPtr> Renderer::materials() {
  for (size_t i = 0; i < materials_.size(); ++i) Instantiate(i);
  return materials_;
}

void Renderer::set_materials(std::vector<MaterialPtr> materials) {
  materials_ = std::move(materials);
  owned_.assign(materials_.size(), true);
}

void Renderer::Instantiate(size_t index) {
  // Empty slots stay null and unowned.
  if (owned_[index] || !materials_[index]) return;
  auto instance = std::make_shared<Material>(*materials_[index]);
  instance->set_name(materials_[index]->name() + " (Instance)");
  materials_[index] = std::move(instance);
  owned_[index] = true;
}

}  // namespace engine
