// Tests that run once on every vector path this processor has (plain,
// SSSE3, AVX2): a suite derives its fixture from OnVectorPath and is
// instantiated with VX_ON_EVERY_VECTOR_PATH(Suite); each test then runs with
// the kernels forced onto its path, and the path the program would take is
// put back after it.
#pragma once

#include "model/HexKernels.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace vx {
// gtest names the parameter in its listings by this.
inline void PrintTo(VectorPath path, std::ostream *os) { *os << VectorPathName(path); }
}  // namespace vx

namespace vxtest {

class OnVectorPath : public testing::TestWithParam<vx::VectorPath> {
protected:
    void SetUp() override {
        path_.emplace(GetParam());
        ASSERT_EQ(vx::ActiveVectorPath(), GetParam()) << "the path could not be forced";
    }
    void TearDown() override { path_.reset(); }

private:
    std::optional<vx::ScopedVectorPath> path_;
};

inline std::string VectorPathTestName(const testing::TestParamInfo<vx::VectorPath> &info) {
    return vx::VectorPathName(info.param);
}

}  // namespace vxtest

#define VX_ON_EVERY_VECTOR_PATH(Suite) \
    INSTANTIATE_TEST_SUITE_P(Paths, Suite, testing::ValuesIn(vx::VectorPathsHere()), vxtest::VectorPathTestName)
