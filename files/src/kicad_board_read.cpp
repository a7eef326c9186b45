#include "kicad_numbers.h"
#include "kicad_stackup_shape.h"
#include "varnock/files/kicad_board.h"
#include "varnock/files/sexpr_reader.h"

#include <QIODevice>

#include <vector>

namespace varnock {

namespace {

using Kind = SexprToken::Kind;

struct Refusal {
    QString problem;
    int line = 0;
};

[[noreturn]] void refuse(int line, const QString& problem) {
    throw Refusal{problem, line};
}

QString quoted_name(const QByteArray& text) {
    return QStringLiteral("\"%1\"").arg(QString::fromUtf8(text.left(80)));
}

enum class Role { copper, core, prepreg, top_mask, bottom_mask, other };

Role role_of(const QByteArray& type) {
    struct Named {
        const char* type;
        Role role;
    };
    static constexpr Named roles[] = {
        {"copper", Role::copper},
        {"core", Role::core},
        {"prepreg", Role::prepreg},
        {"Top Solder Mask", Role::top_mask},
        {"Bottom Solder Mask", Role::bottom_mask},
    };
    for (const Named& named : roles) {
        if (type.compare(named.type, Qt::CaseInsensitive) == 0) {
            return named.role;
        }
    }
    return Role::other;
}

// A layer of the stack-up section as the file gives it.
struct FileLayer {
    QByteArray name;
    int line = 0;
    QByteArray type;
    std::vector<KicadSlab> slabs{1};
};

class BoardReader {
public:
    explicit BoardReader(SexprReader& in) : in_(in) {}

    KicadStackup read() {
        SexprToken first = take();
        if (first.kind == Kind::atom && first.text == "\xEF\xBB\xBF") {
            first = take(); // a byte order mark some editors put first
        }
        if (first.kind != Kind::open || name_of(take()) != "kicad_pcb") {
            refuse(first.line, QStringLiteral("this is not a KiCad board: it does not begin with "
                                              "(kicad_pcb"));
        }
        for (;;) {
            const SexprToken token = take();
            if (token.kind == Kind::end) {
                refuse(token.line, QStringLiteral("the file ends before its setup section, which "
                                                  "holds the stack-up"));
            }
            if (token.kind == Kind::close) {
                refuse(token.line, QStringLiteral("the board has no stack-up: it has no setup "
                                                  "section"));
            }
            if (token.kind != Kind::open) {
                continue;
            }
            const int line = token.line;
            const QByteArray name = list_name();
            if (name == "general") {
                general();
            } else if (name == "setup") {
                setup(line);
                return stackup_;
            } else if (!name.isNull()) {
                skip_list();
            }
        }
    }

private:
    SexprToken take() {
        SexprToken token = in_.next();
        if (token.kind == Kind::fault) {
            refuse(token.line, QString::fromUtf8(token.text));
        }
        return token;
    }

    static QByteArray name_of(const SexprToken& token) {
        return token.kind == Kind::atom || token.kind == Kind::text ? token.text : QByteArray();
    }

    [[noreturn]] void truncated(int line) {
        if (setup_line_ > 0) {
            refuse(line, QStringLiteral("the file ends inside the setup section that begins on "
                                        "line %1")
                             .arg(setup_line_));
        }
        refuse(line, QStringLiteral("the file ends before its setup section, which holds the "
                                    "stack-up"));
    }

    // After an open, the list's name. A list without one is read to its close and a null
    // name returned.
    QByteArray list_name() {
        const SexprToken token = take();
        switch (token.kind) {
        case Kind::atom:
        case Kind::text:
            return token.text.isNull() ? QByteArray("") : token.text;
        case Kind::close:
            return {};
        case Kind::open:
            skip_list();
            skip_list();
            return {};
        default:
            truncated(token.line);
        }
    }

    void skip_list() {
        const SexprToken token = in_.skip_list();
        if (token.kind == Kind::fault) {
            refuse(token.line, QString::fromUtf8(token.text));
        }
        if (token.kind == Kind::end) {
            truncated(token.line);
        }
    }

