/*
 * Adds trend points at the back and trims outdated ones from the front.
 */
#include "app/TrendHistory.h"

namespace tessaline::app {

void TrendHistory::add(const TrendPoint& point) {
    // Pushed first, the new point itself ends the trimming loop, so the deque never runs empty.
    points_.push_back(point);
    while (points_.front().time < point.time - kSpan) points_.pop_front();
}

}  // namespace tessaline::app
