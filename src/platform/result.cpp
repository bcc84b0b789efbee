#include "result.h"

Result Result::fromErrorState(const QString& file) {
    if (errorCode() == ErrorCode::None)
        return {};
    return {errorCode(), errorTextWithReason(), file};
}
