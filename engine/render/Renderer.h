#pragma once
// Renderer: draws its object with one material per sub-mesh. The shared materials are the
// assigned assets; the first read of `material()` or `materials()` gives this renderer its own
// instances (copies named "<name> (Instance)") and uses them from then on, so changes through
// them touch this renderer only. Disabling the renderer hides the object.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class Renderer : public Behaviour {
 public:
  MaterialPtr sharedMaterial() const;
  void set_sharedMaterial(MaterialPtr material);
  const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
  void set_sharedMaterials(std::vector<MaterialPtr> materials);

  // This renderer's own instance of the first material (null when it has none).
  MaterialPtr material();
  // Uses `material` as this renderer's own first material, as it is.
  void set_material(MaterialPtr material);
  std::vector<MaterialPtr> materials();
  void set_materials(std::vector<MaterialPtr> materials);

  int sortingOrder() const { return sortingOrder_; }
  void set_sortingOrder(int order) { sortingOrder_ = order; }
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void set_sortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }

 private:
  void Instantiate(size_t index);

  std::vector<MaterialPtr> materials_;
  std::vector<bool> owned_;  // per slot: the material is this renderer's own instance
  int sortingOrder_ = 0;
  std::string sortingLayerName_ = "Default";
};

}  // namespace engine
