/*
 * Replaces the plain and nothrow forms of global new and delete so that the bytes held can be read
 * at any moment. Each allocation stores its size in front of the block and adds it to a live
 * count, which may raise the peak; each release reads the size back and subtracts it. The counters
 * are atomic because any thread may allocate.
 */
#include "fuzz/allocation_meter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace tsubasami::fuzz {
namespace {

// Each block carries its size in a header, aligned for any type.
constexpr std::size_t kHeader = alignof(std::max_align_t);

std::atomic<std::size_t> g_live{0};
std::atomic<std::size_t> g_peak{0};

void* AllocateOrNull(std::size_t size) noexcept {
  auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
  if (block == nullptr) return nullptr;
  *reinterpret_cast<std::size_t*>(block) = size;
  // fetch_add returns the count before the addition, hence the second + size. The header's own
  // bytes are not counted.
  const std::size_t live = g_live.fetch_add(size) + size;
  std::size_t peak = g_peak.load();
  // A failed exchange reloads peak, so the loop also ends when another thread has stored a higher
  // one: with live 300 and peak 200, a rival 350 makes the exchange fail and 300 > 350 stops it.
  while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
  }
  return block + kHeader;
}

void* Allocate(std::size_t size) {
  void* pointer = AllocateOrNull(size);
  if (pointer == nullptr) throw std::bad_alloc();
  return pointer;
}

void Release(void* pointer) {
  if (pointer == nullptr) return;
  // Steps back to the address malloc returned, which is also where the size lies.
  auto* block = static_cast<unsigned char*>(pointer) - kHeader;
  g_live.fetch_sub(*reinterpret_cast<std::size_t*>(block));
  std::free(block);
}

}  // namespace

std::size_t LiveBytes() { return g_live.load(); }
std::size_t PeakLiveBytes() { return g_peak.load(); }
void ResetPeakLiveBytes() { g_peak.store(g_live.load()); }

}  // namespace tsubasami::fuzz

void* operator new(std::size_t size) { return tsubasami::fuzz::Allocate(size); }
void* operator new[](std::size_t size) { return tsubasami::fuzz::Allocate(size); }
// Every form that pairs with the plain delete goes through here; the aligned forms keep
// the runtime's own pair.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return tsubasami::fuzz::AllocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return tsubasami::fuzz::AllocateOrNull(size);
}
void operator delete(void* pointer, const std::nothrow_t&) noexcept { tsubasami::fuzz::Release(pointer); }
void operator delete[](void* pointer, const std::nothrow_t&) noexcept { tsubasami::fuzz::Release(pointer); }
void operator delete(void* pointer) noexcept { tsubasami::fuzz::Release(pointer); }
void operator delete[](void* pointer) noexcept { tsubasami::fuzz::Release(pointer); }
// The size passed in is ignored; the header already has it.
void operator delete(void* pointer, std::size_t) noexcept { tsubasami::fuzz::Release(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { tsubasami::fuzz::Release(pointer); }
