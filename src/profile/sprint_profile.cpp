/*
 * Fits the mono-exponential sprint model to split times and derives a force-velocity profile from
 * it. FitSprintProfile checks the gates, adds the time correction and hands the data to
 * SprintFunctor, whose residuals are model time minus measured time as functions of log MSS and
 * log TAU. BestLeastSquaresModel runs Levenberg-Marquardt from three TAU guesses and keeps the
 * converged fit with the smallest sum of squares. Model times invert the distance curve through
 * the Lambert W function. ForceVelocityProfile samples the fitted model over 6 s, adds air drag
 * and fits lines of force and force ratio against speed.
 */
#include "profile/sprint_profile.h"

#include <Eigen/Core>
#include <algorithm>
#include <boost/math/constants/constants.hpp>
#include <boost/math/policies/policy.hpp>
#include <boost/math/special_functions/lambert_w.hpp>
#include <cmath>
#include <limits>
#include <unsupported/Eigen/LevenbergMarquardt>

namespace kd {

namespace {

namespace policies = boost::math::policies;
using NoThrowPolicy = policies::policy<policies::domain_error<policies::ignore_error>,
                                       policies::overflow_error<policies::ignore_error>,
                                       policies::evaluation_error<policies::ignore_error>>;

constexpr double kGravity = 9.81;
constexpr double kDragCoefficient = 0.9;
// With 600 samples over 6 s the step is 6 / 599, about 10 ms.
constexpr int kForceSamples = 600;
constexpr double kForceSampleSeconds = 6.0;
// Samples in the first 0.3 s are left out of both ratio-of-forces figures.
constexpr double kRatioOfForcesCutoff = 0.3;

// A converged fit whose time constant ran off to either end describes no sprint:
// constant pace drives TAU to 0, a runner who keeps gaining speed drives it up.
constexpr double kShortestTimeConstant = 1e-3;
constexpr double kLongestTimeConstant = 1e3;
// An MSS above 1000 m/s is refused the same way.
constexpr double kFastestSpeed = 1e3;

// The principal branch on the model's range of arguments, [-1/e, 0]; rounding
// may put an argument a hair below -1/e, where the branch meets -1.
double LambertW0(double z) {
    // Clamping into [-1/e, 0] keeps the argument inside the branch's domain, so the no-throw
    // policy never has to deal with a domain error here.
    const double branchPoint = -boost::math::constants::exp_minus_one<double>();
    return boost::math::lambert_w0(std::clamp(z, branchPoint, 0.0), NoThrowPolicy());
}

// Residuals and Jacobian in the logarithms of MSS and TAU, which keeps both
// positive wherever the iteration goes without changing the least-squares optimum.
struct SprintFunctor : Eigen::DenseFunctor<double> {
    // Two parameters and one residual per time. distances is only viewed, so the caller's data
    // must outlive the functor; times is owned.
    SprintFunctor(std::span<const double> distances, std::vector<double> times)
        : DenseFunctor(2, static_cast<int>(times.size())),
          distances(distances),
          times(std::move(times)) {}

    // Parameters are stored as logarithms: log 8 and log 1.5 give MSS 8 m/s and TAU 1.5 s, and any
    // real input maps to positive values.
    static SprintModel ModelOf(const InputType& logParameters) {
        return {std::exp(logParameters[0]), std::exp(logParameters[1])};
    }

    int operator()(const InputType& logParameters, ValueType& residuals) const {
        const SprintModel model = ModelOf(logParameters);
        for (int i = 0; i < values(); ++i) {
            // Residual i is the model's time at gate i minus the corrected measured time.
            residuals[i] = ModelTimeAt(model, distances[i]) - times[i];
        }
        return 0;
    }

