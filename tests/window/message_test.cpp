#include "memory_form.h"
#include "varnock/calc/messages.h"
#include "varnock/window/main_window.h"
#include "varnock/window/routines.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include <set>
#include <string>
#include <vector>

using namespace varnock;

namespace {

// Every message a pass can leave: each field a pass reads, in the mode that reads it, with
// texts that do not read or are out of range; the layer counts that match no case; the sums.
std::set<std::string> every_message() {
    const std::vector<std::string> bad = {"",
                                          "-",
                                          "x",
                                          "0.0007x",
                                          "heavy",
                                          "1e300",
                                          "-0.005",
                                          "-1e-3",
                                          "-922337203685477",
                                          "-92233720368547",
                                          "heavy metal",
                                          "12345678901234x",
                                          std::string(60, '9') + "x"};
    std::vector<std::pair<FieldRef, bool>> fields; // the field and whether weight mode reads it
    for (int r = 0; r < copper_rows; ++r) {
        fields.push_back({{Field::box_thick, r}, false});
        fields.push_back({{Field::cmb_oz, r}, true});
    }
    for (int r = 0; r < dielectric_rows; ++r) {
        fields.push_back({{Field::box_diethick, r}, true});
    }
    fields.push_back({{Field::box_thick, top_plating}, true});
    fields.push_back({{Field::box_target}, true});
    fields.push_back({{Field::cmb_layers}, true});

    std::set<std::string> out = {std::string(msg_ok), std::string(msg_low_copper)};
    auto run = [&out](bool weight_mode, FieldRef field, const std::string& text) {
        MemoryForm form;
        start_up(form);
        form.set_text({Field::cmb_layers}, "12");
        if (!weight_mode) {
            toggle_cuoz(form);
        }
        form.set_text(field, text);
        update_row_states(form);
        out.insert(form.text({Field::txt_message}));
    };
    for (const auto& [field, weight_mode] : fields) {
        for (const std::string& text : bad) {
            run(weight_mode, field, text);
        }
    }
    for (const char* count : {"2.5", "-1", "0", "13", "11.99999", "123456789012.5", "99999e-4"}) {
        run(true, {Field::cmb_layers}, count);
    }
    run(false, {Field::box_diethick, 0}, "922337203685477");
    run(true, {Field::box_target}, "-922337203685477");
    return out;
}

} // namespace

class MessageTest : public QObject {
    Q_OBJECT

private slots:
    // The message field has room for two lines: every message must show whole, with no scroll
    // bar.
    void every_message_fits_the_message_field() {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* message = window.findChild<QPlainTextEdit*>(QStringLiteral("txt_message"));
        QVERIFY(message != nullptr);
        const std::set<std::string> messages = every_message();
        QVERIFY(messages.size() > 50);
        for (const std::string& text : messages) {
            message->setPlainText(QString::fromStdString(text));
            QCoreApplication::processEvents();
            QVERIFY2(!message->verticalScrollBar()->isVisible(), text.c_str());
        }
    }
};

QTEST_MAIN(MessageTest)
#include "message_test.moc"
