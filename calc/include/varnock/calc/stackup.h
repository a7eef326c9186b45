#pragma once

#include "varnock/calc/length.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace varnock {

inline constexpr int copper_rows = 12;
inline constexpr int dielectric_rows = 11;

// The most characters an input's field takes: more than any number or name needs, and few
// enough that every stack-up the window can hold saves as a small technology file.
inline constexpr int max_field_chars = 64;

// The characters of a text held as UTF-8, as the limit counts them: one for each code point,
// however many bytes or UTF-16 units it takes (an emoji is one; a letter with a combining
// accent is two).
constexpr int text_length(std::string_view utf8) {
    int count = 0;
    for (const char byte : utf8) {
        count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    }
    return count;
}

// How the copper of each layer is entered: by its weight in ounces, from which its thickness
// is worked out, or by its thickness.
enum class CopperMode { weight, thickness };

// The one reading and writing of the mode's text: "1" for copper weights, "0" for
// thicknesses; any other text is no mode at all, and then the copper rows are left alone.
std::optional<CopperMode> read_mode(std::string_view text);
std::string mode_text(CopperMode mode);

struct CopperRowTexts {
    std::string type;
    std::string thickness;
    std::string ounces;
    friend bool operator==(const CopperRowTexts&, const CopperRowTexts&) = default;
};

struct DielectricRowTexts {
    std::string kind;
    std::string thickness;
    // The stock material's name, or any name the user gives; "2116, edited" once the
    // thickness is no longer the stock one.
    std::string material;
    friend bool operator==(const DielectricRowTexts&, const DielectricRowTexts&) = default;
};

// One input of the stack-up: which it is and, for a copper row or a dielectric gap, its row
// from the top, 0-based.
struct Input {
    enum class Kind {
        layer_count,
        copper_type,
        copper_thickness,
        copper_weight,
        dielectric_kind,
        dielectric_thickness,
        dielectric_material,
        plating,
        target,
        tolerance,
        copper_fill,
    };
    Kind kind;
    int row = 0;

    static constexpr Input layer_count() { return {Kind::layer_count}; }
    static constexpr Input copper_type(int row) { return {Kind::copper_type, row}; }
    static constexpr Input copper_thickness(int row) { return {Kind::copper_thickness, row}; }
    static constexpr Input copper_weight(int row) { return {Kind::copper_weight, row}; }
    static constexpr Input dielectric_kind(int gap) { return {Kind::dielectric_kind, gap}; }
    static constexpr Input dielectric_thickness(int gap) {
        return {Kind::dielectric_thickness, gap};
    }
    static constexpr Input dielectric_material(int gap) { return {Kind::dielectric_material, gap}; }
    // The top plating; the bottom plating is always a copy of it.
    static constexpr Input plating() { return {Kind::plating}; }
    static constexpr Input target() { return {Kind::target}; }
    static constexpr Input tolerance() { return {Kind::tolerance}; }
    static constexpr Input copper_fill(int row) { return {Kind::copper_fill, row}; }

    friend bool operator==(const Input&, const Input&) = default;
};

// The inputs that hold a length: the copper and dielectric thicknesses, the plating and the
// target, and a place for each of them in a table.
inline constexpr int length_inputs = copper_rows + dielectric_rows + 2;
bool is_length(Input::Kind kind);
int length_index(Input input);

// The exact length behind a field whose text a unit switch wrote rounded: as long as the field
// shows that text, it counts as the exact length. The text the user typed comes back when the
// window returns to the unit it was typed in, so that switching back and forth changes nothing.
struct HeldLength {
    std::string shown;
    Length exact;
    std::string typed;
    Unit typed_unit = Unit::in;
    friend bool operator==(const HeldLength&, const HeldLength&) = default;
};
using HeldLengths = std::array<std::optional<HeldLength>, length_inputs>;

// What the user calls an input, for messages and screen readers: "Layer 3 Cu oz".
std::string label(Input input);

// How many inputs of a kind a stack-up has: one per copper row, one per dielectric gap, or one.
int input_rows(Input::Kind kind);

// The stack-up as the user enters it: every text exactly as typed or picked, whether it reads
// as a number or not, so that a stack-up that does not add up is kept and shown as it is.
// Rows past the layer count keep their texts too. A technology file keeps exactly this.
struct Stackup {
    std::string mode; // read by read_mode
    std::string layers;
    std::array<CopperRowTexts, copper_rows> copper;
    std::array<DielectricRowTexts, dielectric_rows> dielectric;
    std::string plating;
    std::string target;
    // How far the finished board may lie from the target: a percentage of it or a length.
    std::string tolerance;
    // Whether each pre-preg counts as pressed into the etched copper beside it.
    bool press = false;
    // Each copper row's fill in percent, used while pressing; empty takes its type's default.
    std::array<std::string, copper_rows> fill{};
    // The unit of the window: a length typed without a unit counts in it, and the figures the
    // program works out are written in it.
    Unit unit = Unit::in;
    // By length_index: what a unit switch left behind each length field.
    HeldLengths held{};

    // The held length of an input, when its field still shows the text the switch wrote.
    const HeldLength* held_length(Input input) const;

    std::string& text(Input input);
    const std::string& text(Input input) const;

    friend bool operator==(const Stackup&, const Stackup&) = default;
};

// The stack-up shown in another unit: every length field that reads is rewritten in it from
// its exact length, and the figures are worked out in it from then on. Fields that do not
// read keep their texts.
Stackup in_unit(const Stackup& stackup, Unit unit);

// The stack-up the program opens with: two layers of 1 oz copper over one Pre-Preg.
Stackup default_stackup();

// The choices each list offers; the texts typed over them need not be among them.
std::span<const std::string_view> layer_count_choices();
std::span<const std::string_view> copper_type_choices();
std::span<const std::string_view> copper_weight_choices();
std::span<const std::string_view> dielectric_kind_choices(int gap);

} // namespace varnock
