#pragma once
// The saved record's per-world and per-car rows. Each row lives at a fixed address for as long as
// anything holds it: adding rows never moves the others, and a row that is current or was current
// before stays alive after the list is rebuilt, because the record shares it. The hub's events
// hand out row pointers, so their listeners may keep them.
//
// Copying a list copies its rows (the copy shares nothing with the original). In JSON a list is a
// plain array of row objects, and a shared row (current, before) is written as a row object.

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/core/Json.h"

namespace Data {

template <class T>
class RowList {
  using Storage = std::vector<std::shared_ptr<T>>;

  template <class Value, class Base>
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::remove_const_t<Value>;
    using difference_type = std::ptrdiff_t;
    using pointer = Value*;
    using reference = Value&;

    Iterator() = default;
    explicit Iterator(Base at) : at_(at) {}
    reference operator*() const { return **at_; }
    pointer operator->() const { return at_->get(); }
    Iterator& operator++() {
      ++at_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++at_;
      return before;
    }
    friend bool operator==(const Iterator&, const Iterator&) = default;

   private:
    Base at_{};
  };

 public:
  using value_type = T;
  using iterator = Iterator<T, typename Storage::const_iterator>;
  using const_iterator = Iterator<const T, typename Storage::const_iterator>;

  RowList() = default;
  RowList(const RowList& other) { CopyRowsOf(other); }
  RowList& operator=(const RowList& other) {
    if (this != &other) CopyRowsOf(other);
    return *this;
  }
  RowList(RowList&&) noexcept = default;
  RowList& operator=(RowList&&) noexcept = default;

  std::size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  T& operator[](std::size_t index) { return *rows_[index]; }
  const T& operator[](std::size_t index) const { return *rows_[index]; }
  T& front() { return *rows_.front(); }
  T& back() { return *rows_.back(); }
  const T& front() const { return *rows_.front(); }
  const T& back() const { return *rows_.back(); }

  iterator begin() { return iterator(rows_.cbegin()); }
  iterator end() { return iterator(rows_.cend()); }
  const_iterator begin() const { return const_iterator(rows_.cbegin()); }
  const_iterator end() const { return const_iterator(rows_.cend()); }

  // Appends a row; the reference stays valid as long as the row is held.
  T& push_back(T row) {
    rows_.push_back(std::make_shared<T>(std::move(row)));
    return *rows_.back();
  }
  void clear() { rows_.clear(); }
  void reserve(std::size_t count) { rows_.reserve(count); }

  // The owning handle of the row at `index`, for holders that must keep it alive.
  const std::shared_ptr<T>& SharedAt(std::size_t index) const { return rows_[index]; }
  // Position of the row object (not an equal copy), or -1 when it is not in the list.
  std::ptrdiff_t IndexOf(const T* row) const {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      if (rows_[i].get() == row) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
  }

  friend bool operator==(const RowList& a, const RowList& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!(a[i] == b[i])) return false;
    }
    return true;
  }

  friend void to_json(engine::Json& json, const RowList& list) {
    json = engine::Json::array();
    for (const T& row : list) json.push_back(row);
  }
  friend void WriteJson(engine::JsonWriter& writer, const RowList& list) {
    writer.BeginArray();
    for (const T& row : list) engine::detail::StreamValue(writer, row);
    writer.EndArray();
  }
  friend void from_json(const engine::Json& json, RowList& list) {
    if (!json.is_array()) {
      throw engine::JsonError({},
                              std::string("expected an array of rows, got ") + json.type_name());
    }
    Storage rows;
    rows.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
      auto row = std::make_shared<T>();
      engine::detail::JsonReadPathPart part(i);
      try {
        json[i].get_to(*row);
      } catch (const std::exception& e) {
        engine::detail::ThrowMemberError(("[" + std::to_string(i) + "]").c_str(), e);
      }
      rows.push_back(std::move(row));
    }
    list.rows_ = std::move(rows);
  }

 private:
  void CopyRowsOf(const RowList& other) {
    Storage rows;
    rows.reserve(other.rows_.size());
    for (const auto& row : other.rows_) rows.push_back(std::make_shared<T>(*row));
    rows_ = std::move(rows);
  }

  Storage rows_;
};

// A shared row member (current, before): a row object in JSON; none is written as a row of zero
// values, since the saved format always holds an object there, and read back from null as none.
template <class T>
void WriteSharedRow(engine::Json& json, const std::shared_ptr<T>& row) {
  json = row ? engine::Json(*row) : engine::Json(T{});
}

template <class T>
void StreamSharedRow(engine::JsonWriter& writer, const std::shared_ptr<T>& row) {
  if (row) {
    engine::detail::StreamValue(writer, *row);
  } else {
    engine::detail::StreamValue(writer, T{});
  }
}

template <class T>
void ReadSharedRow(const engine::Json& json, std::shared_ptr<T>& row) {
  if (json.is_null()) {
    row.reset();
    return;
  }
  auto read = std::make_shared<T>();
  json.get_to(*read);
  row = std::move(read);
}

}  // namespace Data
