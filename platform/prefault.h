#pragma once
// Backs a freshly allocated large block with memory at once, in huge pages where the
// system offers them, so that filling it does not fault every 4 KiB (on a virtual
// machine each fault costs more than writing the page). A hint only: where the
// system has no such call, or refuses, the block stays as it is.
#include <cstddef>

void PrefaultBlock(void* block, size_t bytes);
