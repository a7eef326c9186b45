// Feeds arbitrary bytes to the technology file decoder: it must never crash, whatever it
// accepts must be JSON to Qt's lenient reader too, and must encode to a file that decodes to
// the very same texts.
#include "varnock/files/technology_json.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const varnock::DecodedTechnology first = varnock::decode_technology(bytes);
    if (!first.ok()) {
        if (first.problem.isEmpty()) {
            std::abort();
        }
        return 0;
    }
    const QByteArray bom("\xEF\xBB\xBF");
    QJsonParseError error{};
    QJsonDocument::fromJson(bytes.startsWith(bom) ? bytes.mid(bom.size()) : bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        std::abort();
    }
    const QByteArray again = varnock::encode_technology(first.technology, {});
    const varnock::DecodedTechnology second = varnock::decode_technology(again);
    if (!second.ok() || !(second.technology == first.technology) || !again.endsWith("\r\n") ||
        again.chopped(2).contains('\n')) {
        std::abort();
    }
    return 0;
}
