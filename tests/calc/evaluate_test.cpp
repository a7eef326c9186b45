#include "varnock/calc/evaluate.h"

#include <gtest/gtest.h>
