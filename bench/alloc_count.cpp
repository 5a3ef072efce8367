// The benchmark program's operator new and delete: malloc and free, counted.
#include "alloc_count.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

// Starts at zero before dynamic initialisation, so allocations made by static constructors count
// too. Relaxed order suffices because no other data is published through it; the atomic add alone
// keeps threads from losing counts.
std::atomic<std::uint64_t> gAllocations{0};

// Counts the attempt before malloc runs, so a request that ends in bad_alloc is in the total too.
void* counted(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would read as out of memory here; asking for one byte avoids
  // that.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* countedAligned(std::size_t size, std::align_val_t align) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  // With size 20 and alignment 16, the rounding below gives (20 + 15) / 16 * 16 = 32.
  const auto a = static_cast<std::size_t>(align);
  // aligned_alloc wants a size that is a multiple of the alignment.
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}

}  // namespace

namespace kp::bench {

std::uint64_t allocations() {
  return gAllocations.load(std::memory_order_relaxed);
}

bool allocationsCounted() {
  const std::uint64_t before = allocations();
  std::vector<int>* probe = new std::vector<int>(64);
  // Makes the buffer's address observable, as a compiler may otherwise drop a matching new and
  // delete.
  benchmark::DoNotOptimize(probe->data());
  delete probe;
  // The vector object and its 64-int buffer are two allocations; other threads may add more, hence
  // at least two.
  return allocations() >= before + 2;
}

}  // namespace kp::bench

void* operator new(std::size_t size) {
  return counted(size);
}
void* operator new[](std::size_t size) {
  return counted(size);
}
// Does not go through counted(), which throws: failure here must come back as null.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size, std::align_val_t align) {
  return countedAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return countedAligned(size, align);
}
// Memory from malloc and aligned_alloc alike goes back through free, so the delete forms below
// need neither size nor alignment.
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
