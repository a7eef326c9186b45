#pragma once

#include "varnock/calc/length.h"

namespace varnock {

// The unit a new stack-up starts in: the last one the user picked, inches before any pick.
Unit remembered_unit();
void remember_unit(Unit unit);

} // namespace varnock