    // From d(t) = MSS (t + TAU e^(-t/TAU) - TAU), differentiated implicitly at the model time.
    int df(const InputType& logParameters, JacobianType& jacobian) const {
        const SprintModel model = ModelOf(logParameters);
        const double mss = model.maxSpeed;
        const double tau = model.timeConstant;
        for (int i = 0; i < values(); ++i) {
            const double t = ModelTimeAt(model, distances[i]);
            const double x = t / tau;
            const double velocity = ModelVelocityAt(model, t);
            // With F = MSS(t + TAU e^(-x) - TAU) - d, dF/dt is v and dF/dMSS is d / MSS, so
            // dt/dMSS = -d / (MSS v); times MSS for the log parameter this is -d / v.
            jacobian(i, 0) = -distances[i] / velocity;
            // dF/dTAU = MSS(e^(-x) - 1 + x e^(-x)), so dt/dTAU = -MSS(expm1(-x) + x e^(-x)) / v,
            // here times TAU for the log parameter; expm1 keeps precision when x is small.
            jacobian(i, 1) = tau * mss * (-std::expm1(-x) - x * std::exp(-x)) / velocity;
        }
        return 0;
    }

    std::span<const double> distances;
    std::vector<double> times;
};

// True when every value is finite and each one exceeds the one before, the first exceeding 0; an
// empty span passes.
bool RiseFromZero(std::span<const double> values) {
    double previous = 0.0;
    for (const double value : values) {
        if (!std::isfinite(value) || value <= previous) {
            return false;
        }
        previous = value;
    }
    return true;
}

// The fastest mean speed between neighbouring gates: MSS lies near it.
double FastestSplitSpeed(std::span<const double> distances, std::span<const double> times) {
    // Distances 10, 20, 30 m at 2.0, 3.5, 4.8 s give split speeds 5, 6.67 and 7.69 m/s, so 7.69 is
    // the MSS guess; rising times rule out a zero divisor.
    double fastest = 0.0;
    double distance = 0.0;
    double time = 0.0;
    for (size_t i = 0; i < distances.size(); ++i) {
        fastest = std::max(fastest, (distances[i] - distance) / (times[i] - time));
        distance = distances[i];
        time = times[i];
    }
    return fastest;
}

std::optional<SprintModel> BestLeastSquaresModel(SprintFunctor& functor, double speedGuess) {
    std::optional<SprintModel> best;
    double bestSumOfSquares = std::numeric_limits<double>::infinity();
    // Each start uses the same MSS guess; only the TAU guess differs, and the best converged
    // result of the three wins.
    for (const double tauGuess : {0.5, 1.0, 2.0}) {
        Eigen::VectorXd logParameters(2);
        logParameters << std::log(speedGuess), std::log(tauGuess);
        // A fresh solver per start, all sharing the one functor.
        Eigen::LevenbergMarquardt<SprintFunctor> solver(functor);
        const auto status = solver.minimize(logParameters);
        // Only Eigen's status codes from RelativeReductionTooSmall through CosinusTooSmall count
        // as converged; other endings, such as too many function evaluations, are skipped.
        const bool converged =
            status >= Eigen::LevenbergMarquardtSpace::RelativeReductionTooSmall &&
            status <= Eigen::LevenbergMarquardtSpace::CosinusTooSmall;
        const SprintModel model = SprintFunctor::ModelOf(logParameters);
        Eigen::VectorXd residuals(functor.values());
        // The residuals are recomputed at the returned parameters so every start is compared on
        // the same sum of squares.
        functor(logParameters, residuals);
        const double sumOfSquares = residuals.squaredNorm();
        if (converged && std::isfinite(sumOfSquares) && sumOfSquares < bestSumOfSquares) {
            best = model;
            bestSumOfSquares = sumOfSquares;
        }
    }
    // The range check applies to the winner only: an out-of-range best gives no model, even if
    // another start stayed inside the range.
    if (best && (best->timeConstant < kShortestTimeConstant ||
                 best->timeConstant > kLongestTimeConstant || best->maxSpeed > kFastestSpeed)) {
        return std::nullopt;
    }
    return best;
}

struct Line {
    double intercept = 0.0;
    double slope = 0.0;
};

// Ordinary least squares of y on x; x must not be constant.
Line FitLine(std::span<const double> x, std::span<const double> y) {
    const double n = static_cast<double>(x.size());
    double meanX = 0.0;
    double meanY = 0.0;
    for (size_t i = 0; i < x.size(); ++i) {
        meanX += x[i] / n;
        meanY += y[i] / n;
    }
    double sxy = 0.0;
    double sxx = 0.0;
    for (size_t i = 0; i < x.size(); ++i) {
        sxy += (x[i] - meanX) * (y[i] - meanY);
        sxx += (x[i] - meanX) * (x[i] - meanX);
    }
    // sxx is 0 for constant x, which the precondition rules out; the intercept makes the line pass
    // through the two means.
    const double slope = sxy / sxx;
    return {meanY - slope * meanX, slope};
}

// k of the drag force k·v² (Samozino et al. 2016): frontal area from height
// and mass, air density from pressure and temperature.
double AirResistanceFactor(double massKg, double heightM, const AirConditions& air) {
    const double frontalArea = 0.2025 * std::pow(heightM, 0.725) * std::pow(massKg, 0.425) * 0.266;
    // Density scales 1.293 by pressure over 760 Torr and by 273 over the absolute temperature: 760
    // Torr at 25 °C give 1.293 × 273 / 298, about 1.18.
    const double density =
        1.293 * (air.pressureTorr / 760.0) * 273.0 / (273.0 + air.temperatureCelsius);
    return 0.5 * density * frontalArea * kDragCoefficient;
}

}  // namespace

double ModelVelocityAt(const SprintModel& model, double seconds) {
    // MSS(1 - e^(-t/TAU)) written with expm1 to stay accurate near t = 0; MSS 9 and TAU 1 at t = 1
    // give about 5.69 m/s.
    return -model.maxSpeed * std::expm1(-seconds / model.timeConstant);
}

double ModelAccelerationAt(const SprintModel& model, double seconds) {
    // The derivative of the velocity; at t = 0 it equals MSS / TAU, the fit's MAC.
    return model.maxSpeed / model.timeConstant * std::exp(-seconds / model.timeConstant);
}

double ModelDistanceAt(const SprintModel& model, double seconds) {
    const double tau = model.timeConstant;
    // The integral of the velocity from 0, MSS(t - TAU(1 - e^(-t/TAU))), with expm1 for precision
    // at small t.
    return model.maxSpeed * (seconds + tau * std::expm1(-seconds / tau));
}

double ModelTimeAt(const SprintModel& model, double metres) {
    const double mss = model.maxSpeed;
    const double tau = model.timeConstant;
    // With w = t/TAU - 1 - d/(MSS TAU), the distance formula becomes w e^w = -e^(-d/(MSS TAU) -
    // 1), so t = TAU(w + 1) + d/MSS; at d = 0 the argument is -1/e, w = -1 and t = 0.
    const double w = LambertW0(-std::exp(-metres / (mss * tau) - 1.0));
    return tau * (w + 1.0) + metres / mss;
}

std::string TooFewGatesText(size_t gateCount) {
    return "No sprint profile: it needs at least " + std::to_string(kMinimumSprintGates) +
           " gates with a distance above 0, and there are " + std::to_string(gateCount) + ".";
}

SprintFitResult FitSprintProfile(std::span<const double> distances, std::span<const double> times,
                                 const SprintFitOptions& options) {
    if (distances.size() != times.size() || distances.size() < kMinimumSprintGates) {
        // Mismatched lengths report the shorter count, so 3 distances with 2 times report 2.
        return {std::nullopt, TooFewGatesText(std::min(distances.size(), times.size()))};
    }
    // The correction goes into a copy; the caller's times stay as they are.
    std::vector<double> corrected(times.begin(), times.end());
    for (double& time : corrected) {
        time += options.timeCorrection;
    }
    // The check comes after the correction, since a negative correction can push the first time to
    // 0 or below.
    if (!RiseFromZero(distances) || !RiseFromZero(corrected)) {
        return {std::nullopt,
                "No sprint profile: the gates' distances and times must rise from gate to gate, "
                "starting above 0."};
    }

    SprintFunctor functor(distances, corrected);
    const auto model = BestLeastSquaresModel(functor, FastestSplitSpeed(distances, corrected));
    if (!model) {
        return {std::nullopt, "No sprint profile: the fit did not converge."};
    }

    SprintFit fit;
    fit.model = *model;
    // MAC is the model's acceleration at t = 0; PMAX is MAC · MSS / 4.
    fit.maxAcceleration = model->maxSpeed / model->timeConstant;
    fit.maxRelativePower = fit.maxAcceleration * model->maxSpeed / 4.0;
    double sumOfSquares = 0.0;
    for (size_t i = 0; i < distances.size(); ++i) {
        // These residuals are measured minus model, the opposite sign of the functor's.
        const double residual = corrected[i] - ModelTimeAt(*model, distances[i]);
        fit.residuals.push_back(residual);
        sumOfSquares += residual * residual;
    }
    // Divides by n - 2 for the two fitted parameters; with the minimum of 3 gates that is 1.
    fit.residualStandardError = std::sqrt(sumOfSquares / static_cast<double>(distances.size() - 2));
    return {fit, {}};
}

ForceVelocityResult ForceVelocityProfile(const SprintModel& model, double massKg, double heightM,
                                         const AirConditions& air) {
    // Written as a negated conjunction so that a NaN mass or height also fails.
    if (!(massKg > 0.0 && heightM > 0.0 && std::isfinite(massKg) && std::isfinite(heightM))) {
        return {std::nullopt, "No force-velocity profile: body mass and height must be above 0."};
    }
    const double k = AirResistanceFactor(massKg, heightM, air);
    const double weight = massKg * kGravity;

    std::vector<double> velocities;
    std::vector<double> forces;
    std::vector<double> lateVelocities;
    std::vector<double> lateRatios;
    for (int i = 0; i < kForceSamples; ++i) {
        // t runs from 0 to exactly 6 s: i = 599 gives 6 × 599 / 599.
        const double t = kForceSampleSeconds * i / (kForceSamples - 1);
        const double v = ModelVelocityAt(model, t);
        // Horizontal force is mass times model acceleration plus the drag k v².
        const double force = massKg * ModelAccelerationAt(model, t) + k * v * v;
        velocities.push_back(v);
        forces.push_back(force);
        if (t > kRatioOfForcesCutoff) {
            lateVelocities.push_back(v);
            // The ratio is the horizontal force over the resultant of it and body weight.
            lateRatios.push_back(force / std::hypot(force, weight));
        }
    }
    const Line forceLine = FitLine(velocities, forces);
    // The intercept is F0 and the zero-force speed is V0, so the line has to fall and start above
    // 0; otherwise V0 would be negative or undefined.
    if (!(forceLine.slope < 0.0 && forceLine.intercept > 0.0)) {
        return {std::nullopt, "No force-velocity profile: the force does not fall with speed."};
    }

    ForceVelocityFigures figures;
    figures.maxForce = forceLine.intercept;
    figures.maxForceRelative = figures.maxForce / massKg;
    // V0 is where the force line reaches 0: intercept 800 N and slope -80 N·s/m give 10 m/s, and
    // Pmax 800 × 10 / 4 = 2000 W.
    figures.maxVelocity = -forceLine.intercept / forceLine.slope;
    figures.maxPower = figures.maxForce * figures.maxVelocity / 4.0;
    figures.maxPowerRelative = figures.maxPower / massKg;
    figures.slope = -figures.maxForceRelative / figures.maxVelocity;
    // lateRatios is never empty: the sample grid reaches 6 s, well past the 0.3 s cutoff.
    figures.maxRatioOfForces = *std::max_element(lateRatios.begin(), lateRatios.end());
    figures.ratioOfForcesDecrease = FitLine(lateVelocities, lateRatios).slope;
    return {figures, {}};
}

}  // namespace kd
