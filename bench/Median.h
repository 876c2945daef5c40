#pragma once
// The median of a benchmark's rounds (the mean of the two middle ones for an even count).

#include <algorithm>
#include <cstddef>
#include <vector>

namespace tessaline::bench {

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace tessaline::bench
