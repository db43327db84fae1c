// Placeholder until the open dispatch is built: it brings its own definition of this
// TForm1 command and this file is deleted then.
#include "core/mainwin.h"

void TForm1::MenuOpenClick() {}
