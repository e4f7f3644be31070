/*
 * Hands the cap to QImageReader, whose limit is process-wide and counted in megabytes.
 */
#include "app/helpers/image_limits.h"

#include <QImageReader>

namespace image_limits {

void install() { QImageReader::setAllocationLimit(kAllocationLimitMb); }

}  // namespace image_limits
