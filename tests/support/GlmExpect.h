/*
 * Comparisons of glm vectors and rotations that return a gtest AssertionResult, so that a failure
 * inside EXPECT_TRUE prints both values.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <sstream>
#include <string>

namespace testing_support {

inline std::string Show(const glm::vec3& v) {
  std::ostringstream out;
  out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return out.str();
}

inline ::testing::AssertionResult VecNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  // The tolerance holds for each axis on its own, not for the distance between the points. A NaN
  // on one axis fails the comparison.
  if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), glm::vec3(tolerance)))) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << Show(actual) << " is not within " << tolerance << " of " << Show(expected);
}

// Two quaternions are the same rotation when they are equal up to sign.
inline ::testing::AssertionResult SameRotation(const glm::quat& actual, const glm::quat& expected,
                                               float tolerance = 1e-6f) {
  // A quaternion and its negative give a dot of -1, which abs folds onto 1. The dot is the cosine
  // of half the angle between the rotations, so the default 1e-6 lets through about 0.0028
  // radians.
  const float alignment = std::abs(glm::dot(glm::normalize(actual), glm::normalize(expected)));
  if (alignment >= 1.0f - tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rotations differ: |dot| = " << alignment << ", actual (w " << actual.w
                                       << ", xyz " << Show({actual.x, actual.y, actual.z}) << "), expected (w "
                                       << expected.w << ", xyz " << Show({expected.x, expected.y, expected.z}) << ")";
}

}  // namespace testing_support
