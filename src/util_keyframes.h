// A piecewise-linear animation track of values over time.
#pragma once

#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

// T needs multiplication by a float on the left and addition.
template <typename T>
class Keyframes {
public:
    // Keys must come in non-decreasing order of time.
    void add(float t, const T& value)
    {
        // Asserted on its own, so that a failure reads "t >= data.back().first".
        if (!data.empty())
            assert(t >= data.back().first);
        data.emplace_back(t, value);
    }

    // The first value up to the first key, the last from the last key on,
    // and the linear blend of the two keys around t in between.
    T get(float t) const
    {
        assert(!data.empty());
        if (t <= data.front().first)
            return data.front().second;
        if (t >= data.back().first)
            return data.back().second;
        std::size_t k = 1;
        while (data[k].first < t)
            ++k;
        const std::pair<float, T>& a = data[k - 1];
        const std::pair<float, T>& b = data[k];
        float f = (t - a.first) / (b.first - a.first);
        return f * b.second + (1 - f) * a.second;
    }

    std::vector<std::pair<float, T>> data;
};
