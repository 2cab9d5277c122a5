// Temporary: plain button pictures until the drawn glyphs are merged.
#include "platform/Glyphs.h"

namespace platform {
QIcon GlyphAdd() { return {}; }
QIcon GlyphDelete() { return {}; }
QIcon GlyphOk() { return {}; }
QIcon GlyphCancel() { return {}; }
QIcon GlyphDateNumber() { return {}; }
QIcon GlyphDates() { return {}; }
QIcon GlyphPeriod() { return {}; }
QIcon GlyphOpen() { return {}; }
} // namespace platform
