#pragma once
// Transform: parent, children in sibling order, and the local and world pose of its object.
// World values are cached and recomputed when the object or an ancestor moves.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
 public:
  Transform* parent() const { return parent_; }
  // Keeps the world pose by default; moving under a parent moves the object to its scene.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root() const;
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  // Finds a descendant by a path of child names ("Body/Wheel").
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  const Vector3& localPosition() const { return localPosition_; }
  void set_localPosition(const Vector3& value);
  const Quaternion& localRotation() const { return localRotation_; }
  void set_localRotation(const Quaternion& value);
  const Vector3& localScale() const { return localScale_; }
  void set_localScale(const Vector3& value);
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void set_localEulerAngles(const Vector3& euler) { set_localRotation(Quaternion::Euler(euler)); }
  void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

  Vector3 position() const;
  void set_position(const Vector3& value);
  Quaternion rotation() const;
  void set_rotation(const Quaternion& value);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void set_eulerAngles(const Vector3& euler) { set_rotation(Quaternion::Euler(euler)); }
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void set_forward(const Vector3& direction);

  void Translate(const Vector3& translation, Space relativeTo = Space::Self);
  void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
  void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float angle);
  void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
  void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) {
    LookAt(target.position(), worldUp);
  }

  Vector3 TransformPoint(const Vector3& point) const;
  Vector3 InverseTransformPoint(const Vector3& point) const;
  Vector3 TransformDirection(const Vector3& direction) const;
  Vector3 InverseTransformDirection(const Vector3& direction) const;
  Vector3 TransformVector(const Vector3& vector) const;
  Vector3 InverseTransformVector(const Vector3& vector) const;
  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

  // Set on every change of the pose (own or inherited); cleared by whoever watches it.
  bool hasChanged = false;

  // One module keeps things in step with chosen transforms (the physics world: its static
  // colliders): it hears every change of a watched transform's pose, own or inherited, its
  // scale and its parent, so that it need not poll them.
  using PoseWatcher = void (*)(Transform& changed);
  static void SetPoseWatcher(PoseWatcher watcher) { poseWatcher_ = watcher; }
  bool poseWatched() const { return poseWatched_; }
  void set_poseWatched(bool value) { poseWatched_ = value; }

 private:
  friend class GameObject;
  friend class Runtime;
  void MarkWorldDirty();
  void UpdateWorld() const;
  void DetachFromParent();

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_ = Vector3::zero();
  Quaternion localRotation_ = Quaternion::identity();
  Vector3 localScale_ = Vector3::one();

  bool poseWatched_ = false;
  static inline PoseWatcher poseWatcher_ = nullptr;
  mutable bool worldDirty_ = true;
  mutable Matrix4x4 localToWorld_ = Matrix4x4::identity();
  mutable Quaternion worldRotation_ = Quaternion::identity();
};

}  // namespace engine
