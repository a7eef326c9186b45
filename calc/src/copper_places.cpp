#include "varnock/calc/copper_places.h"

#include "varnock/calc/evaluate.h"

namespace varnock {

std::string_view weight_of_place(int row, int layers) {
    return row == 0 || row == layers - 1 ? "1" : ".5";
}

void follow_places(Stackup& stackup, const WeightsSet& set) {
    const int layers = evaluate(stackup).layers_in_use;
    for (int r = 0; r < layers; ++r) {
        const auto i = static_cast<std::size_t>(r);
        if (!set.at(i)) {
            stackup.copper.at(i).ounces = weight_of_place(r, layers);
        }
    }
}

} // namespace varnock
