#pragma once

#include "varnock/files/kicad_board.h"

#include <optional>

namespace varnock {

struct ShapeFault {
    QString problem;
    // The layer the fault is found at.
    qsizetype layer = 0;
};

// A KiCad stack-up has copper at both ends and one dielectric, sublayers and all, between each
// two copper layers; anything else is not a board KiCad makes.
std::optional<ShapeFault> stackup_shape_fault(const KicadStackup& stackup);

// The board thickness KiCad works out: every layer and the masks. None when a layer has no
// thickness; capped where no real board reaches.
std::optional<std::int64_t> summed_thickness_nm(const KicadStackup& stackup);

} // namespace varnock
