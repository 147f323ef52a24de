/*
 * Keeps contacts in a fixed array of which the first contactCount_ entries count; reads stay
 * within that range.
 */
#include "engine/physics/Collision.h"

#include <algorithm>

#include "engine/core/Exceptions.h"

namespace engine {

const ContactPoint& Collision::GetContact(int index) const {
  if (index < 0 || index >= contactCount_) throw ArgumentOutOfRangeException("index");
  return contacts_[static_cast<size_t>(index)];
}

int Collision::GetContacts(std::span<ContactPoint> out) const {
  // A short span receives the first points only, and an empty one receives none.
  const int count = std::min(contactCount_, static_cast<int>(out.size()));
  std::copy_n(contacts_.begin(), count, out.begin());
  return count;
}

void Collision::AddContact(const ContactPoint& contact) {
  // A full array leaves the count unchanged.
  if (contactCount_ < kMaxContacts) contacts_[static_cast<size_t>(contactCount_++)] = contact;
}

}  // namespace engine
