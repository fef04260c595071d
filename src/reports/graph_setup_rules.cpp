/*
 * Implements the graph setup dialog's open and OK logic on plain strings. OpenGraphSetup renders
 * the six axis values through the pointers to members in kAxisFields, and AcceptGraphSetup parses
 * them back into a copy that it commits only on success.
 */
#include "reports/graph_setup_rules.h"

#include <utility>

namespace kd {

namespace {

// The Min and Max fields of each axis, as indices into kAxisFields.
constexpr std::array<std::pair<size_t, size_t>, 2> kAxisRanges{{{0, 1}, {3, 4}}};

}  // namespace

std::array<std::string, kAxisFields.size()> OpenGraphSetup(const GraphSetup& setup) {
    std::array<std::string, kAxisFields.size()> texts;
    for (size_t i = 0; i < kAxisFields.size(); ++i) {
        // Each field's pointer to member selects its GraphSetup value, so the order follows
        // kAxisFields.
        texts[i] = std::to_string(setup.*kAxisFields[i].value);
    }
    return texts;
}

std::optional<FieldError<GraphSetupField>> AcceptGraphSetup(
    int32_t graphYParameter, std::span<const std::string, kAxisFields.size()> texts,
    GraphSetup& setup) {
    // Edits go to a copy, so any early error return leaves setup untouched.
    GraphSetup edited = setup;
    edited.graphYParameter = graphYParameter;
    for (size_t i = 0; i < kAxisFields.size(); ++i) {
        const AxisField& field = kAxisFields[i];
        if (auto message =
                ValidateIntegerField(texts[i], field.min, field.max, edited.*field.value)) {
            return FieldError<GraphSetupField>{field.field, std::move(*message)};
        }
    }
    for (const auto& [minField, maxField] : kAxisRanges) {
        // Equal values fail too, e.g. Min 5 with Max 5 reports the Min field.
        if (edited.*kAxisFields[minField].value >= edited.*kAxisFields[maxField].value) {
            return FieldError<GraphSetupField>{kAxisFields[minField].field,
                                               kMinimumNotBelowMaximum};
        }
    }
    setup = edited;
    return std::nullopt;
}

}  // namespace kd
