/*
 * On Linux, asks the kernel to back the whole pages inside a large block ahead of use; elsewhere
 * it does nothing.
 */
#include "platform/prefault.h"
#include <cstdint>
#if defined(__linux__)
#include <sys/mman.h>
#endif

void PrefaultBlock(void* block, size_t bytes)
{
#if defined(__linux__)
    // Small blocks come from the heap's own pages: nothing to gain.
    if (bytes < (size_t(8) << 20)) return;
    constexpr uintptr_t page = 4096;
    // Rounded inward, since madvise needs an aligned start and neighbouring data stays out.
    const uintptr_t first = (reinterpret_cast<uintptr_t>(block) + page - 1) & ~(page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(block) + bytes) & ~(page - 1);
    if (end <= first) return;
    void* const p = reinterpret_cast<void*>(first);
#if defined(MADV_HUGEPAGE)
    // Must precede populating, which would otherwise settle on small pages.
    madvise(p, end - first, MADV_HUGEPAGE);
#endif
#if defined(MADV_POPULATE_WRITE)
    madvise(p, end - first, MADV_POPULATE_WRITE);
#endif
#else
    (void)block;
    (void)bytes;
#endif
}
