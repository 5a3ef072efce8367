#pragma once
// The game's lists are 1-based: these wrappers are the only place that turns an entry number into
// a storage offset, so no "- 1" is scattered through the game.
#include <array>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/slot.h"

namespace kp::data {

namespace detail {
[[noreturn]] inline void outOfRange(std::size_t i, std::size_t size) {
  throw std::out_of_range("1-based index " + std::to_string(i) + " outside 1.." +
                          std::to_string(size));
}
}  // namespace detail

// A growable list indexed 1..size().
template <class T>
class List1 {
 public:
  List1() = default;
  List1(std::initializer_list<T> items) : items_(items) {}
  explicit List1(std::vector<T> items) : items_(std::move(items)) {}

  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  bool has1(std::size_t i) const { return i >= 1 && i <= items_.size(); }
  bool has(Slot slot) const { return has1(slot.oneBased()); }

  T& at1(std::size_t i) {
    if (!has1(i)) detail::outOfRange(i, items_.size());
    return items_[i - 1];
  }
  const T& at1(std::size_t i) const {
    if (!has1(i)) detail::outOfRange(i, items_.size());
    return items_[i - 1];
  }
  T& at(Slot slot) { return at1(slot.oneBased()); }
  const T& at(Slot slot) const { return at1(slot.oneBased()); }

  void push(T item) { items_.push_back(std::move(item)); }
  // Inserts so that the new item becomes entry i (1..size()+1).
  void insert1(std::size_t i, T item) {
    if (i < 1 || i > items_.size() + 1) detail::outOfRange(i, items_.size() + 1);
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(i - 1), std::move(item));
  }
  // Removes entry i; the later entries move up by one.
  void erase1(std::size_t i) {
    if (!has1(i)) detail::outOfRange(i, items_.size());
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i - 1));
  }
  template <class Pred>
  void eraseIf(Pred pred) {
    std::erase_if(items_, pred);
  }
  void resize(std::size_t n, const T& fill = T{}) { items_.resize(n, fill); }
  void clear() { items_.clear(); }

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  const std::vector<T>& items() const { return items_; }
  std::vector<T>& items() { return items_; }

  bool operator==(const List1&) const = default;

 private:
  std::vector<T> items_;
};

// A list of fixed length N indexed 1..N (flags, items, the equipment row, catalogue times).
template <class T, std::size_t N>
class Array1 {
 public:
  Array1() : items_{} {}
  Array1(std::initializer_list<T> items) : items_{} {
    std::size_t k = 0;
    for (const T& item : items) {
      if (k < N) items_[k++] = item;
    }
  }

  static constexpr std::size_t size() { return N; }
  static constexpr bool has1(std::size_t i) { return i >= 1 && i <= N; }
  static constexpr bool has(Slot slot) { return has1(slot.oneBased()); }

  T& at1(std::size_t i) {
    if (!has1(i)) detail::outOfRange(i, N);
    return items_[i - 1];
  }
  const T& at1(std::size_t i) const {
    if (!has1(i)) detail::outOfRange(i, N);
    return items_[i - 1];
  }
  T& at(Slot slot) { return at1(slot.oneBased()); }
  const T& at(Slot slot) const { return at1(slot.oneBased()); }

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  bool operator==(const Array1&) const = default;

 private:
  std::array<T, N> items_;
};

}  // namespace kp::data
