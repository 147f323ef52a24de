#pragma once
// Printers and closeness checks for the math types: EXPECT_TRUE(Near(actual, expected, tol)).

#include <gtest/gtest.h>

#include <string>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace kart::testing {

std::string Str(const engine::Vector2& v);     // (x, y)
std::string Str(const engine::Vector3& v);     // (x, y, z)
std::string Str(const engine::Quaternion& q);  // (x, y, z, w)
std::string Str(const engine::Matrix4x4& m);   // a line "[a, b, c, d]" per row

// The vectors are at most `tol` apart.
::testing::AssertionResult Near(const engine::Vector2& actual, const engine::Vector2& expected,
                                float tol);
::testing::AssertionResult Near(const engine::Vector3& actual, const engine::Vector3& expected,
                                float tol);
// Every element is within `tol`.
::testing::AssertionResult Near(const engine::Matrix4x4& actual, const engine::Matrix4x4& expected,
                                float tol);

// The two quaternions are the same rotation within tolDegrees.
::testing::AssertionResult SameRotation(const engine::Quaternion& actual,
                                        const engine::Quaternion& expected, float tolDegrees);

// EXPECT_NEAR on each component.
void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, float tol);

}  // namespace kart::testing
