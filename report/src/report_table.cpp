#include "varnock/report/report_table.h"

namespace varnock {

ReportTable report_table(const StackupReport& r) {
    ReportTable t;
    t.columns.push_back({"Layer", "Layer"});
    t.columns.push_back({"Kind", "Kind"});
    if (r.copper_weight) {
        t.columns.push_back({"Cu oz", "Cu oz", true});
    }
    // The window's unit first, the other system beside it.
    for (const Unit unit : {r.unit, beside_unit(r.unit)}) {
        const std::string symbol(unit_symbol(unit));
        t.columns.push_back({"Thickness (" + symbol + ")", symbol, true});
    }
    t.columns.push_back({"Copper (\xC2\xB5m)", "Cu \xC2\xB5m", true});

    for (const ReportLayer& layer : r.layers) {
        const bool copper = layer.material == Material::copper;
        const bool metal = copper || layer.material == Material::plating;
        ReportRow row{{layer.name, layer.kind}, layer.material};
        if (r.copper_weight) {
            row.cells.push_back(copper ? layer.ounces : std::string());
        }
        row.cells.push_back(layer.thickness);
        row.cells.push_back(beside_figure(layer.thickness, layer.length, r.unit));
        row.cells.push_back(metal ? copper_micrometres(layer.thickness, layer.length, r.unit)
                                  : std::string());
        t.rows.push_back(std::move(row));
    }
    const struct {
        const char* name;
        const std::string& value;
        const std::optional<Length>& length;
    } figures[] = {{"Total", r.total, r.total_length},
                   {"Target", r.target, r.target_length},
                   {"Adjust", r.adjust, r.adjust_length}};
    for (const auto& [name, value, length] : figures) {
        ReportRow row{{name, {}}, std::nullopt};
        if (r.copper_weight) {
            row.cells.emplace_back();
        }
        row.cells.push_back(value);
        row.cells.push_back(beside_figure(value, length, r.unit));
        row.cells.emplace_back();
        t.rows.push_back(std::move(row));
    }
    return t;
}

} // namespace varnock
