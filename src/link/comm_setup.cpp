/*
 * Checks that the refractory text is an integer from 0 to kMaxRefractoryTicks, and stores it in
 * the results store only when it passes.
 */
#include "link/comm_setup.h"

namespace kd {

std::optional<FieldError<CommSetupField>> AcceptCommSetup(std::string_view refractoryText,
                                                          ResultsStore& store) {
    int32_t refractory = 0;
    if (auto message = ValidateIntegerField(refractoryText, 0, kMaxRefractoryTicks, refractory)) {
        return FieldError<CommSetupField>{CommSetupField::kRefractory, std::move(*message)};
    }
    store.refractoryTicks.store(refractory);
    return std::nullopt;
}

}  // namespace kd