    // The words of a list after its name, up to its close; lists within it are passed over.
    std::vector<SexprToken> words() {
        std::vector<SexprToken> found;
        for (;;) {
            SexprToken token = take();
            switch (token.kind) {
            case Kind::close:
                return found;
            case Kind::open:
                skip_list();
                break;
            case Kind::end:
                truncated(token.line);
            default:
                found.push_back(std::move(token));
            }
        }
    }

    // The one value of a list such as (thickness 1.6); the line is the list's.
    SexprToken value(const QByteArray& name, int line) {
        std::vector<SexprToken> found = words();
        if (found.empty()) {
            refuse(line, QStringLiteral("(%1) has no value").arg(QString::fromUtf8(name)));
        }
        return found.front();
    }

    std::int64_t length(const SexprToken& token) {
        const kicad_numbers::Length read = kicad_numbers::nm_from_mm(token.text);
        if (!read.problem.isEmpty() || token.kind != Kind::atom) {
            refuse(token.line, read.problem.isEmpty()
                                   ? QStringLiteral("%1 is not a length in millimetres")
                                         .arg(quoted_name(token.text))
                                   : read.problem);
        }
        return read.nm;
    }

    // Walks the lists inside the one just opened, to its close: each named list goes to read
    // with its name and line, which reads it to its end, or returns false to have it skipped.
    template <class Read>
    void each_list(Read&& read) {
        for (;;) {
            const SexprToken token = take();
            if (token.kind == Kind::close) {
                return;
            }
            if (token.kind == Kind::end) {
                truncated(token.line);
            }
            if (token.kind != Kind::open) {
                continue;
            }
            const QByteArray name = list_name();
            if (!name.isNull() && !read(name, token.line)) {
                skip_list();
            }
        }
    }

    void general() {
        each_list([this](const QByteArray& name, int line) {
            if (name != "thickness") {
                return false;
            }
            stackup_.board_thickness_nm = length(value(name, line));
            return true;
        });
    }

    void setup(int line) {
        setup_line_ = line;
        bool found = false;
        each_list([this, &found](const QByteArray& name, int at) {
            if (name != "stackup" || found) {
                return false;
            }
            stackup(at);
            found = true;
            return true;
        });
        if (!found) {
            refuse(line, QStringLiteral("the board has no stack-up: its setup section has none"));
        }
    }

    void stackup(int line) {
        std::vector<FileLayer> layers;
        each_list([this, &layers](const QByteArray& name, int at) {
            if (name != "layer") {
                return false;
            }
            layers.push_back(layer(at));
            return true;
        });
        keep(layers, line);
    }

    FileLayer layer(int line) {
        FileLayer layer;
        layer.line = line;
        const SexprToken name = take();
        if (name.kind != Kind::atom && name.kind != Kind::text) {
            refuse(line, QStringLiteral("a stack-up layer has no name"));
        }
        layer.name = name.text;
        for (;;) {
            const SexprToken token = take();
            if (token.kind == Kind::close) {
                return layer;
            }
            if (token.kind == Kind::end) {
                truncated(token.line);
            }
            if (token.kind == Kind::atom && token.text == "addsublayer") {
                layer.slabs.emplace_back();
            }
            if (token.kind != Kind::open) {
                continue;
            }
            const QByteArray field = list_name();
            if (!field.isNull()) {
                read_field(layer, field, token.line);
            }
        }
    }

    void read_field(FileLayer& layer, const QByteArray& field, int line) {
        KicadSlab& slab = layer.slabs.back();
        if (field == "type") {
            layer.type = value(field, line).text;
        } else if (field == "thickness") {
            const std::vector<SexprToken> found = words();
            if (found.empty()) {
                refuse(line, QStringLiteral("(thickness) has no value"));
            }
            slab.thickness_nm = length(found.front());
            for (const SexprToken& word : found) {
                slab.locked = slab.locked || (word.kind == Kind::atom && word.text == "locked");
            }
        } else if (field == "material") {
            slab.material = QString::fromUtf8(value(field, line).text);
        } else if (field == "epsilon_r" || field == "loss_tangent") {
            const SexprToken figure = value(field, line);
            if (!kicad_numbers::is_figure(figure.text)) {
                refuse(figure.line, QStringLiteral("%1 %2 is not a number")
                                        .arg(QString::fromUtf8(field), quoted_name(figure.text)));
            }
            (field == "epsilon_r" ? slab.epsilon_r : slab.loss_tangent) =
                QString::fromLatin1(figure.text);
        } else {
            skip_list();
        }
    }

