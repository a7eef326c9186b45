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

} // namespace varnock
