#pragma once
// The RHK readers of the open dispatch: one image window per decoded page, in page
// order. Each returns a reader result code (0 ok, 1 not found, 2 cannot open,
// 3 wrong format, 4 broken). A file that breaks after some complete pages still shows
// those pages and returns its code, so the user sees both the data and the fault.
#include <QString>
#include <cstdint>

// Each returns 3 also when the file holds no page that can be shown, so opening a
// foreign file never ends in silence. An SM4 file whose only pages are too large for a
// page (a noise spectrum of more than 65535 points) is sound but shows nothing: 5,
// "Page beyond the reader's limits", and no window.
int32_t LoadSm4File(const QString& fileName);
int32_t LoadSm3File(const QString& fileName);
int32_t LoadSm2File(const QString& fileName);
