#include "reports/graph_setup_rules.h"

namespace kd {

std::array<std::string, kAxisFields.size()> OpenGraphSetup(const GraphSetup& setup) {
    std::array<std::string, kAxisFields.size()> texts;
    for (size_t i = 0; i < kAxisFields.size(); ++i) {
        texts[i] = std::to_string(setup.*kAxisFields[i].value);
    }
    return texts;
}

std::optional<FieldError> AcceptGraphSetup(int32_t graphYParameter,
                                           std::span<const std::string, kAxisFields.size()> texts,
                                           GraphSetup& setup) {
    GraphSetup edited = setup;
    edited.graphYParameter = graphYParameter;
    for (size_t i = 0; i < kAxisFields.size(); ++i) {
        const AxisField& field = kAxisFields[i];
        if (auto message =
                ValidateIntegerField(texts[i], field.min, field.max, edited.*field.value)) {
            return FieldError{field.controlId, std::move(*message)};
        }
    }
    setup = edited;
    return std::nullopt;
}

}  // namespace kd
