#include "kicad_numbers.h"
#include "kicad_stackup_shape.h"

#include <algorithm>

namespace varnock {

int copper_count(const KicadStackup& stackup) {
    return static_cast<int>(
        std::ranges::count(stackup.layers, KicadLayerKind::copper, &KicadLayer::kind));
}

std::optional<std::int64_t> layer_thickness_nm(const KicadLayer& layer) {
    if (layer.slabs.empty()) {
        return std::nullopt;
    }
    std::int64_t sum = 0;
    for (const KicadSlab& slab : layer.slabs) {
        if (!slab.thickness_nm) {
            return std::nullopt;
        }
        // Capped where no real layer reaches, so that a sum of many slabs cannot overflow.
        sum = std::min(sum + *slab.thickness_nm, kicad_numbers::max_length_nm);
    }
    return sum;
}

std::optional<std::int64_t> summed_thickness_nm(const KicadStackup& stackup) {
    std::int64_t sum = 0;
    for (const KicadLayer& layer : stackup.layers) {
        const std::optional<std::int64_t> thickness = layer_thickness_nm(layer);
        if (!thickness) {
            return std::nullopt;
        }
        sum = std::min(sum + *thickness, kicad_numbers::max_length_nm);
    }
    for (const std::optional<KicadSlab>& mask : {stackup.top_mask, stackup.bottom_mask}) {
        if (mask && mask->thickness_nm) {
            sum = std::min(sum + *mask->thickness_nm, kicad_numbers::max_length_nm);
        }
    }
    return sum;
}

std::optional<ShapeFault> stackup_shape_fault(const KicadStackup& stackup) {
    const std::vector<KicadLayer>& layers = stackup.layers;
    if (copper_count(stackup) == 0) {
        return ShapeFault{QStringLiteral("the stack-up has no copper layer"), 0};
    }
    auto is_copper = [&](qsizetype i) { return layers[i].kind == KicadLayerKind::copper; };
    // A stack-up made in Varnock has no KiCad names; its layers go by their place.
    auto name = [&](qsizetype i) {
        return layers[i].name.isEmpty() ? QStringLiteral("layer %1 of the stack-up").arg(i + 1)
                                        : layers[i].name;
    };
    if (!is_copper(0)) {
        return ShapeFault{QStringLiteral("%1 lies above the top copper layer").arg(name(0)), 0};
    }
    const qsizetype last = static_cast<qsizetype>(layers.size()) - 1;
    for (qsizetype i = 1; i <= last; ++i) {
        if (is_copper(i) == is_copper(i - 1)) {
            return ShapeFault{
                QStringLiteral("%1 and %2 have no %3 between them")
                    .arg(name(i - 1), name(i),
                         is_copper(i) ? QStringLiteral("dielectric") : QStringLiteral("copper")),
                i};
        }
    }
    if (!is_copper(last)) {
        return ShapeFault{QStringLiteral("%1 lies below the bottom copper layer").arg(name(last)),
                          last};
    }
    return std::nullopt;
}

} // namespace varnock
