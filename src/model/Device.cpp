/*
 * Builds the model id afresh on each call, catching revisions of 0 or less before the cast to
 * unsigned.
 */
#include "model/Device.h"

#include "model/RegisterEncoding.h"

namespace tessaline::model {

std::string revisionText(std::int32_t revision) {
    if (revision <= 0) return "000000";
    return fixedWidthDecimal(static_cast<std::uint64_t>(revision), 6);
}

std::string Device::modelId() const { return model_ + "_" + revisionText(revision_); }

}  // namespace tessaline::model
