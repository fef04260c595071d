/*
 * Tests the sprint model, which ties distance, time, velocity and acceleration to a maximal speed
 * and a time constant. It also tests the fit that recovers the model from gate distances and
 * times, and the force-velocity figures worked out from a fitted model, body mass and height. The
 * fit is checked three ways: by a round trip on model times rounded to the millisecond, against
 * the published fit of a sample athlete with and without a time correction, and by the exact
 * refusal messages for data that cannot be a sprint.
 */
#include "profile/sprint_profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kd {
namespace {

// Rounds each model time to 0.001 s, as a gate would record it. The fit therefore sees slightly
// noisy data, which is why the checks below allow 0.01 on the parameters and only require the
// residual error to stay under 0.001.
std::vector<double> TimesOf(const SprintModel& model, const std::vector<double>& distances) {
    std::vector<double> times;
    for (const double distance : distances) {
        times.push_back(std::round(ModelTimeAt(model, distance) * 1000.0) / 1000.0);
    }
    return times;
}

TEST(SprintModel, TimeAtDistanceInvertsDistanceAtTime) {
    // A model with a maximal speed of 9 m/s and a time constant of 1.1 s.
    const SprintModel model{9.0, 1.1};
    for (const double metres : {0.01, 1.0, 5.0, 20.0, 60.0, 100.0}) {
        EXPECT_NEAR(ModelDistanceAt(model, ModelTimeAt(model, metres)), metres, 1e-9) << metres;
    }
    // At distance 0 the time is exactly 0, not just near it.
    EXPECT_EQ(ModelTimeAt(model, 0.0), 0.0);
    // At t equal to the time constant the velocity reaches 1 - e^-1 of maximal speed: 9 × 0.632 ≈
    // 5.69 m/s.
    EXPECT_NEAR(ModelVelocityAt(model, 1.1), 9.0 * (1.0 - std::exp(-1.0)), 1e-12);
    // The starting acceleration is maximal speed over the time constant: 9 / 1.1 ≈ 8.18 m/s².
    EXPECT_NEAR(ModelAccelerationAt(model, 0.0), 9.0 / 1.1, 1e-12);
}

TEST(FitSprintProfile, GivesBackTheModelOfSprintsTimedToTheMillisecond) {
    struct Case {
        double mss;
        double tau;
        std::vector<double> distances;
    };
    for (const Case& c : {
             Case{8.0, 0.7, {5, 10, 20, 30, 40}},
             Case{9.5, 1.1, {10, 20, 30}},
             Case{10.5, 1.3, {5, 10, 15, 20, 30, 40}},
             Case{7.0, 0.9, {10, 20, 30, 40, 50, 60}},
             Case{11.5, 1.5, {20, 40, 60}},
         }) {
        const SprintModel model{c.mss, c.tau};
        const auto result = FitSprintProfile(c.distances, TimesOf(model, c.distances));
        ASSERT_TRUE(result.fit) << result.error;
        EXPECT_NEAR(result.fit->model.maxSpeed, c.mss, 0.01) << c.mss;
        EXPECT_NEAR(result.fit->model.timeConstant, c.tau, 0.01) << c.tau;
        // One residual for each gate.
        EXPECT_EQ(result.fit->residuals.size(), c.distances.size());
        EXPECT_LT(result.fit->residualStandardError, 0.001);
    }
}

// The sample athlete "Kimberley" of the R package shorts (MIT), fitted in its README.
const std::vector<double> kSampleDistances = {5, 10, 15, 20, 30, 40};
const std::vector<double> kSampleTimes = {1.158, 1.893, 2.541, 3.149, 4.313, 5.444};

TEST(FitSprintProfile, MatchesThePublishedFitOfASampleAthlete) {
    const auto result = FitSprintProfile(kSampleDistances, kSampleTimes);
    ASSERT_TRUE(result.fit) << result.error;
    const SprintFit& fit = *result.fit;
    EXPECT_NEAR(fit.model.maxSpeed, 8.5911, 0.00005);
    EXPECT_NEAR(fit.model.timeConstant, 0.8113, 0.00005);
    // 10.59 is maxSpeed / timeConstant, 8.5911 / 0.8113. 22.74 equals maxSpeed × maxAcceleration /
    // 4, that is 8.5911 × 10.59 / 4.
    EXPECT_NEAR(fit.maxAcceleration, 10.59, 0.005);
    EXPECT_NEAR(fit.maxRelativePower, 22.74, 0.005);
    EXPECT_NEAR(fit.residualStandardError, 0.034, 0.0005);
    const std::vector<double> residuals = {-0.053, -0.004, 0.020, 0.027, 0.014, -0.022};
    ASSERT_EQ(fit.residuals.size(), residuals.size());
    for (size_t i = 0; i < residuals.size(); ++i) {
        EXPECT_NEAR(fit.residuals[i], residuals[i], 0.0005) << i;
    }

    // With a 0.3 s time correction both parameters rise, and the residual error falls from 0.034
    // to 0.010.
    const auto corrected =
        FitSprintProfile(kSampleDistances, kSampleTimes, {.timeCorrection = 0.3});
    ASSERT_TRUE(corrected.fit) << corrected.error;
    EXPECT_NEAR(corrected.fit->model.maxSpeed, 9.1278, 0.00005);
    EXPECT_NEAR(corrected.fit->model.timeConstant, 1.3776, 0.00005);
    EXPECT_NEAR(corrected.fit->residualStandardError, 0.0100, 0.00005);
}

TEST(ForceVelocityProfile, MatchesThePublishedProfileOfASampleAthlete) {
    // The published fit above, with a body mass of 60 kg and a height of 1.7 m.
    const auto result = ForceVelocityProfile({8.5911, 0.8113}, 60.0, 1.7);
    ASSERT_TRUE(result.figures) << result.error;
    const ForceVelocityFigures& fv = *result.figures;
    // Published to two significant digits.
    EXPECT_NEAR(fv.maxForce, 630, 5);
    EXPECT_NEAR(fv.maxForceRelative, 11, 0.5);
    EXPECT_NEAR(fv.maxVelocity, 8.8, 0.05);
    EXPECT_NEAR(fv.maxPower, 1400, 50);
    EXPECT_NEAR(fv.maxPowerRelative, 23, 0.5);
    EXPECT_NEAR(fv.slope, -1.2, 0.05);
    EXPECT_NEAR(fv.maxRatioOfForces, 0.60, 0.005);
    EXPECT_NEAR(fv.ratioOfForcesDecrease, -0.10, 0.005);
    // Relative force is force per kilogram of the 60 kg body.
    EXPECT_NEAR(fv.maxForceRelative, fv.maxForce / 60.0, 1e-12);
    // Peak power is a quarter of force times velocity, the top of a straight force-velocity line:
    // 630 × 8.8 / 4 ≈ 1386.
    EXPECT_NEAR(fv.maxPower, fv.maxForce * fv.maxVelocity / 4.0, 1e-9);
}

TEST(ForceVelocityProfile, RefusesABodyWithoutMassOrHeight) {
    // Zero mass, zero height and negative mass all get the same message.
    for (const auto& [mass, height] : {std::pair{0.0, 1.7}, {60.0, 0.0}, {-1.0, 1.7}}) {
        const auto result = ForceVelocityProfile({8.5911, 0.8113}, mass, height);
        EXPECT_FALSE(result.figures);
        EXPECT_EQ(result.error, "No force-velocity profile: body mass and height must be above 0.");
    }
}

TEST(FitSprintProfile, RefusesDataThatMakeNoSprint) {
    struct Case {
        const char* what;
        std::vector<double> distances;
        std::vector<double> times;
        double timeCorrection;
        std::string error;
    };
    const std::string notRising =
        "No sprint profile: the gates' distances and times must rise from gate to gate, starting "
        "above 0.";
    const std::string noFit = "No sprint profile: the fit did not converge.";
    // Two gates are below the minimum of three. A repeated distance, a falling time and a -2 s
    // correction all get the "must rise" message. Exactly even times, with no acceleration phase,
    // and times that grow further apart fail as "did not converge".
    for (const Case& c : {
             Case{"two gates",
                  {10, 20},
                  {1.9, 3.1},
                  0.0,
                  "No sprint profile: it needs at least 3 gates with a distance above 0, and "
                  "there are 2."},
             Case{"distance repeated", {10, 10, 20}, {1.9, 2.0, 3.1}, 0.0, notRising},
             Case{"time going back", {10, 20, 30}, {1.9, 1.8, 3.1}, 0.0, notRising},
             Case{"correction before the start", {10, 20, 30}, {1.9, 3.1, 4.2}, -2.0, notRising},
             Case{"constant pace", {10, 20, 30}, {1.0, 2.0, 3.0}, 0.0, noFit},
             Case{"slowing down", {10, 20, 30, 40}, {1.0, 2.1, 3.4, 4.9}, 0.0, noFit},
         }) {
        const auto result = FitSprintProfile(c.distances, c.times, {c.timeCorrection});
        EXPECT_FALSE(result.fit) << c.what;
        EXPECT_EQ(result.error, c.error) << c.what;
    }
}

}  // namespace
}  // namespace kd
