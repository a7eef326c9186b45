#include "varnock/report/report_table.h"

namespace varnock {

ReportTable report_table(const StackupReport& r) {
    ReportTable t;
    t.columns.push_back({"Layer", "Layer"});
    t.columns.push_back({"Kind", "Kind"});
    if (r.copper_weight) {
        t.columns.push_back({"Cu oz", "Cu oz", true});
    }
    t.columns.push_back({"Thickness (in)", "in", true});
    t.columns.push_back({"Thickness (mm)", "mm", true});
    t.columns.push_back({"Copper (\xC2\xB5m)", "Cu \xC2\xB5m", true});

    for (const ReportLayer& layer : r.layers) {
        const bool copper = layer.material == Material::copper;
        const bool metal = copper || layer.material == Material::plating;
        ReportRow row{{layer.name, layer.kind}, layer.material};
        if (r.copper_weight) {
            row.cells.push_back(copper ? layer.ounces : std::string());
        }
        row.cells.push_back(layer.thickness);
        row.cells.push_back(millimetres(layer.thickness));
        row.cells.push_back(metal ? micrometres(layer.thickness) : std::string());
        t.rows.push_back(std::move(row));
    }
    for (const auto& [name, value] : {std::pair{"Total", r.total}, std::pair{"Target", r.target},
                                      std::pair{"Adjust", r.adjust}}) {
        ReportRow row{{name, {}}, std::nullopt};
        if (r.copper_weight) {
            row.cells.emplace_back();
        }
        row.cells.push_back(value);
        row.cells.push_back(millimetres(value));
        row.cells.emplace_back();
        t.rows.push_back(std::move(row));
    }
    return t;
}

} // namespace varnock
