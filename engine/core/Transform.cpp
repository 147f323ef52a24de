/*
 * Keeps the object hierarchy and computes world poses lazily. The local pose is the stored truth:
 * setters write it and call MarkWorldDirty, which flags the whole subtree, and world reads go
 * through UpdateWorld, which refreshes the ancestors first and then caches. World-space setters
 * convert their value into the parent's space before storing it. A transform with a parent is
 * ordered by that parent's children_, one without by its scene's root list, so SetParent has to
 * move it between the two.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

// A parent flattened to zero on an axis gives a local scale of zero there instead of infinity or
// NaN.
float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

// Null when the object's scene is not found, so callers check before use.
SceneRoots* SiblingsOfRoot(GameObject* go) {
  SceneData* scene = Runtime::Get().FindScene(go->scene().handle());
  return scene ? &scene->roots : nullptr;
}

}  // namespace

// ---- hierarchy -----------------------------------------------------------------------------

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A cycle would make the parent walk in root() endless and the recursion in MarkWorldDirty
  // unbounded.
  if (parent == this || (parent && parent->IsChildOf(this))) {
    Debug::LogError("Cannot make a transform a child of itself or of one of its children.");
    return;
  }
  // Read the world pose before any link changes: these getters go through parent_, and the old
  // parent is what defines the pose to keep.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();
  GameObject* go = gameObject();
  Runtime& runtime = Runtime::Get();
  if (parent_) {
    DetachFromParent();
  } else {
    runtime.RemoveRoot(go);
  }
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
    const int sceneId = parent->gameObject()->sceneId_;
    // Each object carries its own scene id, so a move between scenes has to rewrite it for every
    // descendant too.
    if (go->sceneId_ != sceneId) {
      // Re-home the subtree without touching the root lists.
      auto assign = [&](auto& self, Transform* t) -> void {
        t->gameObject()->sceneId_ = sceneId;
        for (Transform* child : t->children_) self(self, child);
      };
      assign(assign, this);
    }
  } else {
    runtime.AddRoot(go);
  }
  if (worldPositionStays) {
    if (parent) {
      // Solves for the local pose that gives the old world pose under the new parent. With an
      // unrotated parent at x = 10 and scale 2, world x 14 becomes local x (14 - 10) / 2 = 2, and
      // world scale 1 becomes 0.5.
      localPosition_ = parent->InverseTransformPoint(worldPosition);
      localRotation_ = Quaternion::Inverse(parent->rotation()) * worldRotation;
      const Vector3 parentScale = parent->lossyScale();
      localScale_ =
          Vector3(SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                  SafeDivide(worldScale.z, parentScale.z));
    } else {
      localPosition_ = worldPosition;
      localRotation_ = worldRotation;
      localScale_ = worldScale;
    }
  }
  // Needed even when the local values were kept, since they now mean another world pose. It comes
  // after the links and the pose are final because it may call the pose watcher.
  MarkWorldDirty();
  runtime.RefreshActive(go);
}

// Only unlinks. Adding the object to a root list and marking its pose dirty are left to the
// caller; the remaining siblings keep their order.
void Transform::DetachFromParent() {
  if (!parent_) return;
  std::erase(parent_->children_, this);
  parent_ = nullptr;
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) throw ArgumentOutOfRangeException("index");
  return children_[static_cast<size_t>(index)];
}

// Descends one level per segment and takes the first child of that name without backtracking: with
// two children "A", "A/B" fails if only the second has a "B". An empty path returns this
// transform, and a trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->children_) {
      if (child->gameObject()->name() == segment) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

// Inclusive: a transform counts as a child of itself. A null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == ancestor) return true;
  }
  return false;
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
  }
  SceneRoots* roots = SiblingsOfRoot(gameObject());
  if (!roots) return 0;
  const int index = roots->IndexOf(gameObject());
  // A root absent from its scene's list reports the position just past the last one.
  return index < 0 ? static_cast<int>(roots->size()) : index;
}

namespace {
// The index is the item's place in the finished list, because the item is removed before the index
// is clamped: moving A to 1 in [A, B, C] gives [B, A, C]. An item not in the list changes nothing.
template <class T>
void MoveWithin(std::vector<T>& list, T item, int index) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return;
  list.erase(it);
  const int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + clamped, item);
}
}  // namespace

void Transform::SetSiblingIndex(int index) {
  if (parent_) {
    MoveWithin(parent_->children_, this, index);
  } else if (SceneRoots* roots = SiblingsOfRoot(gameObject())) {
    roots->MoveTo(gameObject(), index);
  }
}

// For a child, MoveWithin clamps this large index to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// ---- pose ----------------------------------------------------------------------------------

void Transform::MarkWorldDirty() {
  // Descends even into transforms that are already dirty: hasChanged may have been cleared since,
  // and the watcher must hear of every change.
  worldDirty_ = true;
  hasChanged = true;
  if (poseWatched_ && poseWatcher_) poseWatcher_(*this);
  for (Transform* child : children_) child->MarkWorldDirty();
}

void Transform::UpdateWorld() const {
  // A clean flag can be relied on here because any change to an ancestor has flagged this
  // transform as well.
  if (!worldDirty_) return;
  const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  if (parent_) {
    // Asking the parent through its getters refreshes it first, recursing up to the nearest clean
    // ancestor. Rotation is combined separately from the matrix so that scale does not enter it.
    localToWorld_ = parent_->localToWorldMatrix() * local;
    worldRotation_ = parent_->rotation() * localRotation_;
  } else {
    localToWorld_ = local;
    worldRotation_ = localRotation_;
  }
  worldDirty_ = false;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return localToWorld_;
}

void Transform::set_localPosition(const Vector3& value) {
  localPosition_ = value;
  MarkWorldDirty();
}

void Transform::set_localRotation(const Quaternion& value) {
  // Normalizing stops rounding errors from building up when Rotate multiplies onto the stored
  // rotation again and again.
  localRotation_ = value.normalized();
  MarkWorldDirty();
}

void Transform::set_localScale(const Vector3& value) {
  localScale_ = value;
  MarkWorldDirty();
}

void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  localPosition_ = position;
  localRotation_ = rotation.normalized();
  MarkWorldDirty();
}

Vector3 Transform::position() const {
  UpdateWorld();
  return localToWorld_.MultiplyPoint3x4(Vector3::zero());
}

void Transform::set_position(const Vector3& value) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(value) : value;
  MarkWorldDirty();
}

Quaternion Transform::rotation() const {
  UpdateWorld();
  return worldRotation_;
}

void Transform::set_rotation(const Quaternion& value) {
  // World rotation is parent * local, so local is inverse(parent) * world; the order of the
  // factors matters.
  localRotation_ =
      (parent_ ? Quaternion::Inverse(parent_->rotation()) * value : value).normalized();
  MarkWorldDirty();
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
  localRotation_ =
      (parent_ ? Quaternion::Inverse(parent_->rotation()) * rotation : rotation).normalized();
  MarkWorldDirty();
}

// Multiplies scales axis by axis up the chain and leaves rotations out, so it is only approximate
// when a rotated child sits under unevenly scaled ancestors. It is not cached.
Vector3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  return Vector3::Scale(parent_->lossyScale(), localScale_);
}

void Transform::set_forward(const Vector3& direction) {
  set_rotation(Quaternion::LookRotation(direction));
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
  // Self turns the offset by the rotation only, so the distance moved does not depend on scale.
  set_position(position() +
               (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
  const Quaternion delta = Quaternion::Euler(eulers);
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the object's own axes; multiplying on the left, as
    // below, turns about the world's.
    set_localRotation(localRotation_ * delta);
  } else {
    set_rotation(delta * rotation());
  }
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
  if (relativeTo == Space::Self) {
    set_localRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
  } else {
    set_rotation(Quaternion::AngleAxis(angle, axis) * rotation());
  }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
  const Quaternion delta = Quaternion::AngleAxis(angle, axis);
  // Turns the offset from the pivot, then the object itself by the same delta, both taken from the
  // pose before the change. Half a turn about the up axis through the origin takes (1, 0, 0) to
  // (-1, 0, 0).
  const Vector3 moved = point + delta * (position() - point);
  SetPositionAndRotation(moved, delta * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  const Vector3 forward = worldPosition - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation is left alone.
  if (forward.sqrMagnitude() < 1e-12f) return;
  set_rotation(Quaternion::LookRotation(forward, worldUp));
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
  return localToWorldMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
  // The inverse is computed on every call; for many points, take worldToLocalMatrix() once.
  return localToWorldMatrix().inverse().MultiplyPoint3x4(point);
}

Vector3 Transform::TransformDirection(const Vector3& direction) const {
  // Applies rotation only, so length is kept. TransformVector also applies scale, and
  // TransformPoint scale and position.
  return rotation() * direction;
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
  return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
  return localToWorldMatrix().MultiplyVector(vector);
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
  return localToWorldMatrix().inverse().MultiplyVector(vector);
}

}  // namespace engine
