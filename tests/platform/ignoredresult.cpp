#include "platform/result.h"

Result written();

// Builds when the result is looked at, and is refused when it is dropped.
bool caller() {
#ifdef RESULT_READ
    return written().ok();
#else
    written();
    return true;
#endif
}
