#pragma once
// A slot number of the grill or the stall as the game counts them, from 1. The one translation
// to a storage offset (from 0) lives here.
#include <cstddef>
#include <iterator>

namespace kp::data {

class Slot {
 public:
  static constexpr Slot fromOneBased(int number) { return Slot(number); }
  constexpr int number() const { return number_; }
  // The place in 0-based storage.
  constexpr std::size_t index() const { return static_cast<std::size_t>(number_ - 1); }
  // The number as the 1-based lists take it.
  constexpr std::size_t oneBased() const { return static_cast<std::size_t>(number_); }
  constexpr auto operator<=>(const Slot&) const = default;

 private:
  explicit constexpr Slot(int number) : number_(number) {}
  int number_;
};

// Slots 1 to count in order, for a range-for.
class SlotRange {
 public:
  class iterator {
   public:
    using value_type = Slot;
    using difference_type = std::ptrdiff_t;
    constexpr explicit iterator(int n) : n_(n) {}
    constexpr Slot operator*() const { return Slot::fromOneBased(n_); }
    constexpr iterator& operator++() {
      ++n_;
      return *this;
    }
    constexpr bool operator==(const iterator&) const = default;

   private:
    int n_;
  };
  constexpr explicit SlotRange(int count) : count_(count) {}
  constexpr iterator begin() const { return iterator(1); }
  constexpr iterator end() const { return iterator(count_ + 1); }

 private:
  int count_;
};

constexpr SlotRange slotsUpTo(int count) {
  return SlotRange(count);
}

}  // namespace kp::data
