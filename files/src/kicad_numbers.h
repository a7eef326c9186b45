#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>

// Lengths and figures as a KiCad board file writes them: millimetres in plain decimals, which
// KiCad works in whole nanometres, so that every length converts exactly both ways.
namespace varnock::kicad_numbers {

// No layer of a board is a metre thick; the cap keeps every sum far from overflowing.
inline constexpr std::int64_t max_length_nm = 1'000'000'000;

struct Length {
    std::int64_t nm = 0;
    // Empty when the text was a length.
    QString problem;
};

// "0.035" -> 35000. Refuses signs, exponents, digits finer than a nanometre and a metre or more.
Length nm_from_mm(QByteArrayView text);
// 35000 -> "0.035", 1600000 -> "1.6", 0 -> "0".
QByteArray mm_from_nm(std::int64_t nm);

// A decimal figure such as epsilon_r or loss_tangent, as KiCad may write it: "4.5", "0",
// "1e-05", "-0.5".
bool is_figure(QByteArrayView text);

} // namespace varnock::kicad_numbers
