#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>

// The name of a test instance for a screen size given as (width, height): "1280x720".
inline std::string ScreenSizeName(const ::testing::TestParamInfo<std::pair<int, int>>& info) {
    return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
}
