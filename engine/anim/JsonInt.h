#pragma once
#include <cmath>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/io/ContentError.h"

namespace engine {

// A whole number of an animation file. nlohmann converts any number to int with a plain cast,
// which is undefined for values an int cannot hold.
inline int JsonInt(const nlohmann::json& v, const std::string& file, const std::string& what) {
    if (v.is_number_integer()) {
        if (v.is_number_unsigned() ? v.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())
                                   : (v.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                      v.get<int64_t>() <= std::numeric_limits<int>::max()))
            return int(v.get<int64_t>());
    } else if (v.is_number_float()) {
        const double d = v.get<double>();
        if (d == std::trunc(d) && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())
            return int(d);
    } else {
        throw ContentError(file, what + " must be a whole number, not " + v.dump());
    }
    throw ContentError(file, what + " " + v.dump() + " is not a whole number an int holds");
}

}  // namespace engine