    void keep(const std::vector<FileLayer>& layers, int stackup_line) {
        std::vector<int> lines;
        int copper = 0;
        int thirteenth_line = 0;
        for (const FileLayer& layer : layers) {
            const QString name = quoted_name(layer.name);
            if (layer.type.isNull()) {
                refuse(layer.line, QStringLiteral("stack-up layer %1 has no type").arg(name));
            }
            const Role role = role_of(layer.type);
            if (layer.slabs.size() > 1 && role != Role::core && role != Role::prepreg &&
                role != Role::other) {
                refuse(layer.line,
                       QStringLiteral("%1 has sublayers, which only a dielectric has").arg(name));
            }
            if (role == Role::top_mask || role == Role::bottom_mask) {
                std::optional<KicadSlab>& mask =
                    role == Role::top_mask ? stackup_.top_mask : stackup_.bottom_mask;
                if (mask) {
                    refuse(layer.line, QStringLiteral("the stack-up has a second %1")
                                           .arg(QString::fromUtf8(layer.type)));
                }
                mask = layer.slabs.front();
                continue;
            }
            if (role == Role::other) {
                if (layer.name.startsWith("dielectric")) {
                    refuse(layer.line,
                           QStringLiteral("%1 is of type %2; a dielectric is a core or a prepreg")
                               .arg(name, quoted_name(layer.type)));
                }
                continue; // silk screen, paste and any layer of no thickness to the board
            }
            for (std::size_t i = 0; i < layer.slabs.size(); ++i) {
                if (!layer.slabs[i].thickness_nm) {
                    refuse(layer.line, layer.slabs.size() == 1
                                           ? QStringLiteral("%1 has no thickness").arg(name)
                                           : QStringLiteral("sublayer %1 of %2 has no thickness")
                                                 .arg(i + 1)
                                                 .arg(name));
                }
            }
            std::vector<KicadSlab> slabs = layer.slabs;
            if (role == Role::copper) {
                // KiCad gives copper no material; whatever a file says of one is let go.
                slabs = {KicadSlab{slabs[0].thickness_nm, slabs[0].locked, {}, {}, {}}};
            }
            KicadLayer kept{role == Role::copper ? KicadLayerKind::copper
                            : role == Role::core ? KicadLayerKind::core
                                                 : KicadLayerKind::prepreg,
                            QString::fromUtf8(layer.name), slabs};
            if (layer_thickness_nm(kept) >= kicad_numbers::max_length_nm) {
                refuse(layer.line, QStringLiteral("%1 is a metre thick or more").arg(name));
            }
            if (role == Role::copper && ++copper == max_kicad_copper_layers + 1) {
                thirteenth_line = layer.line;
            }
            stackup_.layers.push_back(std::move(kept));
            lines.push_back(layer.line);
        }
        if (copper > max_kicad_copper_layers) {
            refuse(thirteenth_line, QStringLiteral("the board has %1 copper layers; Varnock holds "
                                                   "%2 at most")
                                        .arg(copper)
                                        .arg(max_kicad_copper_layers));
        }
        if (const std::optional<ShapeFault> fault = stackup_shape_fault(stackup_)) {
            refuse(lines.empty() ? stackup_line : lines[static_cast<std::size_t>(fault->layer)],
                   fault->problem);
        }
        if (summed_thickness_nm(stackup_) >= kicad_numbers::max_length_nm) {
            refuse(stackup_line, QStringLiteral("the stack-up is a metre thick or more"));
        }
    }

    SexprReader& in_;
    KicadStackup stackup_;
    int setup_line_ = 0;
};

KicadBoardRead read_board(SexprReader& in) {
    try {
        return {BoardReader(in).read(), {}, 0};
    } catch (const Refusal& refusal) {
        return {{}, refusal.problem, refusal.line};
    }
}

} // namespace

KicadBoardRead read_kicad_board(QIODevice& device) {
    SexprReader in(device);
    return read_board(in);
}

KicadBoardRead read_kicad_board(QByteArrayView bytes) {
    SexprReader in(bytes);
    return read_board(in);
}

} // namespace varnock
