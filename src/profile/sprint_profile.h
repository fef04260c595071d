// The acceleration profile of a sprint from its split times: the
// mono-exponential speed model v(t) = MSS (1 - e^(-t/TAU)) fitted to the
// gates, and the horizontal force-velocity profile that follows from it.
//
// All functions are pure; a chart samples the model through ModelTimeAt and
// ModelVelocityAt once a fit has given its parameters.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kd {

struct SprintModel {
    double maxSpeed = 0.0;      // MSS, m/s
    double timeConstant = 0.0;  // TAU, s
};

// Model values at a time from the start signal (s) or a distance from the
// start (m), both 0 or more, of a model with positive parameters.
double ModelVelocityAt(const SprintModel& model, double seconds);
double ModelAccelerationAt(const SprintModel& model, double seconds);
double ModelDistanceAt(const SprintModel& model, double seconds);
double ModelTimeAt(const SprintModel& model, double metres);

struct SprintFitOptions {
    // Added to every measured time before the fit; 0.3 to 0.5 s is usual for
    // starts that trigger the clock late.
    double timeCorrection = 0.0;
};

struct SprintFit {
    SprintModel model;
    double maxAcceleration = 0.0;        // MAC = MSS / TAU, m/s²
    double maxRelativePower = 0.0;       // PMAX = MAC · MSS / 4, W/kg
    double residualStandardError = 0.0;  // RSE, s, on n - 2 degrees of freedom
    std::vector<double> residuals;       // s, corrected measured time minus model time, per gate
};

struct SprintFitResult {
    std::optional<SprintFit> fit;
    std::string error;  // why there is no fit
};

inline constexpr int kMinimumSprintGates = 3;

// Why gateCount gates, fewer than kMinimumSprintGates, give no profile.
std::string TooFewGatesText(size_t gateCount);

// Least-squares fit (Levenberg-Marquardt) of the times (s from the start
// signal) on the distances (m from the start), one pair per gate. Needs at
// least three gates with distances above 0 and distances and times that
// both increase; refuses a fit that does not converge to a sprint.
SprintFitResult FitSprintProfile(std::span<const double> distances, std::span<const double> times,
                                 const SprintFitOptions& options = {});

struct AirConditions {
    double pressureTorr = 760.0;
    double temperatureCelsius = 25.0;
};

struct ForceVelocityFigures {
    double maxForce = 0.0;               // F0, N
    double maxForceRelative = 0.0;       // F0 / body mass, N/kg
    double maxVelocity = 0.0;            // V0, m/s, where the force line reaches 0
    double maxPower = 0.0;               // Pmax = F0 · V0 / 4, W
    double maxPowerRelative = 0.0;       // W/kg
    double slope = 0.0;                  // FV slope = -(F0 / mass) / V0
    double maxRatioOfForces = 0.0;       // RFmax, after the first 0.3 s
    double ratioOfForcesDecrease = 0.0;  // Drf, slope of RF on velocity after 0.3 s
};

struct ForceVelocityResult {
    std::optional<ForceVelocityFigures> figures;
    std::string error;
};

// The horizontal force-velocity profile of a sprint model for a runner of
// the given body mass (kg) and height (m), with air resistance.
ForceVelocityResult ForceVelocityProfile(const SprintModel& model, double massKg, double heightM,
                                         const AirConditions& air = {});

}  // namespace kd
